/*
 * Fills the twelve market happenings and the four season names with their notes. Each happening
 * pairs text for the screens with a short list of good factors and its count. Rules reach a row
 * through its HappeningId, which is its index here.
 */
#include "catalogue/catalogue.hpp"

namespace qm {

namespace {
using G = GoodId;
}

// Rows follow HappeningId order exactly. Quiet trade lists no factors, so its count is zero; in
// every other row the closing count equals the factors listed. Factors above 1 go with the goods a
// description calls wanted, and those below 1 with goods it calls cheap, as grain at 0.6 in
// harvest home.
const std::array<Happening, HAPPENING_COUNT> HAPPENINGS = {{
    {"quiet", "Quiet trade", "·", "Nothing out of the ordinary. Prices follow the city\u2019s usual tastes.", {}},
    {"festival",
     "Festival",
     "✦",
     "Crowds fill the squares and spend freely on drink and finery.",
     {{{{G::wine, 1.45}, {G::silk, 1.3}, {G::spice, 1.25}, {G::dyes, 1.2}}}, 4}},
    {"building",
     "Building boom",
     "⚒",
     "New walls and houses are going up; masons and carpenters buy all they can.",
     {{{{G::timber, 1.6}, {G::stone, 1.5}, {G::bricks, 1.5}, {G::iron, 1.2}}}, 4}},
    {"harvest",
     "Harvest home",
     "❧",
     "The barns are full and the presses are running. Food is cheap, salt for curing is wanted.",
     {{{{G::grain, 0.6}, {G::wine, 0.8}, {G::salt, 1.35}}}, 3}},
    {"dearth",
     "Poor harvest",
     "☂",
     "The fields failed. Bread is dear and the city has little to spare for luxuries.",
     {{{{G::grain, 1.7}, {G::salt, 1.3}, {G::silk, 0.85}, {G::porcelain, 0.85}}}, 4}},
    {"muster",
     "Muster of arms",
     "⚔",
     "Soldiers are gathering. The armourers want iron and the quartermasters want grain.",
     {{{{G::iron, 1.6}, {G::grain, 1.25}, {G::timber, 1.2}}}, 3}},
    {"wedding",
     "Noble wedding",
     "♛",
     "A great house is marrying. Only the finest cloth, plate and glass will do.",
     {{{{G::silk, 1.5}, {G::porcelain, 1.4}, {G::glass, 1.3}, {G::wine, 1.2}}}, 4}},
    {"fair",
     "Craft fair",
     "❖",
     "The workshops have filled the stalls with their own wares, which sell cheap.",
     {{{{G::dyes, 0.7}, {G::glass, 0.7}, {G::porcelain, 0.75}}}, 3}},
    {"fishing",
     "Fishing season",
     "≋",
     "The boats come in heavy. Every catch needs salt and every boat needs timber.",
     {{{{G::salt, 1.7}, {G::timber, 1.15}}}, 2}},
    {"quarantine",
     "Quarantine",
     "✚",
     "Sickness in the city. Spice and wine are bought as remedies; nobody wants finery.",
     {{{{G::spice, 1.5}, {G::wine, 1.3}, {G::silk, 0.7}, {G::porcelain, 0.75}}}, 4}},
    {"caravan",
     "Caravan in town",
     "➶",
     "A caravan has unloaded in the square and its goods are going cheap.",
     {{{{G::spice, 0.65}, {G::silk, 0.8}, {G::dyes, 0.8}}}, 3}},
    {"shipyard",
     "Ships on the slip",
     "⚓",
     "The yards are laying down new hulls and need timber and iron.",
     {{{{G::timber, 1.5}, {G::iron, 1.3}}}, 2}},
}};

// Read together with SEASON_NOTES by the same index, starting with Spring. The notes restate in
// words seasonal constants such as SPRING_SILK_AT_LUMETH and AUTUMN_GRAIN from market_tables.hpp.
const std::array<std::string_view, 4> SEASONS = {"Spring", "Summer", "Autumn", "Winter"};
const std::array<std::string_view, 4> SEASON_NOTES = {
    "Spring festival — silk demand soars in Lumeth",
    "Summer — calm seas, safer sailing",
    "Autumn harvest — grain is cheap everywhere",
    "Winter — storms on every route, the long passages are closed",
};

}  // namespace qm

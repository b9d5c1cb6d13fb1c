/*
 * Fills the home quarter's tables: buildings, ranks with their tax, consumption and needs, favour
 * tiers, rival houses and difficulty levels. Buildings and levels follow BuildingId and LevelId
 * order. The three rank tables share one index, Peasants 0, Burghers 1, Patricians 2, so a rank
 * reads the same slot in each.
 */
#include "catalogue/quarter_tables.hpp"

namespace qm {

namespace {
using G = GoodId;
}

// Every build list names only timber, stone or bricks, the goods flagged as building material, and
// its count matches its entries. The effect texts repeat numbers held elsewhere: +120 is
// KONTOR_STORAGE, +80 is SHOP_STORAGE, +8 is HOUSE_SIZE and level 2 is HULK_KONTOR_LEVEL. Change
// the text and the constant together.
const std::array<Building, BUILDING_COUNT> BUILDINGS = {{
    {"market",
     "trade",
     "Market Hall",
     900,
     {{{G::timber, 6}, {G::stone, 10}}},
     2,
     1,
     "#97C658",
     "#F1DDB4",
     "▲ Lets Peasants rise to Burghers · satisfaction recovers faster",
     "Stone arcades below, a half-timbered hall above and a green roof with dormers. Needed before houses can rise to "
     "Burgher rank."},
    {"kontor",
     "trade",
     "Kontor",
     1400,
     {{{G::timber, 8}, {G::bricks, 12}}},
     2,
     3,
     "#F0904F",
     "#EEDB9E",
     "▲ +120 dock storage per level above the first · level 2 unlocks the Hulk",
     "Three-storey counting-house on the quay with a hoist beam in the gable. Stores goods for your citizens and runs "
     "automated routes."},
    {"shop",
     "trade",
     "Dock Shop",
     500,
     {{{G::timber, 6}, {G::bricks, 4}}},
     2,
     6,
     "#55BBA8",
     "#EEDB9E",
     "▲ +80 dock storage for every shop",
     "A merchant\u2019s shop on the quay with a storeroom behind it. The more shops you own, the more your dock can "
     "hold."},
    {"crane",
     "trade",
     "Treadwheel Crane",
     600,
     {{{G::timber, 10}}},
     1,
     1,
     "#55BBA8",
     "#986F44",
     "▲ Voyages to and from Lumeth take 1 day less",
     "A timber crane house with a teal cone roof. Speeds up loading and unloading ships."},
    {"house",
     "housing",
     "Timber House",
     150,
     {{{G::timber, 4}}},
     1,
     99,
     "#E0C95E",
     "#EDCDAA",
     "▲ +8 Peasants, can rise to Burghers and Patricians",
     "Half-timbered home with overhanging upper floors and a steep coloured roof."},
    {"windmill",
     "production",
     "Windmill",
     450,
     {{{G::timber, 6}}},
     1,
     1,
     "#DB5C43",
     "#F1DDB4",
     "▲ Grinds Kontor grain into bread for Burghers",
     "Round tower mill with a red cap. Grinds grain from the Kontor into flour."},
    {"chapel",
     "faith",
     "Chapel",
     700,
     {{{G::stone, 8}}},
     1,
     1,
     "#DB5C43",
     "#EEE6D4",
     "▲ Faith need met for Peasants",
     "Whitewashed chapel with arched windows and a teal bell turret."},
    {"cathedral",
     "faith",
     "Cathedral",
     8000,
     {{{G::stone, 40}}},
     1,
     1,
     "#6C8FB8",
     "#EEE6D4",
     "▲ Needed for Patricians · Favour +5",
     "Twin-towered cathedral above the market square. The pride of a great house."},
}};

const std::array<std::string_view, 3> RANKS = {"Peasants", "Burghers", "Patricians"};
const std::array<double, 3> RANK_TAX = {0.1, 0.25, 1};
// The Peasants' list is empty; the other two ranks name two goods each.
const std::array<FactorList, 3> RANK_CONSUMPTION = {{
    {},
    {{{{G::grain, 0.03}, {G::silk, 0.004}}}, 2},
    {{{{G::wine, 0.05}, {G::silk, 0.01}}}, 2},
}};

namespace {
using B = BuildingId;
}

// Fish and Cider carry only a label, with no building, good or favour. Bread names both the
// windmill and grain. The Patricians' favour need uses PATRICIAN_FAVOUR, while its label spells
// out 70 separately.
const std::array<RankNeeds, 3> RANK_NEEDS = {{
    {{{{"Fish"}, {"Cider"}, {"Chapel", B::chapel}}}, 3},
    {{{{"Bread", B::windmill, G::grain}, {"Market Hall", B::market}, {"Silk", std::nullopt, G::silk}}}, 3},
    {{{{"Wine", std::nullopt, G::wine},
       {"Silk", std::nullopt, G::silk},
       {"Cathedral", B::cathedral},
       {"Favour 70+", std::nullopt, std::nullopt, PATRICIAN_FAVOUR}}},
     4},
}};

// Listed from the highest threshold down. The third number matches the percentage in its text,
// −0.06 for −6%, and the top threshold of 80 equals FAVOUR_GOAL and ORDER_FAVOUR.
const std::array<FavourTierRow, 4> FAVOUR_TIERS = {{
    {80, "Honoured", -0.06, "−6% imperial tariff · imperial contracts"},
    {60, "Favoured", -0.03, "−3% imperial tariff · licences offered"},
    {30, "Tolerated", 0, "Normal tariffs"},
    {0, "Distrusted", 0.05, "+5% imperial tariff · no licences"},
}};

// The id saffron is also a port id; the rows here and in PORTS are separate tables.
const std::array<RivalHouse, RIVAL_COUNT> RIVAL_HOUSES = {{
    {"morrow", "House Morrow", 38000, 55, 0.011},
    {"vey", "House Vey", 34000, 62, 0.0105},
    {"saffron", "Saffron Consortium", 42000, 48, 0.0091},
}};

// Rows follow LevelId order, and the number falls from 0.1 to 0.03 as the descriptions grow
// harder.
const std::array<Level, LEVEL_COUNT> LEVELS = {{
    {"apprentice", "Apprentice", 0.1, "Forgiving markets. Good for a first voyage."},
    {"merchant", "Merchant", 0.06, "The balanced game."},
    {"master", "Master", 0.03, "Thin margins. Every route has to be planned."},
}};

}  // namespace qm

/*
 * Fills the ship classes, ship names, arms and armourers in a fixed order, and rules index them by
 * id. Each port has at most one armourer. Each armourer's closing count equals the arms it lists,
 * so armourerAt's first match is also its only match.
 */
#include "catalogue/catalogue.hpp"

namespace qm {

// The last column is display text, and it restates HULK_KONTOR_LEVEL, CARAVEL_BURGHERS and
// CARRACK_FAVOUR from fleet_tables.hpp. Change the text and the constant together.
const std::array<ShipClass, SHIP_CLASS_COUNT> SHIP_CLASSES = {{
    {"cog", "Cog", 500, 1, 60, 3000, 3000, 4, 4, 1, 1, "Always available"},
    {"hulk", "Hulk", 900, 0.85, 90, 6000, 6000, 6, 6, 1, 0.8, "Kontor level 2"},
    {"caravel", "Caravel", 400, 1.4, 50, 7500, 7500, 8, 4, 2, 1, "300 Burghers"},
    {"carrack", "Great Carrack", 1600, 0.9, 160, 22000, 22000, 16, 8, 3, 0.7, "Patricians and Favour 70"},
}};

const std::array<std::string_view, 8> SHIP_NAMES = {
    "Aurelia", "Gilded Heron", "Saint Odile", "Sea Lantern", "Brass Wren", "Marigold", "Tidewife", "Lady of Lumeth",
};

// Rows follow ArmsId order: swords, cannon, powder.
const std::array<ArmsItem, ARMS_COUNT> ARMS = {{
    {"swords", "Swords", "blade", 15, 10, "One blade per sailor. A fully armed crew can repel boarders."},
    {"cannon", "Cannon", "gun", 450, 1, "One per gun port. Useless without powder."},
    {"powder", "Fire powder", "keg", 40, 4, "Each cannon burns one keg in a fight."},
}};

namespace {
using A = ArmsId;
using P = PortId;
}  // namespace

// In the armourers' own order; rules that walk ports use PORTS order instead.
const std::array<Armourer, 8> ARMOURERS = {{
    {P::varenne, "Swordsmiths of Varenne", {{{A::swords, 0.9}}}, 1},
    {P::saffron, "Saltpetre works", {{{A::powder, 0.8}}}, 1},
    {P::tirek, "Garrison foundry", {{{A::swords, 1}, {A::cannon, 1}, {A::powder, 1}}}, 3},
    {P::highcape, "Founders\u2019 Guild", {{{A::swords, 0.95}, {A::cannon, 0.9}}}, 2},
    {P::skarholm, "Fjord smithy", {{{A::swords, 1.05}}}, 1},
    {P::qasr, "Caravan powder mill", {{{A::powder, 0.9}}}, 1},
    {P::ember, "Smugglers\u2019 arsenal", {{{A::cannon, 1.2}, {A::powder, 1.1}}}, 2},
    {P::ostrava, "Black market of the Isles", {{{A::swords, 1.2}, {A::cannon, 1.3}, {A::powder, 1.15}}}, 3},
}};

}  // namespace qm

#pragma once
// The numbers of the shipyards, the fleet's unlocks and a ship's fighting
// strength. Ship classes, names, arms and armourers are in catalogue.hpp.
#include <cstddef>

namespace qm {

// A shipyard's factor is SHIPYARD_BASE + ((SHIPYARD_STRIDE x port index) mod
// SHIPYARD_SPREAD) x SHIPYARD_STEP: 0.80 to 1.20 in steps of 0.05.
inline constexpr double SHIPYARD_BASE = 0.8;
inline constexpr std::size_t SHIPYARD_STRIDE = 7;
inline constexpr std::size_t SHIPYARD_SPREAD = 9;
inline constexpr double SHIPYARD_STEP = 0.05;
inline constexpr double SHIP_PRICE_UNIT = 50;  // ship prices are multiples of this

inline constexpr double HULK_KONTOR_LEVEL = 2;
inline constexpr double CARAVEL_BURGHERS = 300;
inline constexpr double CARRACK_FAVOUR = 70;

inline constexpr double KEGS_PER_GUN = 4;       // magazine size per gun port
inline constexpr double BLADES_FIREPOWER = 15;  // a fully bladed crew
inline constexpr double GUN_FIREPOWER = 5;      // each cannon with a keg to fire
inline constexpr double WIN_CHANCE_BASE = 25;
inline constexpr double WIN_CHANCE_MAX = 92;

}  // namespace qm

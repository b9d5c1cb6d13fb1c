#pragma once
// The numbers of the sea: hazard chances, their seasons and caps, the dice of
// each hazard, and what automated routes give up to their factors.

namespace qm {

inline constexpr int SUMMER = 1;  // seasons as calendarOf counts them
inline constexpr int WINTER = 3;

inline constexpr double WINTER_STORM = 0.12;  // added to both ports' storms
inline constexpr double SUMMER_STORM = 0.5;
inline constexpr double STORM_CAP = 0.35;
inline constexpr double SUMMER_PIRATES = 0.6;
inline constexpr double CHARTER_PIRATES = 0.3;  // the Admiral's safe-passage charter
inline constexpr double PIRATES_CAP = 0.25;
inline constexpr double FIRE_CHANCE = 0.03;
inline constexpr double FIRE_WITH_POWDER = 0.05;
inline constexpr double WRECK_BASE = 0.01;
inline constexpr double WRECK_PER_STORM = 0.12;
inline constexpr double WRECK_CAP = 0.06;
inline constexpr double SEIZE_CHANCE = 0.25;
inline constexpr double SEIZE_HONOURED = 0.15;  // at favour 80 or more
inline constexpr double SEIZE_FAVOUR = 30;      // favour lost to a seizure
inline constexpr int WINTER_CLOSED_DAYS = 10;   // base days from which winter closes a passage

// A ship at sea is drawn a little way out of both harbours.
inline constexpr double LANE_START = 0.03;
inline constexpr double LANE_END = 0.97;

inline constexpr int STORM_LOSS_MIN = 10, STORM_LOSS_MAX = 30;   // percent of cargo
inline constexpr int STORM_DELAY_MIN = 3, STORM_DELAY_MAX = 6;   // days
inline constexpr int FIRE_REPAIR_MIN = 8, FIRE_REPAIR_MAX = 20;  // percent of the hull's value
inline constexpr int FIRE_LOSS_MIN = 15, FIRE_LOSS_MAX = 35;
inline constexpr double GROUNDING_REPAIR = 0.5;  // of the hull's value
inline constexpr int GROUNDING_DAYS_MIN = 2, GROUNDING_DAYS_MAX = 4;
inline constexpr double TOLL_MIN = 150;
inline constexpr double TOLL_SHARE = 0.12;  // of the cargo's catalogue value
inline constexpr int PIRATE_LOSS_MIN = 35, PIRATE_LOSS_MAX = 50;
inline constexpr double FLEE_LOSS = 25;                 // percent thrown over to outrun them
inline constexpr double ROUTE_FIGHT_FIREPOWER = 30;     // route ships fight from here
inline constexpr int PRIZE_MIN = 150, PRIZE_MAX = 500;  // gold from a beaten sloop

inline constexpr double ROUTE_SALE_CUT = 0.1;  // factors keep a tenth of a route's sales

}  // namespace qm

#pragma once
// The home quarter's needs per rank and the numbers of its daily life.
#include <array>
#include <optional>
#include <string_view>

#include "catalogue/catalogue.hpp"

namespace qm {

// A need is met when every condition it names holds: the building stands,
// the Kontor holds some of the good, favour is at least the threshold.
struct NeedDef {
  std::string_view label;
  std::optional<BuildingId> building;
  std::optional<GoodId> good;
  std::optional<double> favour;
};

struct RankNeeds {
  std::array<NeedDef, 4> items{};
  std::size_t count = 0;
  constexpr const NeedDef* begin() const { return items.data(); }
  constexpr const NeedDef* end() const { return items.data() + count; }
};

extern const std::array<RankNeeds, 3> RANK_NEEDS;  // Peasants, Burghers, Patricians

inline constexpr double SAT_GAIN = 10;         // per content day
inline constexpr double SAT_GAIN_MARKET = 15;  // per content day with a Market Hall
inline constexpr double SAT_LOSS = 10;         // per day with a need unmet
inline constexpr double DAYS_TO_RISE = 3;      // content days in a row before a rise
inline constexpr double SAT_AFTER_RISE = 60;
inline constexpr double SAT_AFTER_FALL = 50;
inline constexpr double NEW_HOUSE_SAT = 60;
inline constexpr double PATRICIAN_FAVOUR = 70;  // favour Patricians want, and need to rise
inline constexpr double KONTOR_3_BURGHERS = 80;
inline constexpr double CATHEDRAL_BURGHERS = 16;
inline constexpr double WAGE_DIVISOR = 10;  // a ship's daily wages are its crew / 10

}  // namespace qm

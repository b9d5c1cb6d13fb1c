#pragma once
// The home quarter: houses, needs and buildings.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actions/action.hpp"

namespace qm {

// One need of a rank and whether the quarter meets it today.
struct QuarterNeed {
  std::string label;
  bool ok = false;
};

// Why a building cannot be raised (nothing when it can), and the materials the
// Kontor lacks for it, in the building's own order.
struct BuildCheck {
  std::optional<std::string> reason;
  std::vector<std::pair<GoodId, double>> missing;
};

double kontorLevel(const GameState& state);
// Houses of each rank: Peasants, Burghers, Patricians.
std::array<double, 3> houseCounts(const GameState& state);
// People of each rank, eight to a house.
std::array<double, 3> population(const GameState& state);
// True when the building stands (for houses: when at least one house stands).
bool isBuilt(const GameState& state, BuildingId id);
std::array<std::vector<QuarterNeed>, 3> quarterNeeds(const GameState& state);
// Why houses of a rank (0 to 2) cannot rise, or nothing.
std::optional<std::string> riseBlocker(const GameState& state, int rank);
BuildCheck buildCheck(const GameState& state, BuildingId id);
double taxIncome(const GameState& state);  // one day's taxes, a fraction
double wageBill(const GameState& state);   // one day's crew wages, a fraction

bool applyBuild(GameState& state, const BuildAction& action);
void quarterDay(GameState& state);  // daily consumption, ranks, taxes and wages

}  // namespace qm

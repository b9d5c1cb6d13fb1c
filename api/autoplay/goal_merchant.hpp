#pragma once
// A merchant that plays for all four goals at once: trade for wealth and the
// ledger, the quarter up to Patricians, and favour through decrees and
// contracts. It reads the game as the screens do and acts only through the
// session's dispatch, as a player's clicks do; every refused action is
// counted, never worked around.
#include <array>
#include <functional>
#include <string>

namespace qm {

struct GoalVoyage {
  double seed = 1;
  std::string level = "merchant";  // apprentice, merchant or master
  std::string mode = "normal";     // normal or relaxed
  // Told every action and whether it was taken, a line at a time.
  std::function<void(const std::string& line)> trace = {};
};

struct GoalVoyageResult {
  double seed = 0;
  std::string status;  // won, lost or ended
  std::string lossReason;
  double day = 0;     // the day the voyage ended on
  double wealth = 0;  // the valuation on that day
  // Per goal, in the game's goal order (wealth, Patricians, favour, first
  // place): whether it held at the end, and the day it last became met.
  std::array<bool, 4> met{};
  std::array<double, 4> metSince{};
  int actions = 0;  // actions dispatched
  int refused = 0;  // of those, refused by the rules
};

GoalVoyageResult playForGoals(const GoalVoyage& voyage);

}  // namespace qm

#pragma once
// The balance report: many seeded voyages of the goal merchant at one level
// and mode, and what they say about how hard a win is.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "api/autoplay/goal_merchant.hpp"

namespace qm {

struct BalanceRun {
  long count = 100;
  double firstSeed = 1;
  std::string level = "merchant";
  std::string mode = "normal";
  unsigned threads = 1;
  std::function<void(const std::string& line)> trace = {};  // every voyage's actions
};

// Plays seeds firstSeed .. firstSeed + count - 1, spread over the threads;
// the results come back in seed order whatever the number of threads.
std::vector<GoalVoyageResult> playVoyages(const BalanceRun& run);

// The figures of the report, worked out from the voyages.
struct BalanceFigures {
  long voyages = 0, won = 0, exiled = 0, bankrupt = 0, unfinished = 0;
  std::vector<double> winDay;      // median, lower and upper quartile; empty without a win
  std::vector<double> wealth;      // the same of the wealth at the end
  std::array<long, 4> metLast{};   // of the wins: each goal met last (a tie counts for each)
  std::array<long, 4> blocking{};  // of the unfinished: each goal not held at the end
  long actions = 0, refused = 0;
};

BalanceFigures balanceFigures(const std::vector<GoalVoyageResult>& voyages);
std::string balanceReport(const BalanceRun& run, const BalanceFigures& figures);

}  // namespace qm

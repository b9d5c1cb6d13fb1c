/*
 * Plays many seeded goal-merchant voyages and turns them into a balance report. playVoyages
 * spreads the seeds over threads that claim indices from one atomic counter, and each writes only
 * its own slot, so results keep seed order. balanceFigures counts outcomes and takes quartiles of
 * the winning day and the final wealth. balanceReport formats those figures as text, helped by
 * quartiles, percent, dayText and goalCounts.
 */
#include "api/autoplay/balance_report.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include "catalogue/catalogue.hpp"
#include "catalogue/lanes.hpp"
#include "catalogue/texts.hpp"
#include "rules/standing.hpp"
#include "state/new_game.hpp"

namespace qm {

namespace {

// Median and quartiles, interpolated between the sorted values.
std::vector<double> quartiles(std::vector<double> values) {
  // No values give an empty result, which the report reads as "no voyage was won".
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  auto at = [&](double p) {
    // With [1,2,3,4,10] and p 0.25 the position is 1, giving 2; with [1,2,3,4] and p 0.5 it is
    // 1.5, giving 2.5.
    double pos = p * static_cast<double>(values.size() - 1);
    auto lo = static_cast<std::size_t>(pos);
    // hi is clamped so a single value, or the top position, never reads past the end.
    std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
  };
  // In the order median, lower quartile, upper quartile.
  return {at(0.5), at(0.25), at(0.75)};
}

std::string percent(long part, long whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%",
                whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
  return text;
}

std::string dayText(double day) {
  static constexpr std::array<const char*, 4> SEASONS = {"Spring", "Summer", "Autumn", "Winter"};
  CalendarDate date = calendarOf(std::round(day));
  char text[64];
  std::snprintf(text, sizeof text, "day %.0f (%s, Year %d)", day, SEASONS[static_cast<std::size_t>(date.season)],
                date.year);
  return text;
}

// Each goal's count, and the goal counted most (the first of equals).
std::string goalCounts(const std::array<long, 4>& counts, long of) {
  // Goal labels come from a default new game, in the same order as the counts.
  const auto goals = goalList(newGame({}));
  std::string out;
  std::size_t most = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    out += "\n  " + goals[i].label + ": " + std::to_string(counts[i]) + " (" + percent(counts[i], of) + ")";
    // Strict >, so the first of equal counts stays the most.
    if (counts[i] > counts[most]) most = i;
  }
  return (of > 0 ? "most often \"" + goals[most].label + "\"" : std::string("none")) + out;
}

}  // namespace

std::vector<GoalVoyageResult> playVoyages(const BalanceRun& run) {
  // A negative count gives no voyages.
  std::vector<GoalVoyageResult> results(static_cast<std::size_t>(std::max(0L, run.count)));
  std::atomic<std::size_t> next{0};
  // Every voyage is played on an engine of its own, so the threads share
  // nothing but the index of the next seed.
  auto work = [&] {
    // next++ is atomic, so each index is claimed by one thread only and no slot is written twice.
    for (std::size_t i = next++; i < results.size(); i = next++)
      results[i] = playForGoals({run.firstSeed + static_cast<double>(i), run.level, run.mode, run.trace});
  };
  // The sea lanes are built on first use into a shared table: build them all
  // here, before any thread reads them.
  for (PortId from : ALL_PORTS)
    for (PortId to : ALL_PORTS) lanePath(from, to);
  std::vector<std::thread> pool;
  // threads - 1 extra threads start and the caller works too; 0 threads counts as 1.
  for (unsigned t = 1; t < std::max(1u, run.threads); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return results;
}

BalanceFigures balanceFigures(const std::vector<GoalVoyageResult>& voyages) {
  BalanceFigures f;
  std::vector<double> winDays, wealth;
  for (const GoalVoyageResult& v : voyages) {
    ++f.voyages;
    f.actions += v.actions;
    f.refused += v.refused;
    wealth.push_back(v.wealth);
    if (v.status == "won") {
      ++f.won;
      winDays.push_back(v.day);
      // The latest day any goal became held; every goal that ties with it counts as met last.
      double last = *std::max_element(v.metSince.begin(), v.metSince.end());
      for (std::size_t i = 0; i < 4; ++i) f.metLast[i] += v.metSince[i] == last;
    } else if (v.status == "lost") {
      // A loss reason starting "Exile" counts as exiled, any other as bankrupt.
      ++(v.lossReason.starts_with("Exile") ? f.exiled : f.bankrupt);
    } else {
      ++f.unfinished;
      // Each goal not held at the end of an unfinished voyage counts as blocking it.
      for (std::size_t i = 0; i < 4; ++i) f.blocking[i] += !v.met[i];
    }
  }
  f.winDay = quartiles(winDays);
  f.wealth = quartiles(wealth);
  return f;
}

std::string balanceReport(const BalanceRun& run, const BalanceFigures& f) {
  char head[160];
  std::snprintf(head, sizeof head, "%ld voyages at the %s level, %s mode, seeds %.0f to %.0f\n", f.voyages,
                run.level.c_str(), run.mode.c_str(), run.firstSeed, run.firstSeed + static_cast<double>(f.voyages) - 1);
  std::string out = head;
  out += "won: " + std::to_string(f.won) + " (" + percent(f.won, f.voyages) + ")\n";
  out += "lost: " + std::to_string(f.exiled + f.bankrupt) + " (by favour " + std::to_string(f.exiled) +
         ", by treasury " + std::to_string(f.bankrupt) + ")\n";
  out += "unfinished at Year 20: " + std::to_string(f.unfinished) + " (" + percent(f.unfinished, f.voyages) + ")\n";
  if (f.winDay.empty())
    out += "winning day: no voyage was won\n";
  else
    out += "winning day: median " + dayText(f.winDay[0]) + ", quartiles " + dayText(f.winDay[1]) + " and " +
           dayText(f.winDay[2]) + "\n";
  if (!f.wealth.empty())
    out += "wealth at the end: median " + formatGold(f.wealth[0]) + ", quartiles " + formatGold(f.wealth[1]) + " and " +
           formatGold(f.wealth[2]) + "\n";
  out += "goal met last, of " + std::to_string(f.won) + " wins: " + goalCounts(f.metLast, f.won) + "\n";
  out += "goal that blocked the unfinished, of " + std::to_string(f.unfinished) + ": " +
         goalCounts(f.blocking, f.unfinished) + "\n";
  out += "actions: " + std::to_string(f.actions) + " dispatched, " + std::to_string(f.refused) + " refused\n";
  return out;
}

}  // namespace qm

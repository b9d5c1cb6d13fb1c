#pragma once
// Trade advice for the current ship at her port: every run she could make
// now (buy one good here, sail, sell it there), the best of them by profit
// per sailing day, and whether to sell the cargo aboard here or carry it on.
// Every figure comes from the quotes the trades and voyages themselves use.
#include <optional>
#include <string>
#include <vector>

#include "rules/voyages.hpp"
#include "state/game_state.hpp"

namespace qm {

inline constexpr std::size_t BEST_RUNS = 5;

struct AdvisedRun {
  GoodId good{};
  PortId to{};
  double qty = 0;           // units that fit the free hold and the treasury
  double cost = 0;          // gold paid here, tariff included
  double fetch = 0;         // gold they would fetch there now, after tariff and tax
  double profit = 0;        // fetch − cost
  double perDay = 0;        // profit per sailing day
  VoyageQuote voyage;       // days and dangers for her class; `blocked` when she cannot sail there
  bool contraband = false;  // the silk would be contraband, or contraband is aboard already
  bool saltTax = false;     // the salt tax is taken at the selling port
};

// The cargo aboard: what it fetches here, and at the best port she can sail to.
struct CargoAdvice {
  GoodId good{};
  double qty = 0;
  double here = 0;
  std::optional<PortId> best;  // nothing when no port pays more than here
  double there = 0;
  double days = 0;
  double difference = 0;  // there − here; carrying pays when above 0
  bool contraband = false;
};

struct TradeAdvice {
  std::string shipId;
  PortId port{};
  std::optional<std::string> reason;  // why there is no advice now
  std::vector<AdvisedRun> runs;       // every good and every other port, catalogue order
  std::vector<std::size_t> best;      // indices into runs, most profit per day first
  std::vector<CargoAdvice> cargo;     // goods aboard in catalogue order
};

TradeAdvice adviseTrades(const GameState& state);

}  // namespace qm

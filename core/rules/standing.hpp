#pragma once
// Wealth, the rival ledger, goals, the end of the game and the guidance hint.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "actions/action.hpp"

namespace qm {

// What the house is worth, in whole gold; `total` may be negative.
struct Valuation {
  double gold = 0;
  double cargo = 0;  // every good held anywhere at its catalogue sell price
  double ships = 0;
  double buildings = 0;
  double debt = 0;  // all loans owed
  double total = 0;
};

// One row of the ledger of the four merchant houses.
struct LedgerEntry {
  std::string id;
  std::string name;
  double wealth = 0;
  double rank = 0;  // 0 Peasants, 1 Burghers, 2 Patricians
  double favour = 0;
  bool you = false;
};

struct Goal {
  std::string label;
  std::string now;  // the present value as shown
  bool ok = false;
};

Valuation valuation(const GameState& state);
// The player's house and every rival of the game (three in a sound game),
// richest first; the player stands above a rival of equal wealth.
std::vector<LedgerEntry> rivalRanking(const GameState& state);
// Wealth, a Patrician district, favour, first place: all four win the game.
std::array<Goal, 4> goalList(const GameState& state);
// The next step the player is led to, or nothing once the guidance is done.
std::optional<std::string> guidanceHint(const GameState& state);

bool applyEndless(GameState& state, const EndlessAction& action);
void endCheck(GameState& state);  // daily: won, lost or ended

}  // namespace qm

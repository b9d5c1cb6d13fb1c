#pragma once
// Wealth, the rival ledger, goals and the end of the game.
#include "actions/action.hpp"

namespace qm {

bool applyEndless(GameState& state, const EndlessAction& action);
void endCheck(GameState& state);  // daily: won, lost or ended

}  // namespace qm

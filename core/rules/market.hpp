#pragma once
// Market pricing and trading.
#include "actions/action.hpp"

namespace qm {

bool applyTrade(GameState& state, const TradeAction& action);
bool applyTransfer(GameState& state, const TransferAction& action);
// Markets recover one step towards their usual depth (each price step and day).
void decayDepth(GameState& state);

}  // namespace qm

#include "rules/market.hpp"

// Not yet written: actions of this kind are refused and daily steps do nothing.
namespace qm {
bool applyTrade(GameState&, const TradeAction&) { return false; }
bool applyTransfer(GameState&, const TransferAction&) { return false; }
void decayDepth(GameState&) {}

}  // namespace qm

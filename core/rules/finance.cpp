#include "rules/finance.hpp"

// Not yet written: actions of this kind are refused and daily steps do nothing.
namespace qm {
bool applyBorrow(GameState&, const BorrowAction&) { return false; }
bool applyRepay(GameState&, const RepayAction&) { return false; }
bool applyInsure(GameState&, const InsureAction&) { return false; }
bool applyUninsure(GameState&, const UninsureAction&) { return false; }
bool applyClaim(GameState&, const ClaimAction&) { return false; }
bool applyBuyDock(GameState&, const BuyDockAction&) { return false; }
void loansDay(GameState&) {}
void insuranceDay(GameState&) {}

}  // namespace qm

#pragma once
// Bank, insurer and dock storage.
#include "actions/action.hpp"

namespace qm {

bool applyBorrow(GameState& state, const BorrowAction& action);
bool applyRepay(GameState& state, const RepayAction& action);
bool applyInsure(GameState& state, const InsureAction& action);
bool applyUninsure(GameState& state, const UninsureAction& action);
bool applyClaim(GameState& state, const ClaimAction& action);
bool applyBuyDock(GameState& state, const BuyDockAction& action);
void loansDay(GameState& state);      // daily interest and due loans
void insuranceDay(GameState& state);  // daily premiums and ending plans

}  // namespace qm

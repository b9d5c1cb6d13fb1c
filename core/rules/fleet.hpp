#pragma once
// Fleet purchase, names and arms.
#include "actions/action.hpp"

namespace qm {

bool applyBuyShip(GameState& state, const BuyShipAction& action);
bool applyRename(GameState& state, const RenameAction& action);
bool applyArm(GameState& state, const ArmAction& action);

}  // namespace qm

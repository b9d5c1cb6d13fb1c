#include "rules/fleet.hpp"

// Not yet written: actions of this kind are refused and daily steps do nothing.
namespace qm {
bool applyBuyShip(GameState&, const BuyShipAction&) { return false; }
bool applyRename(GameState&, const RenameAction&) { return false; }
bool applyArm(GameState&, const ArmAction&) { return false; }

}  // namespace qm

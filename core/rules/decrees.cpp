#include "rules/decrees.hpp"

// Not yet written: actions of this kind are refused and daily steps do nothing.
namespace qm {
bool applyDecree(GameState&, const DecreeAction&) { return false; }
bool applyDeliver(GameState&, const DeliverAction&) { return false; }
void contractsDay(GameState&) {}
void decreesDay(GameState&) {}

}  // namespace qm

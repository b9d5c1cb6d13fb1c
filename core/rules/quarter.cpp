#include "rules/quarter.hpp"

// Not yet written: actions of this kind are refused and daily steps do nothing.
namespace qm {
bool applyBuild(GameState&, const BuildAction&) { return false; }
void quarterDay(GameState&) {}

}  // namespace qm

#include "rules/world.hpp"

// Not yet written: actions of this kind are refused and daily steps do nothing.
namespace qm {
void rivalStep(GameState&) {}
void worldShift(GameState&) {}

}  // namespace qm

#include "rules/standing.hpp"

// Not yet written: actions of this kind are refused and daily steps do nothing.
namespace qm {
bool applyEndless(GameState&, const EndlessAction&) { return false; }
void endCheck(GameState&) {}

}  // namespace qm

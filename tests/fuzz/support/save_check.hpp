#pragma once
// No door may leave a game whose save does not read back as the same game.
#include <string>

#include "state/game_state.hpp"

namespace qm::fuzz {

// The save text of `state`, after checking that it loads back to the very
// same text; `after` names what made the game, for the report.
std::string requireSound(const GameState& state, const std::string& after);

}  // namespace qm::fuzz

#pragma once
// Games reached by real play: a campaign of the scripted merchant stopped at
// points along the way and the parity script's games, so fuzzed actions meet
// fleets at sea, loans, policies, decrees and an ended game rather than only
// a fresh start.
#include <cstddef>
#include <vector>

#include "state/game_state.hpp"

namespace qm::fuzz {

// Read once, on first use; the same games on every run.
const std::vector<GameState>& playedStates();

// The game an input's first byte picks.
const GameState& playedState(unsigned char pick);

}  // namespace qm::fuzz

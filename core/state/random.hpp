#pragma once
#include "state/game_state.hpp"

namespace qm {

// Mulberry32 over the game's seed: the one generator of a game.
double nextRandom(GameState& state);
// lo..hi inclusive, one draw.
int randomInt(GameState& state, int lo, int hi);
// The seed argument of a new game reduced to a signed 32-bit integer.
std::int32_t seedFromNumber(double seed);

}  // namespace qm

#pragma once
// World happenings and the rival houses.
#include "state/game_state.hpp"

namespace qm {

void rivalStep(GameState& state);   // daily: the rivals whose day has come
void worldShift(GameState& state);  // daily: a world shortage or glut when due

}  // namespace qm

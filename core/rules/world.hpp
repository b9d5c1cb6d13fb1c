#pragma once
// World happenings and the rival houses.
#include "catalogue/world_tables.hpp"
#include "state/game_state.hpp"

namespace qm {

// The happening running at a port and the days it still runs; quiet with 0
// days left when none runs.
struct CityActivity {
  HappeningId id = HappeningId::quiet;
  double left = 0;
};

CityActivity cityActivity(const GameState& state, PortId port);
void rivalStep(GameState& state);   // daily: the rivals whose day has come
void worldShift(GameState& state);  // daily: a world shortage or glut when due

}  // namespace qm

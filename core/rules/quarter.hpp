#pragma once
// The home quarter: houses, needs and buildings.
#include "actions/action.hpp"

namespace qm {

bool applyBuild(GameState& state, const BuildAction& action);
void quarterDay(GameState& state);  // daily consumption, ranks, taxes and wages

}  // namespace qm

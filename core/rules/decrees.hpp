#pragma once
// Imperial decrees, favour and contracts.
#include "actions/action.hpp"

namespace qm {

bool applyDecree(GameState& state, const DecreeAction& action);
bool applyDeliver(GameState& state, const DeliverAction& action);
void contractsDay(GameState& state);  // daily: lapses, then perhaps an offer
void decreesDay(GameState& state);    // daily: an arrival or a forced answer

}  // namespace qm

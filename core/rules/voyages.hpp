#pragma once
// Voyages, sea hazards and automated routes.
#include <string_view>

#include "actions/action.hpp"

namespace qm {

bool applySail(GameState& state, const SailAction& action);
bool applyEvent(GameState& state, const EventAction& action);
bool applyRoute(GameState& state, const RouteAction& action);
// Daily, for a ship at sea whose hazard day has come (the hazard already
// cleared from her voyage). True when it queued an event or sank her.
bool resolveHazard(GameState& state, std::string_view shipId, const Hazard& hazard);
void arriveShip(GameState& state, std::string_view shipId);
void runRoutes(GameState& state);  // daily, ship by ship in fleet order

}  // namespace qm

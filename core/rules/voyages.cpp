#include "rules/voyages.hpp"

// Not yet written: actions of this kind are refused and daily steps do nothing.
namespace qm {
bool applySail(GameState&, const SailAction&) { return false; }
bool applyEvent(GameState&, const EventAction&) { return false; }
bool applyRoute(GameState&, const RouteAction&) { return false; }
bool resolveHazard(GameState&, std::string_view, HazardKind) { return false; }
void arriveShip(GameState&, std::string_view) {}
void runRoutes(GameState&) {}

}  // namespace qm

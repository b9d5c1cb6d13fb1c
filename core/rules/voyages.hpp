#pragma once
// Voyages, sea hazards and automated routes: pricing a passage, sailing, the
// hazard drawn at departure and played on its day, the player's answers to
// sea events, docking, and ships that trade on their own.
#include <optional>
#include <string>
#include <string_view>

#include "actions/action.hpp"
#include "catalogue/lanes.hpp"

namespace qm {

// The risks and length of a passage. Chances are fractions of 1; `blocked`
// says why the ship cannot sail now (the figures are given all the same).
struct VoyageQuote {
  double days = 0;
  double storm = 0;
  double pirates = 0;
  double fire = 0;
  double wreck = 0;
  double seize = 0;
  std::optional<std::string> blocked;
};

// What a hazard took: units thrown over or burned, the loss in gold at cost
// (with any toll, repair or hull), and the insurance sentence for the log.
struct CargoLoss {
  double units = 0;
  double loss = 0;
  std::string note;
};

VoyageQuote voyageQuote(const GameState& state, const Ship& ship, PortId to);
// False, with nothing drawn or changed, when the quote is blocked. `ship` is
// one of the state's own ships.
bool launchVoyage(GameState& state, Ship& ship, PortId to);
double hoursToArrival(const GameState& state, const Ship& ship, double hour = 0);
LanePosition shipPosition(const GameState& state, const Ship& ship, double hour = 0);
std::string shipStatusLine(const GameState& state, const Ship& ship, double hour = 0);

// Takes a percentage of every good aboard and files an insurance claim on
// the ship's policy for the loss.
CargoLoss loseCargo(GameState& state, Ship& ship, HazardKind kind, double percent, double extra = 0);
// A hazard marker where the ship stands at hour 0 of the day.
void addScene(GameState& state, const Ship& ship, HazardKind kind, bool sunk = false);

// Plays a hazard on a ship (its voyage's hazard already cleared). True when
// it queued an event for the player or sank her; a wreck may remove the ship,
// so ships are named by id here.
bool resolveHazard(GameState& state, std::string_view shipId, HazardKind kind);
inline bool resolveHazard(GameState& state, std::string_view shipId, const Hazard& hazard) {
  return resolveHazard(state, shipId, hazard.kind);
}
void arriveShip(GameState& state, std::string_view shipId);
// One day of a ship's automated route, after every arrival of the day.
void runRoute(GameState& state, std::string_view shipId);
void runRoutes(GameState& state);  // daily, ship by ship in fleet order

bool applySail(GameState& state, const SailAction& action);
bool applyEvent(GameState& state, const EventAction& action);
bool applyRoute(GameState& state, const RouteAction& action);

}  // namespace qm

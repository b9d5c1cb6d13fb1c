// Docking at the end of a voyage, and ships that trade on their own between a
// buying and a selling port.
#include <limits>

#include "catalogue/texts.hpp"
#include "catalogue/voyages_tables.hpp"
#include "rules/market.hpp"
#include "rules/quarter.hpp"
#include "rules/voyages.hpp"
#include "rules/voyages/sea_draws.hpp"
#include "state/helpers.hpp"

namespace qm {

void arriveShip(GameState& state, std::string_view shipId) {
  Ship* ship = findShip(state, shipId);
  // A wrecked ship, or one that has already docked, leaves nothing to do.
  if (!ship || !ship->voyage) return;
  // The seize flag is read before the voyage is reset, because it lives on the voyage.
  const bool seize = ship->voyage->seize;
  ship->port = ship->voyage->to;
  ship->voyage.reset();
  const std::string where = std::string(port(ship->port).name);
  // The seizure was drawn at launch but only strikes if contraband is still aboard on arrival,
  // since loseCargo trims contraband to the silk left.
  if (seize && ship->contraband > 0) {
    // The whole cargo goes, not only the silk, and no insurer pays for it.
    double value = cargoValue(ship->cargo);
    ship->cargo = {};
    ship->contraband = 0;
    changeFavour(state, -SEIZE_FAVOUR);
    addLog(state, Tone::bad, "Imperial cutters seized the cargo of " + ship->name + " off " + where + ".");
    state.events.push_back(notice("Cargo seized", "Imperial cutters boarded " + ship->name + " off " + where +
                                                      " and found contraband silk. The whole cargo, worth about " +
                                                      formatGold(value) +
                                                      " gold, is confiscated and your favour "
                                                      "falls by 30."));
  } else if (!ship->route) {
    addLog(state, Tone::neutral, ship->name + " has arrived at " + where + ".", true);
  }
}

void runRoute(GameState& state, std::string_view shipId) {
  Ship* ship = findShip(state, shipId);
  if (!ship || !ship->route || !shipAvailable(*ship)) return;
  const Route route = *ship->route;
  // This is the quantity held before any sale; the check below reads the hold again after the
  // sale.
  const double held = heldQty(ship->cargo, route.good);
  if (ship->port == route.sellAt && held > 0) {
    // Sells everything held of the route good at the selling port, less ROUTE_SALE_CUT.
    auto sold = executeTrade(state, shipId, TradeSide::sell, route.good, held, ROUTE_SALE_CUT);
    if (sold)
      addLog(state, Tone::good,
             "Route: " + ship->name + " sold " + numberText(sold->qty) + " " + std::string(good(route.good).name) +
                 " at " + std::string(port(route.sellAt).name) + " for " + formatGold(sold->net) + " gold.");
  }
  // A closed passage or an empty purchase leaves her waiting for tomorrow.
  if (heldQty(ship->cargo, route.good) > 0) {
    launchVoyage(state, *ship, route.sellAt);
  } else if (ship->port != route.buyAt) {
    launchVoyage(state, *ship, route.buyAt);
  } else {
    // An infinite quantity asks executeTrade to buy as much as it will allow.
    auto bought = executeTrade(state, shipId, TradeSide::buy, route.good, std::numeric_limits<double>::infinity());
    // She sails only if something was bought; otherwise she waits in port for the next day.
    if (bought && bought->qty > 0) launchVoyage(state, *ship, route.sellAt);
  }
}

void runRoutes(GameState& state) {
  // Ids are gathered first and each ship is looked up again in runRoute, so no reference into
  // state.ships is held across a day's trades.
  std::vector<std::string> ids;
  for (const Ship& ship : state.ships) ids.push_back(ship.id);
  for (const std::string& id : ids) runRoute(state, id);
}

bool applyRoute(GameState& state, const RouteAction& action) {
  Ship* ship = findShip(state, action.shipId);
  // Setting or clearing a route needs a Kontor of level 1 or more.
  if (!ship || kontorLevel(state) < 1) return false;
  if (action.route && action.route->buyAt == action.route->sellAt) return false;
  // An empty route in the action clears the ship's route.
  ship->route = action.route;
  return true;
}

}  // namespace qm

// Pricing a passage, setting sail, and where a ship stands on the way.
#include <cmath>

#include "catalogue/texts.hpp"
#include "catalogue/voyages_tables.hpp"
#include "rules/fleet.hpp"
#include "rules/voyages.hpp"
#include "rules/voyages/sea_draws.hpp"
#include "state/helpers.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

bool craneBuilt(const GameState& state) {
  // A missing entry counts as no crane.
  const double* cranes = state.built.find(BuildingId::crane);
  return cranes && *cranes >= 1;
}

}  // namespace

VoyageQuote voyageQuote(const GameState& state, const Ship& ship, PortId to) {
  const PortId from = ship.port;
  const ShipClass& cls = shipClass(ship.type);
  const Port& a = port(from);
  const Port& b = port(to);
  const int season = calendarOf(state.day).season;
  VoyageQuote q;

  // The storm chance adds both ports' risks. Winter adds to it, summer multiplies it, the ship's
  // sturdiness scales it, and STORM_CAP caps the result.
  q.storm = a.storm + b.storm;
  if (season == WINTER) q.storm += WINTER_STORM;
  if (season == SUMMER) q.storm *= SUMMER_STORM;
  q.storm = std::fmin(q.storm * cls.sturdy, STORM_CAP);

  // Piracy takes the worse of the two ports rather than their sum.
  q.pirates = std::fmax(a.pirates, b.pirates);
  if (season == SUMMER) q.pirates *= SUMMER_PIRATES;
  // The charter works while its end day is still ahead.
  if (state.flags.charter > state.day) q.pirates *= CHARTER_PIRATES;
  // Each point of firepower takes half a percent off: firepower 50 multiplies the chance by 0.75.
  q.pirates = std::fmin(q.pirates * (1 - firepower(ship) / 200), PIRATES_CAP);

  // Without contraband the seizure chance stays 0. At or above the favour goal, SEIZE_HONOURED is
  // used instead of SEIZE_CHANCE.
  if (ship.contraband > 0) q.seize = state.favour >= FAVOUR_GOAL ? SEIZE_HONOURED : SEIZE_CHANCE;

  const int base = travelDays(from, to);
  // For example, base 6 days at speed 1.5 gives 4. Every passage takes at least 1 day, even after
  // the crane's day is taken off.
  q.days = std::fmax(1, roundHalfUp(base / cls.speed));
  // The crane speeds loading at home, whichever port that is.
  if (craneBuilt(state) && (from == homePort(state) || to == homePort(state))) q.days = std::fmax(1, q.days - 1);

  q.fire = ship.arms.powder > 0 ? FIRE_WITH_POWDER : FIRE_CHANCE;
  // The wreck chance grows with the final storm chance and is capped by WRECK_CAP.
  q.wreck = std::fmin(WRECK_CAP, WRECK_BASE + WRECK_PER_STORM * q.storm);

  // The first matching reason wins, and every figure above is filled in even for a blocked quote.
  if (ship.lentUntil != 0)
    q.blocked = "Sailing with the Admiral's fleet";
  else if (ship.voyage)
    q.blocked =
        "At sea — " + numberText(hoursToArrival(state, ship)) + " hours to " + std::string(port(ship.voyage->to).name);
  else if (to == from)
    q.blocked = "Already here";
  else if (season == WINTER && base >= WINTER_CLOSED_DAYS)
    q.blocked = "Too far to sail in winter — the long passages are closed";
  return q;
}

bool launchVoyage(GameState& state, Ship& ship, PortId to) {
  const VoyageQuote q = voyageQuote(state, ship, to);
  if (q.blocked) return false;
  Voyage voyage;
  voyage.from = ship.port;
  voyage.to = to;
  voyage.depart = state.day;
  voyage.arrive = state.day + q.days;

  // Each hazard is tried only when the ones before it missed.
  std::optional<HazardKind> kind;
  // Each later draw happens only if the earlier ones missed, so the number of draws used depends
  // on the outcome.
  if (nextRandom(state) < q.storm)
    kind = HazardKind::storm;
  else if (nextRandom(state) < q.pirates)
    kind = HazardKind::pirates;
  else if (nextRandom(state) < q.fire)
    kind = HazardKind::fire;
  else if (nextRandom(state) < q.wreck)
    kind = HazardKind::wreck;
  if (kind) {
    // Never on the day of departure; before the arrival day when there is room.
    double day = q.days > 1 ? randomDay(state, state.day + 1, voyage.arrive - 1) : voyage.arrive;
    voyage.hazard = Hazard{*kind, day};
  }
  // With no contraband q.seize is 0, so this draw is never true.
  voyage.seize = nextRandom(state) < q.seize;  // drawn on every launch
  ship.voyage = voyage;
  return true;
}

double hoursToArrival(const GameState& state, const Ship& ship, double hour) {
  if (!ship.voyage) return 0;
  // For example, arrival on day 12, today day 10 and hour 6 gives 42 hours. The result is never
  // below 1 while at sea.
  return std::fmax(1, (ship.voyage->arrive - state.day) * 24 - hour);
}

LanePosition shipPosition(const GameState& state, const Ship& ship, double hour) {
  if (!ship.voyage) return {port(ship.port).x, port(ship.port).y, false};
  const Voyage& v = *ship.voyage;
  // For example, departing day 10, arriving day 14, at day 12 hour 12 gives 2.5 of 4 days, or
  // 0.625, which is then clamped to the lane's drawn span.
  double fraction = (state.day - v.depart + hour / 24) / std::fmax(1, v.arrive - v.depart);
  return pointOnLane(lanePath(v.from, v.to), clamp(fraction, LANE_START, LANE_END));
}

std::string shipStatusLine(const GameState& state, const Ship& ship, double hour) {
  // A lent ship is reported before any voyage.
  if (ship.lentUntil != 0) return "With the Admiral · back in " + numberText(ship.lentUntil - state.day) + " d";
  if (ship.voyage)
    return "At sea → " + std::string(port(ship.voyage->to).name) + " · " +
           numberText(hoursToArrival(state, ship, hour)) + " h";
  return "Docked at " + std::string(port(ship.port).name);
}

bool applySail(GameState& state, const SailAction& action) {
  Ship* ship = findShip(state, action.shipId);
  if (!ship || !launchVoyage(state, *ship, action.to)) return false;
  // The tutorial flag and the map view change only once the launch has succeeded.
  state.tut.sailed = true;
  state.view = action.to;
  return true;
}

}  // namespace qm

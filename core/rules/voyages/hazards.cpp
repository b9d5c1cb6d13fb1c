// Hazards at sea: what they take, the markers they leave on the map, and how
// each plays out for a route ship (on its own) or the player's (as a dialog).
#include "catalogue/texts.hpp"
#include "catalogue/voyages_tables.hpp"
#include "history/notes.hpp"
#include "rules/fleet.hpp"
#include "rules/voyages.hpp"
#include "rules/voyages/sea_draws.hpp"
#include "state/helpers.hpp"
#include "util/rounding.hpp"

namespace qm {

// Every good aboard is cut by the same percentage. The cost of what went, plus any extra such as a
// toll or repair, becomes the loss that the ship's policy pays toward.
CargoLoss loseCargo(GameState& state, Ship& ship, HazardKind kind, double percent, double extra) {
  CargoLoss out;
  out.loss = extra;
  for (GoodId g : ALL_GOODS) {
    const CargoLot* lot = ship.cargo.find(g);
    if (!lot) continue;
    // For example, 25 units at 30 percent gives 7.5, which roundHalfUp makes 8.
    double lost = roundHalfUp(lot->qty * percent / 100);
    // Zero losses are skipped; a percent of 0 takes no goods and leaves only the extra as the
    // loss.
    if (!(lost > 0)) continue;
    // Goods are charged at the lot's average cost, not at market price.
    out.loss += lost * lot->avg;
    removeFromLot(ship.cargo, g, lost);
    out.units += lost;
  }
  // Keeps the contraband count no higher than the silk still aboard.
  ship.contraband = std::fmin(ship.contraband, heldQty(ship.cargo, GoodId::silk));
  noteLoss({kind, ship.name, out.units, roundHalfUp(out.loss)});

  if (ship.policy.value) {
    Policy& policy = *ship.policy.value;
    // The payout is capped by what is left on the policy. A loss of 500 against 300 left pays 300
    // and leaves 0.
    double pay = std::fmin(roundHalfUp(out.loss), policy.left);
    if (pay > 0) {
      policy.left -= pay;
      Claim claim;
      claim.id = takeLogId(state);
      claim.ship = ship.name;
      claim.kind = kind;
      claim.day = state.day;
      claim.loss = roundHalfUp(out.loss);
      claim.pay = pay;
      state.claims.push_back(std::move(claim));
      out.note = " Insured: a claim of " + formatGold(pay) + " gold waits for you at any insurer.";
    }
  } else if (out.loss > 0) {
    out.note = " She was not insured.";
  }
  return out;
}

void addScene(GameState& state, const Ship& ship, HazardKind kind, bool sunk) {
  Scene scene;
  scene.id = takeLogId(state);
  scene.kind = kind;
  scene.shipId = ship.id;
  scene.name = ship.name;
  LanePosition at = shipPosition(state, ship, 0);
  scene.x = at.x;
  scene.y = at.y;
  scene.day = state.day;
  scene.sunk = sunk;
  state.scenes.push_back(std::move(scene));
}

namespace {

double unitsAboard(const Ship& ship) {
  double count = 0;
  for (GoodId g : ALL_GOODS) count += heldQty(ship.cargo, g);
  return count;
}

bool storm(GameState& state, Ship& ship) {
  // The marker is placed before the draws, at her position at hour 0.
  addScene(state, ship, HazardKind::storm);
  // Loss and delay are both drawn before the route check, so a route ship uses the same two draws
  // as the player's.
  double loss = randomDay(state, STORM_LOSS_MIN, STORM_LOSS_MAX);
  double delay = randomDay(state, STORM_DELAY_MIN, STORM_DELAY_MAX);
  // The player's ship queues an event to be answered in applyEvent, and true reports that a dialog
  // is waiting.
  if (!ship.route) {
    SeaEvent e;
    e.kind = SeaEventKind::storm;
    e.shipId = ship.id;
    e.loss = loss;
    e.delay = delay;
    state.events.push_back(std::move(e));
    return true;
  }
  // Route ships never shelter: they ride it out.
  CargoLoss lost = loseCargo(state, ship, HazardKind::storm, loss);
  addLog(state, Tone::bad,
         ship.name + " rode out a thunderstorm on its route and lost " + numberText(lost.units) + " units of cargo." +
             lost.note,
         true);
  return false;
}

bool fire(GameState& state, Ship& ship, const std::string& where) {
  addScene(state, ship, HazardKind::fire);
  // The repair is a drawn percentage of the ship class value: a value of 2000 and a draw of 5 cost
  // 100 gold.
  double cost = roundHalfUp(shipClass(ship.type).value * randomDay(state, FIRE_REPAIR_MIN, FIRE_REPAIR_MAX) / 100);
  state.gold -= cost;
  // Passing the cost as extra makes the repair part of the insured loss.
  CargoLoss lost = loseCargo(state, ship, HazardKind::fire, randomDay(state, FIRE_LOSS_MIN, FIRE_LOSS_MAX), cost);
  const std::string units = numberText(lost.units), gold = formatGold(cost);
  addLog(state, Tone::bad,
         "Fire on the deck of " + ship.name + ": " + units + " units of cargo burned and repairs cost " + gold +
             " gold." + lost.note,
         true);
  // Route ships get only the log line. The player's ships also get a notice.
  if (ship.route) return false;
  state.events.push_back(notice("Fire on the deck of " + ship.name,
                                "A lamp went over in the night" + where + ". The crew beat the flames out, but " +
                                    units + " units of cargo burned and the shipwrights want " + gold +
                                    " gold for the scorched deck and rigging." + lost.note,
                                HazardKind::fire));
  return true;
}

// With more than one ship a reef sinks her; an only ship runs aground.
bool wreck(GameState& state, Ship& ship, const std::string& where) {
  const std::string count = numberText(unitsAboard(ship));
  const double value = shipClass(ship.type).value;
  // The sinking branch always leaves at least one ship in the fleet.
  if (state.ships.size() > 1) {
    addScene(state, ship, HazardKind::wreck, true);
    // All the cargo is lost, and the ship's value is added to the insurable loss.
    CargoLoss lost = loseCargo(state, ship, HazardKind::wreck, 100, value);
    const std::string name = ship.name, id = ship.id;
    // Only this ship goes, even should a damaged save give two ships one id; `ship` dangles from here.
    state.ships.erase(state.ships.begin() + (&ship - state.ships.data()));
    // The front ship exists, because the fleet held two or more ships before the erase.
    if (state.shipId == id) state.shipId = state.ships.front().id;
    addLog(state, Tone::bad,
           name + " was wrecked" + where + ". The ship and " + count +
               " units of cargo are lost; the crew came ashore in the boats." + lost.note,
           true);
    state.events.push_back(notice(name + " is wrecked",
                                  "She struck a reef" + where + " and went down within the hour. The ship, worth " +
                                      formatGold(value) + " gold, and all " + count +
                                      " units of her cargo are lost. The crew reached the shore in the boats." +
                                      lost.note,
                                  HazardKind::wreck, true));
    return true;
  }
  addScene(state, ship, HazardKind::wreck);
  // An only ship is kept, but she pays a repair as a share of her value and loses her whole cargo.
  double cost = roundHalfUp(GROUNDING_REPAIR * value);
  double days = randomDay(state, GROUNDING_DAYS_MIN, GROUNDING_DAYS_MAX);
  state.gold -= cost;
  // The delay only applies while she is on a voyage.
  if (ship.voyage) ship.voyage->arrive += days;
  CargoLoss lost = loseCargo(state, ship, HazardKind::wreck, 100, cost);
  const std::string gold = formatGold(cost), late = numberText(days);
  addLog(state, Tone::bad,
         ship.name + " ran onto a reef" + where + ". All " + count + " units of cargo are lost, repairs cost " + gold +
             " gold and she is " + late + " days late." + lost.note,
         true);
  if (ship.route) return false;
  state.events.push_back(notice(ship.name + " has run aground",
                                "She struck a reef" + where + ". The crew threw all " + count +
                                    " units of cargo overboard to float her off, the patched hull costs " + gold +
                                    " gold and she will be " + late + " days late." + lost.note,
                                HazardKind::wreck));
  return true;
}

bool pirates(GameState& state, Ship& ship) {
  addScene(state, ship, HazardKind::pirates);
  // The toll is a share of the cargo value, but never less than TOLL_MIN, so even an empty hold
  // pays.
  double toll = std::fmax(TOLL_MIN, roundHalfUp(TOLL_SHARE * cargoValue(ship.cargo)));
  if (!ship.route) {
    SeaEvent e;
    e.kind = SeaEventKind::pirates;
    e.shipId = ship.id;
    e.toll = toll;
    e.win = winChance(ship);
    e.loss = randomDay(state, PIRATE_LOSS_MIN, PIRATE_LOSS_MAX);
    e.guns = readyGuns(ship);
    state.events.push_back(std::move(e));
    return true;
  }
  // A route ship fights only with enough firepower, and it still has to win the fight.
  if (firepower(ship) >= ROUTE_FIGHT_FIREPOWER && fightPirates(state, ship)) {
    addLog(state, Tone::good, ship.name + " beat off pirates on its route with shot and steel.", true);
    return false;
  }
  // Too weak to fight, or beaten: the toll when the treasury can bear it.
  if (state.gold >= toll) {
    state.gold -= toll;
    CargoLoss lost = loseCargo(state, ship, HazardKind::pirates, 0, toll);
    addLog(state, Tone::bad,
           "Pirates stopped " + ship.name + " on its route. Toll paid: " + formatGold(toll) + " gold." + lost.note,
           true);
  } else {
    CargoLoss lost = loseCargo(state, ship, HazardKind::pirates, FLEE_LOSS);
    addLog(state, Tone::bad,
           "Pirates boarded " + ship.name + " on its route and took " + numberText(lost.units) + " units of cargo." +
               lost.note,
           true);
  }
  return false;
}

}  // namespace

bool resolveHazard(GameState& state, std::string_view shipId, HazardKind kind) {
  Ship* ship = findShip(state, shipId);
  if (!ship) return false;
  // where is empty when the ship is not at sea, so the texts simply leave out the destination.
  const std::string where = ship->voyage ? " on the way to " + std::string(port(ship->voyage->to).name) : "";
  switch (kind) {
    case HazardKind::storm:
      return storm(state, *ship);
    case HazardKind::fire:
      return fire(state, *ship, where);
    case HazardKind::wreck:
      return wreck(state, *ship, where);
    case HazardKind::pirates:
      return pirates(state, *ship);
  }
  // Reached only by a kind outside the four cases; it is treated as nothing played.
  return false;
}

}  // namespace qm

/*
 * Covers what ships cost at each shipyard, which classes stay locked, and what stops a purchase.
 * It also covers the arms a ship carries, how they turn into firepower, and which ship the Admiral
 * could borrow. A purchase passes through shipPurchaseCheck, which asks shipClassLock, the fleet
 * limit, the price and dockedShipCheck in that order before applyBuyShip pays and adds the ship as
 * the current one. An arms purchase is capped by the max in armsQuote, which counts both the room
 * aboard and the gold. Swords and ready guns give firepower, firepower gives the win chance, and
 * fightPirates spends one keg for every ready gun on each fight.
 */
#include "rules/fleet.hpp"

#include <cmath>
#include <cstdio>

#include "actions/reduce.hpp"
#include "catalogue/fleet_tables.hpp"
#include "catalogue/texts.hpp"
#include "rules/quarter.hpp"
#include "state/helpers.hpp"
#include "state/random.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

bool nameTaken(const GameState& state, std::string_view name) {
  for (const Ship& ship : state.ships)
    if (ship.name == name) return true;
  return false;
}

// The first name of the list that no ship bears; a fleet below its limit
// always leaves one free.
std::string freeShipName(const GameState& state) {
  // The last name is returned again only when every name in the list is already taken.
  for (std::string_view name : SHIP_NAMES)
    if (!nameTaken(state, name)) return std::string(name);
  return std::string(SHIP_NAMES.back());
}

// "s{n}" for the id counter's value n, a whole number.
std::string shipIdFor(double n) {
  char text[32];
  std::snprintf(text, sizeof text, "s%.0f", n);
  return text;
}

std::string fullText(ArmsId item) {
  switch (item) {
    case ArmsId::cannon:
      return "Every gun port is filled";
    case ArmsId::swords:
      return "Every sailor has a blade";
    case ArmsId::powder:
      break;
  }
  return "The magazine is full";
}

}  // namespace

// Works the same way as the dock lot price: the port's index times a stride, wrapped by a spread,
// picks the number of steps.
double shipyardFactor(PortId port) {
  return SHIPYARD_BASE + static_cast<double>((SHIPYARD_STRIDE * idx(port)) % SHIPYARD_SPREAD) * SHIPYARD_STEP;
}

// The price is rounded to the nearest SHIP_PRICE_UNIT. With a unit of 100, a cost of 12000 at
// factor 1.07 gives 12840, then 128.4, rounded to 128, for 12800.
double shipPrice(PortId port, ShipClassId cls) {
  return SHIP_PRICE_UNIT * roundHalfUp(shipClass(cls).cost * shipyardFactor(port) / SHIP_PRICE_UNIT);
}

// The hulk, caravel and carrack are checked in that order, and any other class has no lock. The
// carrack needs at least one house in the third slot of houseCounts.
std::optional<std::string> shipClassLock(const GameState& state, ShipClassId cls) {
  std::array<double, 3> houses = houseCounts(state);
  double burghers = population(state)[1];  // Patricians do not count here
  if (cls == ShipClassId::hulk && kontorLevel(state) < HULK_KONTOR_LEVEL) return "Needs Kontor level 2";
  if (cls == ShipClassId::caravel && burghers < CARAVEL_BURGHERS)
    return "Needs 300 Burghers (you have " + numberText(burghers) + ")";
  if (cls == ShipClassId::carrack && (houses[2] < 1 || state.favour < CARRACK_FAVOUR))
    return "Needs Patricians and Favour 70";
  return std::nullopt;
}

// Without a port, the home port is used. The checks run in order: the class lock, the fleet limit,
// gold for that shipyard's price, then a ship docked there unless it is home.
std::optional<std::string> shipPurchaseCheck(const GameState& state, ShipClassId cls, std::optional<PortId> port) {
  PortId at = port.value_or(homePort(state));
  if (auto lock = shipClassLock(state, cls)) return lock;
  if (state.ships.size() >= FLEET_LIMIT) return "Your fleet is at its largest";
  double price = shipPrice(at, cls);
  if (state.gold < price) return "Needs " + formatGold(price) + " gold";
  return dockedShipCheck(state, at);
}

std::optional<std::string> dockedShipCheck(const GameState& state, PortId port) {
  if (port == homePort(state)) return std::nullopt;
  for (const Ship& ship : state.ships)
    if (shipAvailable(ship) && ship.port == port) return std::nullopt;
  return "Needs one of your ships docked at " + std::string(qm::port(port).name);
}

// Powder holds KEGS_PER_GUN kegs for each gun port.
double armsCapacity(const Ship& ship, ArmsId item) {
  const ShipClass& cls = shipClass(ship.type);
  switch (item) {
    case ArmsId::swords:
      return cls.crew;
    case ArmsId::cannon:
      return cls.gunPorts;
    case ArmsId::powder:
      break;
  }
  return KEGS_PER_GUN * cls.gunPorts;
}

// A gun counts only with a keg for it: 4 cannon and 2 kegs give 2 ready guns.
double readyGuns(const Ship& ship) { return std::fmin(ship.arms.cannon, ship.arms.powder); }

// The share of the crew holding blades, scaled by BLADES_FIREPOWER and rounded, plus GUN_FIREPOWER
// for each ready gun.
double firepower(const Ship& ship) {
  return roundHalfUp(ship.arms.swords / shipClass(ship.type).crew * BLADES_FIREPOWER) + GUN_FIREPOWER * readyGuns(ship);
}

double winChance(const Ship& ship) { return std::fmin(WIN_CHANCE_MAX, WIN_CHANCE_BASE + firepower(ship)); }

// The price is the item's price times the armourer's factor at the ship's port. max is 0 whenever
// there is a reason. Otherwise it is the smaller of the room left and the units the gold buys: 6
// units of room with 500 gold at 120 each gives 4.
ArmsQuote armsQuote(const GameState& state, const Ship& ship, ArmsId item) {
  const Armourer* armourer = armourerAt(ship.port);
  std::optional<double> factor = armourer ? armourer->factorOf(item) : std::nullopt;
  ArmsQuote q;
  q.price = roundHalfUp(armsItem(item).price * factor.value_or(1));
  q.have = ship.arms.of(item);
  q.cap = armsCapacity(ship, item);
  if (!shipAvailable(ship))
    q.reason = ship.name + (ship.lentUntil != 0 ? " is with the Admiral's fleet" : " is at sea");
  else if (!factor)
    q.reason = "Not sold in " + std::string(port(ship.port).name);
  else if (q.have >= q.cap)
    q.reason = fullText(item);
  else if (state.gold < q.price)
    q.reason = "Needs " + formatGold(q.price) + " gold";
  q.max = q.reason ? 0 : std::fmin(q.cap - q.have, std::floor(state.gold / q.price));
  return q;
}

bool fightPirates(GameState& state, Ship& ship) {
  double chance = winChance(ship);
  // One random draw, scaled to percent, decides the fight. A chance of 65 wins when 100 × the draw
  // is below 65.
  bool win = 100 * nextRandom(state) < chance;
  // Every ready gun spends its keg, whether she wins or loses.
  ship.arms.powder -= readyGuns(ship);
  return win;
}

// Returns null when the fleet has fewer than two ships or no ship qualifies. Otherwise it picks
// the available ship with an empty hold and the largest capacity, and the earliest ship wins a
// tie.
const Ship* admiralShip(const GameState& state) {
  if (state.ships.size() < 2) return nullptr;
  const Ship* best = nullptr;
  for (const Ship& ship : state.ships) {
    if (!shipAvailable(ship) || cargoWeight(ship.cargo) != 0) continue;
    if (!best || holdCapacity(ship) > holdCapacity(*best)) best = &ship;
  }
  return best;
}

// The new ship takes her id from the log counter and the first unused name, and she becomes the
// current ship.
bool applyBuyShip(GameState& state, const BuyShipAction& action) {
  if (shipPurchaseCheck(state, action.ship, action.port)) return false;
  state.gold -= shipPrice(action.port, action.ship);
  Ship ship;
  ship.id = shipIdFor(takeLogId(state));
  ship.type = action.ship;
  ship.name = freeShipName(state);
  ship.port = action.port;
  state.ships.push_back(ship);
  state.shipId = ship.id;
  return true;
}

// The name is cleaned first, and an empty result or the ship's present name is refused.
bool applyRename(GameState& state, const RenameAction& action) {
  Ship* ship = findShip(state, action.shipId);
  if (!ship) return false;
  std::string name = cleanName(action.name);
  if (name.empty() || name == ship->name) return false;
  ship->name = name;
  return true;
}

bool applyArm(GameState& state, const ArmAction& action) {
  Ship* ship = findShip(state, action.shipId);
  if (!ship) return false;
  ArmsQuote quote = armsQuote(state, *ship, action.arm);
  // The asked quantity rounded down, up to what the armourer can sell.
  const double asked = std::floor(action.qty);
  const double qty = std::fmin(asked, quote.max);
  if (quote.reason || !(asked >= 1) || !(qty >= 1)) return false;
  state.gold -= qty * quote.price;
  ship->arms.of(action.arm) += qty;
  return true;
}

}  // namespace qm

/*
 * Small shared operations on a game state and its cargo maps: logging, pausing, favour, lot
 * bookkeeping and ship lookup. Log entries draw their ids from the state's single counter, so log
 * entries and other records that use takeLogId share one rising sequence. Cargo totals walk every
 * good in catalogue order and treat a missing lot as zero. Ship lookups scan the fleet by id, and
 * the current-ship accessors fall back to the first ship when the id matches nothing.
 */
#include "state/helpers.hpp"

#include "util/rounding.hpp"

namespace qm {

// Pre-increments, so a state whose counter stands at 2 hands out 3 and then keeps 3.
double takeLogId(GameState& state) { return ++state.logId; }

void addLog(GameState& state, Tone tone, std::string text, bool alert) {
  LogEntry entry;
  entry.id = takeLogId(state);
  entry.day = state.day;
  entry.tone = tone;
  entry.text = std::move(text);
  entry.alert = alert;
  // The log is newest first. Each new entry goes to the front, and the oldest entries beyond
  // LOG_LIMIT are dropped from the back.
  std::vector<LogEntry>& log = state.log.edit();
  log.insert(log.begin(), std::move(entry));
  if (log.size() > static_cast<std::size_t>(LOG_LIMIT)) log.resize(LOG_LIMIT);
}

void pauseGame(GameState& state) {
  // Only a running game records its speed. Pausing an already paused game keeps the earlier resume
  // speed rather than overwriting it with 0.
  if (state.speed != 0) {
    state.resume = state.speed;
    state.speed = 0;
  }
}

void changeFavour(GameState& state, double delta) {
  // The floor is 1 in relaxed mode and 0 otherwise, and the ceiling is 100. For example, favour 99
  // plus 5 gives 100, and relaxed favour 3 minus 10 gives 1.
  double low = state.mode == GameMode::relaxed ? 1 : 0;
  state.favour = clamp(state.favour + delta, low, 100);
}

double heldQty(const CargoMap& cargo, GoodId good) {
  const CargoLot* lot = cargo.find(good);
  return lot ? lot->qty : 0;
}

double cargoWeight(const CargoMap& cargo) {
  double sum = 0;
  // Each good's quantity is weighted by its catalogue weight. Goods with no lot contribute 0.
  for (GoodId g : ALL_GOODS) sum += heldQty(cargo, g) * qm::good(g).weight;
  return sum;
}

double cargoValue(const CargoMap& cargo) {
  double sum = 0;
  for (GoodId g : ALL_GOODS) sum += heldQty(cargo, g) * qm::good(g).sell;
  return sum;
}

void addToLot(CargoMap& cargo, GoodId good, double qty, double unitCost, std::optional<PortId> at) {
  // The old lot is copied before operator[] creates an empty slot, so the average is taken over
  // the quantity held before this addition.
  CargoLot old = cargo.has(good) ? *cargo.find(good) : CargoLot{};
  CargoLot& lot = cargo[good];
  lot.qty = old.qty + qty;
  // This is the weighted mean cost, rounded half up. For example, 10 units at 20 plus 5 bought at
  // 26 gives (200 + 130) / 15 = 22.
  lot.avg = roundHalfUp((old.qty * old.avg + qty * unitCost) / lot.qty);
  // An existing origin port is kept unless a new one is given.
  if (at) lot.at = at;
}

void removeFromLot(CargoMap& cargo, GoodId good, double qty) {
  CargoLot* lot = cargo.find(good);
  if (!lot) return;
  // Removing the whole quantity or more deletes the lot, so no stored lot ever holds zero or less.
  // Removing from a good that is not held does nothing.
  if (lot->qty - qty <= 0) {
    cargo.erase(good);
  } else {
    lot->qty -= qty;
  }
}

Ship* findShip(GameState& state, std::string_view id) {
  for (auto& s : state.ships)
    if (s.id == id) return &s;
  return nullptr;
}

const Ship* findShip(const GameState& state, std::string_view id) {
  for (const auto& s : state.ships)
    if (s.id == id) return &s;
  return nullptr;
}

const Ship& currentShip(const GameState& state, std::optional<std::string_view> id) {
  // With no id given, the state's selected shipId is looked up.
  const Ship* ship = findShip(state, id.value_or(state.shipId));
  return ship ? *ship : state.ships.front();
}

Ship& currentShip(GameState& state, std::optional<std::string_view> id) {
  Ship* ship = findShip(state, id.value_or(std::string_view(state.shipId)));
  return ship ? *ship : state.ships.front();
}

// A ship is available only when it is not at sea and is not lent out.
bool shipAvailable(const Ship& ship) { return !ship.voyage && ship.lentUntil == 0; }

bool shipLent(const Ship& ship) { return ship.lentUntil > 0; }
double holdCapacity(const Ship& ship) { return shipClass(ship.type).hold; }
// PROVISIONS is always counted, even when the ship carries no cargo.
double holdUsed(const Ship& ship) { return cargoWeight(ship.cargo) + PROVISIONS; }
// A game with no chosen home is treated as playing from Lumeth.
PortId homePort(const GameState& state) { return state.home.value_or(PortId::lumeth); }

bool voyageBegun(const GameState& state) { return state.day > START_DAY || state.tut.soldSilk; }

}  // namespace qm

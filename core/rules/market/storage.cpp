// The storages a player trades from: the Kontor at home (which also takes in
// the home dock's space) and the docks bought elsewhere; and moving goods
// between a docked ship and the storage at her port.
#include <cmath>

#include "catalogue/catalogue.hpp"
#include "rules/market.hpp"
#include "state/helpers.hpp"

namespace qm {

namespace {

constexpr std::string_view DOCK_PREFIX = "dock:";

// A building with no entry in `built` counts as zero.
double builtCount(const GameState& state, BuildingId id) {
  const double* n = state.built.find(id);
  return n ? *n : 0;
}

}  // namespace

// The first Kontor level adds no space of its own; each level above it adds KONTOR_STORAGE, and
// each shop adds SHOP_STORAGE. A dock at the home port adds its own capacity. Example: Kontor
// count 3 and one shop give 2 × KONTOR_STORAGE + SHOP_STORAGE, plus the home dock.
double storageCapacity(const GameState& state) {
  double levelsAbove = std::fmax(0, builtCount(state, BuildingId::kontor) - 1);
  double cap = KONTOR_STORAGE * levelsAbove + SHOP_STORAGE * builtCount(state, BuildingId::shop);
  if (state.home)
    if (const Dock* dock = state.docks->find(*state.home)) cap += dock->cap;
  return cap;
}

// At home a storage exists when there is a Kontor or a home dock, even with zero capacity.
// Elsewhere only a dock with positive capacity counts.
std::optional<StorageRecord> storageAt(const GameState& state, PortId port) {
  if (port == homePort(state)) {
    if (builtCount(state, BuildingId::kontor) < 1 && !state.docks->has(port)) return std::nullopt;
    return StorageRecord{"kontor", port, &state.kontor, storageCapacity(state), cargoWeight(state.kontor)};
  }
  const Dock* dock = state.docks->find(port);
  if (!dock || !(dock->cap > 0)) return std::nullopt;
  return StorageRecord{std::string(DOCK_PREFIX) + std::string(qm::port(port).id), port, &dock->cargo, dock->cap,
                       cargoWeight(dock->cargo)};
}

// A dock name whose port id is unknown yields nothing, as does any other string.
std::optional<StorageRecord> storageOf(const GameState& state, std::string_view holder) {
  if (holder == "kontor") return storageAt(state, homePort(state));
  if (holder.starts_with(DOCK_PREFIX)) {
    auto port = portById(holder.substr(DOCK_PREFIX.size()));
    if (port) return storageAt(state, *port);
  }
  return std::nullopt;
}

CargoMap& storageCargo(GameState& state, const StorageRecord& storage) {
  // The record must come from storageAt or storageOf on this same state; a dock is reached by the
  // record's port through `edit()` for write access.
  return storage.holder == "kontor" ? state.kontor : state.docks.edit()[storage.port].cargo;
}

std::vector<const CargoMap*> allStorageCargo(const GameState& state) {
  // The Kontor's map always comes first, even when no Kontor stands.
  std::vector<const CargoMap*> maps{&state.kontor};
  for (PortId p : ALL_PORTS)
    if (const Dock* dock = state.docks->find(p)) maps.push_back(&dock->cargo);
  return maps;
}

// Zero when the current ship is unavailable or her port has no storage. Otherwise the smaller of
// what the giving side holds and the whole units the receiver's free space fits. Example: 10 held,
// 7 free, weight 2 gives floor(3.5) = 3.
double transferMax(const GameState& state, TransferDir dir, GoodId good) {
  const Ship& ship = currentShip(state);
  if (!shipAvailable(ship)) return 0;
  auto storage = storageAt(state, ship.port);
  if (!storage) return 0;
  const double weight = qm::good(good).weight;
  if (dir == TransferDir::store)
    return std::fmin(heldQty(ship.cargo, good), std::floor((storage->cap - storage->used) / weight));
  return std::fmin(heldQty(*storage->cargo, good), std::floor((holdCapacity(ship) - holdUsed(ship)) / weight));
}

// A positive limit implies the storage exists and the giving side holds the good, so the
// dereferences below rely on that check. The lot is copied before removal so its average cost and
// origin carry over to the receiving lot.
bool applyTransfer(GameState& state, const TransferAction& action) {
  const TransferDir dir = action.store ? TransferDir::store : TransferDir::load;
  const double asked = std::floor(action.qty);
  const double n = std::fmin(asked, transferMax(state, dir, action.good));
  if (!(asked >= 1) || !(n > 0)) return false;
  Ship& ship = currentShip(state);
  auto storage = storageAt(state, ship.port);
  CargoMap& stored = storageCargo(state, *storage);
  CargoMap& from = action.store ? ship.cargo : stored;
  CargoMap& to = action.store ? stored : ship.cargo;
  const CargoLot source = *from.find(action.good);
  addToLot(to, action.good, n, source.avg, source.at);
  removeFromLot(from, action.good, n);
  // Silk stored ashore stops counting as contraband, and silk loaded again does not count.
  ship.contraband = std::fmin(ship.contraband, heldQty(ship.cargo, GoodId::silk));
  return true;
}

}  // namespace qm

// Dock storage: lots of 100 units bought at a port's quay, never sold.
#include "catalogue/texts.hpp"
#include "rules/finance.hpp"
#include "rules/fleet.hpp"
#include "state/helpers.hpp"

namespace qm {

// A base price plus a per-port step: the port's index times the stride, wrapped by the spread,
// chooses how many steps.
double dockLotPrice(PortId port) {
  return DOCK_LOT_BASE + static_cast<double>((DOCK_LOT_STRIDE * idx(port)) % DOCK_LOT_SPREAD) * DOCK_LOT_STEP;
}

// A port without a dock holds nothing and so counts as 0.
double dockCapacity(const GameState& state, PortId port) {
  const Dock* dock = state.docks->find(port);
  return dock ? dock->cap : 0;
}

// Tried in order: a founded house, room left below DOCK_MAX, then gold for one lot. A ship docked
// there is needed only for the first lot.
std::optional<std::string> dockCheck(const GameState& state, PortId port) {
  const double cap = dockCapacity(state, port);
  const double price = dockLotPrice(port);
  if (!state.home) return "Found your house first";
  if (cap >= DOCK_MAX) return "This quay has no more room to sell";
  if (state.gold < price) return "Needs " + formatGold(price) + " gold";
  if (cap > 0) return std::nullopt;  // only the first lot needs a ship there
  return dockedShipCheck(state, port);
}

bool applyBuyDock(GameState& state, const BuyDockAction& action) {
  if (dockCheck(state, action.port)) return false;
  state.gold -= dockLotPrice(action.port);
  // Indexing creates the dock when the port has none, so the first lot starts it at DOCK_LOT.
  Dock& dock = state.docks.edit()[action.port];
  dock.cap += DOCK_LOT;
  addLog(state, Tone::neutral,
         "Dock storage bought at " + std::string(port(action.port).name) + ": " + numberText(dock.cap) +
             " units there now.");
  return true;
}

}  // namespace qm

// Delivery contracts: the famine relief of a decree and the imperial orders
// offered to honoured houses; they lapse the day after their deadline.
#include <algorithm>

#include "catalogue/texts.hpp"
#include "rules/decrees.hpp"
#include "state/helpers.hpp"
#include "state/random.hpp"

namespace qm {

namespace {

// Draws, in this order from the game's random stream, the day of the next offer, one order from
// the pool and its size in lots of ten. For example, 4 lots gives 40 units. The price per unit
// comes from imperialOrderPay, and the deadline is ORDER_DAYS from today.
void offerImperialOrder(GameState& state) {
  state.nextContract = state.day + randomInt(state, ORDER_GAP_MIN, ORDER_GAP_MAX);
  const ImperialOrder& order = IMPERIAL_ORDER_POOL[randomInt(state, 0, IMPERIAL_ORDER_COUNT - 1)];
  const double qty = 10 * randomInt(state, ORDER_LOTS_MIN, ORDER_LOTS_MAX);
  const double pay = imperialOrderPay(order);
  const std::string goodName = lowerCase(good(order.good).name);
  const std::string portName(port(order.port).name);
  Contract c;
  c.id = takeLogId(state);
  c.title = "Imperial order: " + numberText(qty) + " " + goodName + " for " + portName;
  c.good = order.good;
  c.qty = qty;
  c.port = order.port;
  c.deadline = state.day + ORDER_DAYS;
  c.pay = pay;
  c.favour = ORDER_REWARD;
  // With fail at 0, contractsDay takes no favour when this order lapses.
  c.fail = 0;
  state.contracts.push_back(std::move(c));
  addLog(state, Tone::good,
         "Imperial contract offered: " + numberText(qty) + " " + goodName + " to " + portName + " at " +
             numberText(pay) + " gold each, within " + numberText(ORDER_DAYS) + " days.",
         true);
}

}  // namespace

// A contract lapses only once its deadline is strictly before today. A deadline of day 40 can
// still be delivered on day 40 and lapses on day 41. Each lapsed contract is charged and logged
// while it is still in the list.
void contractsDay(GameState& state) {
  for (const Contract& c : state.contracts) {
    if (!(c.deadline < state.day)) continue;
    if (c.fail > 0) changeFavour(state, -c.fail);
    addLog(state, Tone::bad,
           "Contract lapsed: " + c.title + "." + (c.fail > 0 ? " Favour −" + numberText(c.fail) + "." : ""), true);
  }
  // This uses the same test as the loop above, so exactly the contracts that were logged are
  // removed.
  std::erase_if(state.contracts, [&](const Contract& c) { return c.deadline < state.day; });

  // Lapses are cleared first, so a slot freed today already counts toward ORDERS_OPEN_MAX when
  // deciding whether to offer a new order.
  if (state.favour >= ORDER_FAVOUR && state.day >= state.nextContract &&
      static_cast<double>(state.contracts.size()) < ORDERS_OPEN_MAX)
    offerImperialOrder(state);
}

// Only the current ship is checked, not the rest of the fleet. She must be available, docked at
// the contract's port and holding at least the contract quantity.
std::optional<std::string> deliveryCheck(const GameState& state, const Contract& contract) {
  const Ship& ship = currentShip(state);
  if (!shipAvailable(ship) || ship.port != contract.port)
    return "Dock " + ship.name + " at " + std::string(port(contract.port).name);
  double aboard = heldQty(ship.cargo, contract.good);
  if (aboard < contract.qty)
    return "Needs " + numberText(contract.qty) + " " + lowerCase(good(contract.good).name) + " aboard (you have " +
           numberText(aboard) + ")";
  return std::nullopt;
}

// Removes exactly the contracted quantity and pays qty × pay. For the famine contract, 150 grain
// at 24 gold pays 3600 gold.
bool applyDeliver(GameState& state, const DeliverAction& action) {
  auto it = std::find_if(state.contracts.begin(), state.contracts.end(),
                         [&](const Contract& c) { return c.id == action.id; });
  if (it == state.contracts.end() || deliveryCheck(state, *it)) return false;
  // The contract is copied because erasing the iterator below would leave it dangling, and the log
  // still needs the title, pay and favour.
  const Contract c = *it;
  if (!(c.qty > 0)) return false;  // a broken save's contract must not add goods
  Ship& ship = currentShip(state);
  removeFromLot(ship.cargo, c.good, c.qty);
  const double gold = c.qty * c.pay;
  state.gold += gold;
  changeFavour(state, c.favour);
  state.contracts.erase(it);
  addLog(
      state, Tone::good,
      "Contract delivered: " + c.title + ". Paid " + formatGold(gold) + " gold, favour +" + numberText(c.favour) + ".");
  return true;
}

}  // namespace qm

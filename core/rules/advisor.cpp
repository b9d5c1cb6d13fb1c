// Trade advice. A run is priced exactly as its trades would be: the purchase
// is the ship's own quote here, and the sale prices the lot she would then
// hold at the other port's present prices, tariff and backing.
#include "rules/advisor.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "catalogue/catalogue.hpp"
#include "rules/market.hpp"
#include "state/helpers.hpp"

namespace qm {

namespace {

std::optional<std::string> noAdvice(const GameState& state, const Ship& ship) {
  if (state.status != GameStatus::playing) return "The voyage is over";
  if (ship.lentUntil != 0) return ship.name + " is with the Admiral's fleet";
  if (ship.voyage) return ship.name + " is at sea";
  return std::nullopt;
}

bool saltTaxAt(const GameState& state, GoodId good, PortId port) {
  return good == GoodId::salt && state.flags.saltTax > state.day && port != PortId::ostrava;
}

using Passages = std::array<VoyageQuote, PORT_COUNT>;

Passages passagesOf(const GameState& state, const Ship& ship) {
  Passages out;
  for (PortId to : ALL_PORTS) out[idx(to)] = voyageQuote(state, ship, to);
  return out;
}

// Runs for one good: what she can buy here, then its sale at every other port.
void adviseGood(const GameState& state, const Ship& ship, GoodId good, const Passages& passages,
                const Passages& smuggled, std::vector<AdvisedRun>& runs) {
  const TradeQuote buy =
      quoteTrade(state, ship.id, TradeSide::buy, good, std::numeric_limits<double>::max(), ship.port);
  if (buy.reason || !(buy.qty > 0)) return;
  // Silk bought at Ostrava while smuggling is in force becomes contraband.
  const bool smuggling = good == GoodId::silk && ship.port == PortId::ostrava && state.flags.smuggle > state.day;
  // The lot she would hold after buying, as the trade itself would leave it.
  CargoMap hold;
  if (const CargoLot* lot = ship.cargo.find(good)) hold[good] = *lot;
  addToLot(hold, good, buy.qty, buy.total / buy.qty, ship.port);
  const CargoLot& held = *hold.find(good);

  for (PortId to : ALL_PORTS) {
    if (to == ship.port) continue;
    AdvisedRun run;
    run.good = good;
    run.to = to;
    run.qty = buy.qty;
    run.cost = buy.total;
    run.fetch = priceUnits(state, to, TradeSide::sell, good, held, buy.qty).total;
    run.profit = run.fetch - run.cost;
    run.voyage = smuggling ? smuggled[idx(to)] : passages[idx(to)];
    run.perDay = run.profit / run.voyage.days;
    run.contraband = run.voyage.seize > 0;
    run.saltTax = saltTaxAt(state, good, to);
    runs.push_back(std::move(run));
  }
}

CargoAdvice adviseCargo(const GameState& state, const Ship& ship, GoodId good, const CargoLot& lot,
                        const Passages& passages) {
  CargoAdvice advice;
  advice.good = good;
  advice.qty = std::floor(lot.qty);
  advice.here = quoteTrade(state, ship.id, TradeSide::sell, good, advice.qty, ship.port).total;
  advice.contraband = good == GoodId::silk && ship.contraband > 0;
  for (PortId to : ALL_PORTS) {
    if (to == ship.port || passages[idx(to)].blocked) continue;
    const double there = priceUnits(state, to, TradeSide::sell, good, lot, advice.qty).total;
    if (advice.best && there <= advice.there) continue;
    advice.best = to;
    advice.there = there;
    advice.days = passages[idx(to)].days;
  }
  advice.difference = advice.best ? advice.there - advice.here : 0;
  return advice;
}

}  // namespace

TradeAdvice adviseTrades(const GameState& state) {
  const Ship& ship = currentShip(state);
  TradeAdvice advice;
  advice.shipId = ship.id;
  advice.port = ship.port;
  advice.reason = noAdvice(state, ship);
  if (advice.reason) return advice;

  const Passages passages = passagesOf(state, ship);
  Passages smuggled = passages;
  if (ship.port == PortId::ostrava && state.flags.smuggle > state.day && ship.contraband <= 0) {
    Ship laden = ship;
    laden.contraband = 1;
    smuggled = passagesOf(state, laden);
  }

  advice.runs.reserve(GOOD_COUNT * (PORT_COUNT - 1));
  for (GoodId good : ALL_GOODS) adviseGood(state, ship, good, passages, smuggled, advice.runs);

  for (std::size_t i = 0; i < advice.runs.size(); ++i)
    if (!advice.runs[i].voyage.blocked && advice.runs[i].profit > 0) advice.best.push_back(i);
  // Stable, so equal runs keep catalogue order.
  std::stable_sort(advice.best.begin(), advice.best.end(),
                   [&](std::size_t a, std::size_t b) { return advice.runs[a].perDay > advice.runs[b].perDay; });
  if (advice.best.size() > BEST_RUNS) advice.best.resize(BEST_RUNS);

  for (GoodId good : ALL_GOODS)
    if (const CargoLot* lot = ship.cargo.find(good); lot && std::floor(lot->qty) > 0)
      advice.cargo.push_back(adviseCargo(state, ship, good, *lot, passages));
  return advice;
}

}  // namespace qm

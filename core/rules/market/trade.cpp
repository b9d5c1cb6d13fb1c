// Quoting and executing a trade. Every unit moves the market by one depth
// step, so a quote prices the whole lot as a geometric series from the
// current price; a sale into high demand of goods brought from elsewhere is
// backed up to a price that earns the guaranteed margin.
#include <cmath>

#include "catalogue/catalogue.hpp"
#include "catalogue/market_tables.hpp"
#include "history/notes.hpp"
#include "rules/market.hpp"
#include "rules/world.hpp"
#include "state/helpers.hpp"
#include "util/portable_log.hpp"
#include "util/portable_pow.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

// Everything a quote needs to price any number of units.
struct Pricing {
  TradeSide side;
  MarketPrice price;
  double rate = 0;
  double step = 0;
  bool saltTax = false;
  double backable = 0;
  double backing = 0;

  TradeCost cost(double q) const {
    TradeCost c;
    double gross = 0;
    if (side == TradeSide::buy) {
      gross = price.buy * (portablePowWhole(1 + step / 2, q) - 1) / (step / 2);
    } else {
      gross = price.sell * (1 - portablePowWhole(1 - step, q)) / step;
      // The cheapest of the backable units are raised first, until one already pays the backing price.
      for (double k = std::fmin(q, backable) - 1; k >= 0; --k) {
        double pk = price.sell * portablePowWhole(1 - step, k);
        if (pk >= backing) break;
        gross += backing - pk;
        c.backed += 1;
      }
    }
    c.sub = roundHalfUp(gross);
    c.tariff = roundHalfUp(c.sub * rate);
    c.tax = side == TradeSide::sell && saltTax ? SALT_TAX * q : 0;
    c.total = side == TradeSide::buy ? c.sub + c.tariff : std::fmax(0, c.sub - c.tariff - c.tax);
    return c;
  }
};

// The prices, tariff, tax and backing of one good at a port for a holder
// holding `held`.
Pricing pricingAt(const GameState& state, PortId at, TradeSide side, GoodId good, const CargoLot& held) {
  Pricing pricing{side, marketPrice(state, at, good), tariffRate(state, at), depthStep(good)};
  pricing.saltTax = good == GoodId::salt && state.flags.saltTax > state.day && at != PortId::ostrava;
  const double demand = happening(cityActivity(state, at).id).fx.factorOf(good) * marketDepth(state, at, good);
  if (side == TradeSide::sell && held.avg > 0 && held.at != at && demand > BACKING_SIGNAL)
    pricing.backable = std::ceil(portableLog(BACKING_SIGNAL / demand) / portableLog(1 - pricing.step));
  // A sale at the backing price nets, after tariff and salt tax, the lot's cost plus the margin.
  pricing.backing =
      (held.avg * (1 + guaranteedMargin(state)) + (pricing.saltTax ? SALT_TAX : 0)) / std::fmax(0.05, 1 - pricing.rate);
  return pricing;
}

// The holder named by a trade: a storage, or a ship (the first ship when no
// ship has the id).
struct ResolvedHolder {
  const Ship* ship = nullptr;
  std::optional<StorageRecord> storage;
};

ResolvedHolder resolveHolder(const GameState& state, std::string_view holder) {
  if (holder == "kontor" || holder.starts_with("dock:")) return {nullptr, storageOf(state, holder)};
  return {&currentShip(state, holder), std::nullopt};
}

std::optional<std::string> shipReason(const Ship& ship, PortId tradePort) {
  if (ship.lentUntil != 0) return ship.name + " is with the Admiral's fleet";
  if (ship.voyage) return ship.name + " is at sea";
  if (ship.port != tradePort) return ship.name + " is not at " + std::string(port(tradePort).name);
  return std::nullopt;
}

}  // namespace

TradeQuote quoteTrade(const GameState& state, std::string_view holder, TradeSide side, GoodId good, double qty,
                      std::optional<PortId> port) {
  ResolvedHolder h = resolveHolder(state, holder);
  static const CargoMap EMPTY;
  TradeQuote quote;
  const CargoMap* cargo = &EMPTY;
  if (h.ship) {
    quote.port = port ? *port : h.ship->voyage ? h.ship->voyage->to : h.ship->port;
    cargo = &h.ship->cargo;
    quote.used = holdUsed(*h.ship);
    quote.cap = holdCapacity(*h.ship);
    quote.reason = shipReason(*h.ship, quote.port);
  } else if (h.storage) {
    quote.port = h.storage->port;
    cargo = h.storage->cargo;
    quote.used = h.storage->used;
    quote.cap = h.storage->cap;
  } else {
    quote.port = homePort(state);
    quote.reason = "You have no dock storage here";
  }
  if (const CargoLot* lot = cargo->find(good)) quote.held = *lot;

  const Pricing pricing = pricingAt(state, quote.port, side, good, quote.held);

  double most = 0;
  if (side == TradeSide::sell) {
    most = std::floor(quote.held.qty);  // lots hold whole units; a damaged save cannot sell a fraction
  } else {
    double hi = std::fmax(0, std::floor((quote.cap - quote.used) / qm::good(good).weight));
    double lo = 0;
    while (lo < hi) {
      double mid = std::ceil((lo + hi) / 2);
      if (pricing.cost(mid).total <= state.gold)
        lo = mid;
      else
        hi = mid - 1;
    }
    most = lo;
  }

  double asked = std::isnan(qty) ? 0 : std::floor(qty);
  quote.qty = quote.reason ? 0 : clamp(asked, 0, most);
  quote.max = quote.reason ? 0 : most;
  TradeCost c = pricing.cost(quote.qty);
  quote.sub = c.sub;
  quote.tariff = c.tariff;
  quote.tax = c.tax;
  quote.backed = c.backed;
  quote.total = c.total;
  quote.unit = quote.qty > 0 ? c.sub / quote.qty : side == TradeSide::buy ? pricing.price.buy : pricing.price.sell;
  quote.rate = pricing.rate;
  quote.after = quote.used + (side == TradeSide::buy ? quote.qty : -quote.qty) * qm::good(good).weight;
  return quote;
}

TradeCost priceUnits(const GameState& state, PortId port, TradeSide side, GoodId good, const CargoLot& held,
                     double qty) {
  return pricingAt(state, port, side, good, held).cost(qty);
}

std::optional<ExecutedTrade> executeTrade(GameState& state, std::string_view holder, TradeSide side, GoodId good,
                                          double qty, double discount) {
  TradeQuote quote = quoteTrade(state, holder, side, good, qty);
  if (quote.reason || !(quote.qty > 0)) return std::nullopt;
  ResolvedHolder h = resolveHolder(state, holder);
  Ship* ship = h.ship ? &currentShip(state, holder) : nullptr;
  CargoMap& cargo = ship ? ship->cargo : storageCargo(state, *h.storage);
  auto& depth = state.depth[depthKey(quote.port, good)];
  const double before = depth.value_or(1);
  const double step = depthStep(good);

  ExecutedTrade done{quote};
  if (side == TradeSide::buy) {
    done.net = quote.total;
    state.gold -= done.net;
    addToLot(cargo, good, quote.qty, quote.total / quote.qty, quote.port);
    depth = clamp(before * portablePowWhole(1 + step / 2, quote.qty), DEPTH_MIN, DEPTH_MAX);
    state.tut.soldSilk = true;
    if (ship && good == GoodId::silk && quote.port == PortId::ostrava && state.flags.smuggle > state.day)
      ship->contraband += quote.qty;
  } else {
    done.net = roundHalfUp(quote.total * (1 - discount));
    state.gold += done.net;
    removeFromLot(cargo, good, quote.qty);
    depth = clamp(before * portablePowWhole(1 - step, quote.qty), DEPTH_MIN, DEPTH_MAX);
    if (ship && good == GoodId::silk) ship->contraband = std::fmin(ship->contraband, heldQty(ship->cargo, good));
    state.tut.soldSilk = true;
    if (state.tut.sailed && quote.port != homePort(state)) state.tut.soldSpice = true;
    noteSale({ship ? ship->id : std::string(), good, quote.port, quote.qty, done.net, quote.qty * quote.held.avg});
  }
  return done;
}

bool applyTrade(GameState& state, const TradeAction& action) {
  // The quote takes the asked quantity rounded down, up to what is possible.
  return executeTrade(state, action.holder, action.buy ? TradeSide::buy : TradeSide::sell, action.good, action.qty)
      .has_value();
}

}  // namespace qm

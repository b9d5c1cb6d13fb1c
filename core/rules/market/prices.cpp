// Prices are never stored: they follow from the catalogue, the season, the
// happening at the port, temporary modifiers, the market's depth and two waves.
#include "catalogue/catalogue.hpp"
#include "catalogue/market_tables.hpp"
#include "catalogue/texts.hpp"
#include "rules/market.hpp"
#include "rules/world.hpp"
#include "util/portable_sine.hpp"
#include "util/rounding.hpp"

namespace qm {

// The multiplier compounds from several sources. It starts with the port's catalogue factor for
// the good. A seasonal factor applies in season 0 for silk at lumeth, in season 2 for grain
// (varenne has its own value) and in season 3 for grain and wine. Then comes the factor of the
// happening now at the port, then every unexpired modifier for this good. Example: a port factor
// of 1.2 with one live modifier of 0.5 gives 0.6.
double priceMultiplier(const GameState& state, PortId port, GoodId good) {
  double m = qm::port(port).mods.factorOf(good);
  int season = calendarOf(state.day).season;
  if (season == 0 && good == GoodId::silk && port == PortId::lumeth) m *= SPRING_SILK_AT_LUMETH;
  if (season == 2 && good == GoodId::grain) m *= port == PortId::varenne ? AUTUMN_GRAIN_AT_VARENNE : AUTUMN_GRAIN;
  if (season == 3 && (good == GoodId::grain || good == GoodId::wine)) m *= WINTER_GRAIN_AND_WINE;
  m *= happening(cityActivity(state, port).id).fx.factorOf(good);
  // A modifier applies while its `until` day is still after today; one with no port applies at
  // every port.
  for (const PriceModifier& mod : state.mods)
    if (mod.good == good && (!mod.port || *mod.port == port) && mod.until > state.day) m *= mod.mult;
  return m;
}

// The slow wave: the same phase at every port, one period of about nine days.
double priceWave(double time, double goodIndex) { return 1 + 0.06 * portableSin(0.7 * time + 1.3 * goodIndex); }

MarketPrice marketPrice(const GameState& state, PortId port, GoodId good) {
  const double g = static_cast<double>(idx(good));
  const double p = static_cast<double>(idx(port));
  const double m = priceMultiplier(state, port, good);
  // The trend compares the slow wave now with the same wave seven days earlier, so depth, the
  // multiplier and the jitter never move it.
  const double t = state.day + state.step / 8;
  const double w = priceWave(t, g);
  // A jitter that differs by port and moves at every price step.
  const double c = w + 0.02 * portableSin(2.4 * (8 * state.day + state.step) + 1.7 * g + 0.9 * p);
  const double w7 = priceWave(t - 7, g);
  const double depth = marketDepth(state, port, good);
  const Good& row = qm::good(good);
  MarketPrice price;
  // Buying uses the depth only from 1 upwards, so sales that drain a market never make buying
  // cheaper. Selling uses the depth as it is, so purchases that lift it also lift what a sale
  // fetches. The floors are 2 gold to buy and 1 to sell.
  price.buy = roundHalfUp(std::fmax(2, ((row.buy * m) * std::fmax(1, depth)) * c));
  price.sell = roundHalfUp(std::fmax(1, ((row.sell * m) * depth) * c));
  price.trend = roundHalfUp((w - w7) / w7 * 100);
  price.mult = m;
  return price;
}

// Each recorded depth moves DEPTH_RECOVERY towards 1 without crossing it. A slot that reaches
// exactly 1 is cleared, so marketDepth falls back to its default of 1 and unused slots stay empty.
void decayDepth(GameState& state) {
  for (auto& slot : state.depth) {
    if (!slot) continue;
    double v = *slot;
    v = v < 1 ? std::fmin(1, v + DEPTH_RECOVERY) : std::fmax(1, v - DEPTH_RECOVERY);
    if (v == 1)
      slot.reset();
    else
      slot = v;
  }
}

// Imperial ports add the favour tier's tariff term, which may lower the rate; the result is never
// below zero.
double tariffRate(const GameState& state, PortId port) {
  const Port& row = qm::port(port);
  double rate = row.tariff;
  if (row.imperial) rate += favourTier(state.favour).tariff;
  return std::fmax(0, rate);
}

double marketDepth(const GameState& state, PortId port, GoodId good) {
  return state.depth[depthKey(port, good)].value_or(1);
}

double depthStep(GoodId good) { return qm::good(good).luxury ? LUXURY_DEPTH_STEP : STAPLE_DEPTH_STEP; }

double guaranteedMargin(const GameState& state) { return state.online ? ONLINE_MARGIN : level(state.level).margin; }

}  // namespace qm

// Insurers: promotions, quotes, plans, claims and the daily premiums.
#include <algorithm>
#include <cmath>

#include "catalogue/texts.hpp"
#include "rules/finance.hpp"
#include "state/helpers.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

// Only a held policy value counts as a plan; the present flag alone does not.
bool hasPlan(const Ship& ship) { return ship.policy.value.has_value(); }

// A plan that ends leaves the ship's policy empty, not absent: she was insured once.
void endPlan(Ship& ship) {
  ship.policy.present = true;
  ship.policy.value.reset();
}

}  // namespace

// The offer is the same for every ship at a port and changes each OFFER_PERIOD_DAYS. A remainder
// of 0 gives the free month instead of any discount. Any other remainder r gives OFFER_BASE +
// OFFER_STEP × r off.
InsurerOffer insurerOffer(const GameState& state, PortId at) {
  const double period = std::floor(state.day / OFFER_PERIOD_DAYS);
  double r = std::fmod(OFFER_PORT_STRIDE * static_cast<double>(idx(at)) + OFFER_PERIOD_STRIDE * period, 5);
  if (r < 0) r += 5;  // only a day before the calendar began could get here
  if (r == 0) return {true, 0, "First 30 days free"};
  const double off = OFFER_BASE + OFFER_STEP * r;
  return {false, off, percentText(off) + " off every premium"};
}

// The premium is the class cost × cover rate, less the offer's share, rounded half up. The insured
// sum is the cost × cover id. The free month is given only when the ship's freeUsed day is not
// after today. The reasons are checked in order: an existing plan, then docking here and gold for
// the first payment.
InsuranceQuote insuranceQuote(const GameState& state, const Ship& ship, double coverId, PortId at) {
  const Cover* found = coverById(coverId);
  const Cover& cover = found ? *found : COVERS[0];
  const double cost = shipClass(ship.type).cost;
  const InsurerOffer offer = insurerOffer(state, at);
  InsuranceQuote q;
  q.premium = roundHalfUp(cost * cover.rate * (1 - offer.off));
  // A ship that never had a free month counts as 0 and so qualifies.
  q.free = offer.free && ship.freeUsed.value_or(0) <= state.day;
  q.first = q.free ? 0 : q.premium;
  q.insured = cost * cover.id;
  if (hasPlan(ship)) {
    q.reason = "Already insured";
  } else if (shipAvailable(ship) && ship.port == at) {
    if (state.gold < q.first) q.reason = "Needs " + formatGold(q.first) + " gold";
  } else {
    q.reason = ship.name + " is not docked here";
  }
  return q;
}

// The quote uses the ship's own port, and unknown cover ids are refused here rather than falling
// back. A free month blocks another free month until this policy's term would end. The first
// regular premium falls due PAYMENT_DAYS later.
bool applyInsure(GameState& state, const InsureAction& action) {
  Ship* ship = findShip(state, action.shipId);
  if (!ship || !coverById(action.cover)) return false;
  const InsuranceQuote q = insuranceQuote(state, *ship, action.cover, ship->port);
  if (q.reason) return false;
  state.gold -= q.first;
  if (q.free) ship->freeUsed = state.day + POLICY_DAYS;
  Policy plan;
  plan.cover = action.cover;
  plan.insured = q.insured;
  plan.left = q.insured;
  plan.premium = q.premium;
  plan.until = state.day + POLICY_DAYS;
  plan.next = state.day + PAYMENT_DAYS;
  plan.port = ship->port;
  ship->policy.present = true;
  ship->policy.value = plan;
  addLog(state, Tone::good,
         ship->name + " is insured for " + formatGold(q.insured) + " gold at " + std::string(port(plan.port).name) +
             ", for one year.");
  return true;
}

bool applyUninsure(GameState& state, const UninsureAction& action) {
  Ship* ship = findShip(state, action.shipId);
  if (!ship || !hasPlan(*ship)) return false;
  endPlan(*ship);
  addLog(state, Tone::neutral, "The insurance on " + ship->name + " is cancelled. No more premiums fall due.");
  return true;
}

// A claim is paid once: it is copied, removed from the list, then paid and logged.
bool applyClaim(GameState& state, const ClaimAction& action) {
  auto claim =
      std::find_if(state.claims.begin(), state.claims.end(), [&](const Claim& c) { return c.id == action.id; });
  if (claim == state.claims.end()) return false;
  const Claim paid = *claim;
  state.claims.erase(claim);
  state.gold += paid.pay;
  addLog(state, Tone::good,
         "The insurer paid " + formatGold(paid.pay) + " gold for the " + std::string(hazardName(paid.kind)) +
             " that struck " + paid.ship + ".");
  return true;
}

// Expiry is tested before the premium, so the last day of a year charges nothing. At most one
// premium is taken per ship per day. A premium the treasury cannot cover ends the plan instead of
// adding debt.
void insuranceDay(GameState& state) {
  for (Ship& ship : state.ships) {
    if (!hasPlan(ship)) continue;
    Policy& plan = *ship.policy.value;
    if (state.day >= plan.until) {
      endPlan(ship);
      addLog(state, Tone::neutral,
             "The insurance on " + ship.name + " has run its year. Any insurer will write a new one.", true);
    } else if (state.day >= plan.next) {
      const double premium = plan.premium;
      if (state.gold >= premium) {
        state.gold -= premium;
        plan.next += PAYMENT_DAYS;
        addLog(state, Tone::neutral, "Insurance premium paid for " + ship.name + ": " + formatGold(premium) + " gold.");
      } else {
        endPlan(ship);
        addLog(state, Tone::bad,
               "The premium of " + formatGold(premium) + " gold for " + ship.name +
                   " could not be paid. Her insurance has lapsed.",
               true);
      }
    }
  }
}

}  // namespace qm

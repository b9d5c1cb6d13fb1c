// The insurer screen's desk: this port's promotion, the claims waiting, and
// for every ship her plan as it stands or the four covers quoted here.
#include <cmath>
#include <string>

#include "api/call_helpers.hpp"
#include "api/calls/desk_calls.hpp"
#include "rules/finance.hpp"
#include "rules/voyages.hpp"
#include "state/helpers.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// An absent or null hour means 0. If a number is given, it must be finite and within 0 to 24
// inclusive, so 24 passes and 24.5 fails with this message.
std::optional<double> hourParam(Params& p) {
  const Json* v = p.field("hour");
  if (!v || v->is_null()) return 0.0;
  auto hour = p.number("hour");
  if (hour && (!std::isfinite(*hour) || *hour < 0 || *hour > 24)) {
    p.error = "The parameter hour must be from 0 to 24.";
    return std::nullopt;
  }
  return hour;
}

Json planJson(const GameState& s, const Policy& plan) {
  return Json{{"cover", jsonNumber(plan.cover)},
              {"insured", jsonNumber(plan.insured)},
              {"left", jsonNumber(plan.left)},
              {"premium", jsonNumber(plan.premium)},
              {"port", portJson(plan.port)},
              {"daysLeft", jsonNumber(plan.until - s.day)},
              {"nextIn", jsonNumber(std::fmax(1, plan.next - s.day))},
              // The last premium falls 30 days before the plan ends.
              {"allPaid", plan.until - plan.next <= 0}};
}

Json shipJson(const GameState& s, const Ship& ship, PortId at, double hour) {
  const ShipClass& cls = shipClass(ship.type);
  Json quotes = Json::array();
  // One quote per entry in COVERS, priced at the desk's port rather than the ship's own port.
  for (const Cover& cover : COVERS) {
    const InsuranceQuote q = insuranceQuote(s, ship, cover.id, at);
    quotes.push_back(Json{{"cover", cover.id},
                          {"insured", jsonNumber(q.insured)},
                          {"premium", jsonNumber(q.premium)},
                          {"first", jsonNumber(q.first)},
                          {"free", q.free},
                          {"reason", textOrNull(q.reason)}});
  }
  return Json{{"id", ship.id},
              {"name", ship.name},
              {"className", std::string(cls.name)},
              {"classCost", cls.cost},
              {"status", shipStatusLine(s, ship, hour)},
              {"dockedHere", shipAvailable(ship) && ship.port == at},
              {"plan", ship.policy.value ? planJson(s, *ship.policy.value) : Json(nullptr)},
              {"quotes", quotes}};
}

}  // namespace

void addInsurerDeskCalls(CallTable& t) {
  t["insurerDesk"] = stateQuery([](const GameState& s, Params& p) {
    auto at = p.port("port");
    // The hour is read only after the port succeeds, so a bad port's error is not overwritten, and
    // one check covers both parameters.
    auto hour = at ? hourParam(p) : std::nullopt;
    if (!hour) return CallResult::fail(p.error);
    const InsurerOffer offer = insurerOffer(s, *at);
    Json claims = Json::array(), ships = Json::array();
    double total = 0;
    for (const Claim& c : s.claims) {
      // The total sums what the claims will pay, not the losses behind them.
      total += c.pay;
      claims.push_back(Json{{"id", jsonNumber(c.id)},
                            {"ship", c.ship},
                            {"hazard", std::string(hazardName(c.kind))},
                            {"loss", jsonNumber(c.loss)},
                            {"pay", jsonNumber(c.pay)}});
    }
    // Every ship in the fleet is listed, wherever it lies, and quoted at this port with this hour
    // for its status line.
    for (const Ship& ship : s.ships) ships.push_back(shipJson(s, ship, *at, *hour));
    return CallResult::ok(Json{{"port", portJson(*at)},
                               {"gold", jsonNumber(s.gold)},
                               {"period", PAYMENT_DAYS},
                               {"term", POLICY_DAYS},
                               {"offer", Json{{"free", offer.free}, {"text", offer.text}}},
                               {"claims", claims},
                               {"claimsTotal", jsonNumber(total)},
                               {"ships", ships}});
  });
}

}  // namespace qm

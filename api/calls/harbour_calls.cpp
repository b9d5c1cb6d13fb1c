// What the fleet screens ask beyond the fleet's own rules: the worth of an
// automated route at today's prices, and where arms are sold.
#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue/lanes.hpp"
#include "catalogue/voyages_tables.hpp"
#include "rules/market.hpp"
#include "state/save_format.hpp"

namespace qm {

void addHarbourCalls(CallTable& t) {
  // Profit per unit of a route at today's prices (the factors keep their cut
  // of the sale), the round trip in base hours, and why it cannot run.
  t["routeQuote"] = stateQuery([](const GameState& s, Params& p) {
    auto good = p.good("good");
    auto buyAt = good ? p.port("buyAt") : std::nullopt;
    auto sellAt = buyAt ? p.port("sellAt") : std::nullopt;
    if (!sellAt) return CallResult::fail(p.error);
    double sell = marketPrice(s, *sellAt, *good).sell * (1 - tariffRate(s, *sellAt)) * (1 - ROUTE_SALE_CUT);
    double buy = marketPrice(s, *buyAt, *good).buy * (1 + tariffRate(s, *buyAt));
    return CallResult::ok(Json{{"profit", jsonNumber(sell - buy)},
                               {"hours", 24 * 2 * travelDays(*buyAt, *sellAt)},
                               {"reason", *buyAt == *sellAt ? Json("Pick two different ports") : Json(nullptr)}});
  });
  // The ports that keep an armourer, in the armourers' own order.
  t["armourerPorts"] = [](Engine&, const Json&) {
    Json out = Json::array();
    for (const Armourer& a : ARMOURERS) out.push_back(std::string(port(a.port).id));
    return CallResult::ok(out);
  };
}

}  // namespace qm

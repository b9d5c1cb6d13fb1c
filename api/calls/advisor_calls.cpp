// The trade advisor's call: the runs from the current ship's port, the best
// of them, and what to do with the cargo aboard.
#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "rules/advisor.hpp"

namespace qm {

namespace {

// Answers carry the catalogue's string ids rather than the enum values, so pages name ports and
// goods as the catalogue does.
std::string idOf(PortId p) { return std::string(port(p).id); }
std::string idOf(GoodId g) { return std::string(good(g).id); }

// One run as the advisor priced it; the voyage quote carries its days and risks, with blocked null
// when the route is open.
Json runJson(const AdvisedRun& r) {
  return Json{{"good", idOf(r.good)},           {"to", idOf(r.to)},
              {"qty", jsonNumber(r.qty)},       {"cost", jsonNumber(r.cost)},
              {"fetch", jsonNumber(r.fetch)},   {"profit", jsonNumber(r.profit)},
              {"perDay", jsonNumber(r.perDay)}, {"voyage", voyageQuoteJson(r.voyage)},
              {"contraband", r.contraband},     {"saltTax", r.saltTax}};
}

// best is null when the advice names no port for this cargo; the answer then still lists its
// quantity and prices.
Json cargoJson(const CargoAdvice& c) {
  return Json{{"good", idOf(c.good)},
              {"qty", jsonNumber(c.qty)},
              {"here", jsonNumber(c.here)},
              {"best", c.best ? Json(idOf(*c.best)) : Json(nullptr)},
              {"there", jsonNumber(c.there)},
              {"days", jsonNumber(c.days)},
              {"difference", jsonNumber(c.difference)},
              {"contraband", c.contraband}};
}

}  // namespace

void addAdvisorCalls(CallTable& t) {
  // `all`: also every run, not only the best (a long answer, for tests and tools).
  t["adviseTrades"] = stateQuery([](const GameState& s, Params& p) {
    // An absent or null all means false; any other value that is not a boolean is refused before
    // any advice is computed.
    const Json* all = p.field("all");
    if (all && !all->is_null() && !all->is_boolean())
      return CallResult::fail("The parameter all must be true or false.");
    const TradeAdvice advice = adviseTrades(s);
    Json best = Json::array();
    // advice.best holds indexes into advice.runs, so the best runs are copied out in the advisor's
    // order without being worked out again.
    for (std::size_t i : advice.best) best.push_back(runJson(advice.runs[i]));
    Json cargo = Json::array();
    for (const CargoAdvice& c : advice.cargo) cargo.push_back(cargoJson(c));
    Json out{{"shipId", advice.shipId},
             {"port", idOf(advice.port)},
             {"reason", textOrNull(advice.reason)},
             {"best", std::move(best)},
             {"cargo", std::move(cargo)}};
    // Only an explicit true adds the runs key; false, null or absent leave it out of the answer.
    if (all && all->is_boolean() && all->get<bool>()) {
      Json runs = Json::array();
      for (const AdvisedRun& r : advice.runs) runs.push_back(runJson(r));
      out["runs"] = std::move(runs);
    }
    return CallResult::ok(std::move(out));
  });
}

}  // namespace qm

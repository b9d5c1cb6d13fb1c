// Banks, insurers and dock storage: terms, quotes and checks, and the day's
// loan and insurance steps on a copy of the game.
#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "rules/finance.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// A query about the game and one port.
template <class Fn>
CallHandler portQuery(Fn fn) {
  // Wraps a handler so it runs only with a valid port: a missing or unknown "port" parameter fails
  // with the error Params recorded, and fn never sees a bad port.
  return stateQuery([fn](const GameState& s, Params& p) {
    auto port = p.port("port");
    if (!port) return CallResult::fail(p.error);
    return fn(s, *port);
  });
}

// A daily step run on a copy of the game.
template <class Fn>
CallHandler dayStep(Fn fn) {
  return stateQuery([fn](const GameState& s, Params&) {
    // The rule mutates this copy while the given state stays const, and the answer carries the
    // whole game after the step under "state".
    GameState next = s;
    fn(next);
    return CallResult::ok(Json{{"state", toJson(next)}});
  });
}

// Shared by the catalogue and the bankTerms call, so both show a port's terms in the same
// two-field shape.
Json termsJson(const BankTerms& t) { return Json{{"rate", jsonNumber(t.rate)}, {"share", jsonNumber(t.share)}}; }

}  // namespace

// The tables the bank, insurer and dock screens show.
Json financeCatalogueJson() {
  Json banks = Json::object(), lots = Json::object();
  // Banks and dock lot prices are objects keyed by each port's id string, one entry per port in
  // ALL_PORTS.
  for (PortId p : ALL_PORTS) {
    banks[std::string(port(p).id)] = termsJson(bankTerms(p));
    lots[std::string(port(p).id)] = jsonNumber(dockLotPrice(p));
  }
  Json covers = Json::array();
  // Covers stay an array in COVERS order, each with its id and rate, unlike the port-keyed objects
  // above.
  for (const Cover& c : COVERS) covers.push_back(Json{{"id", c.id}, {"rate", jsonNumber(c.rate)}});
  Json hazards = Json::object();
  // The index doubles as the HazardKind value, so entry i of HAZARD_KIND_IDS is paired with the
  // name of hazard kind i.
  for (std::size_t i = 0; i < HAZARD_KIND_IDS.size(); ++i)
    hazards[HAZARD_KIND_IDS[i]] = std::string(hazardName(static_cast<HazardKind>(i)));
  return Json{{"bankTerms", banks}, {"covers", covers}, {"dockLotPrices", lots}, {"hazardNames", hazards}};
}

void addFinanceCalls(CallTable& t) {
  // Reads only the port and no game state, since bankTerms depends on the port alone.
  t["bankTerms"] = [](Engine&, const Json& json) {
    Params p{json};
    auto port = p.port("port");
    if (!port) return CallResult::fail(p.error);
    return CallResult::ok(termsJson(bankTerms(*port)));
  };
  t["totalOwed"] = stateQuery([](const GameState& s, Params&) { return CallResult::ok(jsonNumber(totalOwed(s))); });
  t["creditQuote"] = portQuery([](const GameState& s, PortId port) {
    CreditQuote q = creditQuote(s, port);
    // A quote with no reason gives null under "reason", via textOrNull.
    return CallResult::ok(Json{{"rate", jsonNumber(q.rate)},
                               {"share", jsonNumber(q.share)},
                               {"valuation", jsonNumber(q.valuation)},
                               {"limit", jsonNumber(q.limit)},
                               {"avail", jsonNumber(q.avail)},
                               {"reason", textOrNull(q.reason)}});
  });
  t["insurerOffer"] = portQuery([](const GameState& s, PortId port) {
    InsurerOffer o = insurerOffer(s, port);
    return CallResult::ok(Json{{"free", o.free}, {"off", jsonNumber(o.off)}, {"text", o.text}});
  });
  t["insuranceQuote"] = stateQuery([](const GameState& s, Params& p) {
    const Ship* ship = p.ship(s);
    auto cover = p.number("cover");
    auto port = p.port("port");
    // Ship, cover number and port are all required; if any is missing, the call fails with the
    // error Params recorded.
    if (!ship || !cover || !port) return CallResult::fail(p.error);
    InsuranceQuote q = insuranceQuote(s, *ship, *cover, *port);
    return CallResult::ok(Json{{"insured", jsonNumber(q.insured)},
                               {"premium", jsonNumber(q.premium)},
                               {"first", jsonNumber(q.first)},
                               {"free", q.free},
                               {"reason", textOrNull(q.reason)}});
  });
  t["dockLotPrice"] = [](Engine&, const Json& json) {
    Params p{json};
    auto port = p.port("port");
    if (!port) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(dockLotPrice(*port)));
  };
  t["dockCapacity"] =
      portQuery([](const GameState& s, PortId port) { return CallResult::ok(jsonNumber(dockCapacity(s, port))); });
  t["dockCheck"] =
      portQuery([](const GameState& s, PortId port) { return CallResult::ok(textOrNull(dockCheck(s, port))); });
  t["hazardName"] = [](Engine&, const Json& json) {
    Params p{json};
    auto kind = p.text("kind");
    if (!kind) return CallResult::fail(p.error);
    // A linear search over the ids; the matching index is cast to HazardKind, and text matching no
    // id falls through to the fixed failure.
    for (std::size_t i = 0; i < HAZARD_KIND_IDS.size(); ++i)
      if (*kind == HAZARD_KIND_IDS[i]) return CallResult::ok(std::string(hazardName(static_cast<HazardKind>(i))));
    return CallResult::fail("The parameter kind names no hazard.");
  };
  // Each rule runs on its own copy through dayStep, so each answer holds a full game with only
  // that one step applied.
  t["loansDay"] = dayStep([](GameState& s) { loansDay(s); });
  t["insuranceDay"] = dayStep([](GameState& s) { insuranceDay(s); });
}

}  // namespace qm

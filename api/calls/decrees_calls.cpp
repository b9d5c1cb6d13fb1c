// Decrees and contracts: the decree texts for the screens, the checks on an
// answer or a delivery, sealing a decree on a copy of the game, and the pool
// of imperial orders.
#include <cmath>

#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "rules/decrees.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

Json str(std::string_view s) { return std::string(s); }

Json choiceJson(const DecreeChoiceDef& c) {
  Json fx = Json::array();
  for (const DecreeRow& row : c) fx.push_back(Json::array({str(row.label), str(row.value), str(row.tone)}));
  return Json{{"id", str(c.id)}, {"title", str(c.title)}, {"body", str(c.body)}, {"fx", fx}};
}

// The contract a call is about: `contract` (or `id`) as a contract id of the
// game, or a whole contract record.
const Contract* contractParam(Params& p, const GameState& state, Contract& scratch) {
  const Json* v = p.field("contract");
  if (!v) v = p.field("id");
  if (v && v->is_number()) {
    double id = v->get<double>();
    for (const Contract& c : state.contracts)
      if (c.id == id) return &c;
    p.error = "No contract has the id " + dumpJson(*v) + ".";
    return nullptr;
  }
  if (v && v->is_object()) {
    Json save = toJson(state);
    save["contracts"] = Json::array({*v});
    LoadResult loaded = loadGame(save);
    if (loaded.state && loaded.state->contracts.size() == 1) {
      scratch = loaded.state->contracts.front();
      return &scratch;
    }
    p.error = "The parameter contract is not a contract: " + loaded.reason;
    return nullptr;
  }
  p.error = "The parameter contract must be a contract id or a contract.";
  return nullptr;
}

}  // namespace

Json decreesJson() {
  Json out = Json::array();
  for (const DecreeDef& d : DECREES) {
    Json choices = Json::array();
    for (const DecreeChoiceDef& c : d.choices) choices.push_back(choiceJson(c));
    out.push_back(Json{{"id", str(d.id)},
                       {"title", str(d.title)},
                       {"worst", str(d.worst)},
                       {"body", str(d.body)},
                       {"choices", choices}});
  }
  return out;
}

void addDecreesCalls(CallTable& t) {
  t["decreeCheck"] = stateQuery([](const GameState& s, Params& p) {
    auto choice = p.text("choice");
    if (!choice) return CallResult::fail(p.error);
    return CallResult::ok(textOrNull(decreeCheck(s, *choice)));
  });
  // Seals the waiting decree on a copy of the game. A forced answer skips the
  // checks, as the throne does.
  t["sealDecree"] = stateQuery([](const GameState& s, Params& p) {
    auto choice = p.text("choice");
    if (!choice) return CallResult::fail(p.error);
    bool forced = false;
    if (const Json* v = p.field("forced"); v && !v->is_null()) {
      if (!v->is_boolean()) return CallResult::fail("The parameter forced must be true or false.");
      forced = v->get<bool>();
    }
    if (!s.decree) return CallResult::fail("No decree is waiting.");
    const DecreeDef* decree = decreeById(s.decree->id);
    if (!decree || !choiceOf(*decree, *choice))
      return CallResult::fail("The parameter choice names no answer to the decree.");
    GameState next = s;
    sealDecree(next, *choice, forced);
    return CallResult::ok(Json{{"state", toJson(next)}});
  });
  t["deliveryCheck"] = stateQuery([](const GameState& s, Params& p) {
    Contract scratch;
    const Contract* contract = contractParam(p, s, scratch);
    if (!contract) return CallResult::fail(p.error);
    return CallResult::ok(textOrNull(deliveryCheck(s, *contract)));
  });
  t["imperialOrderPool"] = [](Engine&, const Json&) {
    Json out = Json::array();
    for (const ImperialOrder& o : IMPERIAL_ORDER_POOL)
      out.push_back(Json{
          {"good", str(good(o.good).id)}, {"port", str(port(o.port).id)}, {"pay", jsonNumber(imperialOrderPay(o))}});
    return CallResult::ok(std::move(out));
  };
}

}  // namespace qm

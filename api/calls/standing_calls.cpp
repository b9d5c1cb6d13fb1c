// The house's standing: valuation, the ledger, goals, guidance and the end check.
#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "rules/standing.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// Flattens a valuation into one JSON object; total is passed on as valuation computed it, not
// summed again here from the parts.
Json valuationJson(const Valuation& v) {
  return Json{{"gold", jsonNumber(v.gold)},           {"cargo", jsonNumber(v.cargo)}, {"ships", jsonNumber(v.ships)},
              {"buildings", jsonNumber(v.buildings)}, {"debt", jsonNumber(v.debt)},   {"total", jsonNumber(v.total)}};
}

}  // namespace

// Each call is wrapped by stateQuery, so every lambda gets a read-only game and ignores its
// parameters.
void addStandingCalls(CallTable& t) {
  t["valuation"] = stateQuery([](const GameState& s, Params&) { return CallResult::ok(valuationJson(valuation(s))); });
  t["rivalRanking"] = stateQuery([](const GameState& s, Params&) {
    Json out = Json::array();
    // One object per ledger entry, in the order rivalRanking returns them; the boolean "you" marks
    // the player's own row.
    for (const LedgerEntry& e : rivalRanking(s))
      out.push_back(Json{{"id", e.id},
                         {"name", e.name},
                         {"wealth", jsonNumber(e.wealth)},
                         {"rank", jsonNumber(e.rank)},
                         {"favour", jsonNumber(e.favour)},
                         {"you", e.you}});
    return CallResult::ok(out);
  });
  t["goalList"] = stateQuery([](const GameState& s, Params&) {
    Json out = Json::array();
    for (const Goal& g : goalList(s)) out.push_back(Json{{"label", g.label}, {"now", g.now}, {"ok", g.ok}});
    return CallResult::ok(out);
  });
  t["guidanceHint"] = stateQuery([](const GameState& s, Params&) {
    auto hint = guidanceHint(s);
    // When there is no hint to give, the answer is JSON null rather than an empty string.
    return CallResult::ok(hint ? Json(*hint) : Json(nullptr));
  });
  // The end check of the day on a copy of the game; the game after it.
  t["endCheck"] = stateQuery([](const GameState& s, Params&) {
    // endCheck changes the game it is given and s is const, so it runs on a copy; s itself stays
    // unchanged.
    GameState next = s;
    endCheck(next);
    return CallResult::ok(Json{{"state", toJson(next)}});
  });
}

}  // namespace qm

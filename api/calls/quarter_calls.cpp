// The home quarter's queries: houses, needs, buildings, taxes and wages.
#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/quarter_tables.hpp"
#include "rules/quarter.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// Keeps the three values in their given order.
Json numbers(const std::array<double, 3>& values) {
  Json out = Json::array();
  for (double v : values) out.push_back(jsonNumber(v));
  return out;
}

}  // namespace

// One list of need labels per rank, in RANK_NEEDS' order. It has the same nesting as the
// quarterNeeds answer, which adds whether each need is met.
Json quarterCatalogueJson() {
  Json needs = Json::array();
  for (const RankNeeds& rank : RANK_NEEDS) {
    Json labels = Json::array();
    for (const NeedDef& need : rank) labels.push_back(std::string(need.label));
    needs.push_back(labels);
  }
  return needs;
}

void addQuarterCalls(CallTable& t) {
  t["kontorLevel"] = stateQuery([](const GameState& s, Params&) { return CallResult::ok(jsonNumber(kontorLevel(s))); });
  t["houseCounts"] = stateQuery([](const GameState& s, Params&) { return CallResult::ok(numbers(houseCounts(s))); });
  t["population"] = stateQuery([](const GameState& s, Params&) { return CallResult::ok(numbers(population(s))); });
  t["taxIncome"] = stateQuery([](const GameState& s, Params&) { return CallResult::ok(jsonNumber(taxIncome(s))); });
  t["wageBill"] = stateQuery([](const GameState& s, Params&) { return CallResult::ok(jsonNumber(wageBill(s))); });
  // The outer list follows the rank order quarterNeeds gives, and each need carries its label and
  // whether it is met.
  t["quarterNeeds"] = stateQuery([](const GameState& s, Params&) {
    Json out = Json::array();
    for (const auto& rank : quarterNeeds(s)) {
      Json list = Json::array();
      for (const QuarterNeed& need : rank) list.push_back(Json{{"label", need.label}, {"ok", need.ok}});
      out.push_back(list);
    }
    return CallResult::ok(out);
  });
  t["riseBlocker"] = stateQuery([](const GameState& s, Params& p) {
    auto rank = p.number("rank");
    if (!rank) return CallResult::fail(p.error);
    // Only exactly 0, 1 or 2 pass, so 1.5 or 3 is refused before the cast to int. The answer is
    // null when nothing blocks the rise.
    if (*rank != 0 && *rank != 1 && *rank != 2) return CallResult::fail("The parameter rank must be 0, 1 or 2.");
    return CallResult::ok(textOrNull(riseBlocker(s, static_cast<int>(*rank))));
  });
  t["buildCheck"] = stateQuery([](const GameState& s, Params& p) {
    // The Part's argument is a building id; the "build" action calls it `id`.
    std::string_view key = "id";
    // Takes the first of the three keys that is present and not null. For example, {building:"…"}
    // reads "building". With none of them, the key stays "id", so the error names "id".
    for (std::string_view k : {"id", "building", "buildingId"})
      if (const Json* v = p.field(k); v && !v->is_null()) {
        key = k;
        break;
      }
    auto id = p.text(key);
    if (!id) return CallResult::fail(p.error);
    auto b = buildingById(*id);
    if (!b) return CallResult::fail("The parameter " + std::string(key) + " names no building.");
    BuildCheck check = buildCheck(s, *b);
    Json missing = Json::object();
    // Keyed by the good's catalogue id, with the units still lacking for the building.
    for (const auto& [g, units] : check.missing) missing[std::string(good(g).id)] = jsonNumber(units);
    return CallResult::ok(Json{{"reason", textOrNull(check.reason)}, {"missing", missing}});
  });
  // The quarter's step of the day on a copy of the game; the game after it.
  t["quarterDay"] = stateQuery([](const GameState& s, Params&) {
    // The step runs on a copy, so the game passed in is left as it was, and the whole changed game
    // is answered under "state".
    GameState next = s;
    quarterDay(next);
    return CallResult::ok(Json{{"state", toJson(next)}});
  });
}

}  // namespace qm

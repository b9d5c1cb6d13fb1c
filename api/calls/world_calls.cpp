// The world's queries: the happening at a port, and the daily world steps run
// on a copy of a game (answered with the changed copy under "state").
#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "rules/world.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// A daily world step run on a copy of the game.
template <class Fn>
CallHandler dailyStep(Fn fn) {
  return onCopy([fn](Params&, GameState& copy, Json&) {
    fn(copy);
    return true;
  });
}

}  // namespace

// The markets where rivals dump goods, in draw order.
Json dumpPoolJson() {
  Json out = Json::array();
  for (const DumpPair& pair : DUMP_POOL)
    out.push_back(Json{{"port", std::string(port(pair.port).id)}, {"good", std::string(good(pair.good).id)}});
  return out;
}

void addWorldCalls(CallTable& t) {
  t["cityActivity"] = [](Engine& engine, const Json& json) {
    Params p{json};
    std::optional<GameState> scratch;
    const GameState* state = p.state(engine, scratch);
    auto port = state ? p.port("port") : std::nullopt;
    if (!port) return CallResult::fail(p.error);
    CityActivity a = cityActivity(*state, *port);
    const Happening& h = happening(a.id);
    Json fx = Json::object();
    for (const auto& gf : h.fx) fx[std::string(good(gf.good).id)] = jsonNumber(gf.factor);
    return CallResult::ok(Json{{"id", std::string(h.id)},
                               {"name", std::string(h.name)},
                               {"icon", std::string(h.icon)},
                               {"note", std::string(h.note)},
                               {"fx", fx},
                               {"left", jsonNumber(a.left)}});
  };
  t["rivalStep"] = dailyStep([](GameState& s) { rivalStep(s); });
  t["worldShift"] = dailyStep([](GameState& s) { worldShift(s); });
}

}  // namespace qm

// The live game held inside the engine, so pages can query it without
// passing the whole state on every call.
#include <algorithm>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "state/save_format.hpp"

namespace qm {

CallResult newGameCall(const Json& json, GameState* into);

void addSessionCalls(CallTable& t) {
  t["session.new"] = [](Engine& engine, const Json& json) {
    GameState fresh;
    CallResult result = newGameCall(json, &fresh);
    if (result.error.empty()) engine.setSession(std::move(fresh));
    return result;
  };
  t["session.state"] = [](Engine& engine, const Json&) { return CallResult::ok(toJson(engine.session())); };
  // Only the named top-level fields of the game, for callers that read often.
  t["session.fields"] = [](Engine& engine, const Json& json) {
    Params p{json};
    const Json* fields = p.field("fields");
    if (!fields || !fields->is_array()) return CallResult::fail("The parameter fields must be a list of field names.");
    Json out = Json::object();
    for (const Json& name : *fields) {
      auto field = std::find_if(STATE_FIELDS.begin(), STATE_FIELDS.end(), [&](const StateField& f) {
        return name.is_string() && f.name == name.get<std::string>();
      });
      if (field == STATE_FIELDS.end()) return CallResult::fail("The game has no field " + name.dump() + ".");
      out[std::string(field->name)] = field->write(engine.session());
    }
    return CallResult::ok(std::move(out));
  };
  t["session.info"] = [](Engine& engine, const Json&) {
    return CallResult::ok(Json{{"initial", engine.sessionInitial()}});
  };
  t["session.load"] = [](Engine& engine, const Json& json) {
    Params p{json};
    const Json* value = p.field("value");
    if (!value) return CallResult::fail("The parameter value is missing.");
    LoadResult loaded = loadGame(*value);
    if (!loaded.state) return CallResult::ok(Json{{"loaded", false}, {"reason", loaded.reason}});
    engine.runtime().replaceGame(std::move(*loaded.state), Runtime::Voyage::loaded);
    return CallResult::ok(Json{{"loaded", true}, {"state", toJson(engine.session())}});
  };
  t["session.dispatch"] = [](Engine& engine, const Json& json) {
    Params p{json};
    const Json* actionJson = p.field("action");
    if (!actionJson) return CallResult::fail("The parameter action is missing.");
    ParsedAction parsed = parseAction(*actionJson);
    if (!parsed.action) return CallResult::ok(jsonObject({{"changed", false}, {"reason", parsed.reason}}));
    if (!engine.runtime().step(*parsed.action)) return CallResult::ok(jsonObject({{"changed", false}}));
    // The game itself is read with session.state when wanted: writing it on
    // every action would cost more than the action.
    return CallResult::ok(jsonObject({{"changed", true}}));
  };
}

}  // namespace qm

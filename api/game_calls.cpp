// Creating, loading and advancing games passed in full by the caller.
#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "state/new_game.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// Reads newGame's options; absent or null fields keep their defaults.
std::optional<NewGameOptions> newGameOptions(const Json& json, std::string& error) {
  // The Params error is copied out only for a bad seed; the other fields write their own messages.
  Params p{json};
  NewGameOptions options;
  std::string level;
  if (const Json* v = p.field("seed"); v && !v->is_null()) {
    auto seed = p.number("seed");
    // The comma expression sets the caller's error, then returns nullopt.
    if (!seed) return error = p.error, std::nullopt;
    options.seed = *seed;
  }
  if (const Json* v = p.field("mode"); v && !v->is_null()) {
    auto mode = p.text("mode");
    // The comparison is exact, so "Relaxed" or "NORMAL" is refused.
    if (!mode || (*mode != "normal" && *mode != "relaxed"))
      return error = "The parameter mode must be \"normal\" or \"relaxed\".", std::nullopt;
    options.mode = *mode == "normal" ? GameMode::normal : GameMode::relaxed;
  }
  if (const Json* v = p.field("level"); v && !v->is_null()) {
    if (!v->is_string()) return error = "The parameter level must be a text.", std::nullopt;
    // Any text is taken as the level; its value is not checked here.
    options.level = v->get_ref<const std::string&>();
  }
  if (const Json* v = p.field("online"); v && !v->is_null()) {
    if (!v->is_boolean()) return error = "The parameter online must be true or false.", std::nullopt;
    options.online = v->get<bool>();
  }
  return options;
}

}  // namespace

// The game is turned into JSON before it is moved into `into`, since after the move state no
// longer holds it; newGame passes nullptr and keeps nothing, while session.new passes a game to
// receive it.
CallResult newGameCall(const Json& json, GameState* into) {
  std::string error;
  auto options = newGameOptions(json, error);
  if (!options) return CallResult::fail(error);
  GameState state = newGame(*options);
  Json result = toJson(state);
  if (into) *into = std::move(state);
  return CallResult::ok(std::move(result));
}

void addGameCalls(CallTable& t) {
  t["newGame"] = [](Engine&, const Json& json) { return newGameCall(json, nullptr); };
  t["loadGame"] = [](Engine&, const Json& json) {
    Params p{json};
    const Json* value = p.field("value");
    // value may be any JSON; one that loadGame cannot read is answered with a null result, not an
    // error, and loaded.reason is dropped.
    if (!value) return CallResult::fail("The parameter value is missing.");
    LoadResult loaded = loadGame(*value);
    return CallResult::ok(loaded.state ? toJson(*loaded.state) : Json(nullptr));
  };
  t["reduce"] = [](Engine& engine, const Json& json) {
    Params p{json};
    // A null state passes this check, and p.state then uses the session's game.
    if (!p.field("state")) return CallResult::fail("The parameter state is missing.");
    std::optional<GameState> scratch;
    const GameState* state = p.state(engine, scratch);
    if (!state) return CallResult::fail(p.error);
    const Json* actionJson = p.field("action");
    if (!actionJson) return CallResult::fail("The parameter action is missing.");
    ParsedAction parsed = parseAction(*actionJson);
    // An action that does not parse and one for which reduce gives no state both answer the
    // unchanged game with changed false.
    std::optional<GameState> next = parsed.action ? reduce(*state, *parsed.action) : std::nullopt;
    return CallResult::ok(Json{{"state", toJson(next ? *next : *state)}, {"changed", next.has_value()}});
  };
  t["cleanName"] = [](Engine&, const Json& json) {
    Params p{json};
    auto text = p.text("text");
    if (!text) return CallResult::fail(p.error);
    return CallResult::ok(cleanName(*text));
  };
}

}  // namespace qm

#pragma once
// Shapes shared by the call families: a query about a game (the `state`
// param, else the session's), a change made on a copy of it, and texts that
// may be nothing.
#include <optional>
#include <string>

#include "api/engine.hpp"
#include "state/save_format.hpp"

namespace qm {

// Runs fn(game, params) on the game the call is about.
template <class Fn>
CallHandler stateQuery(Fn fn) {
  return [fn](Engine& engine, const Json& json) {
    Params p{json};
    GameState scratch;
    const GameState* state = p.state(engine, scratch);
    if (!state) return CallResult::fail(p.error);
    return fn(*state, p);
  };
}

// Runs fn(params, copy, answer) on a copy of the game and answers with the
// changed copy under "state"; the game it was given is left alone.
template <class Fn>
CallHandler onCopy(Fn fn) {
  return [fn](Engine& engine, const Json& json) {
    Params p{json};
    GameState scratch;
    const GameState* state = p.state(engine, scratch);
    if (!state) return CallResult::fail(p.error);
    GameState copy = *state;
    Json answer = Json::object();
    if (!fn(p, copy, answer)) return CallResult::fail(p.error);
    answer["state"] = toJson(copy);
    return CallResult::ok(std::move(answer));
  };
}

inline Json textOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

}  // namespace qm

#pragma once
// Shapes shared by the call families: a query about a game (the `state`
// param, else the session's) or one of its ships, a change made on a copy of
// it, and texts that may be nothing.
#include <optional>
#include <string>

#include "api/engine.hpp"
#include "rules/voyages.hpp"
#include "state/save_format.hpp"

namespace qm {

// Runs fn(game, params) on the game the call is about.
template <class Fn>
CallHandler stateQuery(Fn fn) {
  return [fn](Engine& engine, const Json& json) {
    Params p{json};
    std::optional<GameState> scratch;
    const GameState* state = p.state(engine, scratch);
    if (!state) return CallResult::fail(p.error);
    return fn(*state, p);
  };
}

// Runs fn(game, ship, params) for the ship named by `shipId` (the current
// ship when absent).
template <class Fn>
CallHandler shipQuery(Fn fn) {
  return stateQuery([fn](const GameState& s, Params& p) {
    const Ship* ship = p.ship(s);
    if (!ship) return CallResult::fail(p.error);
    return fn(s, *ship, p);
  });
}

// Runs fn(params, copy, answer) on a copy of the game and answers with the
// changed copy under "state"; the game it was given is left alone.
template <class Fn>
CallHandler onCopy(Fn fn) {
  return stateQuery([fn](const GameState& s, Params& p) {
    GameState copy = s;
    Json answer = Json::object();
    if (!fn(p, copy, answer)) return CallResult::fail(p.error);
    answer["state"] = toJson(copy);
    return CallResult::ok(std::move(answer));
  });
}

inline Json textOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

inline Json voyageQuoteJson(const VoyageQuote& q) {
  return Json{{"days", jsonNumber(q.days)},      {"storm", jsonNumber(q.storm)}, {"pirates", jsonNumber(q.pirates)},
              {"fire", jsonNumber(q.fire)},      {"wreck", jsonNumber(q.wreck)}, {"seize", jsonNumber(q.seize)},
              {"blocked", textOrNull(q.blocked)}};
}

}  // namespace qm

// Voyages and sea hazards: quotes, positions and status lines, and the rules
// that change a game, each run on a copy that comes back with the answer.
#include <cmath>

#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "rules/voyages.hpp"
#include "state/helpers.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// Runs a rule on a copy of the game; the answer carries the copy as `state`.
template <class Fn>
CallHandler shipChange(Fn fn) {
  // The ship passed in belongs to the original game, so the rule gets only its id and must find
  // the ship again inside the copy before changing it.
  return shipQuery([fn](const GameState& s, const Ship& ship, Params& p) {
    GameState next = s;
    Json answer = Json::object();
    // A failing rule must leave its reason in p.error; the copy and anything already written to
    // answer are then dropped.
    if (!fn(next, ship.id, p, answer)) return CallResult::fail(p.error);
    answer["state"] = toJson(next);
    return CallResult::ok(std::move(answer));
  });
}

// Reads the optional "hour": absent or null means hour 0, and a given value must be finite and
// within 0 to 24 inclusive, so 24 passes and 24.5 fails.
std::optional<double> hourParam(Params& p) {
  const Json* v = p.field("hour");
  if (!v || v->is_null()) return 0.0;
  auto hour = p.number("hour");
  // When p.number itself fails, hour is empty and is returned as it is, with p.error left as
  // p.number left it.
  if (hour && (!std::isfinite(*hour) || *hour < 0 || *hour > 24)) {
    p.error = "The parameter hour must be from 0 to 24.";
    return std::nullopt;
  }
  return hour;
}

// The matched index is cast straight to HazardKind, so the order of HAZARD_KIND_IDS must follow
// the order of the enum.
std::optional<HazardKind> kindParam(Params& p) {
  auto text = p.text("kind");
  if (!text) return std::nullopt;
  for (std::size_t i = 0; i < HAZARD_KIND_IDS.size(); ++i)
    if (*text == HAZARD_KIND_IDS[i]) return static_cast<HazardKind>(i);
  p.error = "The parameter kind must be storm, pirates, fire or wreck.";
  return std::nullopt;
}

}  // namespace

void addVoyagesCalls(CallTable& t) {
  t["voyageQuote"] = shipQuery([](const GameState& s, const Ship& ship, Params& p) {
    auto to = p.port("to");
    if (!to) return CallResult::fail(p.error);
    return CallResult::ok(voyageQuoteJson(voyageQuote(s, ship, *to)));
  });
  t["hoursToArrival"] = shipQuery([](const GameState& s, const Ship& ship, Params& p) {
    auto hour = hourParam(p);
    if (!hour) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(hoursToArrival(s, ship, *hour)));
  });
  t["shipPosition"] = shipQuery([](const GameState& s, const Ship& ship, Params& p) {
    auto hour = hourParam(p);
    if (!hour) return CallResult::fail(p.error);
    LanePosition at = shipPosition(s, ship, *hour);
    return CallResult::ok(Json{{"x", jsonNumber(at.x)}, {"y", jsonNumber(at.y)}, {"west", at.west}});
  });
  t["shipStatusLine"] = shipQuery([](const GameState& s, const Ship& ship, Params& p) {
    auto hour = hourParam(p);
    if (!hour) return CallResult::fail(p.error);
    return CallResult::ok(shipStatusLine(s, ship, *hour));
  });
  // The result of launchVoyage is reported under "launched"; a missing or bad "to" fails before
  // the rule changes anything.
  t["launchVoyage"] = shipChange([](GameState& s, const std::string& id, Params& p, Json& answer) {
    auto to = p.port("to");
    if (!to) return false;
    answer["launched"] = launchVoyage(s, *findShip(s, id), *to);
    return true;
  });
  t["loseCargo"] = shipChange([](GameState& s, const std::string& id, Params& p, Json& answer) {
    auto kind = kindParam(p);
    // percent is read only when the kind parsed, so a bad kind fails with its own message instead
    // of one about percent.
    auto percent = kind ? p.number("percent") : std::nullopt;
    if (!percent) return false;
    // The check is written negated so that NaN, which fails both comparisons, is rejected too.
    if (!(*percent >= 0 && *percent <= 100)) return p.error = "The parameter percent must be from 0 to 100.", false;
    double extra = 0;
    // "extra" is optional and counts as 0 when it is absent or null.
    if (const Json* v = p.field("extra"); v && !v->is_null()) {
      auto value = p.number("extra");
      if (!value) return false;
      if (!std::isfinite(*value)) return p.error = "The parameter extra must be a finite number.", false;
      extra = *value;
    }
    CargoLoss lost = loseCargo(s, *findShip(s, id), *kind, *percent, extra);
    answer["units"] = jsonNumber(lost.units);
    answer["loss"] = jsonNumber(lost.loss);
    answer["note"] = lost.note;
    return true;
  });
  t["addScene"] = shipChange([](GameState& s, const std::string& id, Params& p, Json&) {
    auto kind = kindParam(p);
    if (!kind) return false;
    const Json* sunk = p.field("sunk");
    // sunk may be absent, null or a boolean; the first two count as false, and any other value
    // fails.
    if (sunk && !sunk->is_null() && !sunk->is_boolean())
      return p.error = "The parameter sunk must be true or false.", false;
    addScene(s, *findShip(s, id), *kind, sunk && sunk->is_boolean() && sunk->get<bool>());
    return true;
  });
  t["resolveHazard"] = shipChange([](GameState& s, const std::string& id, Params& p, Json& answer) {
    auto kind = kindParam(p);
    if (!kind) return false;
    // resolveHazard takes the ship id rather than the ship; its result is reported under "queued".
    answer["queued"] = resolveHazard(s, id, *kind);
    return true;
  });
  // arriveShip and runRoute take no parameters and never fail at this layer; their answer holds
  // only the new state.
  t["arriveShip"] = shipChange([](GameState& s, const std::string& id, Params&, Json&) {
    arriveShip(s, id);
    return true;
  });
  t["runRoute"] = shipChange([](GameState& s, const std::string& id, Params&, Json&) {
    runRoute(s, id);
    return true;
  });
}

}  // namespace qm

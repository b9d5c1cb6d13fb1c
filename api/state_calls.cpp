// The game state's own helpers and derived values, for callers that hold a
// game (or use the session's). Helpers that change a game return the changed
// copy; nothing is changed in place.
#include <cmath>

#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/random.hpp"
#include "state/save_format.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

// Both a missing cargo and an unreadable one overwrite p.error, so unlike Params' own readers this
// does not keep an earlier message; readCargoMap's reason becomes part of the text.
std::optional<CargoMap> cargoParam(Params& p) {
  const Json* v = p.field("cargo");
  if (!v) {
    p.error = "The parameter cargo is missing.";
    return std::nullopt;
  }
  std::string reason;
  auto cargo = readCargoMap(*v, reason);
  if (!cargo) p.error = "The parameter " + reason + ".";
  return cargo;
}

// A tone is the Tone whose index in TONE_IDS matches the text exactly; a text that is not a tone
// sets the error.
std::optional<Tone> toneParam(Params& p) {
  auto text = p.text("tone");
  if (!text) return std::nullopt;
  for (std::size_t i = 0; i < TONE_IDS.size(); ++i)
    if (*text == TONE_IDS[i]) return static_cast<Tone>(i);
  p.error = "The parameter tone must be good, bad or neutral.";
  return std::nullopt;
}

}  // namespace

void addStateCalls(CallTable& t) {
  // The named ship, else the first: the rule's own fallback, not an error.
  t["currentShip"] = stateQuery([](const GameState& s, Params& p) {
    // shipId is optional here: a string goes to currentShip(s, id), and an absent or null one uses
    // currentShip(s).
    const Json* id = p.field("shipId");
    if (id && !id->is_null() && !id->is_string()) return CallResult::fail("The parameter shipId must be a ship id.");
    return CallResult::ok(
        toJson(id && id->is_string() ? currentShip(s, id->get_ref<const std::string&>()) : currentShip(s)));
  });
  t["shipAvailable"] =
      shipQuery([](const GameState&, const Ship& s, Params&) { return CallResult::ok(Json(shipAvailable(s))); });
  t["shipLent"] = shipQuery([](const GameState&, const Ship& s, Params&) { return CallResult::ok(Json(shipLent(s))); });
  t["holdCapacity"] =
      shipQuery([](const GameState&, const Ship& s, Params&) { return CallResult::ok(jsonNumber(holdCapacity(s))); });
  t["holdUsed"] =
      shipQuery([](const GameState&, const Ship& s, Params&) { return CallResult::ok(jsonNumber(holdUsed(s))); });
  t["homePort"] = [](Engine& e, const Json& j) {
    Params p{j};
    std::optional<GameState> scratch;
    const GameState* state = p.state(e, scratch);
    if (!state) return CallResult::fail(p.error);
    // The answer is the home port's id text, for the game given in state or else the session's.
    return CallResult::ok(std::string(port(homePort(*state)).id));
  };
  t["heldQty"] = [](Engine&, const Json& j) {
    Params p{j};
    auto cargo = cargoParam(p);
    // Each read runs only if the one before it succeeded, so p.error holds the message of the
    // first failure.
    auto good = cargo ? p.good("good") : std::nullopt;
    if (!good) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(heldQty(*cargo, *good)));
  };
  t["cargoWeight"] = [](Engine&, const Json& j) {
    Params p{j};
    auto cargo = cargoParam(p);
    if (!cargo) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(cargoWeight(*cargo)));
  };
  t["cargoValue"] = [](Engine&, const Json& j) {
    Params p{j};
    auto cargo = cargoParam(p);
    if (!cargo) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(cargoValue(*cargo)));
  };
  t["addToLot"] = [](Engine&, const Json& j) {
    Params p{j};
    auto cargo = cargoParam(p);
    auto good = cargo ? p.good("good") : std::nullopt;
    auto qty = good ? p.number("qty") : std::nullopt;
    auto cost = qty ? p.number("unitCost") : std::nullopt;
    // A missing unitCost, for example, leaves cost empty and the error names unitCost.
    if (!cost) return CallResult::fail(p.error);
    if (*qty <= 0) return CallResult::fail("The parameter qty must be above 0.");
    std::optional<PortId> at;
    // The port is optional: when it is absent or null, at stays empty and addToLot gets no port.
    if (const Json* v = p.field("port"); v && !v->is_null()) {
      at = p.port("port");
      if (!at) return CallResult::fail(p.error);
    }
    addToLot(*cargo, *good, *qty, *cost, at);
    // The answer is the changed cargo map that was read from the parameters.
    return CallResult::ok(toJson(*cargo));
  };
  t["removeFromLot"] = [](Engine&, const Json& j) {
    Params p{j};
    auto cargo = cargoParam(p);
    auto good = cargo ? p.good("good") : std::nullopt;
    auto qty = good ? p.number("qty") : std::nullopt;
    if (!qty) return CallResult::fail(p.error);
    removeFromLot(*cargo, *good, *qty);
    return CallResult::ok(toJson(*cargo));
  };
  t["clamp"] = [](Engine&, const Json& j) {
    Params p{j};
    auto value = p.number("value");
    auto lo = p.number("lo");
    auto hi = p.number("hi");
    // All three are read before the check, and since Params keeps the first message, the error
    // names the first one missing in the order value, lo, hi.
    if (!value || !lo || !hi) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(clamp(*value, *lo, *hi)));
  };
  // Each onCopy body returns false after a failed read, with the message left in p.error, and true
  // once it has filled its answer.
  t["nextRandom"] = onCopy([](Params&, GameState& s, Json& answer) {
    // nextRandom advances the generator held in s, so the value depends on that game's state.
    answer["value"] = jsonNumber(nextRandom(s));
    return true;
  });
  t["randomInt"] = onCopy([](Params& p, GameState& s, Json& answer) {
    auto lo = p.number("lo");
    auto hi = p.number("hi");
    if (!lo || !hi) return false;
    // Bounds are whole numbers of the generator's own range (a 32-bit int),
    // checked before they are turned into one.
    auto whole = [](double v) { return v == std::floor(v) && v >= -2147483648.0 && v <= 2147483647.0; };
    // lo 1 and hi 6 pass; lo 0.5 fails the whole-number test, and lo -2000000000 with hi
    // 2000000000 is refused because the span is above 1e9, though both bounds fit in an int.
    if (!whole(*lo) || !whole(*hi) || *hi < *lo || *hi - *lo > 1e9) {
      p.error = "The parameters lo and hi must be whole numbers with lo <= hi.";
      return false;
    }
    answer["value"] = randomInt(s, static_cast<int>(*lo), static_cast<int>(*hi));
    return true;
  });
  t["refreshHappenings"] = onCopy([](Params& p, GameState& s, Json&) {
    const Json* silent = p.field("silent");
    // silent counts only as a boolean true; any other value, such as "yes", counts as false.
    refreshHappenings(s, silent && silent->is_boolean() && silent->get<bool>());
    return true;
  });
  t["addLog"] = onCopy([](Params& p, GameState& s, Json&) {
    auto tone = toneParam(p);
    // The tone is read first, so an unknown tone is reported even when text is also missing.
    auto text = tone ? p.text("text") : std::nullopt;
    if (!text) return false;
    const Json* alert = p.field("alert");
    // alert follows the same rule: only a boolean true sets it.
    addLog(s, *tone, *text, alert && alert->is_boolean() && alert->get<bool>());
    return true;
  });
  t["pauseGame"] = onCopy([](Params&, GameState& s, Json&) {
    pauseGame(s);
    return true;
  });
  t["changeFavour"] = onCopy([](Params& p, GameState& s, Json&) {
    auto delta = p.number("delta");
    if (!delta) return false;
    // Any number is taken as delta; its range is not checked here.
    changeFavour(s, *delta);
    return true;
  });
}

}  // namespace qm

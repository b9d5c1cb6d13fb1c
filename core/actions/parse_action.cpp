/*
 * Turns a JSON record into an Action, or into a reason why it is none. parseAction checks that the
 * value is a record and reads its "type". parseOne then picks the reader for that type, and the
 * reader pulls each field through one shared JsonReader. A field that is missing, of the wrong
 * kind, or not a catalogue id is reported through r.fail, and the action comes back empty.
 * parseAction then builds the reason text from the reader's error. Fields that may be left out are
 * skipped when they are absent or null.
 */
#include <cmath>

#include "actions/action.hpp"
#include "json/json_reader.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// Reads a text id at key and looks it up among the buildings. An unknown id is reported against
// that key, and the empty lookup result is returned.
std::optional<BuildingId> building(const Json& j, JsonReader& r, std::string_view key) {
  std::string id;
  if (!r.text(j, "", key, id)) return std::nullopt;
  auto b = buildingById(id);
  if (!b) r.fail(std::string(key), "names no building");
  return b;
}

std::optional<Action> parseLoad(const Json& j, JsonReader& r) {
  const Json* state = JsonReader::field(j, "state");
  // The comma expression records the failure first and then returns an empty action; the same
  // pattern is used all through this file.
  if (!state) return r.fail("state", "is missing"), std::nullopt;
  LoadResult loaded = loadGame(*state);
  // The loader's own reason becomes the failure message for "state", so a bad save is explained by
  // the loader and not here.
  if (!loaded.state) return r.fail("state", loaded.reason), std::nullopt;
  return LoadAction{std::move(*loaded.state)};
}

// Every field is optional. An absent or null field stays unset, and reduce then copies only the
// set fields into NewGameOptions. A field that is present but of the wrong kind refuses the whole
// action.
std::optional<Action> parseReset(const Json& j, JsonReader& r) {
  ResetAction a;
  if (const Json* v = JsonReader::field(j, "seed"); v && !v->is_null()) {
    double seed = 0;
    if (!r.number(j, "", "seed", seed)) return std::nullopt;
    a.seed = seed;
  }
  if (const Json* v = JsonReader::field(j, "mode"); v && !v->is_null()) {
    std::string mode;
    if (!r.text(j, "", "mode", mode)) return std::nullopt;
    if (mode != "normal" && mode != "relaxed") return r.fail("mode", "is neither normal nor relaxed"), std::nullopt;
    a.mode = mode == "normal" ? GameMode::normal : GameMode::relaxed;
  }
  if (const Json* v = JsonReader::field(j, "level"); v && !v->is_null()) {
    std::string level;
    if (!r.text(j, "", "level", level)) return std::nullopt;
    a.level = level;
  }
  if (const Json* v = JsonReader::field(j, "online"); v && !v->is_null()) {
    bool online = false;
    if (!r.boolean(j, "", "online", online)) return std::nullopt;
    a.online = online;
  }
  return a;
}

// A missing or null "route" gives a RouteAction with no route. A present route must be a record
// holding good, buyAt and sellAt, and a failure in any one of them refuses the action.
std::optional<Action> parseRoute(const Json& j, JsonReader& r) {
  RouteAction a;
  if (!r.text(j, "", "shipId", a.shipId)) return std::nullopt;
  const Json* route = JsonReader::field(j, "route");
  if (route && !route->is_null()) {
    Route rt;
    if (!route->is_object()) return r.fail("route", "is not a record"), std::nullopt;
    if (!r.goodId(*route, "route", "good", rt.good) || !r.portId(*route, "route", "buyAt", rt.buyAt) ||
        !r.portId(*route, "route", "sellAt", rt.sellAt))
      return std::nullopt;
    a.route = rt;
  }
  return a;
}

std::optional<Action> parseEvent(const Json& j, JsonReader& r) {
  // The position in CHOICES is cast straight to EventChoice, so this list must keep the enum's
  // order. For example, "fight" sits at index 3 and becomes EventChoice::fight.
  static constexpr std::array<std::string_view, 6> CHOICES = {"shelter", "ride", "pay", "fight", "flee", "ok"};
  std::string choice;
  if (!r.text(j, "", "choice", choice)) return std::nullopt;
  for (std::size_t i = 0; i < CHOICES.size(); ++i)
    if (CHOICES[i] == choice) return EventAction{static_cast<EventChoice>(i)};
  return r.fail("choice", "is not an answer to a sea event"), std::nullopt;
}

// Compares the type against each known name in turn. tick, decreeSeen and endless read no fields;
// every other type reads its required fields. A name that matches none is reported against "type".
std::optional<Action> parseOne(std::string_view type, const Json& j, JsonReader& r) {
  if (type == "load") return parseLoad(j, r);
  if (type == "reset") return parseReset(j, r);
  if (type == "tick") return TickAction{};
  if (type == "decreeSeen") return DecreeSeenAction{};
  if (type == "endless") return EndlessAction{};
  if (type == "prices") {
    PricesAction a;
    return r.number(j, "", "step", a.step) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "speed") {
    SpeedAction a;
    return r.number(j, "", "speed", a.speed) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "found") {
    FoundAction a;
    if (!r.portId(j, "", "home", a.home)) return std::nullopt;
    // The name is optional. If it is left out, a.name stays empty, and applyFound then keeps the
    // first ship's existing name.
    if (const Json* name = JsonReader::field(j, "name"); name && !name->is_null() && !r.text(j, "", "name", a.name))
      return std::nullopt;
    return a;
  }
  if (type == "rename") {
    RenameAction a;
    return r.text(j, "", "shipId", a.shipId) && r.text(j, "", "name", a.name) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "arm") {
    ArmAction a;
    std::string item;
    // All three fields are read before the arms id is looked up, so a missing field is reported
    // ahead of an unknown arms item.
    if (!r.text(j, "", "shipId", a.shipId) || !r.text(j, "", "arm", item) || !r.number(j, "", "qty", a.qty))
      return std::nullopt;
    auto id = armsById(item);
    if (!id) return r.fail("arm", "names no arms item"), std::nullopt;
    a.arm = *id;
    return a;
  }
  if (type == "view") {
    ViewAction a;
    return r.portId(j, "", "port", a.port) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "ship") {
    // Always taken; an id that is not a ship's (or not a text) changes nothing.
    const Json* id = JsonReader::field(j, "id");
    return ShipAction{id && id->is_string() ? std::optional<std::string>(id->get<std::string>()) : std::nullopt};
  }
  if (type == "trade") {
    TradeAction a;
    std::string side;
    if (!r.text(j, "", "holder", a.holder) || !r.text(j, "", "side", side) || !r.goodId(j, "", "good", a.good) ||
        !r.number(j, "", "qty", a.qty))
      return std::nullopt;
    // The side is checked only after every field has been read. With both a missing field and a
    // bad side, the missing field is the one reported.
    if (side != "buy" && side != "sell") return r.fail("side", "is neither buy nor sell"), std::nullopt;
    a.buy = side == "buy";
    return a;
  }
  if (type == "transfer") {
    TransferAction a;
    std::string dir;
    if (!r.text(j, "", "dir", dir) || !r.goodId(j, "", "good", a.good) || !r.number(j, "", "qty", a.qty))
      return std::nullopt;
    if (dir != "store" && dir != "load") return r.fail("dir", "is neither store nor load"), std::nullopt;
    a.store = dir == "store";
    return a;
  }
  if (type == "sail") {
    SailAction a;
    return r.text(j, "", "shipId", a.shipId) && r.portId(j, "", "to", a.to) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "event") return parseEvent(j, r);
  if (type == "route") return parseRoute(j, r);
  if (type == "build") {
    auto id = building(j, r, "id");
    return id ? std::optional<Action>(BuildAction{*id}) : std::nullopt;
  }
  if (type == "buyShip") {
    BuyShipAction a;
    std::string cls;
    if (!r.text(j, "", "ship", cls) || !r.portId(j, "", "port", a.port)) return std::nullopt;
    // The class text is turned into a ShipClassId only after the port has been read, so the
    // failure names whichever field is wrong first.
    auto id = shipClassById(cls);
    if (!id) return r.fail("ship", "names no ship class"), std::nullopt;
    a.ship = *id;
    return a;
  }
  if (type == "borrow") {
    BorrowAction a;
    return r.portId(j, "", "port", a.port) && r.number(j, "", "amount", a.amount) ? std::optional<Action>(a)
                                                                                  : std::nullopt;
  }
  if (type == "repay") {
    RepayAction a;
    // Ids are read as plain numbers. reduce later matches them exactly against the loans, claims
    // or contracts through hasRecord.
    return r.number(j, "", "id", a.id) && r.number(j, "", "amount", a.amount) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "insure") {
    InsureAction a;
    return r.text(j, "", "shipId", a.shipId) && r.number(j, "", "cover", a.cover) ? std::optional<Action>(a)
                                                                                  : std::nullopt;
  }
  if (type == "uninsure") {
    UninsureAction a;
    return r.text(j, "", "shipId", a.shipId) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "claim") {
    ClaimAction a;
    return r.number(j, "", "id", a.id) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "buyDock") {
    BuyDockAction a;
    return r.portId(j, "", "port", a.port) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "decree") {
    DecreeAction a;
    return r.text(j, "", "choice", a.choice) ? std::optional<Action>(a) : std::nullopt;
  }
  if (type == "deliver") {
    DeliverAction a;
    return r.number(j, "", "id", a.id) ? std::optional<Action>(a) : std::nullopt;
  }
  r.fail("type", "is not an action of the game");
  return std::nullopt;
}

}  // namespace

// A value that is not a record is refused before any reader exists. If parseOne fails without
// recording an error, the general "fields are wrong" wording is used. A successful parse carries
// an empty reason.
ParsedAction parseAction(const Json& value) {
  if (!value.is_object()) return {std::nullopt, "The action is not a record."};
  JsonReader r;
  std::string type;
  if (!r.text(value, "", "type", type)) return {std::nullopt, "The action's " + r.error() + "."};
  auto action = parseOne(type, value, r);
  if (!action) return {std::nullopt, "The action's " + (r.ok() ? std::string("fields are wrong") : r.error()) + "."};
  return {std::move(action), ""};
}

}  // namespace qm

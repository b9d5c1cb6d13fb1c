// The fleet's queries: shipyard prices and checks, arms and fighting strength.
#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "rules/fleet.hpp"
#include "state/helpers.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// The first of several accepted names that the call carries (the Part's
// argument name and the action's field name both serve).
std::string_view presentKey(const Params& p, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys)
    if (const Json* v = p.field(key); v && !v->is_null()) return key;
  return *keys.begin();
}

std::optional<ShipClassId> shipClassParam(Params& p) {
  std::string_view key = presentKey(p, {"ship", "class", "classId", "type"});
  auto id = p.text(key);
  if (!id) return std::nullopt;
  auto cls = shipClassById(*id);
  if (!cls && p.error.empty()) p.error = "The parameter " + std::string(key) + " names no ship class.";
  return cls;
}

std::optional<ArmsId> armsParam(Params& p) {
  std::string_view key = presentKey(p, {"item", "arm", "itemId"});
  auto id = p.text(key);
  if (!id) return std::nullopt;
  auto item = armsById(*id);
  if (!item && p.error.empty()) p.error = "The parameter " + std::string(key) + " names no arms item.";
  return item;
}

Json armsQuoteJson(const ArmsQuote& q) {
  return Json{{"price", jsonNumber(q.price)},
              {"have", jsonNumber(q.have)},
              {"cap", jsonNumber(q.cap)},
              {"max", jsonNumber(q.max)},
              {"reason", textOrNull(q.reason)}};
}

}  // namespace

// Every port's shipyard factor and prices, for the shipyard screen.
Json shipyardsJson() {
  Json out = Json::object();
  for (PortId port : ALL_PORTS) {
    Json prices = Json::object();
    for (ShipClassId cls : ALL_SHIP_CLASSES) prices[std::string(shipClass(cls).id)] = jsonNumber(shipPrice(port, cls));
    out[std::string(qm::port(port).id)] = Json{{"factor", jsonNumber(shipyardFactor(port))}, {"prices", prices}};
  }
  return out;
}

void addFleetCalls(CallTable& t) {
  t["shipyardFactor"] = [](Engine&, const Json& json) {
    Params p{json};
    auto port = p.port("port");
    if (!port) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(shipyardFactor(*port)));
  };
  t["shipPrice"] = [](Engine&, const Json& json) {
    Params p{json};
    auto port = p.port("port");
    auto cls = shipClassParam(p);
    if (!port || !cls) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(shipPrice(*port, *cls)));
  };
  t["shipPurchaseCheck"] = stateQuery([](const GameState& s, Params& p) {
    auto cls = shipClassParam(p);
    if (!cls) return CallResult::fail(p.error);
    std::optional<PortId> port;
    if (const Json* v = p.field("port"); v && !v->is_null()) {
      port = p.port("port");
      if (!port) return CallResult::fail(p.error);
    }
    return CallResult::ok(textOrNull(shipPurchaseCheck(s, *cls, port)));
  });
  // Whether the house meets the class's own demand; gold, a full fleet and a
  // ship in port can be put right at once and do not count.
  t["shipUnlocked"] = stateQuery([](const GameState& s, Params& p) {
    auto cls = shipClassParam(p);
    if (!cls) return CallResult::fail(p.error);
    return CallResult::ok(Json(!shipClassLock(s, *cls)));
  });
  t["dockedShipCheck"] = stateQuery([](const GameState& s, Params& p) {
    auto port = p.port("port");
    if (!port) return CallResult::fail(p.error);
    return CallResult::ok(textOrNull(dockedShipCheck(s, *port)));
  });
  t["armsCapacity"] = shipQuery([](const GameState&, const Ship& ship, Params& p) {
    auto item = armsParam(p);
    if (!item) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(armsCapacity(ship, *item)));
  });
  t["readyGuns"] = shipQuery(
      [](const GameState&, const Ship& ship, Params&) { return CallResult::ok(jsonNumber(readyGuns(ship))); });
  t["firepower"] = shipQuery(
      [](const GameState&, const Ship& ship, Params&) { return CallResult::ok(jsonNumber(firepower(ship))); });
  t["winChance"] = shipQuery(
      [](const GameState&, const Ship& ship, Params&) { return CallResult::ok(jsonNumber(winChance(ship))); });
  t["armsQuote"] = shipQuery([](const GameState& s, const Ship& ship, Params& p) {
    auto item = armsParam(p);
    if (!item) return CallResult::fail(p.error);
    return CallResult::ok(armsQuoteJson(armsQuote(s, ship, *item)));
  });
  // The fight on a copy of the game: who won, and the game after the draw
  // and the burnt powder.
  t["fightPirates"] = shipQuery([](const GameState& s, const Ship& ship, Params&) {
    GameState next = s;
    bool win = fightPirates(next, *findShip(next, ship.id));
    return CallResult::ok(Json{{"win", win}, {"state", toJson(next)}});
  });
  t["admiralShip"] = stateQuery([](const GameState& s, Params&) {
    const Ship* ship = admiralShip(s);
    return CallResult::ok(ship ? toJson(*ship) : Json(nullptr));
  });
}

}  // namespace qm

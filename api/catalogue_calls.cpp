// Catalogue tables and the catalogue's own operations.
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue/lanes.hpp"
#include "catalogue/texts.hpp"

namespace qm {

// Builders of catalogue sections that live with their own calls, declared here so catalogueJson
// can embed them.
Json shipyardsJson();         // fleet_calls.cpp
Json quarterCatalogueJson();  // quarter_calls.cpp
Json decreesJson();           // decrees_calls.cpp
Json dumpPoolJson();          // world_calls.cpp
Json financeCatalogueJson();  // finance_calls.cpp

namespace {

// Turns a factor list into an object keyed by good id; if a good appeared twice, the later factor
// would overwrite the earlier one.
Json factorsJson(const FactorList& list) {
  Json j = Json::object();
  for (const auto& gf : list) j[std::string(good(gf.good).id)] = jsonNumber(gf.factor);
  return j;
}

// Copies a catalogue string_view into an owned std::string held by the Json value.
Json str(std::string_view s) { return std::string(s); }

// One object per entry of GOODS, in table order, so array positions follow the table.
Json goodsJson() {
  Json out = Json::array();
  for (const Good& g : GOODS)
    out.push_back(Json{{"id", str(g.id)},
                       {"name", str(g.name)},
                       {"abbr", str(g.abbr)},
                       {"kind", str(g.kind)},
                       {"luxury", g.luxury},
                       {"material", g.material},
                       {"weight", g.weight},
                       {"hue", str(g.hue)},
                       {"buy", g.buy},
                       {"sell", g.sell}});
  return out;
}

// Ports in PORTS order; the harbour point is nested as its own {x, y} object beside the port's map
// position.
Json portsJson() {
  Json out = Json::array();
  for (const Port& p : PORTS)
    out.push_back(Json{{"id", str(p.id)},
                       {"name", str(p.name)},
                       {"region", str(p.region)},
                       {"ruler", str(p.ruler)},
                       {"tariff", jsonNumber(p.tariff)},
                       {"imperial", p.imperial},
                       {"riskLabel", str(p.riskLabel)},
                       {"x", jsonNumber(p.x)},
                       {"y", jsonNumber(p.y)},
                       {"flip", p.flip},
                       {"storm", jsonNumber(p.storm)},
                       {"pirates", jsonNumber(p.pirates)},
                       {"mods", factorsJson(p.mods)},
                       {"note", str(p.note)},
                       {"harbour", Json{{"x", jsonNumber(p.harbourX)}, {"y", jsonNumber(p.harbourY)}}}});
  return out;
}

Json happeningsJson() {
  Json out = Json::array();
  // The loop index doubles as the HappeningId for happeningSummary, so each entry's position in
  // HAPPENINGS is its id.
  for (std::size_t i = 0; i < HAPPENINGS.size(); ++i) {
    const Happening& h = HAPPENINGS[i];
    out.push_back(Json{{"id", str(h.id)},
                       {"name", str(h.name)},
                       {"icon", str(h.icon)},
                       {"note", str(h.note)},
                       {"fx", factorsJson(h.fx)},
                       {"summary", happeningSummary(static_cast<HappeningId>(i))}});
  }
  return out;
}

Json shipClassesJson() {
  Json out = Json::array();
  for (const ShipClass& c : SHIP_CLASSES)
    out.push_back(Json{{"id", str(c.id)},
                       {"name", str(c.name)},
                       {"hold", c.hold},
                       {"speed", jsonNumber(c.speed)},
                       {"crew", c.crew},
                       {"cost", c.cost},
                       {"value", c.value},
                       {"gunPorts", c.gunPorts},
                       {"bays", c.bays},
                       {"masts", c.masts},
                       {"sturdy", jsonNumber(c.sturdy)},
                       {"unlock", str(c.unlock)}});
  return out;
}

Json armsJson() {
  Json out = Json::array();
  for (const ArmsItem& a : ARMS)
    out.push_back(Json{{"id", str(a.id)},
                       {"name", str(a.name)},
                       {"unit", str(a.unit)},
                       {"price", a.price},
                       {"lot", a.lot},
                       {"note", str(a.note)}});
  return out;
}

// An object keyed by port id rather than an array: ports without an armourer are skipped, and each
// armourer lists the first count entries of its sells table as item id to factor.
Json armourersJson() {
  Json out = Json::object();
  for (PortId p : ALL_PORTS) {
    const Armourer* a = armourerAt(p);
    if (!a) continue;
    Json sells = Json::object();
    for (std::size_t i = 0; i < a->count; ++i)
      sells[str(armsItem(a->sells[i].item).id)] = jsonNumber(a->sells[i].factor);
    out[str(port(p).id)] = Json{{"name", str(a->name)}, {"sells", sells}};
  }
  return out;
}

Json buildingsJson() {
  Json out = Json::array();
  for (const Building& b : BUILDINGS) {
    Json mats = Json::object();
    // Only the first matCount slots of mats are read; a building needing two materials gives an
    // object with two keys.
    for (std::size_t i = 0; i < b.matCount; ++i) mats[str(good(b.mats[i].good).id)] = jsonNumber(b.mats[i].factor);
    out.push_back(Json{{"id", str(b.id)},
                       {"cat", str(b.cat)},
                       {"name", str(b.name)},
                       {"gold", b.gold},
                       {"mats", mats},
                       {"max", b.max},
                       {"effect", str(b.effect)},
                       {"desc", str(b.desc)},
                       {"roof", str(b.roof)},
                       {"wall", str(b.wall)}});
  }
  return out;
}

// Turns a span of catalogue strings into a JSON array of strings, keeping their order.
Json textList(std::span<const std::string_view> items) {
  Json out = Json::array();
  for (auto s : items) out.push_back(str(s));
  return out;
}

// Shared by the catalogue and by the favourTier call, so both give a tier in the same shape.
Json favourTierJson(const FavourTierRow& t) {
  return Json{{"min", t.min}, {"name", str(t.name)}, {"tariff", jsonNumber(t.tariff)}, {"note", str(t.note)}};
}

// Gathers the catalogue sections into one object under fixed keys; the sections built in other
// files are called in as they are.
Json catalogueJson() {
  Json j;
  j["goods"] = goodsJson();
  j["ports"] = portsJson();
  j["happenings"] = happeningsJson();
  j["seasons"] = textList(SEASONS);
  j["seasonNotes"] = textList(SEASON_NOTES);
  j["shipClasses"] = shipClassesJson();
  j["shipNames"] = textList(SHIP_NAMES);
  j["arms"] = armsJson();
  j["armourers"] = armourersJson();
  j["buildings"] = buildingsJson();
  j["ranks"] = textList(RANKS);
  j["rankNeeds"] = quarterCatalogueJson();
  j["shipyards"] = shipyardsJson();
  j["decrees"] = decreesJson();
  j["dumpPool"] = dumpPoolJson();
  j["finance"] = financeCatalogueJson();
  // The rank tables become arrays in table order; each consumption row becomes a good-keyed object
  // through factorsJson.
  Json tax = Json::array(), consumption = Json::array();
  for (double t : RANK_TAX) tax.push_back(jsonNumber(t));
  for (const auto& c : RANK_CONSUMPTION) consumption.push_back(factorsJson(c));
  j["rankTax"] = tax;
  j["rankConsumption"] = consumption;
  Json tiers = Json::array();
  for (const auto& t : FAVOUR_TIERS) tiers.push_back(favourTierJson(t));
  j["favourTiers"] = tiers;
  Json rivals = Json::array();
  for (const auto& r : RIVAL_HOUSES)
    rivals.push_back(Json{{"id", str(r.id)},
                          {"name", str(r.name)},
                          {"wealth", r.wealth},
                          {"favour", r.favour},
                          {"growth", jsonNumber(r.growth)}});
  j["rivalHouses"] = rivals;
  Json levels = Json::array();
  for (const auto& l : LEVELS)
    levels.push_back(
        Json{{"id", str(l.id)}, {"name", str(l.name)}, {"margin", jsonNumber(l.margin)}, {"note", str(l.note)}});
  j["levels"] = levels;
  // A square matrix in ALL_PORTS order: days[i][j] is travelDays(ALL_PORTS[i], ALL_PORTS[j]), so
  // with five ports it has 25 cells, diagonal included.
  Json days = Json::array();
  for (PortId a : ALL_PORTS) {
    Json row = Json::array();
    for (PortId b : ALL_PORTS) row.push_back(travelDays(a, b));
    days.push_back(row);
  }
  j["travelDays"] = days;
  // The constants are copied by name so clients read the same values the rules use; only
  // ONLINE_MARGIN goes through jsonNumber here.
  j["constants"] = Json{{"START_DAY", START_DAY},
                        {"FIRST_YEAR", FIRST_YEAR},
                        {"YEAR_DAYS", YEAR_DAYS},
                        {"SEASON_DAYS", SEASON_DAYS},
                        {"END_DAY", END_DAY},
                        {"END_YEAR", END_YEAR},
                        {"DECREE_ANSWER_DAYS", DECREE_ANSWER_DAYS},
                        {"HOUSE_SIZE", HOUSE_SIZE},
                        {"PROVISIONS", PROVISIONS},
                        {"KONTOR_STORAGE", KONTOR_STORAGE},
                        {"SHOP_STORAGE", SHOP_STORAGE},
                        {"WEALTH_GOAL", WEALTH_GOAL},
                        {"FAVOUR_GOAL", FAVOUR_GOAL},
                        {"DOCK_LOT", DOCK_LOT},
                        {"DOCK_MAX", DOCK_MAX},
                        {"LOAN_DAYS", LOAN_DAYS},
                        {"LOAN_MIN", LOAN_MIN},
                        {"PAYMENT_DAYS", PAYMENT_DAYS},
                        {"POLICY_DAYS", POLICY_DAYS},
                        {"ONLINE_MARGIN", jsonNumber(ONLINE_MARGIN)},
                        {"PRICE_STEP_HOURS", PRICE_STEP_HOURS},
                        {"START_GOLD", START_GOLD}};
  return j;
}

// A lane's points become {x, y} objects and its at values a plain array, both in lane order, with
// len alongside.
Json laneJson(const Lane& lane) {
  Json pts = Json::array(), at = Json::array();
  for (const auto& p : lane.pts) pts.push_back(Json{{"x", jsonNumber(p.x)}, {"y", jsonNumber(p.y)}});
  for (double a : lane.at) at.push_back(jsonNumber(a));
  return Json{{"pts", pts}, {"at", at}, {"len", jsonNumber(lane.len)}};
}

}  // namespace

// Catalogue calls need no game: every handler here ignores the engine and reads only its
// parameters, if any.
void addCatalogueCalls(CallTable& t) {
  t["catalogue"] = [](Engine&, const Json&) {
    // The static is built on the first call only, and C++ guarantees that this initialisation runs
    // once even with concurrent callers.
    static const Json CATALOGUE = catalogueJson();  // built once; the catalogue never changes
    return CallResult::ok(CATALOGUE);
  };
  t["calendarOf"] = [](Engine&, const Json& json) {
    Params p{json};
    auto day = p.number("day");
    if (!day) return CallResult::fail(p.error);
    // day is not range-checked here; whatever number arrives goes to calendarOf.
    CalendarDate d = calendarOf(*day);
    return CallResult::ok(Json{{"year", d.year}, {"season", d.season}, {"seasonDay", d.seasonDay}});
  };
  t["travelDays"] = [](Engine&, const Json& json) {
    Params p{json};
    auto from = p.port("from");
    // Both ports are read before either is checked, and one failure returns whatever p.error then
    // holds.
    auto to = p.port("to");
    if (!from || !to) return CallResult::fail(p.error);
    return CallResult::ok(travelDays(*from, *to));
  };
  t["lanePath"] = [](Engine&, const Json& json) {
    Params p{json};
    auto from = p.port("from");
    auto to = p.port("to");
    if (!from || !to) return CallResult::fail(p.error);
    // The lane is computed fresh from the two ports on each call.
    return CallResult::ok(laneJson(lanePath(*from, *to)));
  };
  t["pointOnLane"] = [](Engine&, const Json& json) {
    Params p{json};
    auto from = p.port("from");
    auto to = p.port("to");
    // fraction is not clamped here; its range is left to pointOnLane.
    auto fraction = p.number("fraction");
    if (!from || !to || !fraction) return CallResult::fail(p.error);
    // pointOnLane takes the lane built for this call, so the position is measured along the path
    // from "from" to "to".
    LanePosition pos = pointOnLane(lanePath(*from, *to), *fraction);
    return CallResult::ok(Json{{"x", jsonNumber(pos.x)}, {"y", jsonNumber(pos.y)}, {"west", pos.west}});
  };
  t["favourTier"] = [](Engine&, const Json& json) {
    Params p{json};
    auto favour = p.number("favour");
    if (!favour) return CallResult::fail(p.error);
    // The number is mapped to a tier row and returned in the same shape as the catalogue's
    // favourTiers entries.
    return CallResult::ok(favourTierJson(favourTier(*favour)));
  };
  t["formatGold"] = [](Engine&, const Json& json) {
    Params p{json};
    auto amount = p.number("amount");
    if (!amount) return CallResult::fail(p.error);
    return CallResult::ok(formatGold(*amount));
  };
  t["daysAsHours"] = [](Engine&, const Json& json) {
    Params p{json};
    auto days = p.number("days");
    if (!days) return CallResult::fail(p.error);
    return CallResult::ok(daysAsHours(*days));
  };
  t["armsSoldAt"] = [](Engine&, const Json& json) {
    Params p{json};
    auto item = p.text("item");
    if (!item) return CallResult::fail(p.error);
    // Lookup is two-step: a missing or non-text item fails with p.error, while text that names no
    // arms item gets its own message.
    auto id = armsById(*item);
    if (!id) return CallResult::fail("The parameter item names no arms item.");
    return CallResult::ok(armsSoldAt(*id));
  };
  t["happeningSummary"] = [](Engine&, const Json& json) {
    Params p{json};
    auto id = p.text("id");
    if (!id) return CallResult::fail(p.error);
    // Same two-step check as armsSoldAt: the text is read first, then resolved to a happening id.
    auto h = happeningById(*id);
    if (!h) return CallResult::fail("The parameter id names no happening.");
    return CallResult::ok(happeningSummary(*h));
  };
}

}  // namespace qm

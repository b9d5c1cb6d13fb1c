#include "catalogue/catalogue.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

Json portText(PortId p) { return std::string(port(p).id); }

Json toJson(const Voyage& v) {
  Json j;
  j["from"] = portText(v.from);
  j["to"] = portText(v.to);
  j["depart"] = jsonNumber(v.depart);
  j["arrive"] = jsonNumber(v.arrive);
  if (v.hazard) {
    j["hazard"] =
        Json{{"kind", HAZARD_KIND_IDS[static_cast<std::size_t>(v.hazard->kind)]}, {"day", jsonNumber(v.hazard->day)}};
  } else {
    j["hazard"] = nullptr;
  }
  j["seize"] = v.seize;
  return j;
}

Json toJson(const Policy& p) {
  Json j;
  j["cover"] = jsonNumber(p.cover);
  j["insured"] = jsonNumber(p.insured);
  j["left"] = jsonNumber(p.left);
  j["premium"] = jsonNumber(p.premium);
  j["until"] = jsonNumber(p.until);
  j["next"] = jsonNumber(p.next);
  j["port"] = portText(p.port);
  return j;
}

template <class Map, class Fn>
Json mapJson(const Map& map, Fn&& value) {
  Json j = Json::object();
  for (std::size_t i = 0; i < map.slots.size(); ++i)
    if (map.slots[i]) value(j, i, *map.slots[i]);
  return j;
}

}  // namespace

Json toJson(const CargoMap& cargo) {
  return mapJson(cargo, [](Json& j, std::size_t i, const CargoLot& lot) {
    Json l;
    l["qty"] = jsonNumber(lot.qty);
    l["avg"] = jsonNumber(lot.avg);
    if (lot.at) l["at"] = portText(*lot.at);
    j[std::string(GOODS[i].id)] = std::move(l);
  });
}

Json toJson(const Ship& s) {
  Json j;
  j["id"] = s.id;
  j["type"] = std::string(shipClass(s.type).id);
  j["name"] = s.name;
  j["port"] = portText(s.port);
  j["voyage"] = s.voyage ? toJson(*s.voyage) : Json(nullptr);
  j["contraband"] = jsonNumber(s.contraband);
  j["route"] = s.route ? Json{{"good", std::string(good(s.route->good).id)},
                              {"buyAt", portText(s.route->buyAt)},
                              {"sellAt", portText(s.route->sellAt)}}
                       : Json(nullptr);
  j["lentUntil"] = jsonNumber(s.lentUntil);
  j["arms"] = Json{{"swords", jsonNumber(s.arms.swords)},
                   {"cannon", jsonNumber(s.arms.cannon)},
                   {"powder", jsonNumber(s.arms.powder)}};
  j["cargo"] = toJson(s.cargo);
  if (s.policy.present) j["policy"] = s.policy.value ? toJson(*s.policy.value) : Json(nullptr);
  if (s.freeUsed) j["freeUsed"] = jsonNumber(*s.freeUsed);
  return j;
}

Json toJson(const SeaEvent& e) {
  Json j;
  j["kind"] = SEA_EVENT_KIND_IDS[static_cast<std::size_t>(e.kind)];
  switch (e.kind) {
    case SeaEventKind::storm:
      j["shipId"] = e.shipId;
      j["loss"] = jsonNumber(e.loss);
      j["delay"] = jsonNumber(e.delay);
      break;
    case SeaEventKind::pirates:
      j["shipId"] = e.shipId;
      j["toll"] = jsonNumber(e.toll);
      j["win"] = jsonNumber(e.win);
      j["loss"] = jsonNumber(e.loss);
      j["guns"] = jsonNumber(e.guns);
      break;
    case SeaEventKind::notice:
      j["title"] = e.title;
      j["body"] = e.body;
      if (e.scene) j["scene"] = HAZARD_KIND_IDS[static_cast<std::size_t>(*e.scene)];
      if (e.sunk) j["sunk"] = *e.sunk;
      break;
  }
  return j;
}

Json toJson(const LogEntry& e) {
  Json j;
  j["id"] = jsonNumber(e.id);
  j["day"] = jsonNumber(e.day);
  j["tone"] = TONE_IDS[static_cast<std::size_t>(e.tone)];
  j["text"] = e.text;
  if (e.alert) j["alert"] = *e.alert;
  return j;
}

Json toJson(const GameState& s) {
  Json j;
  j["v"] = 2;
  j["seed"] = s.seed;
  j["mode"] = s.mode == GameMode::normal ? "normal" : "relaxed";
  j["level"] = std::string(level(s.level).id);
  j["online"] = s.online;
  j["status"] = STATUS_IDS[static_cast<std::size_t>(s.status)];
  j["lossReason"] = s.lossReason;
  j["endless"] = s.endless;
  j["gold"] = jsonNumber(s.gold);
  j["favour"] = jsonNumber(s.favour);
  j["day"] = jsonNumber(s.day);
  j["speed"] = jsonNumber(s.speed);
  j["resume"] = jsonNumber(s.resume);
  j["home"] = s.home ? portText(*s.home) : Json(nullptr);
  j["view"] = portText(s.view);
  j["shipId"] = s.shipId;
  Json ships = Json::array();
  for (const auto& ship : s.ships) ships.push_back(toJson(ship));
  j["ships"] = std::move(ships);
  j["kontor"] = toJson(s.kontor);
  j["built"] =
      mapJson(s.built, [](Json& m, std::size_t i, double n) { m[std::string(BUILDINGS[i].id)] = jsonNumber(n); });
  j["docks"] = mapJson(s.docks, [](Json& m, std::size_t i, const Dock& d) {
    m[std::string(PORTS[i].id)] = Json{{"cap", jsonNumber(d.cap)}, {"cargo", toJson(d.cargo)}};
  });
  Json houses = Json::array();
  for (const auto& h : s.houses)
    houses.push_back(Json{{"rank", jsonNumber(h.rank)}, {"met", jsonNumber(h.met)}, {"sat", jsonNumber(h.sat)}});
  j["houses"] = std::move(houses);
  j["debt"] = mapJson(s.debt, [](Json& m, std::size_t i, double n) { m[std::string(GOODS[i].id)] = jsonNumber(n); });
  j["purse"] = jsonNumber(s.purse);
  Json depth = Json::object();
  for (std::size_t i = 0; i < DEPTH_KEYS; ++i)
    if (s.depth[i])
      depth[std::string(PORTS[i / GOOD_COUNT].id) + ":" + std::string(GOODS[i % GOOD_COUNT].id)] =
          jsonNumber(*s.depth[i]);
  j["depth"] = std::move(depth);
  Json mods = Json::array();
  for (const auto& m : s.mods) {
    Json mj;
    mj["good"] = std::string(good(m.good).id);
    if (m.port) mj["port"] = portText(*m.port);
    mj["mult"] = jsonNumber(m.mult);
    mj["until"] = jsonNumber(m.until);
    mj["label"] = m.label;
    mods.push_back(std::move(mj));
  }
  j["mods"] = std::move(mods);
  j["step"] = jsonNumber(s.step);
  j["flags"] = Json{{"smuggle", jsonNumber(s.flags.smuggle)},
                    {"saltTax", jsonNumber(s.flags.saltTax)},
                    {"charter", jsonNumber(s.flags.charter)}};
  j["decree"] = s.decree
                    ? Json{{"id", s.decree->id}, {"arrived", jsonNumber(s.decree->arrived)}, {"seen", s.decree->seen}}
                    : Json(nullptr);
  j["nextDecree"] = jsonNumber(s.nextDecree);
  j["decreeCount"] = jsonNumber(s.decreeCount);
  Json history = Json::array();
  for (const auto& h : s.history)
    history.push_back(Json{{"id", h.id}, {"choice", h.choice}, {"day", jsonNumber(h.day)}, {"forced", h.forced}});
  j["history"] = std::move(history);
  Json contracts = Json::array();
  for (const auto& c : s.contracts)
    contracts.push_back(Json{{"id", jsonNumber(c.id)},
                             {"title", c.title},
                             {"good", std::string(good(c.good).id)},
                             {"qty", jsonNumber(c.qty)},
                             {"port", portText(c.port)},
                             {"deadline", jsonNumber(c.deadline)},
                             {"pay", jsonNumber(c.pay)},
                             {"favour", jsonNumber(c.favour)},
                             {"fail", jsonNumber(c.fail)}});
  j["contracts"] = std::move(contracts);
  j["nextContract"] = jsonNumber(s.nextContract);
  Json events = Json::array();
  for (const auto& e : s.events) events.push_back(toJson(e));
  j["events"] = std::move(events);
  Json claims = Json::array();
  for (const auto& c : s.claims)
    claims.push_back(Json{{"id", jsonNumber(c.id)},
                          {"ship", c.ship},
                          {"kind", HAZARD_KIND_IDS[static_cast<std::size_t>(c.kind)]},
                          {"day", jsonNumber(c.day)},
                          {"loss", jsonNumber(c.loss)},
                          {"pay", jsonNumber(c.pay)}});
  j["claims"] = std::move(claims);
  Json scenes = Json::array();
  for (const auto& sc : s.scenes)
    scenes.push_back(Json{{"id", jsonNumber(sc.id)},
                          {"kind", HAZARD_KIND_IDS[static_cast<std::size_t>(sc.kind)]},
                          {"shipId", sc.shipId},
                          {"name", sc.name},
                          {"x", jsonNumber(sc.x)},
                          {"y", jsonNumber(sc.y)},
                          {"day", jsonNumber(sc.day)},
                          {"sunk", sc.sunk}});
  j["scenes"] = std::move(scenes);
  Json loans = Json::array();
  for (const auto& l : s.loans)
    loans.push_back(Json{{"id", jsonNumber(l.id)},
                         {"port", portText(l.port)},
                         {"owed", jsonNumber(l.owed)},
                         {"rate", jsonNumber(l.rate)},
                         {"due", jsonNumber(l.due)},
                         {"next", jsonNumber(l.next)}});
  j["loans"] = std::move(loans);
  Json rivals = Json::array();
  for (const auto& r : s.rivals)
    rivals.push_back(Json{{"id", r.id},
                          {"name", r.name},
                          {"wealth", jsonNumber(r.wealth)},
                          {"favour", jsonNumber(r.favour)},
                          {"next", jsonNumber(r.next)}});
  j["rivals"] = std::move(rivals);
  j["nextWorld"] = jsonNumber(s.nextWorld);
  j["debtDays"] = jsonNumber(s.debtDays);
  j["activity"] = mapJson(s.activity, [](Json& m, std::size_t i, const ActivityState& a) {
    m[std::string(PORTS[i].id)] = Json{{"id", std::string(happening(a.id).id)}, {"until", jsonNumber(a.until)}};
  });
  Json log = Json::array();
  for (const auto& e : s.log) log.push_back(toJson(e));
  j["log"] = std::move(log);
  j["logId"] = jsonNumber(s.logId);
  j["tut"] = Json{
      {"soldSilk", s.tut.soldSilk}, {"sailed", s.tut.sailed}, {"soldSpice", s.tut.soldSpice}, {"decree", s.tut.decree}};
  return j;
}

}  // namespace qm

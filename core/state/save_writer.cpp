/*
 * Builds the save-game Json for a GameState. The top-level toJson(GameState) walks STATE_FIELDS, a
 * fixed table of name and writer pairs, and stores each writer's result under its name; the
 * writers call the per-type toJson overloads for ships, voyages, policies, cargo, sea events and
 * log entries. Catalogue references such as ports, goods, ship classes, buildings and happenings
 * are written as their catalogue id text, not as indices. Enum values are written as text from the
 * *_IDS tables, indexed by the enum's numeric value. Slot maps go through mapJson, which writes
 * only filled slots, each keyed by the catalogue entry at the same index.
 */
#include "catalogue/catalogue.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// Each call looks the port up in the catalogue and copies its id into a string, so the save holds
// port names rather than PortId numbers.
Json portText(PortId p) { return std::string(port(p).id); }

Json toJson(const Voyage& v) {
  Json j;
  j["from"] = portText(v.from);
  j["to"] = portText(v.to);
  j["depart"] = jsonNumber(v.depart);
  j["arrive"] = jsonNumber(v.arrive);
  // The "hazard" key is written either way, as null when the voyage has none, so a reader always
  // finds it. The kind becomes text by indexing HAZARD_KIND_IDS with the enum's numeric value.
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
  // The result starts as an empty object, so a map with no filled slots still writes {} rather
  // than null. The callback receives the slot index so it can name the key from the catalogue
  // table that matches the map.
  Json j = Json::object();
  for (std::size_t i = 0; i < map.slots.size(); ++i)
    if (map.slots[i]) value(j, i, *map.slots[i]);
  return j;
}

}  // namespace

Json toJson(const CargoMap& cargo) {
  // The key is GOODS[i].id, so slot i of a cargo map must line up with the GOODS order. "at" is
  // written only when the lot records a port; otherwise the key is absent.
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
  // Voyage and route are always written, as null when absent, unlike policy and freeUsed below.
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
  // The policy has three states. It is omitted when present is false, written as null when present
  // but holding no value, and written as an object otherwise. A reader can tell the first two
  // apart by whether the key exists.
  if (s.policy.present) j["policy"] = s.policy.value ? toJson(*s.policy.value) : Json(nullptr);
  if (s.freeUsed) j["freeUsed"] = jsonNumber(*s.freeUsed);
  return j;
}

Json toJson(const SeaEvent& e) {
  Json j;
  // The kind text comes first, then only the fields that kind uses. A storm writes shipId, loss
  // and delay, and its other members are dropped. A notice adds scene and sunk only when they are
  // set.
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
  j["text"] = e.text.str();
  // The "alert" key appears only when the entry carries one.
  if (e.alert) j["alert"] = *e.alert;
  return j;
}

// Field by field, in the order a new game writes them, so a caller can ask for
// only the fields it needs.
const std::array<StateField, STATE_FIELD_COUNT> STATE_FIELDS = {{
    {"v", [](const GameState&) { return Json(2); }},
    {"seed", [](const GameState& s) { return Json(s.seed); }},
    {"mode", [](const GameState& s) { return Json(s.mode == GameMode::normal ? "normal" : "relaxed"); }},
    {"level", [](const GameState& s) { return Json(std::string(level(s.level).id)); }},
    {"online", [](const GameState& s) { return Json(s.online); }},
    {"status", [](const GameState& s) { return Json(STATUS_IDS[static_cast<std::size_t>(s.status)]); }},
    {"lossReason", [](const GameState& s) { return Json(s.lossReason); }},
    {"endless", [](const GameState& s) { return Json(s.endless); }},
    {"gold", [](const GameState& s) { return Json(jsonNumber(s.gold)); }},
    {"favour", [](const GameState& s) { return Json(jsonNumber(s.favour)); }},
    {"day", [](const GameState& s) { return Json(jsonNumber(s.day)); }},
    {"speed", [](const GameState& s) { return Json(jsonNumber(s.speed)); }},
    {"resume", [](const GameState& s) { return Json(jsonNumber(s.resume)); }},
    {"home", [](const GameState& s) { return Json(s.home ? portText(*s.home) : Json(nullptr)); }},
    {"view", [](const GameState& s) { return Json(portText(s.view)); }},
    {"shipId", [](const GameState& s) { return Json(s.shipId); }},
    {"ships",
     [](const GameState& s) {
       // Ships are written in vector order, each through toJson(Ship).
       Json ships = Json::array();
       for (const auto& ship : s.ships) ships.push_back(toJson(ship));
       return Json(std::move(ships));
     }},
    {"kontor", [](const GameState& s) { return Json(toJson(s.kontor)); }},
    {"built",
     [](const GameState& s) {
       // Building slot i is keyed by BUILDINGS[i].id, and only built slots appear.
       return mapJson(s.built,
                      [](Json& m, std::size_t i, double n) { m[std::string(BUILDINGS[i].id)] = jsonNumber(n); });
     }},
    {"docks",
     [](const GameState& s) {
       // Dock slot i is keyed by PORTS[i].id. Each dock writes its capacity and its own cargo
       // through the CargoMap writer, so dock cargo uses the same key rules as ship cargo.
       return Json(mapJson(*s.docks, [](Json& m, std::size_t i, const Dock& d) {
         m[std::string(PORTS[i].id)] = Json{{"cap", jsonNumber(d.cap)}, {"cargo", toJson(d.cargo)}};
       }));
     }},
    {"houses",
     [](const GameState& s) {
       Json houses = Json::array();
       for (const auto& h : s.houses)
         houses.push_back(Json{{"rank", jsonNumber(h.rank)}, {"met", jsonNumber(h.met)}, {"sat", jsonNumber(h.sat)}});
       return Json(std::move(houses));
     }},
    {"debt",
     [](const GameState& s) {
       // Debt slot i is keyed by GOODS[i].id, and goods with an empty slot are left out.
       return Json(
           mapJson(s.debt, [](Json& m, std::size_t i, double n) { m[std::string(GOODS[i].id)] = jsonNumber(n); }));
     }},
    {"purse", [](const GameState& s) { return Json(jsonNumber(s.purse)); }},
    {"depth",
     [](const GameState& s) {
       Json depth = Json::object();
       // depth is one flat array with one slot per port and good pair, ordered port-major. Slot i
       // is port i / GOOD_COUNT and good i % GOOD_COUNT. For example, if GOOD_COUNT were 5, slot
       // 12 would be port 2 and good 2, written under the key "<port id>:<good id>". Empty slots
       // are skipped.
       for (std::size_t i = 0; i < DEPTH_KEYS; ++i)
         if (s.depth[i])
           depth[std::string(PORTS[i / GOOD_COUNT].id) + ":" + std::string(GOODS[i % GOOD_COUNT].id)] =
               jsonNumber(*s.depth[i]);
       return Json(std::move(depth));
     }},
    {"mods",
     [](const GameState& s) {
       // Each modifier writes a "port" key only when it is tied to a port; a modifier without one
       // has no "port" key at all.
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
       return mods;
     }},
    {"step", [](const GameState& s) { return jsonNumber(s.step); }},
    {"flags",
     [](const GameState& s) {
       return Json{{"smuggle", jsonNumber(s.flags.smuggle)},
                   {"saltTax", jsonNumber(s.flags.saltTax)},
                   {"charter", jsonNumber(s.flags.charter)}};
     }},
    {"decree",
     [](const GameState& s) {
       // When there is no decree the key holds null, so a reader always finds "decree".
       return Json(
           s.decree ? Json{{"id", s.decree->id}, {"arrived", jsonNumber(s.decree->arrived)}, {"seen", s.decree->seen}}
                    : Json(nullptr));
     }},
    {"nextDecree", [](const GameState& s) { return Json(jsonNumber(s.nextDecree)); }},
    {"decreeCount", [](const GameState& s) { return Json(jsonNumber(s.decreeCount)); }},
    {"history",
     [](const GameState& s) {
       Json history = Json::array();
       for (const auto& h : s.history)
         history.push_back(Json{{"id", h.id}, {"choice", h.choice}, {"day", jsonNumber(h.day)}, {"forced", h.forced}});
       return Json(std::move(history));
     }},
    {"contracts",
     [](const GameState& s) {
       // Contracts keep their good and port as catalogue id text, and their numeric fields go
       // through jsonNumber like the rest of the save.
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
       return Json(std::move(contracts));
     }},
    {"nextContract", [](const GameState& s) { return Json(jsonNumber(s.nextContract)); }},
    {"events",
     [](const GameState& s) {
       Json events = Json::array();
       for (const auto& e : s.events) events.push_back(toJson(e));
       return Json(std::move(events));
     }},
    {"claims",
     [](const GameState& s) {
       // Claims reuse HAZARD_KIND_IDS for their kind, the same table that voyages and notice
       // scenes use, so all three write the same hazard text.
       Json claims = Json::array();
       for (const auto& c : s.claims)
         claims.push_back(Json{{"id", jsonNumber(c.id)},
                               {"ship", c.ship},
                               {"kind", HAZARD_KIND_IDS[static_cast<std::size_t>(c.kind)]},
                               {"day", jsonNumber(c.day)},
                               {"loss", jsonNumber(c.loss)},
                               {"pay", jsonNumber(c.pay)}});
       return Json(std::move(claims));
     }},
    {"scenes",
     [](const GameState& s) {
       // Scenes carry their own position and sunk flag, written in the order they are stored.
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
       return Json(std::move(scenes));
     }},
    {"loans",
     [](const GameState& s) {
       Json loans = Json::array();
       for (const auto& l : s.loans)
         loans.push_back(Json{{"id", jsonNumber(l.id)},
                              {"port", portText(l.port)},
                              {"owed", jsonNumber(l.owed)},
                              {"rate", jsonNumber(l.rate)},
                              {"due", jsonNumber(l.due)},
                              {"next", jsonNumber(l.next)}});
       return Json(std::move(loans));
     }},
    {"rivals",
     [](const GameState& s) {
       Json rivals = Json::array();
       for (const auto& r : s.rivals)
         rivals.push_back(Json{{"id", r.id},
                               {"name", r.name},
                               {"wealth", jsonNumber(r.wealth)},
                               {"favour", jsonNumber(r.favour)},
                               {"next", jsonNumber(r.next)}});
       return Json(std::move(rivals));
     }},
    {"nextWorld", [](const GameState& s) { return Json(jsonNumber(s.nextWorld)); }},
    {"debtDays", [](const GameState& s) { return Json(jsonNumber(s.debtDays)); }},
    {"activity",
     [](const GameState& s) {
       // Activity slot i is keyed by PORTS[i].id. The happening id is resolved through the
       // catalogue to its text, so only ports with an activity appear.
       return Json(mapJson(s.activity, [](Json& m, std::size_t i, const ActivityState& a) {
         m[std::string(PORTS[i].id)] = Json{{"id", std::string(happening(a.id).id)}, {"until", jsonNumber(a.until)}};
       }));
     }},
    {"log",
     [](const GameState& s) {
       // Log entries are written in stored order, each through toJson(LogEntry).
       Json log = Json::array();
       for (const auto& e : s.log) log.push_back(toJson(e));
       return Json(std::move(log));
     }},
    {"logId", [](const GameState& s) { return Json(jsonNumber(s.logId)); }},
    {"tut",
     [](const GameState& s) {
       // The four tutorial flags are written under fixed keys.
       return Json{{"soldSilk", s.tut.soldSilk},
                   {"sailed", s.tut.sailed},
                   {"soldSpice", s.tut.soldSpice},
                   {"decree", s.tut.decree}};
     }},
}};

Json toJson(const GameState& s) {
  Json j;
  // Every writer receives the same state read-only, and each result is stored under its field's
  // name. If a name appeared twice in the table, the later writer's value would replace the
  // earlier one.
  for (const auto& field : STATE_FIELDS) j[std::string(field.name)] = field.write(s);
  return j;
}

}  // namespace qm

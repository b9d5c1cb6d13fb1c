// Reading a save: a version-2 record laid over a fresh default game. Every
// field that is present must have its proper type; a broken record refuses
// the whole save so that no rule ever meets a half-formed game.
#include <cmath>

#include "catalogue/constants.hpp"
#include "catalogue/decrees_tables.hpp"
#include "json/json_reader.hpp"
#include "rules/fleet.hpp"
#include "state/new_game.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// Returns the enum value whose name sits at that index in HAZARD_KIND_IDS, or nothing for an
// unknown name. Matching is exact and case-sensitive.
template <class Id>
std::optional<Id> hazardKindOf(const std::string& text) {
  for (std::size_t i = 0; i < HAZARD_KIND_IDS.size(); ++i)
    if (text == HAZARD_KIND_IDS[i]) return static_cast<Id>(i);
  return std::nullopt;
}

// No text of a game comes near this (names, news, titles); a longer one is damage.
constexpr std::size_t SAVE_TEXT_LIMIT = 4096;
// Nor does any number: gold, days and counts stay far below it, and below it
// whole numbers add and multiply exactly, so no rule can run a damaged amount
// up to infinity.
constexpr double SAVE_NUMBER_LIMIT = 1e15;

// Wraps a JsonReader that holds the text and number limits and the first failure met. Each method
// returns false once it has recorded a failure through r.fail or a failing r call. Callers stop at
// the first false, so r.error names the path of the first broken field.
class SaveReader {
 public:
  SaveReader() {
    r.maxText = SAVE_TEXT_LIMIT;
    r.maxMagnitude = SAVE_NUMBER_LIMIT;
  }

  JsonReader r;

  bool hazardKind(const Json& obj, const std::string& path, std::string_view key, HazardKind& out) {
    std::string text;
    if (!r.text(obj, path, key, text)) return false;
    auto kind = hazardKindOf<HazardKind>(text);
    // The comma expression records the failure at the joined path, such as
    // "ships[0].voyage.hazard.kind", and then yields false.
    if (!kind) return r.fail(joinPath(path, key), "names no hazard"), false;
    out = *kind;
    return true;
  }

  bool object(const Json& v, const std::string& path) {
    if (!v.is_object()) return r.fail(path, "is not a record"), false;
    return true;
  }

  bool array(const Json& v, const std::string& path) {
    if (!v.is_array()) return r.fail(path, "is not a list"), false;
    return true;
  }

  // Lots are built in a local map, and out is assigned only after every entry reads, so a refused
  // cargo leaves the caller's map untouched.
  bool cargo(const Json& v, const std::string& path, CargoMap& out) {
    if (!object(v, path)) return false;
    CargoMap map;
    for (const auto& [key, lotJson] : v.items()) {
      std::string p = joinPath(path, key);
      auto g = goodById(key);
      if (!g) return r.fail(p, "names no good"), false;
      if (!object(lotJson, p)) return false;
      CargoLot lot;
      if (!r.number(lotJson, p, "qty", lot.qty) || !r.number(lotJson, p, "avg", lot.avg)) return false;
      // This rejects the empty or negative lots that removeFromLot never leaves behind.
      if (lot.qty <= 0) return r.fail(joinPath(p, "qty"), "is not above 0"), false;
      // A lot without "at" keeps no origin port.
      if (JsonReader::field(lotJson, "at")) {
        PortId at{};
        if (!r.portId(lotJson, p, "at", at)) return false;
        lot.at = at;
      }
      map[*g] = lot;
    }
    out = map;
    return true;
  }

  bool voyage(const Json& v, const std::string& path, std::optional<Voyage>& out) {
    // A null voyage means the ship is in port, so any voyage is cleared.
    if (v.is_null()) return out.reset(), true;
    if (!object(v, path)) return false;
    Voyage voy;
    if (!r.portId(v, path, "from", voy.from) || !r.portId(v, path, "to", voy.to) ||
        !r.number(v, path, "depart", voy.depart) || !r.number(v, path, "arrive", voy.arrive) ||
        !r.boolean(v, path, "seize", voy.seize))
      return false;
    const Json* hazard = JsonReader::field(v, "hazard");
    // An absent or null hazard leaves the voyage without one.
    if (hazard && !hazard->is_null()) {
      std::string p = joinPath(path, "hazard");
      Hazard h;
      if (!object(*hazard, p) || !hazardKind(*hazard, p, "kind", h.kind) || !r.number(*hazard, p, "day", h.day))
        return false;
      voy.hazard = h;
    }
    out = voy;
    return true;
  }

  bool ship(const Json& v, const std::string& path, Ship& out) {
    if (!object(v, path)) return false;
    Ship s;
    std::string type;
    // These six fields are required. The ship class arrives as text and is mapped below.
    if (!r.text(v, path, "id", s.id) || !r.text(v, path, "type", type) || !r.text(v, path, "name", s.name) ||
        !r.portId(v, path, "port", s.port) || !r.number(v, path, "contraband", s.contraband) ||
        !r.number(v, path, "lentUntil", s.lentUntil))
      return false;
    auto cls = shipClassById(type);
    if (!cls) return r.fail(joinPath(path, "type"), "names no ship class"), false;
    s.type = *cls;
    const Json* voy = JsonReader::field(v, "voyage");
    // An absent voyage key leaves s.voyage empty, the same as null.
    if (voy && !voyage(*voy, joinPath(path, "voyage"), s.voyage)) return false;
    const Json* route = JsonReader::field(v, "route");
    if (route && !route->is_null()) {
      std::string p = joinPath(path, "route");
      Route rt;
      if (!object(*route, p) || !r.goodId(*route, p, "good", rt.good) || !r.portId(*route, p, "buyAt", rt.buyAt) ||
          !r.portId(*route, p, "sellAt", rt.sellAt))
        return false;
      s.route = rt;
    }
    const Json* arms = JsonReader::field(v, "arms");
    if (arms) {
      // An older save may lack an arms item: it counts as none aboard.
      std::string p = joinPath(path, "arms");
      if (!object(*arms, p) || !r.numberIfPresent(*arms, p, "swords", s.arms.swords) ||
          !r.numberIfPresent(*arms, p, "cannon", s.arms.cannon) ||
          !r.numberIfPresent(*arms, p, "powder", s.arms.powder))
        return false;
    }
    const Json* cargoJson = JsonReader::field(v, "cargo");
    // Unlike voyage, route, arms or policy, cargo must always be present, even if it is empty.
    if (!cargoJson) return r.fail(joinPath(path, "cargo"), "is missing"), false;
    if (!cargo(*cargoJson, joinPath(path, "cargo"), s.cargo)) return false;
    const Json* policy = JsonReader::field(v, "policy");
    // Presence keeps the difference between a missing policy key and an explicit null for the
    // writer.
    if (policy) {
      s.policy.present = true;
      if (!policy->is_null()) {
        std::string p = joinPath(path, "policy");
        Policy pol;
        if (!object(*policy, p) || !r.number(*policy, p, "cover", pol.cover) ||
            !r.number(*policy, p, "insured", pol.insured) || !r.number(*policy, p, "left", pol.left) ||
            !r.number(*policy, p, "premium", pol.premium) || !r.number(*policy, p, "until", pol.until) ||
            !r.number(*policy, p, "next", pol.next) || !r.portId(*policy, p, "port", pol.port))
          return false;
        s.policy.value = pol;
      }
    }
    if (JsonReader::field(v, "freeUsed")) {
      double freeUsed = 0;
      if (!r.number(v, path, "freeUsed", freeUsed)) return false;
      s.freeUsed = freeUsed;
    }
    out = std::move(s);
    return true;
  }

  // Reads a list of records; entries past `keep` are dropped unread.
  template <class T, class Fn>
  bool list(const Json& root, std::string_view key, std::vector<T>& out, Fn&& readItem,
            std::size_t keep = static_cast<std::size_t>(-1)) {
    const Json* v = JsonReader::field(root, key);
    // An absent key keeps whatever out already holds, which for a loaded game is the new-game
    // value. A present list replaces it entirely.
    if (!v) return true;
    std::string path(key);
    if (!array(*v, path)) return false;
    std::vector<T> items;
    for (std::size_t i = 0; i < v->size() && i < keep; ++i) {
      T item{};
      std::string p = indexPath(path, i);
      // Every element must be a record before its reader runs. A non-record element refuses the
      // whole save.
      if (!object((*v)[i], p) || !readItem((*v)[i], p, item)) return false;
      items.push_back(std::move(item));
    }
    // Assigned only after every kept element reads, so a failure leaves out unchanged.
    out = std::move(items);
    return true;
  }

  bool seaEvent(const Json& v, const std::string& p, SeaEvent& e) {
    std::string kind;
    if (!r.text(v, p, "kind", kind)) return false;
    // The kind selects which fields are required. An unknown kind is refused at the end.
    if (kind == "storm") {
      e.kind = SeaEventKind::storm;
      return r.text(v, p, "shipId", e.shipId) && r.number(v, p, "loss", e.loss) && r.number(v, p, "delay", e.delay);
    }
    if (kind == "pirates") {
      e.kind = SeaEventKind::pirates;
      return r.text(v, p, "shipId", e.shipId) && r.number(v, p, "toll", e.toll) && r.number(v, p, "win", e.win) &&
             r.number(v, p, "loss", e.loss) && r.number(v, p, "guns", e.guns);
    }
    if (kind == "notice") {
      e.kind = SeaEventKind::notice;
      if (!r.text(v, p, "title", e.title) || !r.text(v, p, "body", e.body)) return false;
      if (JsonReader::field(v, "scene")) {
        HazardKind scene{};
        if (!hazardKind(v, p, "scene", scene)) return false;
        e.scene = scene;
      }
      if (JsonReader::field(v, "sunk")) {
        bool sunk = false;
        if (!r.boolean(v, p, "sunk", sunk)) return false;
        e.sunk = sunk;
      }
      return true;
    }
    return r.fail(joinPath(p, "kind"), "names no sea event"), false;
  }

  bool tone(const Json& v, const std::string& p, Tone& out) {
    std::string text;
    if (!r.text(v, p, "tone", text)) return false;
    // Matching is exact against TONE_IDS, and the index becomes the enum value.
    for (std::size_t i = 0; i < TONE_IDS.size(); ++i)
      if (text == TONE_IDS[i]) return out = static_cast<Tone>(i), true;
    return r.fail(joinPath(p, "tone"), "names no tone"), false;
  }

  bool state(const Json& v, GameState& s);
};

bool inSet(double value, std::initializer_list<double> allowed) {
  // This uses exact equality, so 1.5 is not in {1, 2, 3}.
  for (double a : allowed)
    if (value == a) return true;
  return false;
}

// Overlays v on s, which starts as a fresh game. An absent field keeps its new-game value, while a
// present field must read correctly or the whole save is refused.
bool SaveReader::state(const Json& v, GameState& s) {
  const std::string root;
  if (JsonReader::field(v, "seed")) {
    double seed = 0;
    if (!r.integer(v, root, "seed", seed)) return false;
    // r.integer has already required a whole number. The bounds then make the cast to int32 exact.
    if (seed < -2147483648.0 || seed > 2147483647.0) return r.fail("seed", "is outside 32 bits"), false;
    s.seed = static_cast<std::int32_t>(seed);
  }
  if (JsonReader::field(v, "mode")) {
    std::string mode;
    if (!r.text(v, root, "mode", mode)) return false;
    if (mode != "normal" && mode != "relaxed") return r.fail("mode", "is neither normal nor relaxed"), false;
    s.mode = mode == "normal" ? GameMode::normal : GameMode::relaxed;
  }
  // The level is lenient: a missing, non-text or unknown level silently becomes merchant instead
  // of refusing the save.
  if (const Json* lv = JsonReader::field(v, "level"); lv && lv->is_string())
    s.level = levelById(lv->get<std::string>()).value_or(LevelId::merchant);
  else
    s.level = LevelId::merchant;
  // Without a boolean "online", a normal-mode save is treated as online and a relaxed one as
  // offline. This differs from the new-game default of false.
  if (const Json* on = JsonReader::field(v, "online"); on && on->is_boolean())
    s.online = on->get<bool>();
  else
    s.online = s.mode == GameMode::normal;
  if (JsonReader::field(v, "status")) {
    std::string status;
    if (!r.text(v, root, "status", status)) return false;
    bool known = false;
    for (std::size_t i = 0; i < STATUS_IDS.size(); ++i)
      if (status == STATUS_IDS[i]) s.status = static_cast<GameStatus>(i), known = true;
    if (!known) return r.fail("status", "names no game status"), false;
  }
  if (JsonReader::field(v, "lossReason") && !r.text(v, root, "lossReason", s.lossReason)) return false;
  if (!r.boolIfPresent(v, root, "endless", s.endless)) return false;
  if (!r.numberIfPresent(v, root, "gold", s.gold) || !r.numberIfPresent(v, root, "favour", s.favour) ||
      !r.numberIfPresent(v, root, "day", s.day) || !r.numberIfPresent(v, root, "speed", s.speed) ||
      !r.numberIfPresent(v, root, "resume", s.resume) || !r.numberIfPresent(v, root, "purse", s.purse) ||
      !r.numberIfPresent(v, root, "step", s.step) || !r.numberIfPresent(v, root, "nextDecree", s.nextDecree) ||
      !r.numberIfPresent(v, root, "decreeCount", s.decreeCount) ||
      !r.numberIfPresent(v, root, "nextContract", s.nextContract) ||
      !r.numberIfPresent(v, root, "nextWorld", s.nextWorld) || !r.numberIfPresent(v, root, "debtDays", s.debtDays) ||
      !r.numberIfPresent(v, root, "logId", s.logId))
    return false;
  // These checks run after all numbers are read, so they also catch a value left out of range by a
  // present field.
  if (!inSet(s.speed, {0, 1, 2, 3})) return r.fail("speed", "is not 0, 1, 2 or 3"), false;
  if (!inSet(s.resume, {1, 2, 3})) return r.fail("resume", "is not 1, 2 or 3"), false;
  if (!inSet(s.step, {0, 1, 2, 3, 4, 5, 6, 7})) return r.fail("step", "is not a price step from 0 to 7"), false;

  // A save without a home predates choosing one: it played from Lumeth.
  if (const Json* home = JsonReader::field(v, "home"); !home) {
    s.home = PortId::lumeth;
  } else if (home->is_null()) {
    // An explicit null means no home is set. homePort then reports Lumeth.
    s.home.reset();
  } else {
    PortId p{};
    if (!r.portId(v, root, "home", p)) return false;
    s.home = p;
  }
  if (JsonReader::field(v, "view") && !r.portId(v, root, "view", s.view)) return false;
  if (JsonReader::field(v, "shipId") && !r.text(v, root, "shipId", s.shipId)) return false;

  // The fleet size is checked before any ship is read. loadGame has already required a non-empty
  // list.
  if (const Json* ships = JsonReader::field(v, "ships"); ships && ships->size() > FLEET_LIMIT)
    return r.fail("ships", "holds more than " + std::to_string(FLEET_LIMIT) + " ships"), false;
  if (!list(v, "ships", s.ships, [this](const Json& j, const std::string& p, Ship& out) { return ship(j, p, out); }))
    return false;
  if (const Json* k = JsonReader::field(v, "kontor"); k && !cargo(*k, "kontor", s.kontor)) return false;
  if (const Json* b = JsonReader::field(v, "built")) {
    if (!object(*b, "built")) return false;
    // A present table replaces the whole new-game table, so a building missing from the save ends
    // up with no entry.
    s.built = {};
    for (const auto& [key, count] : b->items()) {
      auto id = buildingById(key);
      if (!id) return r.fail(joinPath("built", key), "names no building"), false;
      double n = 0;
      if (!r.number(*b, "built", key, n)) return false;
      s.built[*id] = n;
    }
  }
  if (const Json* d = JsonReader::field(v, "docks")) {
    if (!object(*d, "docks")) return false;
    // Docks are cleared, and each one must carry both cap and cargo.
    s.docks = {};
    for (const auto& [key, dockJson] : d->items()) {
      std::string p = joinPath("docks", key);
      auto id = portById(key);
      if (!id) return r.fail(p, "names no port"), false;
      Dock dock;
      if (!object(dockJson, p) || !r.number(dockJson, p, "cap", dock.cap)) return false;
      const Json* c = JsonReader::field(dockJson, "cargo");
      if (!c) return r.fail(joinPath(p, "cargo"), "is missing"), false;
      if (!cargo(*c, joinPath(p, "cargo"), dock.cargo)) return false;
      s.docks.edit()[*id] = dock;
    }
  }
  if (!list(v, "houses", s.houses, [this](const Json& j, const std::string& p, House& h) {
        if (!r.number(j, p, "rank", h.rank) || !r.number(j, p, "met", h.met) || !r.number(j, p, "sat", h.sat))
          return false;
        if (!inSet(h.rank, {0, 1, 2})) return r.fail(joinPath(p, "rank"), "is not 0, 1 or 2"), false;
        return true;
      }))
    return false;
  if (const Json* d = JsonReader::field(v, "debt")) {
    if (!object(*d, "debt")) return false;
    s.debt = {};
    for (const auto& [key, amount] : d->items()) {
      auto id = goodById(key);
      if (!id) return r.fail(joinPath("debt", key), "names no good"), false;
      double n = 0;
      if (!r.number(*d, "debt", key, n)) return false;
      s.debt[*id] = n;
    }
  }
  if (const Json* d = JsonReader::field(v, "depth")) {
    if (!object(*d, "depth")) return false;
    s.depth = {};
    for (const auto& [key, factor] : d->items()) {
      // Keys are split at the first colon into port and good. A key without a colon, or with an
      // unknown half, is refused.
      auto colon = key.find(':');
      auto p = colon == std::string::npos ? std::nullopt : portById(std::string_view(key).substr(0, colon));
      auto g = colon == std::string::npos ? std::nullopt : goodById(std::string_view(key).substr(colon + 1));
      if (!p || !g) return r.fail(joinPath("depth", key), "names no port and good"), false;
      double n = 0;
      if (!r.number(*d, "depth", key, n)) return false;
      // Slots not named in the save stay empty, which counts as depth 1.
      s.depth[depthKey(*p, *g)] = n;
    }
  }
  if (!list(v, "mods", s.mods, [this](const Json& j, const std::string& p, PriceModifier& m) {
        if (!r.goodId(j, p, "good", m.good) || !r.number(j, p, "mult", m.mult) || !r.number(j, p, "until", m.until) ||
            !r.text(j, p, "label", m.label))
          return false;
        // A modifier without a port applies to every port.
        if (JsonReader::field(j, "port")) {
          PortId port{};
          if (!r.portId(j, p, "port", port)) return false;
          m.port = port;
        }
        return true;
      }))
    return false;
  if (const Json* f = JsonReader::field(v, "flags")) {
    if (!object(*f, "flags") || !r.numberIfPresent(*f, "flags", "smuggle", s.flags.smuggle) ||
        !r.numberIfPresent(*f, "flags", "saltTax", s.flags.saltTax) ||
        !r.numberIfPresent(*f, "flags", "charter", s.flags.charter))
      return false;
  }
  // A present null clears the decree. An absent key keeps the new game's state, which has none
  // pending.
  if (const Json* d = JsonReader::field(v, "decree"); d && !d->is_null()) {
    PendingDecree pd;
    if (!object(*d, "decree") || !r.text(*d, "decree", "id", pd.id) || !r.number(*d, "decree", "arrived", pd.arrived) ||
        !r.boolean(*d, "decree", "seen", pd.seen))
      return false;
    // The throne answers a waiting decree by its own choices; an unknown one would wait forever.
    if (!decreeById(pd.id)) return r.fail("decree.id", "names no decree"), false;
    s.decree = pd;
  } else if (d) {
    s.decree.reset();
  }
  // The shared list is copied out so that an absent key keeps it, then rewrapped as a new
  // SharedList.
  std::vector<DecreeAnswer> history(s.history.begin(), s.history.end());
  if (!list(v, "history", history, [this](const Json& j, const std::string& p, DecreeAnswer& a) {
        return r.text(j, p, "id", a.id) && r.text(j, p, "choice", a.choice) && r.number(j, p, "day", a.day) &&
               r.boolean(j, p, "forced", a.forced);
      }))
    return false;
  s.history = SharedList<DecreeAnswer>(std::move(history));
  if (!list(v, "contracts", s.contracts, [this](const Json& j, const std::string& p, Contract& c) {
        return r.number(j, p, "id", c.id) && r.text(j, p, "title", c.title) && r.goodId(j, p, "good", c.good) &&
               r.number(j, p, "qty", c.qty) && r.portId(j, p, "port", c.port) &&
               r.number(j, p, "deadline", c.deadline) && r.number(j, p, "pay", c.pay) &&
               r.number(j, p, "favour", c.favour) && r.number(j, p, "fail", c.fail);
      }))
    return false;
  if (!list(v, "events", s.events,
            [this](const Json& j, const std::string& p, SeaEvent& e) { return seaEvent(j, p, e); }))
    return false;
  if (!list(v, "claims", s.claims, [this](const Json& j, const std::string& p, Claim& c) {
        return r.number(j, p, "id", c.id) && r.text(j, p, "ship", c.ship) && hazardKind(j, p, "kind", c.kind) &&
               r.number(j, p, "day", c.day) && r.number(j, p, "loss", c.loss) && r.number(j, p, "pay", c.pay);
      }))
    return false;
  if (!list(v, "scenes", s.scenes, [this](const Json& j, const std::string& p, Scene& sc) {
        return r.number(j, p, "id", sc.id) && hazardKind(j, p, "kind", sc.kind) && r.text(j, p, "shipId", sc.shipId) &&
               r.text(j, p, "name", sc.name) && r.number(j, p, "x", sc.x) && r.number(j, p, "y", sc.y) &&
               r.number(j, p, "day", sc.day) && r.boolean(j, p, "sunk", sc.sunk);
      }))
    return false;
  if (!list(v, "loans", s.loans, [this](const Json& j, const std::string& p, Loan& l) {
        return r.number(j, p, "id", l.id) && r.portId(j, p, "port", l.port) && r.number(j, p, "owed", l.owed) &&
               r.number(j, p, "rate", l.rate) && r.number(j, p, "due", l.due) && r.number(j, p, "next", l.next);
      }))
    return false;
  if (!list(v, "rivals", s.rivals, [this](const Json& j, const std::string& p, RivalState& rv) {
        return r.text(j, p, "id", rv.id) && r.text(j, p, "name", rv.name) && r.number(j, p, "wealth", rv.wealth) &&
               r.number(j, p, "favour", rv.favour) && r.number(j, p, "next", rv.next);
      }))
    return false;
  // The table is reset, so ports not listed have no happening. The next refreshHappenings rolls
  // one for each of them.
  if (const Json* a = JsonReader::field(v, "activity")) {
    if (!object(*a, "activity")) return false;
    s.activity = {};
    for (const auto& [key, act] : a->items()) {
      std::string p = joinPath("activity", key);
      auto id = portById(key);
      if (!id) return r.fail(p, "names no port"), false;
      ActivityState st;
      std::string hid;
      if (!object(act, p) || !r.text(act, p, "id", hid) || !r.number(act, p, "until", st.until)) return false;
      auto h = happeningById(hid);
      if (!h) return r.fail(joinPath(p, "id"), "names no happening"), false;
      st.id = *h;
      s.activity[*id] = st;
    }
  }
  // This follows the history pattern. Reading stops at LOG_LIMIT entries, and with the log newest
  // first, those are the newest ones.
  std::vector<LogEntry> log(s.log.begin(), s.log.end());
  if (!list(
          v, "log", log,
          [this](const Json& j, const std::string& p, LogEntry& e) {
            std::string text;
            if (!r.number(j, p, "id", e.id) || !r.number(j, p, "day", e.day) || !tone(j, p, e.tone) ||
                !r.text(j, p, "text", text))
              return false;
            e.text = std::move(text);
            if (JsonReader::field(j, "alert")) {
              bool alert = false;
              if (!r.boolean(j, p, "alert", alert)) return false;
              e.alert = alert;
            }
            return true;
          },
          LOG_LIMIT))  // the log keeps the newest entries only, as play does
    return false;
  // Entry ids are read as stored, and logId comes from its own field.
  s.log = SharedList<LogEntry>(std::move(log));
  if (const Json* t = JsonReader::field(v, "tut")) {
    // Missing flags keep their defaults. A present flag must be boolean.
    if (!object(*t, "tut") || !r.boolIfPresent(*t, "tut", "soldSilk", s.tut.soldSilk) ||
        !r.boolIfPresent(*t, "tut", "sailed", s.tut.sailed) ||
        !r.boolIfPresent(*t, "tut", "soldSpice", s.tut.soldSpice) ||
        !r.boolIfPresent(*t, "tut", "decree", s.tut.decree))
      return false;
  }
  return true;
}

}  // namespace

// A standalone cargo map with the save's rules. Failures are reported under the path "cargo".
std::optional<CargoMap> readCargoMap(const Json& value, std::string& reason) {
  SaveReader reader;
  CargoMap cargo;
  if (!reader.cargo(value, "cargo", cargo)) {
    reason = reader.r.error();
    return std::nullopt;
  }
  return cargo;
}

LoadResult loadGame(const Json& value) {
  // These checks run before any reading: a record, v exactly 2, a non-empty ships list and a
  // houses list. A version 3 or a missing v is refused outright.
  if (!value.is_object()) return {std::nullopt, "The save is not a record."};
  const Json* v = JsonReader::field(value, "v");
  if (!v || !v->is_number() || v->get<double>() != 2) return {std::nullopt, "The save is not a version 2 save."};
  const Json* ships = JsonReader::field(value, "ships");
  // At least one ship is required, so the first-ship fallback in currentShip always has a ship to
  // return.
  if (!ships || !ships->is_array() || ships->empty()) return {std::nullopt, "The save has no ships."};
  const Json* houses = JsonReader::field(value, "houses");
  if (!houses || !houses->is_array()) return {std::nullopt, "The save has no houses."};

  // The base is a default new game, including its rolled happenings and opening log. The save then
  // replaces whatever it carries.
  GameState state = newGame();
  SaveReader reader;
  // The reader's first failure is wrapped into one sentence. No partial state is returned.
  if (!reader.state(value, state)) return {std::nullopt, "The save is damaged: " + reader.r.error() + "."};
  return {std::move(state), ""};
}

LoadResult loadGameText(std::string_view text) {
  Json value = parseJson(text);
  // Unparsable text is refused before any version or field check.
  if (value.is_discarded()) return {std::nullopt, "The save is not JSON text."};
  return loadGame(value);
}

}  // namespace qm

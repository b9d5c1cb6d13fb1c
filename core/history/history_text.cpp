// The history's stored text: compact JSON, one list per figure so a long
// voyage stays small, and a loader that refuses anything that is not a sound
// history rather than let it reach the screens.
#include <algorithm>
#include <cmath>

#include "catalogue/catalogue.hpp"
#include "history/history.hpp"
#include "json/json.hpp"

namespace qm {

namespace {

// Written as "v". The loader refuses any other value, so a change to the layout needs a new
// number.
inline constexpr int HISTORY_VERSION = 1;
// The most day samples the loader takes. The wealth lists are held to MAX_HOUSES instead.
inline constexpr std::size_t MAX_DAYS = 2000;
inline constexpr std::size_t MAX_MOMENTS = 1000;
inline constexpr std::size_t MAX_SHIPS = 500;
inline constexpr std::size_t MAX_HOUSES = 8;
// The longest string, in bytes, of any id, name, kind or text that is read.
inline constexpr std::size_t MAX_TEXT = 400;
// The largest magnitude any loaded number may have; 2e15 is refused as out of range.
inline constexpr double MAX_NUMBER = 1e15;

// Each put writes one JSON value, and the string form leaves quoting and escaping to the JSON
// library.
void put(std::string& out, double n) { appendJson(out, jsonNumber(n)); }
void put(std::string& out, std::string_view s) { appendJson(out, Json(std::string(s))); }

template <class F>
void list(std::string& out, std::string_view key, const std::vector<DaySample>& days, F field) {
  out += ",\"";
  out += key;
  out += "\":[";
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0) out += ',';
    put(out, field(days[i]));
  }
  out += ']';
}

// Writes null when there is no feat, else [day, text, amount], the shape Reader::feat expects.
void feat(std::string& out, std::string_view key, const std::optional<Feat>& f) {
  out += ",\"";
  out += key;
  out += "\":";
  if (!f) {
    out += "null";
    return;
  }
  out += '[';
  put(out, f->day);
  out += ',';
  put(out, f->text);
  out += ',';
  put(out, f->amount);
  out += ']';
}

// Reading: each reader leaves the first reason it meets.
struct Reader {
  // Only the first failure is kept, because fail leaves a set reason alone. So a house whose name
  // is too long reports the text reason, not the later pairs reason.
  std::string reason;

  // Returns false so a caller can return r.fail(...) directly.
  bool fail(std::string why) {
    if (reason.empty()) reason = std::move(why);
    return false;
  }
  const Json* member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end()) {
      fail("The history has no " + std::string(key) + ".");
      return nullptr;
    }
    return &*it;
  }
  // Refuses non-numbers, non-finite values and magnitudes above MAX_NUMBER, naming the figure by
  // what.
  bool number(const Json& v, double& out, std::string_view what) {
    if (!v.is_number()) return fail("The history's " + std::string(what) + " is not a number.");
    out = v.get<double>();
    if (!std::isfinite(out) || std::fabs(out) > MAX_NUMBER)
      return fail("The history's " + std::string(what) + " is out of range.");
    return true;
  }
  bool text(const Json& v, std::string& out, std::string_view what) {
    if (!v.is_string() || v.get_ref<const std::string&>().size() > MAX_TEXT)
      return fail("The history's " + std::string(what) + " is not a short text.");
    out = v.get<std::string>();
    return true;
  }
  // A missing key, a value that is not a list, or a list of more than limit entries is a failure
  // with a null result.
  const Json* array(const Json& object, std::string_view key, std::size_t limit) {
    const Json* v = member(object, key);
    if (!v) return nullptr;
    if (!v->is_array() || v->size() > limit) {
      fail("The history's " + std::string(key) + " is not a list it could hold.");
      return nullptr;
    }
    return v;
  }
  // Fills one per-day figure through a member pointer. The list must have exactly one entry per
  // day already read, so three days need three gold values.
  bool numbers(const Json& object, std::string_view key, std::vector<DaySample>& days, double DaySample::*field) {
    const Json* v = array(object, key, MAX_DAYS);
    if (!v) return false;
    if (v->size() != days.size()) return fail("The history's " + std::string(key) + " do not match its days.");
    for (std::size_t i = 0; i < days.size(); ++i)
      if (!number((*v)[i], days[i].*field, key)) return false;
    return true;
  }
  bool feat(const Json& object, std::string_view key, std::optional<Feat>& out) {
    const Json* v = member(object, key);
    if (!v) return false;
    // null means there is no feat and leaves out untouched.
    if (v->is_null()) return true;
    if (!v->is_array() || v->size() != 3) return fail("The history's " + std::string(key) + " is not a record.");
    Feat f;
    if (!number((*v)[0], f.day, key) || !text((*v)[1], f.text, key) || !number((*v)[2], f.amount, key)) return false;
    out = std::move(f);
    return true;
  }
};

// Reads fields by key into a fresh h, so their order in the text does not matter. On failure h is
// partly filled, and loadHistory drops it.
bool readHistory(const Json& json, History& h, Reader& r) {
  if (!json.is_object()) return r.fail("The history is not a JSON object.");
  const Json* version = r.member(json, "v");
  if (!version) return false;
  if (*version != HISTORY_VERSION) return r.fail("The history is not of a version this game reads.");
  const Json* voyage = r.member(json, "voyage");
  if (!voyage || !r.text(*voyage, h.voyage, "voyage")) return false;

  const Json* houses = r.array(json, "houses", MAX_HOUSES);
  if (!houses) return false;
  // At least one house is needed, since every sample's wealth holds one figure per house.
  if (houses->empty()) return r.fail("The history names no houses.");
  for (const Json& house : *houses) {
    HouseName name;
    if (!house.is_array() || house.size() != 2 || !r.text(house[0], name.id, "house") ||
        !r.text(house[1], name.name, "house"))
      return r.fail("The history's houses are not pairs of id and name.");
    h.houses.push_back(std::move(name));
  }

  const Json* days = r.array(json, "days", MAX_DAYS);
  if (!days) return false;
  if (days->empty()) return r.fail("The history has no days.");
  h.days.resize(days->size());
  for (std::size_t i = 0; i < days->size(); ++i) {
    if (!r.number((*days)[i], h.days[i].day, "day")) return false;
    // Days must rise strictly: [1, 3, 3] fails at the third entry, so no two samples share a day.
    if (i > 0 && !(h.days[i].day > h.days[i - 1].day)) return r.fail("The history's days are not in order.");
  }
  // Wealth is stored one line per house across all days, the transpose of DaySample::wealth: two
  // houses over three days give [[p1,p2,p3],[r1,r2,r3]].
  const Json* wealth = r.array(json, "wealth", MAX_HOUSES);
  if (!wealth) return false;
  if (wealth->size() != h.houses.size()) return r.fail("The history's wealth does not match its houses.");
  // Every sample is sized to the house count before the lines fill it by index.
  for (DaySample& s : h.days) s.wealth.resize(h.houses.size());
  for (std::size_t house = 0; house < wealth->size(); ++house) {
    const Json& line = (*wealth)[house];
    if (!line.is_array() || line.size() != h.days.size())
      return r.fail("The history's wealth does not match its days.");
    for (std::size_t i = 0; i < h.days.size(); ++i)
      if (!r.number(line[i], h.days[i].wealth[house], "wealth")) return false;
  }
  if (!r.numbers(json, "gold", h.days, &DaySample::gold) || !r.numbers(json, "fleet", h.days, &DaySample::fleet) ||
      !r.numbers(json, "favour", h.days, &DaySample::favour) ||
      !r.numbers(json, "population", h.days, &DaySample::population))
    return false;

  const Json* moments = r.array(json, "moments", MAX_MOMENTS);
  if (!moments) return false;
  for (const Json& m : *moments) {
    Moment moment;
    if (!m.is_array() || m.size() != 3) return r.fail("The history's moments are not moments.");
    if (!r.number(m[0], moment.day, "moment") || !r.text(m[1], moment.kind, "moment") ||
        !r.text(m[2], moment.text, "moment"))
      return false;
    if (std::find(MOMENT_KINDS.begin(), MOMENT_KINDS.end(), moment.kind) == MOMENT_KINDS.end())
      return r.fail("The history holds a moment of no known kind.");
    h.moments.push_back(std::move(moment));
  }

  const Json* ships = r.array(json, "ships", MAX_SHIPS);
  if (!ships) return false;
  for (const Json& s : *ships) {
    ShipRecord ship;
    double lost = 0;
    // A ship is [id, name, profit, voyages, lost], with lost stored as a number; any nonzero value
    // reads as lost.
    if (!s.is_array() || s.size() != 5) return r.fail("The history's ships are not ship records.");
    if (!r.text(s[0], ship.id, "ship") || !r.text(s[1], ship.name, "ship") || !r.number(s[2], ship.profit, "ship") ||
        !r.number(s[3], ship.voyages, "ship") || !r.number(s[4], lost, "ship"))
      return false;
    ship.lost = lost != 0;
    h.ships.push_back(std::move(ship));
  }

  const Json* goods = r.member(json, "goods");
  if (!goods) return false;
  if (!goods->is_object()) return r.fail("The history's goods are not a table.");
  // Keys are good ids, turned back into GoodId by goodById; an unknown id refuses the whole
  // history.
  for (const auto& [id, profit] : goods->items()) {
    auto good = goodById(id);
    if (!good) return r.fail("The history names a good the game does not know.");
    if (!r.number(profit, h.goods[*good], "profit by good")) return false;
  }

  if (!r.feat(json, "bestTrade", h.bestTrade) || !r.feat(json, "largestSale", h.largestSale) ||
      !r.feat(json, "worstStorm", h.worstStorm))
    return false;
  const Json* rank = r.member(json, "rank");
  const Json* place = r.member(json, "place");
  // A goals list longer than four fails here, and a shorter one fails the count check below.
  const Json* goals = r.array(json, "goals", h.goals.size());
  if (!rank || !place || !goals || !r.number(*rank, h.rank, "rank") || !r.number(*place, h.place, "place"))
    return false;
  // Rank must be 0, 1 or 2; 1.5 is refused.
  if (h.rank < 0 || h.rank > 2 || h.rank != std::floor(h.rank)) return r.fail("The history's rank is not a rank.");
  // Place runs from 0, meaning no place yet, up to the number of houses: with four houses, 0 to 4,
  // whole numbers only.
  if (h.place < 0 || h.place > static_cast<double>(h.houses.size()) || h.place != std::floor(h.place))
    return r.fail("The history's place is not a place on the ledger.");
  if (goals->size() != h.goals.size()) return r.fail("The history's goals are not the game's four.");
  for (std::size_t i = 0; i < h.goals.size(); ++i) {
    if (!(*goals)[i].is_boolean()) return r.fail("The history's goals are not true or false.");
    h.goals[i] = (*goals)[i].get<bool>();
  }
  return true;
}

}  // namespace

// Writes the same keys readHistory looks up. The reserve is only a size guess for the buffer.
std::string historyText(const History& h) {
  std::string out;
  out.reserve(4096 + h.days.size() * 48 + h.moments.size() * 96);
  out += "{\"v\":";
  put(out, HISTORY_VERSION);
  out += ",\"voyage\":";
  put(out, h.voyage);
  out += ",\"houses\":[";
  for (std::size_t i = 0; i < h.houses.size(); ++i) {
    out += i > 0 ? ",[" : "[";
    put(out, h.houses[i].id);
    out += ',';
    put(out, h.houses[i].name);
    out += ']';
  }
  out += ']';
  list(out, "days", h.days, [](const DaySample& s) { return s.day; });
  out += ",\"wealth\":[";
  for (std::size_t house = 0; house < h.houses.size(); ++house) {
    out += house > 0 ? ",[" : "[";
    for (std::size_t i = 0; i < h.days.size(); ++i) {
      if (i > 0) out += ',';
      // A sample with fewer wealth figures than houses writes 0 for the rest, which keeps each
      // line as long as days, as the loader requires.
      put(out, house < h.days[i].wealth.size() ? h.days[i].wealth[house] : 0);
    }
    out += ']';
  }
  out += ']';
  list(out, "gold", h.days, [](const DaySample& s) { return s.gold; });
  list(out, "fleet", h.days, [](const DaySample& s) { return s.fleet; });
  list(out, "favour", h.days, [](const DaySample& s) { return s.favour; });
  list(out, "population", h.days, [](const DaySample& s) { return s.population; });
  out += ",\"moments\":[";
  for (std::size_t i = 0; i < h.moments.size(); ++i) {
    out += i > 0 ? ",[" : "[";
    put(out, h.moments[i].day);
    out += ',';
    put(out, h.moments[i].kind);
    out += ',';
    put(out, h.moments[i].text);
    out += ']';
  }
  out += "],\"ships\":[";
  for (std::size_t i = 0; i < h.ships.size(); ++i) {
    const ShipRecord& s = h.ships[i];
    out += i > 0 ? ",[" : "[";
    put(out, s.id);
    out += ',';
    put(out, s.name);
    out += ',';
    put(out, s.profit);
    out += ',';
    put(out, s.voyages);
    out += s.lost ? ",1]" : ",0]";
  }
  out += "],\"goods\":{";
  bool first = true;
  // Only goods with an entry are written, in ALL_GOODS order, each keyed by the good's id string.
  for (GoodId g : ALL_GOODS)
    if (const double* profit = h.goods.find(g)) {
      if (!first) out += ',';
      first = false;
      put(out, good(g).id);
      out += ':';
      put(out, *profit);
    }
  out += '}';
  feat(out, "bestTrade", h.bestTrade);
  feat(out, "largestSale", h.largestSale);
  feat(out, "worstStorm", h.worstStorm);
  out += ",\"rank\":";
  put(out, h.rank);
  out += ",\"place\":";
  put(out, h.place);
  out += ",\"goals\":[";
  for (std::size_t i = 0; i < h.goals.size(); ++i)
    out += i > 0 ? (h.goals[i] ? ",true" : ",false") : (h.goals[i] ? "true" : "false");
  out += "]}";
  return out;
}

HistoryLoad loadHistory(std::string_view text) {
  // Length is checked before parsing, so no text over HISTORY_TEXT_LIMIT bytes is parsed.
  if (text.size() > HISTORY_TEXT_LIMIT) return {std::nullopt, "The history is longer than any voyage makes."};
  Json json = parseJson(text);
  // A discarded value marks text that did not parse.
  if (json.is_discarded()) return {std::nullopt, "The history is not JSON."};
  History h;
  Reader r;
  // The reason is the first failure the reader met.
  if (!readHistory(json, h, r)) return {std::nullopt, r.reason};
  return {std::move(h), ""};
}

}  // namespace qm

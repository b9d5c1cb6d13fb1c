// The live voyage's history for the screens: the fortunes over time, the
// moments, the records of ships and goods, and the chronicle at the end.
#include <string>

#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue/standing_tables.hpp"
#include "catalogue/texts.hpp"
#include "rules/standing.hpp"

namespace qm {

namespace {

// For example, if calendarOf gives season day 3, season index 1 and year 2, the text is "Day 3 of
// " plus SEASONS[1] plus ", Year 2".
std::string dateText(double day) {
  const CalendarDate d = calendarOf(day);
  return "Day " + std::to_string(d.seasonDay) + " of " + std::string(SEASONS[static_cast<std::size_t>(d.season)]) +
         ", Year " + std::to_string(d.year);
}

// The member pointer picks one double field of DaySample, so a single helper yields the gold,
// fleet, favour and population series, each starting at the same index as the days array.
Json numbers(const std::vector<DaySample>& days, std::size_t from, double DaySample::*field) {
  Json out = Json::array();
  for (std::size_t i = from; i < days.size(); ++i) out.push_back(jsonNumber(days[i].*field));
  return out;
}

// From a year back (the range "year") or from the voyage's start.
Json fortunesJson(const History& h, const GameState& game, bool year) {
  std::size_t from = 0;
  // Skips samples older than a year before game.day, stopping at the first sample that is not
  // older. The from + 1 bound keeps at least the last sample. For example, with game.day 400 and a
  // YEAR_DAYS of 360, samples before day 40 are dropped.
  if (year)
    while (from + 1 < h.days.size() && h.days[from].day < game.day - YEAR_DAYS) ++from;
  Json houses = Json::array();
  for (std::size_t i = 0; i < h.houses.size(); ++i)
    houses.push_back(jsonObject({{"id", h.houses[i].id}, {"name", h.houses[i].name}, {"player", i == 0}}));
  Json days = Json::array(), dates = Json::array(), wealth = Json::array();
  for (std::size_t i = from; i < h.days.size(); ++i) {
    days.push_back(jsonNumber(h.days[i].day));
    dates.push_back(dateText(h.days[i].day));
  }
  for (std::size_t house = 0; house < h.houses.size(); ++house) {
    Json line = Json::array();
    for (std::size_t i = from; i < h.days.size(); ++i)
      line.push_back(jsonNumber(house < h.days[i].wealth.size() ? h.days[i].wealth[house] : 0));
    wealth.push_back(std::move(line));
  }
  // Every series starts at the same from index, so element k of each belongs to the k-th listed
  // day.
  return jsonObject({{"houses", std::move(houses)},
                     {"days", std::move(days)},
                     {"dates", std::move(dates)},
                     {"wealth", std::move(wealth)},
                     {"gold", numbers(h.days, from, &DaySample::gold)},
                     {"fleet", numbers(h.days, from, &DaySample::fleet)},
                     {"favour", numbers(h.days, from, &DaySample::favour)},
                     {"population", numbers(h.days, from, &DaySample::population)}});
}

// Moments keep their stored order; each carries both the raw day and its date text.
Json momentsJson(const History& h) {
  Json out = Json::array();
  for (const Moment& m : h.moments)
    out.push_back(
        jsonObject({{"day", jsonNumber(m.day)}, {"date", dateText(m.day)}, {"kind", m.kind}, {"text", m.text}}));
  return out;
}

// Gives null when the feat never happened; the amount's key varies by caller: "profit", "gold" or
// "loss".
Json featJson(const std::optional<Feat>& f, std::string_view amount) {
  if (!f) return nullptr;
  return jsonObject(
      {{"day", jsonNumber(f->day)}, {"date", dateText(f->day)}, {"text", f->text}, {amount, jsonNumber(f->amount)}});
}

Json recordsJson(const History& h) {
  Json ships = Json::array();
  for (const ShipRecord& s : h.ships)
    ships.push_back(jsonObject({{"id", s.id},
                                {"name", s.name},
                                {"profit", jsonNumber(s.profit)},
                                {"voyages", jsonNumber(s.voyages)},
                                {"lost", s.lost}}));
  Json goods = Json::array();
  // Goods follow ALL_GOODS order, and only goods with a profit entry in h.goods are listed.
  for (GoodId g : ALL_GOODS)
    if (const double* profit = h.goods.find(g))
      goods.push_back(jsonObject(
          {{"good", std::string(good(g).id)}, {"name", std::string(good(g).name)}, {"profit", jsonNumber(*profit)}}));
  return jsonObject({{"ships", std::move(ships)},
                     {"goods", std::move(goods)},
                     {"bestTrade", featJson(h.bestTrade, "profit")},
                     {"largestSale", featJson(h.largestSale, "gold")},
                     {"worstStorm", featJson(h.worstStorm, "loss")}});
}

// A finished voyage's outcome word; "ended" reads as "closed", and a voyage still playing gives
// null, which becomes a JSON null outcome.
const char* outcomeOf(GameStatus status) {
  switch (status) {
    case GameStatus::won:
      return "won";
    case GameStatus::lost:
      return "lost";
    case GameStatus::ended:
      return "closed";
    case GameStatus::playing:
      break;
  }
  return nullptr;
}

std::string chronicleTitle(GameStatus status) {
  const std::string house = std::string(PLAYER_HOUSE_NAME);
  switch (status) {
    case GameStatus::won:
      return "How " + house + " Rose to the Top of the Ledger";
    case GameStatus::lost:
      return "The Rise and Fall of " + house;
    case GameStatus::ended:
      return "The Voyage of " + house + ", to the Close of Year " + std::to_string(END_YEAR);
    case GameStatus::playing:
      break;
  }
  // Reached for a voyage still playing.
  return "The Voyage of " + house + " So Far";
}

Json chronicleJson(const History& h, const GameState& game) {
  Json ranking = Json::array();
  // The place counts up from 1 in the order rivalRanking returns the entries.
  double place = 0;
  for (const LedgerEntry& e : rivalRanking(game))
    ranking.push_back(jsonObject({{"id", e.id},
                                  {"name", e.name},
                                  {"wealth", jsonNumber(e.wealth)},
                                  {"rank", jsonNumber(++place)},
                                  {"player", e.you}}));
  const char* outcome = outcomeOf(game.status);
  // The records are built in full, but only bestTrade and worstStorm are moved into the chronicle;
  // ships, goods and largestSale are left out.
  Json records = recordsJson(h);
  return jsonObject({{"outcome", outcome ? Json(outcome) : Json(nullptr)},
                     {"title", chronicleTitle(game.status)},
                     {"began", dateText(h.days.front().day)},
                     {"closed", dateText(game.day)},
                     {"fortunes", fortunesJson(h, game, false)},
                     {"moments", momentsJson(h)},
                     {"bestTrade", std::move(records["bestTrade"])},
                     {"worstStorm", std::move(records["worstStorm"])},
                     {"ranking", std::move(ranking)}});
}

}  // namespace

void addHistoryCalls(CallTable& t) {
  // {range: "year" | "voyage"} → the houses' wealth and the player's figures by day.
  t["history.fortunes"] = [](Engine& engine, const Json& json) {
    Params p{json};
    std::string range = "voyage";
    // An absent or null range means "voyage"; a non-string or any other text fails.
    if (const Json* v = p.field("range"); v && !v->is_null()) {
      if (!v->is_string() || (*v != "year" && *v != "voyage"))
        return CallResult::fail("The parameter range must be \"year\" or \"voyage\".");
      range = v->get<std::string>();
    }
    Runtime& r = engine.runtime();
    return CallResult::ok(fortunesJson(r.history(), r.game(), range == "year"));
  };
  t["history.moments"] = [](Engine& engine, const Json&) {
    return CallResult::ok(jsonObject({{"moments", momentsJson(engine.runtime().history())}}));
  };
  t["history.records"] = [](Engine& engine, const Json&) {
    return CallResult::ok(recordsJson(engine.runtime().history()));
  };
  t["history.chronicle"] = [](Engine& engine, const Json&) {
    Runtime& r = engine.runtime();
    return CallResult::ok(chronicleJson(r.history(), r.game()));
  };
}

}  // namespace qm

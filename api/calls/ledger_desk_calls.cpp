// The ledger screen's desk: the ranking of the four houses, the news log with
// its dates, the goals, the valuation, the open contracts and the price
// effects and decree licences in force.
#include <cmath>
#include <string>

#include "api/call_helpers.hpp"
#include "api/calls/desk_calls.hpp"
#include "catalogue/texts.hpp"
#include "rules/standing.hpp"
#include "state/helpers.hpp"
#include "state/save_format.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

// Copies the view into a std::string so the Json value owns its text instead of pointing into the
// catalogue's storage.
Json str(std::string_view s) { return std::string(s); }

// A rank that is not a whole number inside RANKS' index range (negative, fractional, NaN or too
// large) falls back to RANKS[0]. For example, 2.0 gives RANKS[2], while 2.5 or -1 gives RANKS[0].
std::string rankName(double rank) {
  const bool named = rank >= 0 && rank < static_cast<double>(RANKS.size()) && rank == std::floor(rank);
  return std::string(RANKS[named ? static_cast<std::size_t>(rank) : 0]);
}

Json rankingJson(const GameState& s) {
  Json out = Json::array();
  // Pre-incremented, so the first house in rivalRanking's order is place 1 and the last of four is
  // place 4.
  double place = 0;
  for (const LedgerEntry& e : rivalRanking(s))
    out.push_back(Json{{"place", jsonNumber(++place)},
                       {"id", e.id},
                       {"name", e.name},
                       {"you", e.you},
                       {"wealth", jsonNumber(e.wealth)},
                       {"rank", rankName(e.rank)},
                       {"favour", jsonNumber(e.favour)},
                       {"tier", str(favourTier(e.favour).name)}});
  return out;
}

// Each entry's day is split by calendarOf into season, day of season and year. The season and tone
// enums index SEASONS and TONE_IDS.
Json logJson(const GameState& s) {
  Json out = Json::array();
  for (const LogEntry& e : s.log) {
    const CalendarDate d = calendarOf(e.day);
    out.push_back(Json{{"id", jsonNumber(e.id)},
                       {"tone", TONE_IDS[static_cast<std::size_t>(e.tone)]},
                       {"text", e.text.str()},
                       {"season", str(SEASONS[static_cast<std::size_t>(d.season)])},
                       {"seasonDay", d.seasonDay},
                       {"year", d.year}});
  }
  return out;
}

Json valuationJson(const Valuation& v) {
  return Json{{"gold", jsonNumber(v.gold)},           {"cargo", jsonNumber(v.cargo)}, {"ships", jsonNumber(v.ships)},
              {"buildings", jsonNumber(v.buildings)}, {"debt", jsonNumber(v.debt)},   {"total", jsonNumber(v.total)}};
}

// "up" is true only for a multiplier above 1. "percent" is the rounded size of the change either
// way: mult 0.85 gives up false and percent 15. "port" is null when the modifier names no port.
// "days" is until minus today.
Json modsJson(const GameState& s) {
  Json out = Json::array();
  for (const PriceModifier& m : s.mods)
    out.push_back(Json{{"label", m.label},
                       {"good", lowerCase(good(m.good).name)},
                       {"up", m.mult > 1},
                       {"percent", jsonNumber(roundHalfUp(100 * std::fabs(m.mult - 1)))},
                       {"port", m.port ? str(port(*m.port).name) : Json(nullptr)},
                       {"days", jsonNumber(m.until - s.day)}});
  return out;
}

// Days a decree flag still runs, or nothing once it has lapsed.
Json flagDays(const GameState& s, double until) { return until > s.day ? jsonNumber(until - s.day) : Json(nullptr); }

}  // namespace

// Registers the single "ledgerDesk" query, which gathers everything the ledger screen shows into
// one object.
void addLedgerDeskCalls(CallTable& t) {
  t["ledgerDesk"] = stateQuery([](const GameState& s, Params&) {
    Json goals = Json::array(), contracts = Json::array(), ranks = Json::array();
    for (const Goal& g : goalList(s)) goals.push_back(Json{{"label", g.label}, {"now", g.now}, {"ok", g.ok}});
    // A contract's days are its deadline minus today, passed on as they are, unlike the decree
    // flags, which flagDays turns to null once lapsed.
    for (const Contract& c : s.contracts)
      contracts.push_back(Json{{"id", jsonNumber(c.id)},
                               {"title", c.title},
                               {"pay", jsonNumber(c.pay)},
                               {"favour", jsonNumber(c.favour)},
                               {"days", jsonNumber(c.deadline - s.day)}});
    // The whole rank ladder goes out as well, so the page can place each house's rank name on it.
    for (std::string_view r : RANKS) ranks.push_back(str(r));
    return CallResult::ok(Json{{"endYear", END_YEAR},
                               {"relaxed", s.mode == GameMode::relaxed},
                               {"home", str(port(homePort(s)).name)},
                               {"ranking", rankingJson(s)},
                               {"log", logJson(s)},
                               {"goals", goals},
                               {"valuation", valuationJson(valuation(s))},
                               {"contracts", contracts},
                               {"mods", modsJson(s)},
                               {"flags", Json{{"smuggle", flagDays(s, s.flags.smuggle)},
                                              {"saltTax", flagDays(s, s.flags.saltTax)},
                                              {"charter", flagDays(s, s.flags.charter)}}},
                               {"ranks", ranks}});
  });
}

}  // namespace qm

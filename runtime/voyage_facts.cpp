/*
 * Builds the title screen's summary record of a voyage and decides when a day change starts a new
 * week or season backup. Backup slots rotate by period number over BACKUPS_PER_KIND ids per kind.
 */
#include "runtime/voyage_facts.hpp"

#include <cmath>

#include "catalogue/catalogue.hpp"
#include "catalogue/constants.hpp"
#include "catalogue/standing_tables.hpp"
#include "catalogue/texts.hpp"
#include "rules/standing.hpp"
#include "state/helpers.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

// Whole periods since the first day: the week or the season a day is in.
double periodOf(BackupKind kind, double day) {
  double length = kind == BackupKind::week ? WEEK_DAYS : SEASON_DAYS;
  // Days before START_DAY clamp to period 0; with WEEK_DAYS 7, START_DAY+6 is week 0 and
  // START_DAY+7 week 1.
  return std::floor(std::fmax(day - START_DAY, 0) / length);
}

}  // namespace

Json voyageFacts(const GameState& game) {
  CalendarDate date = calendarOf(game.day);
  // Rounded once so the number and its text agree.
  double wealth = roundHalfUp(valuation(game).total);
  // Both home fields are null when the voyage has no home port.
  Json home = game.home ? Json(std::string(port(*game.home).id)) : Json(nullptr);
  Json homeName = game.home ? Json(std::string(port(*game.home).name)) : Json(nullptr);
  return jsonObject(
      {{"house", std::string(PLAYER_HOUSE_NAME)},
       {"ship", game.ships.empty() ? std::string() : currentShip(game).name},
       {"home", std::move(home)},
       {"homeName", std::move(homeName)},
       {"date", std::string(SEASONS[static_cast<std::size_t>(date.season)]) + " · Year " + std::to_string(date.year)},
       {"seasonDay", "Day " + std::to_string(date.seasonDay) + " of " + std::to_string(SEASON_DAYS)},
       {"day", jsonNumber(game.day)},
       {"wealth", jsonNumber(wealth)},
       {"wealthText", formatGold(wealth)},
       {"mode", game.mode == GameMode::normal ? "normal" : "relaxed"},
       {"level", std::string(level(game.level).id)},
       {"online", game.online},
       {"status", STATUS_IDS[static_cast<std::size_t>(game.status)]}});
}

std::optional<BackupSlot> backupFor(BackupKind kind, const GameState& before, const GameState& after) {
  // No backup unless the day moved forward, so a load or a step within the same day takes none.
  if (after.online || !(after.day > before.day)) return std::nullopt;
  double period = periodOf(kind, after.day);
  if (period == periodOf(kind, before.day)) return std::nullopt;
  // Example: season period 4 gives index 1 and id "season2"; period 6 reuses index 0, writing over
  // the oldest season backup.
  int index = static_cast<int>(std::fmod(period, BACKUPS_PER_KIND));
  return BackupSlot{kind, backupId(kind, index)};
}

}  // namespace qm

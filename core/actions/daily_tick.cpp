// The daily tick: eighteen steps in a fixed order. Every random draw of the
// day happens in this order, so reordering steps changes every seeded game.
#include <algorithm>

#include "actions/reduce.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue/texts.hpp"
#include "rules/decrees.hpp"
#include "rules/finance.hpp"
#include "rules/market.hpp"
#include "rules/quarter.hpp"
#include "rules/standing.hpp"
#include "rules/voyages.hpp"
#include "rules/world.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"

namespace qm {

namespace {

// On the first day of each season, as reckoned by calendarOf from the day number, logs that
// season's note with a closing full stop; on any other day it logs nothing.
void announceSeason(GameState& state) {
  CalendarDate date = calendarOf(state.day);
  if (date.seasonDay == 1)
    addLog(state, Tone::neutral, std::string(SEASON_NOTES[static_cast<std::size_t>(date.season)]) + ".", true);
}

void shipsDay(GameState& state) {
  // Walk the fleet as it stood before the walk: a ship lost on the way leaves
  // the fleet, and the walk goes on with the next one.
  std::vector<std::string> ids;
  for (const Ship& ship : state.ships) ids.push_back(ship.id);
  // Each ship is looked up again by id after every call that is handed the whole state, because
  // such a call may add or remove ships and leave an earlier pointer stale.
  for (const std::string& id : ids) {
    Ship* ship = findShip(state, id);
    if (!ship) continue;
    // A lentUntil of 0 means the ship is not lent. A loan ending on or before today ends now and
    // is logged.
    if (ship->lentUntil != 0 && ship->lentUntil <= state.day) {
      ship->lentUntil = 0;
      addLog(state, Tone::good, ship->name + " has returned from the Admiral's fleet.", true);
    }
    ship = findShip(state, id);
    if (ship && ship->voyage && ship->voyage->hazard && ship->voyage->hazard->day <= state.day) {
      // The hazard is copied and cleared before it is resolved, so it fires only once. A true
      // result from resolveHazard skips this ship's arrival check for the day.
      Hazard hazard = *ship->voyage->hazard;
      ship->voyage->hazard.reset();
      if (resolveHazard(state, id, hazard)) continue;
    }
    ship = findShip(state, id);
    // A voyage whose arrival day is today or earlier ends here, after any hazard due today has
    // been resolved.
    if (ship && ship->voyage && ship->voyage->arrive <= state.day) arriveShip(state, id);
  }
}

}  // namespace

void dailyTick(GameState& state) {
  state.day += 1;                                                                           // 1
  announceSeason(state);                                                                    // 2
  // This runs after the day has advanced, so a modifier with until equal to D is last in force on
  // day D-1.
  std::erase_if(state.mods, [&](const PriceModifier& m) { return m.until <= state.day; });  // 3
  state.step = 0;                                                                           // 4
  decayDepth(state);                                                                        // 5
  // Scenes dated before the new day are dropped; scenes dated today are kept.
  std::erase_if(state.scenes, [&](const Scene& s) { return s.day < state.day; });           // 6
  loansDay(state);                                                                          // 7
  insuranceDay(state);                                                                      // 8
  shipsDay(state);                                                                          // 9
  runRoutes(state);                                                                         // 10
  quarterDay(state);                                                                        // 11
  rivalStep(state);                                                                         // 12
  refreshHappenings(state, false);                                                          // 13
  worldShift(state);                                                                        // 14
  contractsDay(state);                                                                      // 15
  decreesDay(state);                                                                        // 16
  endCheck(state);                                                                          // 17
  // Any event still pending after all the steps pauses the game. The reducer refuses the next tick
  // and price change until the event is answered.
  if (!state.events.empty()) pauseGame(state);                                              // 18
}

}  // namespace qm

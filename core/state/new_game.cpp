/*
 * Builds the opening state of a game and rolls the per-port happenings. newGame fills every
 * starting value, adds the first ship, the kontor stock, the houses and the rivals, and seeds two
 * opening log lines. It then calls refreshHappenings, which is the first consumer of the seed, so
 * the happenings depend only on the seed. refreshHappenings is also used on its own to replace
 * happenings that have run out.
 */
#include "state/new_game.hpp"

#include "catalogue/catalogue.hpp"
#include "catalogue/texts.hpp"
#include "state/helpers.hpp"
#include "state/random.hpp"

namespace qm {

void refreshHappenings(GameState& state, bool silent) {
  for (PortId p : ALL_PORTS) {
    const ActivityState* running = state.activity.find(p);
    // A happening still running past today is left alone and uses no random draws. One ending
    // exactly today (until equal to day) is replaced.
    if (running && running->until > state.day) continue;
    HappeningId next = HappeningId::quiet;
    // Draws below 0.35 keep the port quiet. Otherwise a second draw picks one of the happenings
    // numbered 1 through 11. A port therefore uses two or three draws, so the order of ports fixes
    // every later result.
    if (nextRandom(state) >= 0.35) next = static_cast<HappeningId>(randomInt(state, 1, 11));
    // The duration is between 12 and 26 days inclusive, drawn after the kind.
    double days = randomInt(state, 12, 26);
    state.activity[p] = ActivityState{next, state.day + days};
    if (!silent && next != HappeningId::quiet) {
      addLog(state, Tone::neutral,
             std::string(happening(next).name) + " in " + std::string(port(p).name) + ": " +
                 lowerCase(happeningSummary(next)) + ".");
    }
  }
}

GameState newGame(const NewGameOptions& options) {
  GameState s;
  // The seed is reduced to 32 bits before any draw, so 1404 and 1404.9 start identical games.
  s.seed = seedFromNumber(options.seed);
  s.mode = options.mode;
  s.level = levelById(options.level).value_or(LevelId::merchant);
  s.online = options.online;
  s.gold = START_GOLD;
  s.favour = 68;
  s.day = START_DAY;
  s.speed = 0;
  s.resume = 1;
  s.view = PortId::lumeth;
  s.shipId = "s1";

  Ship first;
  first.id = "s1";
  first.type = ShipClassId::cog;
  first.name = std::string(SHIP_NAMES[0]);
  first.port = PortId::lumeth;
  s.ships.push_back(std::move(first));

  s.kontor[GoodId::timber] = CargoLot{12, 18, std::nullopt};
  s.kontor[GoodId::stone] = CargoLot{12, 22, std::nullopt};
  s.kontor[GoodId::grain] = CargoLot{20, 24, std::nullopt};
  s.built[BuildingId::kontor] = 1;
  // There are six houses, each starting at rank 0, met 0 and sat 60.
  s.houses.assign(6, House{0, 0, 60});
  s.nextDecree = 40;
  s.nextContract = 52;
  for (std::size_t i = 0; i < RIVAL_HOUSES.size(); ++i) {
    const RivalHouse& r = RIVAL_HOUSES[i];
    // Rival turns are staggered three days apart, starting from day 36: the first on day 36, the
    // second on day 39, and so on.
    s.rivals.push_back(RivalState{std::string(r.id), std::string(r.name), static_cast<double>(r.wealth),
                                  static_cast<double>(r.favour), 36.0 + 3.0 * static_cast<double>(i)});
  }
  s.nextWorld = 46;
  // The log is newest first, so entry 2 is pushed ahead of entry 1.
  s.log.push_back(LogEntry{2, START_DAY, Tone::good, "Silk demand is surging in Lumeth for the Spring Festival.", {}});
  s.log.push_back(LogEntry{1, START_DAY, Tone::bad, "A storm is gathering by Tirek Hold — passage risk raised.", {}});
  // The counter matches the two entries, so the next takeLogId returns 3.
  s.logId = 2;
  // The call is silent, so the opening happenings add no log lines.
  refreshHappenings(s, true);
  return s;
}

}  // namespace qm

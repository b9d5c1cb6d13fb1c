/*
 * Values the player's house and ranks it against the rival houses, then uses those figures to
 * judge the game's end and to pick the next guidance hint. valuation adds gold, all cargo, ships
 * and buildings, and subtracts what is owed. rivalRanking sets that total beside each rival's
 * stored wealth, and goalList reads the player's place from it. endCheck turns the goals, favour,
 * debt and the day count into a win, a loss or an end, and each of these pauses the game.
 * applyEndless lets a won or ended game go on with no further win or day-limit checks.
 */
#include "rules/standing.hpp"

#include <algorithm>

#include "catalogue/catalogue.hpp"
#include "catalogue/standing_tables.hpp"
#include "catalogue/texts.hpp"
#include "rules/finance.hpp"
#include "rules/fleet.hpp"
#include "rules/quarter.hpp"
#include "state/helpers.hpp"

namespace qm {

namespace {

// Index 2 of houseCounts is the same slot that playerRank treats as rank 2, the Patrician rank.
double patricianHouses(const GameState& state) { return houseCounts(state)[2]; }

// Gives the highest tier in which the player owns any house, so one Patrician house gives 2 even
// with no Burgher houses.
double playerRank(const GameState& state) {
  std::array<double, 3> counts = houseCounts(state);
  if (counts[2] > 0) return 2;
  if (counts[1] > 0) return 1;
  return 0;
}

// A rival's tier comes from its wealth alone, and wealth equal to a threshold reaches that tier.
double rivalRank(double wealth) {
  if (wealth >= RIVAL_PATRICIAN_WEALTH) return 2;
  if (wealth >= RIVAL_BURGHER_WEALTH) return 1;
  return 0;
}

// Nothing held in any hold, the Kontor or any dock.
bool nothingToSell(const GameState& state) {
  // endCheck only counts a day toward bankruptcy when this is true, so a player in debt who still
  // has goods to sell is never bankrupted.
  for (const Ship& ship : state.ships)
    if (cargoWeight(ship.cargo) != 0) return false;
  if (cargoWeight(state.kontor) != 0) return false;
  for (const auto& dock : state.docks->slots)
    if (dock && cargoWeight(dock->cargo) != 0) return false;
  return true;
}

// "1st" to "4th"; a save with more rivals than the catalogue reads on.
std::string placeName(std::size_t place) {
  if (place >= 1 && place <= PLACE_NAMES.size()) return std::string(PLACE_NAMES[place - 1]);
  return std::to_string(place) + "th";
}

// The reason only overwrites lossReason when it is given, so a win or an ending leaves any earlier
// text in place.
void endGame(GameState& state, GameStatus status, std::string_view reason = {}) {
  state.status = status;
  if (!reason.empty()) state.lossReason = std::string(reason);
  pauseGame(state);
}

}  // namespace

Valuation valuation(const GameState& state) {
  Valuation v;
  v.gold = state.gold;
  for (const Ship& ship : state.ships) v.cargo += cargoValue(ship.cargo);
  v.cargo += cargoValue(state.kontor);
  for (const auto& dock : state.docks->slots)
    if (dock) v.cargo += cargoValue(dock->cargo);
  for (const Ship& ship : state.ships) v.ships += shipClass(ship.type).value;
  // Each house is priced at the house building's gold, and every other built building adds its
  // gold times its count. An id missing from built adds nothing.
  v.buildings = static_cast<double>(state.houses.size()) * building(BuildingId::house).gold;
  for (BuildingId id : ALL_BUILDINGS)
    if (const double* count = state.built.find(id)) v.buildings += building(id).gold * *count;
  v.debt = totalOwed(state);
  // For example, gold 1000, cargo 400, ships 2000, buildings 500 and debt 1500 give a total of
  // 2400.
  v.total = v.gold + v.cargo + v.ships + v.buildings - v.debt;
  return v;
}

std::vector<LedgerEntry> rivalRanking(const GameState& state) {
  std::vector<LedgerEntry> entries;
  entries.push_back(LedgerEntry{std::string(PLAYER_HOUSE_ID), std::string(PLAYER_HOUSE_NAME), valuation(state).total,
                                playerRank(state), state.favour, true});
  for (const RivalState& r : state.rivals)
    entries.push_back(LedgerEntry{r.id, r.name, r.wealth, rivalRank(r.wealth), r.favour, false});
  // stable_sort keeps the insertion order for equal wealth, and the player is pushed first, so the
  // player stands above a tied rival.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LedgerEntry& a, const LedgerEntry& b) { return a.wealth > b.wealth; });
  return entries;
}

std::array<Goal, 4> goalList(const GameState& state) {
  const double total = valuation(state).total;
  const double patricians = patricianHouses(state);
  // The place counts the entries ahead of the player: with two richer rivals, place ends at 3.
  std::size_t place = 1;
  for (const LedgerEntry& e : rivalRanking(state)) {
    if (e.you) break;
    ++place;
  }
  return {{
      {formatGold(WEALTH_GOAL) + " gold in total wealth", formatGold(total), total >= WEALTH_GOAL},
      {"A Patrician district", numberText(patricians) + " houses", patricians >= 1},
      {"Imperial favour " + std::to_string(FAVOUR_GOAL) + "+", numberText(state.favour), state.favour >= FAVOUR_GOAL},
      {"First place on the rival ledger", placeName(place) + " place", place == 1},
  }};
}

void endCheck(GameState& state) {
  // In endless mode the goals are never checked, so a game cannot be won twice.
  if (!state.endless) {
    auto goals = goalList(state);
    if (std::all_of(goals.begin(), goals.end(), [](const Goal& g) { return g.ok; }))
      return endGame(state, GameStatus::won);
  }
  if (state.mode == GameMode::normal) {
    // Exile is checked before debt, and favour at or below 0 ends the game at once.
    if (state.favour <= 0) return endGame(state, GameStatus::lost, EXILE_REASON);
    // debtDays counts consecutive days. Any day with non-negative gold or something left to sell
    // resets it to 0.
    state.debtDays = state.gold < 0 && nothingToSell(state) ? state.debtDays + 1 : 0;
    if (state.debtDays >= BANKRUPTCY_DAYS) return endGame(state, GameStatus::lost, BANKRUPTCY_REASON);
  }
  // Reached only when no win or loss has ended the game earlier in this call.
  if (!state.endless && state.day >= END_DAY) endGame(state, GameStatus::ended);
}

std::optional<std::string> guidanceHint(const GameState& state) {
  const std::string home(port(homePort(state)).name);
  // The steps are checked in this order and the first one unmet is returned, so later hints stay
  // hidden until the earlier flags are set.
  if (!state.tut.soldSilk)
    return "Your hold is empty. Open the Market in " + home + " and buy goods that are cheap here with your " +
           formatGold(START_GOLD) + " gold.";
  if (!state.tut.sailed) return "Open the Map, click a port that pays well for your cargo, then set course for it.";
  if (!state.tut.soldSpice) return "Sell your cargo at the market of the port you sailed to.";
  if (!isBuilt(state, BuildingId::market))
    return "Sail home to " + home + " and build a Market Hall in your quarter (Town).";
  if (std::none_of(state.ships.begin(), state.ships.end(), [](const Ship& s) { return firepower(s) > 0; }))
    return "Your ships are unarmed. Open the Fleet to see where swords, cannon and fire powder are sold.";
  if (!state.tut.decree) return "An imperial decree is on its way. Read every cost before you seal it.";
  return std::nullopt;
}

bool applyEndless(GameState& state, const EndlessAction&) {
  // A lost game cannot be resumed. Speed 0 keeps the clock stopped until the player sets it again.
  if (state.status != GameStatus::won && state.status != GameStatus::ended) return false;
  state.status = GameStatus::playing;
  state.endless = true;
  state.speed = 0;
  return true;
}

}  // namespace qm

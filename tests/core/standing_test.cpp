/*
 * Checks the standing rules: what a house is worth, the rival ledger, the goal texts, the end
 * check for victory, the end of the calendar, exile and bankruptcy, endless play, the guidance
 * hints, and the same rules reached as engine calls. Most tests build a state with newGame, set
 * its fields directly and then call one rule function on it. Actions go through run, which parses
 * and reduces in one step, so a refused action and one that cannot be parsed both come back empty.
 */
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "rules/standing.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"

namespace qm {
namespace {

// Gives nothing when the action does not parse; otherwise passes on whatever reduce returns, which
// is also empty when the action is refused.
std::optional<GameState> run(const GameState& s, const Json& action) {
  ParsedAction parsed = parseAction(action);
  if (!parsed.action) return std::nullopt;
  return reduce(s, *parsed.action);
}

// A game holding all four goals: rich, a Patrician house, favoured, first.
GameState allGoalsMet() {
  // Gold 200000 passes the 100,000 wealth goal, rank 2 counts as Patrician, favour 85 passes 80,
  // and speed 2 is there so a win can be seen to store it in resume.
  GameState s = newGame();
  s.gold = 200000;
  s.houses[0].rank = 2;
  s.favour = 85;
  s.speed = 2;
  return s;
}

// In debt with nothing anywhere to sell.
GameState broke(GameMode mode = GameMode::normal) {
  // Gold below zero and an empty kontor; the new game's ship and docks hold no goods, so there is
  // nothing to sell.
  GameState s = newGame({.mode = mode});
  s.gold = -500;
  s.kontor = {};
  return s;
}

// The total is 2500 gold + 796 cargo + 3000 ships + 2300 buildings - 0 debt = 8596, and the ledger
// runs from richest to poorest, so the player comes last of four.
TEST(Standing, NewGameIsWorth8596AndFourth) {
  GameState s = newGame();
  Valuation v = valuation(s);
  EXPECT_EQ(v.gold, 2500);
  EXPECT_EQ(v.cargo, 796);
  EXPECT_EQ(v.ships, 3000);
  EXPECT_EQ(v.buildings, 2300);
  EXPECT_EQ(v.debt, 0);
  EXPECT_EQ(v.total, 8596);

  auto ledger = rivalRanking(s);
  ASSERT_EQ(ledger.size(), 4u);
  const std::vector<std::pair<std::string, double>> expected = {
      {"saffron", 42000}, {"morrow", 38000}, {"vey", 34000}, {"aurel", 8596}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ledger[i].id, expected[i].first);
    EXPECT_EQ(ledger[i].wealth, expected[i].second);
  }
  EXPECT_TRUE(ledger[3].you);
  EXPECT_EQ(ledger[3].name, "House Aurel");
  EXPECT_EQ(ledger[3].rank, 0);
  // Rank is set by the wealth lines, so even the richest rival is at rank 0 with 42,000.
  EXPECT_EQ(ledger[0].rank, 0);  // 42,000 is below the Burgher line
}

TEST(Standing, ValuationCountsEverythingHeldAndNetsTheDebt) {
  GameState s = newGame();
  // Cargo is valued at the goods' price and not at what it cost: 2 silk bought at 300 count 520,
  // and 10 salt bought at 5 count 110, so cargo becomes 796 + 520 + 110 = 1426.
  addToLot(s.ships[0].cargo, GoodId::silk, 2, 300);  // 2 x 260, not what it cost
  addToLot(s.docks.edit()[PortId::kesh].cargo, GoodId::salt, 10, 5);
  s.built[BuildingId::kontor] = 2;
  s.built[BuildingId::chapel] = 1;
  s.loans.push_back(Loan{.id = 9, .port = PortId::kesh, .owed = 1200});
  s.gold = -100;
  Valuation v = valuation(s);
  EXPECT_EQ(v.cargo, 796 + 520 + 110);
  EXPECT_EQ(v.buildings, 900 + 2800 + 700);
  EXPECT_EQ(v.debt, 1200);
  // -100 + 1426 + 3000 + 4400 - 1200 = 7526; a negative treasury and the loan both lower the
  // total.
  EXPECT_EQ(v.total, -100 + 1426 + 3000 + 4400 - 1200);
}

TEST(Standing, LedgerRanksAndTies) {
  GameState s = newGame();
  s.rivals[0].wealth = 55000;
  s.rivals[1].wealth = 85000;
  // This rival's wealth now equals the player's total exactly, and on a tie the player is listed
  // first.
  s.rivals[2].wealth = valuation(s).total;  // a tie: the player stands above
  // The ranks show the player's rank comes from the houses, while rivals are ranked by wealth: vey
  // at 85000 gets rank 2 and morrow at 55000 gets rank 1.
  s.houses[1].rank = 1;
  auto ledger = rivalRanking(s);
  EXPECT_EQ(ledger[0].id, "vey");
  EXPECT_EQ(ledger[0].rank, 2);
  EXPECT_EQ(ledger[1].id, "morrow");
  EXPECT_EQ(ledger[1].rank, 1);
  EXPECT_EQ(ledger[2].id, "aurel");
  EXPECT_EQ(ledger[2].rank, 1);
  EXPECT_EQ(ledger[3].id, "saffron");
}

TEST(Standing, GoalTexts) {
  auto goals = goalList(newGame());
  EXPECT_EQ(goals[0].label, "100,000 gold in total wealth");
  // The current value is written with thousands separators, as 8,596.
  EXPECT_EQ(goals[0].now, "8,596");
  EXPECT_EQ(goals[1].label, "A Patrician district");
  EXPECT_EQ(goals[1].now, "0 houses");
  EXPECT_EQ(goals[2].label, "Imperial favour 80+");
  EXPECT_EQ(goals[2].now, "68");
  EXPECT_EQ(goals[3].label, "First place on the rival ledger");
  EXPECT_EQ(goals[3].now, "4th place");
  for (const Goal& g : goals) EXPECT_FALSE(g.ok);

  GameState s = allGoalsMet();
  goals = goalList(s);
  EXPECT_EQ(goals[1].now, "1 houses");  // the word stays plural
  EXPECT_EQ(goals[3].now, "1st place");
  for (const Goal& g : goals) EXPECT_TRUE(g.ok);
  // Rank 1 is below Patrician, so the district goal fails again.
  s.houses[0].rank = 1;  // the Patrician house falls back
  EXPECT_FALSE(goalList(s)[1].ok);
}

TEST(Standing, VictoryComesBeforeTheEndOfTheCalendar) {
  GameState s = allGoalsMet();
  // On the last day, meeting every goal wins rather than ends: the clock stops at speed 0 and
  // resume keeps the speed of 2 from before.
  s.day = END_DAY;
  endCheck(s);
  EXPECT_EQ(s.status, GameStatus::won);
  EXPECT_EQ(s.speed, 0);
  EXPECT_EQ(s.resume, 2);

  GameState missing = allGoalsMet();
  // One point short of the favour goal: nothing happens before the last day, and on the last day
  // the game ends without a win.
  missing.favour = 79;
  endCheck(missing);
  EXPECT_EQ(missing.status, GameStatus::playing);
  missing.day = END_DAY;
  endCheck(missing);
  EXPECT_EQ(missing.status, GameStatus::ended);
}

TEST(Standing, ExileInANormalGame) {
  GameState s = newGame();
  // In a normal game, favour at 0 loses at once, whatever the day.
  s.favour = 0;
  endCheck(s);
  EXPECT_EQ(s.status, GameStatus::lost);
  EXPECT_EQ(s.lossReason,
            "Exile: your favour with the Jade Throne reached zero. The imperial ports are closed to House Aurel.");
}

TEST(Standing, BankruptcyNeedsTenDaysInARowWithNothingToSell) {
  GameState s = broke();
  // Each endCheck call counts one day in debt, so eight calls leave the count at 8.
  for (int day = 1; day <= 8; ++day) endCheck(s);
  EXPECT_EQ(s.debtDays, 8);
  // One unit of salt in a dock on the ninth day resets the count.
  addToLot(s.docks.edit()[PortId::kesh].cargo, GoodId::salt, 1, 10);
  endCheck(s);
  EXPECT_EQ(s.debtDays, 0);
  s.docks = {};
  // After nine calls the count is 9 and the game goes on; the tenth call loses.
  for (int day = 1; day <= 9; ++day) endCheck(s);
  EXPECT_EQ(s.status, GameStatus::playing);
  EXPECT_EQ(s.debtDays, 9);
  endCheck(s);
  EXPECT_EQ(s.status, GameStatus::lost);
  EXPECT_EQ(s.lossReason, "Bankruptcy: the treasury stood empty for ten days with no cargo left to sell.");

  // Goods anywhere, or a treasury at 0, keep the count at 0.
  for (auto change : std::vector<std::function<void(GameState&)>>{
           [](GameState& g) { g.gold = 0; },
           [](GameState& g) { addToLot(g.ships[0].cargo, GoodId::silk, 1, 1); },
           [](GameState& g) { addToLot(g.kontor, GoodId::grain, 1, 1); },
       }) {
    GameState g = broke();
    g.debtDays = 5;
    change(g);
    endCheck(g);
    EXPECT_EQ(g.debtDays, 0);
  }
}

TEST(Standing, RelaxedGamesCannotBeLost) {
  GameState s = broke(GameMode::relaxed);
  // Favour 1 is the relaxed floor; in relaxed mode neither low favour nor thirty days of debt
  // loses, and the debt count never starts, but the last day still ends the game.
  s.favour = 1;
  for (int day = 0; day < 30; ++day) endCheck(s);
  EXPECT_EQ(s.status, GameStatus::playing);
  EXPECT_EQ(s.debtDays, 0);
  s.day = END_DAY;
  endCheck(s);
  EXPECT_EQ(s.status, GameStatus::ended);
}

TEST(Standing, EndlessPlayOutlivesTheCalendarButNotExileOrBankruptcy) {
  GameState ended = newGame();
  ended.status = GameStatus::ended;
  ended.speed = 3;
  // Endless play turns an ended game back into a running one and stops the clock at speed 0.
  GameState endless = *run(ended, {{"type", "endless"}});
  EXPECT_EQ(endless.status, GameStatus::playing);
  EXPECT_TRUE(endless.endless);
  EXPECT_EQ(endless.speed, 0);

  endless.day = END_DAY + 50;
  // With endless play set, neither the end of the calendar nor meeting every goal changes the
  // status.
  endCheck(endless);
  EXPECT_EQ(endless.status, GameStatus::playing);
  GameState rich = allGoalsMet();
  rich.endless = true;
  endCheck(rich);
  EXPECT_EQ(rich.status, GameStatus::playing);

  GameState exiled = endless;
  exiled.favour = 0;
  endCheck(exiled);
  EXPECT_EQ(exiled.status, GameStatus::lost);
  GameState bankrupt = broke();
  bankrupt.endless = true;
  // With the count at 9, this check is the tenth day in debt, so bankruptcy still loses an endless
  // game.
  bankrupt.debtDays = 9;
  endCheck(bankrupt);
  EXPECT_EQ(bankrupt.status, GameStatus::lost);
}

TEST(Standing, EndlessOnlyAfterAWinOrTheEnd) {
  // Endless play is refused while the game is still running and after a loss; only won or ended
  // games accept it.
  for (GameStatus status : {GameStatus::playing, GameStatus::lost}) {
    GameState s = newGame();
    s.status = status;
    EXPECT_FALSE(run(s, {{"type", "endless"}}));
  }
  GameState won = newGame();
  won.status = GameStatus::won;
  EXPECT_TRUE(run(won, {{"type", "endless"}}));
}

TEST(Standing, TheTickThatMakesTheLastDayEndsTheGame) {
  GameState s = newGame();
  // The tick moves the day from END_DAY - 1 to END_DAY and ends the game there; nextDecree is set
  // past the end of the calendar.
  s.day = END_DAY - 1;
  s.nextDecree = END_DAY + 100;
  GameState next = *run(s, {{"type", "tick"}});
  EXPECT_EQ(next.day, END_DAY);
  EXPECT_EQ(next.status, GameStatus::ended);
  // Once the game has ended, another tick is refused.
  EXPECT_FALSE(run(next, {{"type", "tick"}}));
}

TEST(Standing, GuidanceLeadsThroughTheFirstSteps) {
  GameState s = newGame();
  // Each hint depends on the first tutorial flag or condition not yet met, in the order shown
  // below.
  EXPECT_EQ(guidanceHint(s),
            "Your hold is empty. Open the Market in Lumeth and buy goods that are cheap here with your 2,500 gold.");
  s.home = PortId::kesh;
  // The hint takes the port name from home and always quotes 2,500, even when the gold is 100.
  s.gold = 100;  // the hint always names the starting treasury
  EXPECT_EQ(guidanceHint(s),
            "Your hold is empty. Open the Market in Kesh Amar and buy goods that are cheap here with your 2,500 gold.");
  s.tut.soldSilk = true;
  EXPECT_EQ(guidanceHint(s), "Open the Map, click a port that pays well for your cargo, then set course for it.");
  s.tut.sailed = true;
  EXPECT_EQ(guidanceHint(s), "Sell your cargo at the market of the port you sailed to.");
  s.tut.soldSpice = true;
  EXPECT_EQ(guidanceHint(s), "Sail home to Kesh Amar and build a Market Hall in your quarter (Town).");
  s.built[BuildingId::market] = 1;
  // Building a market moves the hint on to arming; 60 swords on the ship move it on to the decree,
  // and once the decree flag is set there is no hint.
  EXPECT_EQ(guidanceHint(s),
            "Your ships are unarmed. Open the Fleet to see where swords, cannon and fire powder are sold.");
  s.ships[0].arms.swords = 60;
  EXPECT_EQ(guidanceHint(s), "An imperial decree is on its way. Read every cost before you seal it.");
  s.tut.decree = true;
  EXPECT_EQ(guidanceHint(s), std::nullopt);
}

TEST(Standing, Calls) {
  Engine engine;
  // Wraps a method name and its params in a request with id 1 and passes it to handle as JSON
  // rather than as text.
  auto call = [&](const char* method, Json params = Json::object()) {
    return engine.handle(Json{{"id", 1}, {"method", method}, {"params", std::move(params)}});
  };
  EXPECT_EQ(call("valuation")["result"]["total"], 8596);
  Json ledger = call("rivalRanking")["result"];
  ASSERT_EQ(ledger.size(), 4u);
  EXPECT_EQ(ledger[3]["id"], "aurel");
  EXPECT_EQ(ledger[3]["you"], true);
  EXPECT_EQ(call("goalList")["result"][3]["now"], "4th place");
  EXPECT_EQ(call("guidanceHint")["result"].get<std::string>().substr(0, 20), "Your hold is empty. ");
  // A state with only a version and an empty ship list is not a valid save, so endCheck answers
  // with an error.
  Json ended = call("endCheck", {{"state", {{"v", 2}, {"ships", Json::array()}}}});
  EXPECT_TRUE(ended.contains("error"));
}

}  // namespace
}  // namespace qm

/*
 * Checks the trade advisor against the rules reducer, so advice can never promise a run that the
 * game would refuse. Each test takes advice from a state with adviseTrades, turns a run into a
 * purchase and a course through buy and sail for the current ship, and compares the result with
 * what the run claimed. nextDay moves the world on by one day without losing cargo, so a voyage
 * can be followed to port and its sale measured. The cases cover fresh seeded games, later days,
 * scripted campaigns, decree flags and winter, refusals, cargo already aboard, and the JSON call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actions/reduce.hpp"
#include "api/autoplay/autoplayer.hpp"
#include "api/engine.hpp"
#include "rules/advisor.hpp"
#include "rules/market.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"

namespace qm {
namespace {

// Uses at() on both lookups, so advice with an empty best list throws instead of reading past the
// end; callers first assert that there is no reason.
const AdvisedRun& first(const TradeAdvice& advice) { return advice.runs.at(advice.best.at(0)); }

// The true flag marks a purchase; the sale further down passes false with the same fields.
std::optional<GameState> buy(const GameState& s, const AdvisedRun& run) {
  return reduce(s, TradeAction{currentShip(s).id, true, run.good, run.qty});
}

std::optional<GameState> sail(const GameState& s, const AdvisedRun& run) {
  return reduce(s, SailAction{currentShip(s).id, run.to});
}

// One day of play: the seven price steps, then the tick; sea events are
// answered without throwing cargo over (shelter, pay the toll, acknowledge).
GameState nextDay(GameState s) {
  // Any price step that reduce refuses is skipped and the state is kept, so the day still goes on
  // to the tick.
  for (double step = 1; step <= 7; ++step)
    if (auto next = reduce(s, PricesAction{step})) s = std::move(*next);
  if (auto next = reduce(s, TickAction{})) s = std::move(*next);
  // Events are answered one at a time from the front until none are left.
  while (!s.events.empty()) {
    const SeaEventKind kind = s.events.front().kind;
    const EventChoice choice = kind == SeaEventKind::storm     ? EventChoice::shelter
                               : kind == SeaEventKind::pirates ? EventChoice::pay
                                                               : EventChoice::ok;
    auto next = reduce(s, EventAction{choice});
    // Pirates are paid where possible; fight is tried only when paying is refused.
    if (!next) next = reduce(s, EventAction{EventChoice::fight});  // a toll she cannot pay
    // When neither answer is taken, the loop stops here instead of spinning on an event it cannot
    // clear.
    if (!next) break;
    s = std::move(*next);
  }
  return s;
}

TEST(TradeAdvice, FollowingTheFirstRunEarnsWhatItSaidWithinThePriceMovementAtSea) {
  // Several seeds, so the check holds across different worlds and not for one lucky market.
  for (double seed : {1404.0, 2024.0, 3.0, 99.0}) {
    SCOPED_TRACE(seed);
    GameState s = newGame({.seed = seed});
    const TradeAdvice advice = adviseTrades(s);
    ASSERT_FALSE(advice.reason);
    const AdvisedRun run = first(advice);
    const double soldBefore = marketPrice(s, run.to, run.good).sell;

    auto bought = buy(s, run);
    ASSERT_TRUE(bought);
    EXPECT_EQ(s.gold - bought->gold, run.cost);  // the purchase is exactly as advised
    auto sailing = sail(*bought, run);
    ASSERT_TRUE(sailing);
    GameState at = *sailing;
    const double unitsAboard = heldQty(currentShip(at).cargo, run.good);
    // Sixty days is a bound that lets a voyage that never arrives fail the test instead of hanging
    // it.
    for (int day = 0; day < 60 && currentShip(at).voyage; ++day) at = nextDay(at);
    ASSERT_FALSE(currentShip(at).voyage);
    ASSERT_EQ(currentShip(at).port, run.to);
    ASSERT_EQ(heldQty(currentShip(at).cargo, run.good), unitsAboard) << "the test wants a voyage without losses";

    const double soldAfter = marketPrice(at, run.to, run.good).sell;
    auto sold = reduce(at, TradeAction{currentShip(at).id, false, run.good, run.qty});
    ASSERT_TRUE(sold);
    // Gold after the sale, less gold before it, less what was paid at the home port: the profit of
    // the whole run.
    const double realised = sold->gold - at.gold - run.cost;
    // The price there moved by soldAfter / soldBefore meanwhile; whole-gold
    // prices add half a gold a unit, the rounded price and tariff two more.
    const double movement = run.fetch * std::fabs(soldAfter / soldBefore - 1) + run.qty * 0.5 + 2;
    EXPECT_GT(run.profit, 0);
    // The tolerance grows with the price drift. If fetch is 1000, the sell price moves from 100 to
    // 110 and qty is 20, it is 1000·0.1 + 20·0.5 + 2 = 112 gold.
    EXPECT_NEAR(realised, run.profit, movement) << "advised " << run.profit << ", realised " << realised;
  }
}

// Every run the advisor offers is one the rules take: the purchase at the
// advised cost, then the course.
void expectAdviceAccepted(const GameState& s) {
  const TradeAdvice advice = adviseTrades(s);
  // A reason means no advice at all: both lists must then be empty.
  if (advice.reason) {
    EXPECT_TRUE(advice.runs.empty() && advice.best.empty());
    return;
  }
  ASSERT_LE(advice.best.size(), BEST_RUNS);
  for (std::size_t i = 0; i < advice.best.size(); ++i) {
    const AdvisedRun& run = advice.runs[advice.best[i]];
    // The best runs must be ordered from the highest gold per day down.
    if (i > 0) {
      EXPECT_GE(advice.runs[advice.best[i - 1]].perDay, run.perDay);
    }
    EXPECT_FALSE(run.voyage.blocked);
    EXPECT_GT(run.profit, 0);
    auto bought = buy(s, run);
    ASSERT_TRUE(bought) << good(run.good).id << " to " << port(run.to).id << " on day " << s.day;
    EXPECT_EQ(s.gold - bought->gold, run.cost);
    // Counts only the units added, so cargo of the same good already aboard does not matter.
    EXPECT_EQ(heldQty(currentShip(*bought).cargo, run.good) - heldQty(currentShip(s).cargo, run.good), run.qty);
    EXPECT_TRUE(sail(*bought, run)) << port(run.to).id << " on day " << s.day;
  }
}

// Each seed is checked on its first day and again 3·seed days later (72 days for seed 24).
TEST(TradeAdvice, EveryAdvisedRunIsAcceptedAcrossSeededGames) {
  for (double seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    GameState s = newGame({.seed = seed});
    expectAdviceAccepted(s);
    // Later in the year, after the world has moved.
    for (int day = 0; day < 3 * seed; ++day) s = nextDay(s);
    expectAdviceAccepted(s);
  }
}

TEST(TradeAdvice, EveryAdvisedRunIsAcceptedAlongPlayedCampaigns) {
  // The scripted merchant's campaigns: homes, docks, loans, decrees, several ships.
  for (double seed : {3.0, 11.0}) {
    SCOPED_TRACE(seed);
    const std::vector<Action> actions = campaignActions(seed);
    GameState game = newGame({.seed = seed});
    std::size_t checked = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
      // A refused action leaves the game as it was, and the campaign goes on.
      if (auto next = reduce(game, actions[i])) game = std::move(*next);
      // Every 97th action, and only while the game is still being played.
      if (i % 97 == 0 && game.status == GameStatus::playing) {
        expectAdviceAccepted(game);
        ++checked;
      }
    }
    // More than 20 checks means at least 21 checkpoints (i = 0, 97, …, 1940) were reached while
    // playing.
    EXPECT_GT(checked, 20u);
  }
}

TEST(TradeAdvice, MarksContrabandSaltTaxAndWinterClosures) {
  GameState s = newGame();
  s.ships[0].port = PortId::ostrava;
  // Both flags hold until thirty days from now, so both are in force when advice is taken.
  s.flags.smuggle = s.day + 30;
  s.flags.saltTax = s.day + 30;
  s.gold = 20000;
  const TradeAdvice advice = adviseTrades(s);
  ASSERT_FALSE(advice.runs.empty());
  for (const AdvisedRun& run : advice.runs) {
    EXPECT_EQ(run.contraband, run.good == GoodId::silk) << good(run.good).id;
    EXPECT_EQ(run.voyage.seize > 0, run.good == GoodId::silk);
    EXPECT_EQ(run.saltTax, run.good == GoodId::salt) << port(run.to).id;  // every port but Ostrava, where she is
  }

  GameState winter = newGame();
  winter.day = 32 + 90;  // the first day of Winter
  const TradeAdvice closed = adviseTrades(winter);
  std::size_t blocked = 0;
  for (const AdvisedRun& run : closed.runs) blocked += run.voyage.blocked ? 1 : 0;
  EXPECT_GT(blocked, 0u);
  // Closed passages may be listed among the runs, but none of them may be among the best.
  for (std::size_t i : closed.best) EXPECT_FALSE(closed.runs[i].voyage.blocked);
}

TEST(TradeAdvice, NoAdviceAtSeaWithTheAdmiralOrAfterTheVoyage) {
  // Each case names a change to a fresh game and a piece of text the refusal must contain.
  struct Case {
    const char* name;
    void (*change)(GameState&);
    const char* reason;
  };
  const Case cases[] = {
      {"at sea",
       [](GameState& s) {
         s.ships[0].voyage = Voyage{PortId::lumeth, PortId::kesh, 32, 36};
       },
       " is at sea"},
      {"lent", [](GameState& s) { s.ships[0].lentUntil = 40; }, " is with the Admiral's fleet"},
      {"ended", [](GameState& s) { s.status = GameStatus::lost; }, "The voyage is over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState s = newGame();
    c.change(s);
    const TradeAdvice advice = adviseTrades(s);
    ASSERT_TRUE(advice.reason);
    // Matched as a substring, so only the quoted part of the reason has to be present.
    EXPECT_NE(advice.reason->find(c.reason), std::string::npos) << *advice.reason;
    EXPECT_TRUE(advice.runs.empty());
  }
}

TEST(TradeAdvice, CargoAboardIsWeighedHereAgainstTheBestPort) {
  GameState s = newGame();
  // Ten units of silk aboard, with Lumeth as the lot's port.
  s.ships[0].cargo[GoodId::silk] = CargoLot{10, 363, PortId::lumeth};
  const TradeAdvice advice = adviseTrades(s);
  ASSERT_EQ(advice.cargo.size(), 1u);
  const CargoAdvice& silk = advice.cargo[0];
  EXPECT_EQ(silk.qty, 10);
  // here is the quote for selling the whole lot where she lies.
  EXPECT_EQ(silk.here, quoteTrade(s, s.ships[0].id, TradeSide::sell, GoodId::silk, 10).total);
  ASSERT_TRUE(silk.best);
  EXPECT_NE(*silk.best, PortId::lumeth);
  const CargoLot& lot = *s.ships[0].cargo.find(GoodId::silk);
  EXPECT_EQ(silk.there, priceUnits(s, *silk.best, TradeSide::sell, GoodId::silk, lot, 10).total);
  // Kesh Amar's wedding backs the whole lot above its cost; no port it names pays less.
  EXPECT_GE(silk.there, priceUnits(s, PortId::kesh, TradeSide::sell, GoodId::silk, lot, 10).total);
  // difference is there less here, and it must favour going elsewhere.
  EXPECT_EQ(silk.difference, silk.there - silk.here);
  EXPECT_GT(silk.difference, 0);
}

TEST(TradeAdvice, TheCallAnswersTheBestRunsAndRefusesABadFlag) {
  Engine engine;
  // all:true asks for every run, not only the best ones.
  Json answer = parseJson(engine.handleText(R"({"id":1,"method":"adviseTrades","params":{"all":true,"state":)" +
                                            dumpJson(toJson(newGame())) + "}}"));
  ASSERT_TRUE(answer.contains("result")) << answer.dump();
  const Json& r = answer["result"];
  EXPECT_EQ(r["port"], "lumeth");
  EXPECT_TRUE(r["reason"].is_null());
  EXPECT_EQ(r["best"].size(), BEST_RUNS);
  // Every good she can buy, to each of the fifteen other ports.
  EXPECT_GT(r["runs"].size(), 0u);
  // Each good she can buy gives one run to every other port, so the count is a multiple of
  // PORT_COUNT − 1.
  EXPECT_EQ(r["runs"].size() % (PORT_COUNT - 1), 0u);
  EXPECT_TRUE(r["best"][0]["voyage"]["days"].is_number());
  // A string where a boolean belongs is refused with a message, not read as true.
  Json bad = parseJson(engine.handleText(R"({"id":2,"method":"adviseTrades","params":{"all":"yes"}})"));
  EXPECT_EQ(bad["error"]["message"], "The parameter all must be true or false.");
}

}  // namespace
}  // namespace qm

/*
 * Tests the world rules that run beside the player: rival houses stepping on their own days
 * (favour, wealth, dumping a good that lowers a market's depth), world shifts that add a Shortage
 * or Glut price modifier, city activities that end on their day, and the same rules reached as
 * engine calls. Exact numbers follow from the fixed seed of newGame. tickTo moves a game forward
 * through the reducer, and seedDrawing searches for a seed that forces a chosen rival draw.
 */
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "rules/market.hpp"
#include "rules/world.hpp"
#include "state/new_game.hpp"
#include "state/random.hpp"

namespace qm {
namespace {

// Applies one tick at a time until the day reaches at least the target, dereferencing each result,
// so this relies on reduce accepting every tick.
GameState tickTo(GameState s, double day) {
  while (s.day < day) s = *reduce(s, TickAction{});
  return s;
}

// A seed at which the next rival step draws the given favour change and
// whether it dumps.
std::int32_t seedDrawing(int favourChange, bool dumps) {
  // Replays the draws in the order the search assumes: two draws are discarded, then the favour
  // change in [-2, 2], then a draw below 0.6 means a dump. The loop has no upper bound and returns
  // the first seed that matches.
  for (std::int32_t seed = 1;; ++seed) {
    GameState g;
    g.seed = seed;
    randomInt(g, 6, 12);
    nextRandom(g);
    if (randomInt(g, -2, 2) == favourChange && (nextRandom(g) < 0.6) == dumps) return seed;
  }
}

// The pool must hold every good whose factor exceeds 1.2, ordered by ALL_PORTS and then by each
// port's mods. The size is checked first so that the index loop cannot read past expected.
TEST(World, DumpPoolIsEveryDearGoodInCatalogueOrder) {
  std::vector<std::pair<PortId, GoodId>> expected;
  for (PortId p : ALL_PORTS)
    for (const auto& gf : port(p).mods)
      if (gf.factor > 1.2) expected.emplace_back(p, gf.good);
  ASSERT_EQ(expected.size(), DUMP_POOL.size());
  for (std::size_t i = 0; i < DUMP_POOL.size(); ++i) {
    EXPECT_EQ(DUMP_POOL[i].port, expected[i].first) << i;
    EXPECT_EQ(DUMP_POOL[i].good, expected[i].second) << i;
  }
}

// Ticking to day 36 makes only House Morrow due. Its dump of glass in Kesh Amar leaves that
// market's depth at 0.8. Vey is checked again after day 39, when its turn comes.
TEST(World, RivalsFirstSteps) {
  GameState s = tickTo(newGame(), 36);
  const RivalState& morrow = s.rivals[0];
  EXPECT_EQ(morrow.next, 42);
  EXPECT_EQ(morrow.wealth, 38259);
  EXPECT_EQ(morrow.favour, 55);
  EXPECT_EQ(s.rivals[1].wealth, 34000);  // not yet due
  EXPECT_EQ(s.log.front().text, "House Morrow dumped glass in Kesh Amar — prices there have fallen.");
  EXPECT_EQ(s.log.front().tone, Tone::neutral);
  EXPECT_FALSE(s.log.front().isAlert());
  EXPECT_DOUBLE_EQ(marketDepth(s, PortId::kesh, GoodId::glass), 0.8);

  s = tickTo(s, 39);
  const RivalState& vey = s.rivals[1];
  EXPECT_EQ(vey.wealth, 34253);
  EXPECT_EQ(vey.favour, 64);
  EXPECT_EQ(vey.next, 51);
  EXPECT_EQ(s.log.front().text, "House Vey dumped salt in Sarnmouth — prices there have fallen.");
}

TEST(World, RivalFavourStaysWithinBounds) {
  struct Case {
    double favour;
    int change;
    double expected;
  };
  // Favour is clamped to [20, 90]. For example, 89 + 2 gives 90 rather than 91, and 50 - 2 is
  // within range and gives 48. The seed draws no dump, so only favour changes.
  for (Case c : {Case{90, 2, 90}, Case{20, -2, 20}, Case{50, -2, 48}, Case{89, 2, 90}}) {
    GameState s = newGame();
    s.seed = seedDrawing(c.change, false);
    s.day = 36;
    s.rivals[0].favour = c.favour;
    rivalStep(s);
    EXPECT_EQ(s.rivals[0].favour, c.expected) << c.favour << " " << c.change;
    EXPECT_EQ(s.rivals[1].next, 39);  // the others are not due and draw nothing
  }
}

TEST(World, DumpsFloodAMarketWithinItsBounds) {
  GameState s = newGame();
  s.seed = seedDrawing(0, true);
  s.day = 36;
  // With every depth at 0.4, one dump must change exactly one market, and no depth may fall below
  // 0.35.
  for (auto& d : s.depth) d = 0.4;
  GameState before = s;
  rivalStep(s);
  int flooded = 0;
  for (std::size_t i = 0; i < s.depth.size(); ++i) flooded += s.depth[i] != before.depth[i];
  EXPECT_EQ(flooded, 1);
  for (const auto& d : s.depth) EXPECT_GE(*d, 0.35);

  GameState lonely = newGame();
  lonely.rivals.resize(1);  // a save missing rivals: the missing ones are skipped
  lonely.day = 45;
  rivalStep(lonely);
  EXPECT_EQ(lonely.rivals.size(), 1u);
  EXPECT_GT(lonely.rivals[0].next, 45);
}

// On day 45 worldShift is not yet due, so the whole state stays equal. The 300 seeds on day 46
// check the drawn range: nextWorld lies in 58..68, the modifier lasts until 56 (day + 10), and
// each kind must come up more than 100 times.
TEST(World, ShortagesAndGluts) {
  GameState s = newGame();
  s.day = 45;
  GameState early = s;
  worldShift(early);
  EXPECT_EQ(early, s);  // not yet due: nothing drawn

  int shortages = 0, gluts = 0;
  for (std::int32_t seed = 1; seed <= 300; ++seed) {
    GameState g = newGame();
    g.seed = seed;
    g.day = 46;
    worldShift(g);
    ASSERT_EQ(g.mods.size(), 1u);
    const PriceModifier& m = g.mods.front();
    EXPECT_GE(g.nextWorld, 58);
    EXPECT_LE(g.nextWorld, 68);
    EXPECT_LT(idx(m.good), 9u) << "building materials never shift";
    EXPECT_EQ(m.until, 56);
    ASSERT_TRUE(m.port);
    std::string portName(port(*m.port).name), goodName(good(m.good).name);
    // Lowercases the first letter by an ASCII shift, which assumes the good's name starts with a
    // capital.
    goodName[0] = static_cast<char>(goodName[0] - 'A' + 'a');
    if (m.mult == 1.4) {
      ++shortages;
      EXPECT_EQ(m.label, "Shortage");
      EXPECT_EQ(g.log.front().tone, Tone::good);
      EXPECT_EQ(g.log.front().text, "Shortage: " + portName + " is paying 40% more for " + goodName + " for 10 days.");
    } else {
      ++gluts;
      EXPECT_EQ(m.mult, 0.7);
      EXPECT_EQ(m.label, "Glut");
      EXPECT_EQ(g.log.front().tone, Tone::bad);
      EXPECT_EQ(g.log.front().text, "Glut: " + goodName + " is 30% cheaper in " + portName + " for 10 days.");
    }
  }
  EXPECT_GT(shortages, 100);
  EXPECT_GT(gluts, 100);
}

// The activity ends when the day reaches until. On day 45, until 57 leaves 12 days. On day 56 it
// still runs, and on day 57 it reads as quiet with 0 left, the same as a port with no entry.
TEST(World, CityActivityAndItsEnd) {
  GameState s = newGame();
  s.day = 45;
  s.activity[PortId::lumeth] = {HappeningId::muster, 57};  // drawn on day 45 for 12 days
  CityActivity running = cityActivity(s, PortId::lumeth);
  EXPECT_EQ(running.id, HappeningId::muster);
  EXPECT_EQ(running.left, 12);
  s.day = 56;
  EXPECT_EQ(cityActivity(s, PortId::lumeth).id, HappeningId::muster);
  s.day = 57;
  CityActivity ended = cityActivity(s, PortId::lumeth);
  EXPECT_EQ(ended.id, HappeningId::quiet);
  EXPECT_EQ(ended.left, 0);
  s.activity.erase(PortId::kesh);
  EXPECT_EQ(cityActivity(s, PortId::kesh).id, HappeningId::quiet);

  GameState ticking = newGame();
  ticking.activity[PortId::lumeth] = {HappeningId::muster, 57};
  ticking = tickTo(ticking, 56);
  EXPECT_EQ(ticking.activity.find(PortId::lumeth)->until, 57);
  ticking = tickTo(ticking, 57);
  // The entry survives to day 56 and is replaced by the tick that reaches day 57.
  EXPECT_GT(ticking.activity.find(PortId::lumeth)->until, 57);  // replaced by the tick that makes day 57
}

TEST(WorldCalls, AnswerThroughTheEngine) {
  Engine engine;
  auto call = [&](std::string method, Json params) {
    return engine.handle(Json{{"id", 1}, {"method", method}, {"params", std::move(params)}});
  };
  Json kesh = call("cityActivity", {{"port", "kesh"}})["result"];
  EXPECT_EQ(kesh["id"], "wedding");
  EXPECT_EQ(kesh["name"], "Noble wedding");
  EXPECT_EQ(kesh["left"], 14);
  EXPECT_EQ(kesh["fx"]["silk"], 1.5);
  EXPECT_TRUE(kesh.contains("icon") && kesh.contains("note"));

  Json state = engine.handle(Json{{"id", 1}, {"method", "session.state"}})["result"];
  state["day"] = 36;
  // A fresh engine's session set to day 36 steps to the same wealth as the reducer test, 38259.
  Json stepped = call("rivalStep", {{"state", state}})["result"]["state"];
  EXPECT_EQ(stepped["rivals"][0]["wealth"], 38259);
  state["day"] = 46;
  EXPECT_EQ(call("worldShift", {{"state", state}})["result"]["state"]["mods"].size(), 1u);
  EXPECT_EQ(call("catalogue", Json::object())["result"]["dumpPool"][0], (Json{{"port", "varenne"}, {"good", "spice"}}));
  EXPECT_TRUE(call("cityActivity", {{"port", "nowhere"}}).contains("error"));
}

}  // namespace
}  // namespace qm

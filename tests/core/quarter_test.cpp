/*
 * Exercises the town quarter rules through plain game states: what each house rank needs, what
 * stops a rank from rising, why a building is refused, what building costs, and what one quarter
 * day does to gold, stocks, arrears and house ranks. Most tests start from newGame and change only
 * the fields they care about, so the numbers they check follow from its starting stock: 2,500
 * gold, 12 timber, 12 stone, 20 grain, and six Peasant houses of eight people at satisfaction 60.
 * Build actions go through parseAction and reduce as a player's would, and the last test reaches
 * the same rules through the Engine's JSON calls.
 */
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "rules/quarter.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/save_format.hpp"

namespace qm {
namespace {

// Parses a build action for id as a client's JSON would arrive and runs it through reduce; nullopt
// means either the parse failed, as for a number or null id, or reduce refused the build.
std::optional<GameState> build(const GameState& s, const Json& id) {
  ParsedAction parsed = parseAction(Json{{"type", "build"}, {"id", id}});
  if (!parsed.action) return std::nullopt;
  return reduce(s, *parsed.action);
}

// A quarter of the given houses, {rank, met, sat} each.
GameState withHouses(std::vector<House> houses) {
  GameState s = newGame();
  s.houses = std::move(houses);
  return s;
}

// n copies of one house, used to reach population thresholds at eight people per house.
std::vector<House> many(std::size_t n, House h) { return std::vector<House>(n, h); }

// Sets the Kontor's holding of g to exactly qty: the erase drops any earlier lots so the new lot
// is not added on top, and a qty of 0 or less leaves the good absent, which the kontor.has checks
// below rely on.
void stock(GameState& s, GoodId g, double qty) {
  s.kontor.erase(g);
  if (qty > 0) addToLot(s.kontor, g, qty, 10);
}

// Only the text of each entry, so log comparisons ignore day and tone.
std::vector<std::string> logTexts(const GameState& s) {
  std::vector<std::string> out;
  for (const LogEntry& e : s.log) out.push_back(e.text);
  return out;
}

TEST(Quarter, StartingQuarter) {
  GameState s = newGame();
  EXPECT_EQ(kontorLevel(s), 1);
  EXPECT_EQ(houseCounts(s), (std::array<double, 3>{6, 0, 0}));
  // Six Peasant houses of eight people each make 48.
  EXPECT_EQ(population(s), (std::array<double, 3>{48, 0, 0}));
  // With no Kontor in built the level reads 0, so the level is read from the built map.
  s.built.erase(BuildingId::kontor);
  EXPECT_EQ(kontorLevel(s), 0);
}

TEST(Quarter, NeedsFollowBuildingsKontorAndFavour) {
  // Flattens quarterNeeds to its ok flags, one row per rank, so whole tables can be compared at
  // once.
  auto oks = [](const GameState& s) {
    std::vector<std::vector<bool>> out;
    for (const auto& rank : quarterNeeds(s)) {
      out.emplace_back();
      for (const QuarterNeed& n : rank) out.back().push_back(n.ok);
    }
    return out;
  };
  GameState s = newGame();
  auto needs = quarterNeeds(s);
  std::vector<std::string> labels;
  for (const auto& rank : needs)
    for (const QuarterNeed& n : rank) labels.push_back(n.label);
  // Needs are listed Peasant, Burgher, Patrician: three, three and four of them; Silk appears
  // under both upper ranks.
  EXPECT_EQ(labels, (std::vector<std::string>{"Fish", "Cider", "Chapel", "Bread", "Market Hall", "Silk", "Wine", "Silk",
                                              "Cathedral", "Favour 70+"}));
  // A new game: grain but no mill, no silk or wine, favour 68.
  EXPECT_EQ(oks(s),
            (std::vector<std::vector<bool>>{{true, true, false}, {false, false, false}, {false, false, false, false}}));
  // Every building a need names, plus silk, wine and favour 70, turns all ten flags true.
  s.built[BuildingId::windmill] = 1;
  s.built[BuildingId::chapel] = 1;
  s.built[BuildingId::market] = 1;
  s.built[BuildingId::cathedral] = 1;
  stock(s, GoodId::silk, 1);
  stock(s, GoodId::wine, 1);
  s.favour = 70;
  EXPECT_EQ(oks(s), (std::vector<std::vector<bool>>{{true, true, true}, {true, true, true}, {true, true, true, true}}));
  stock(s, GoodId::grain, 0);  // a mill without grain bakes no bread
  // Favour 69 falls one short of the Patrician threshold, so only Bread and Favour 70+ go false.
  s.favour = 69;
  EXPECT_EQ(oks(s),
            (std::vector<std::vector<bool>>{{true, true, true}, {false, true, true}, {true, true, true, false}}));
}

TEST(Quarter, RiseBlockers) {
  GameState s = newGame();
  // Ranks 0 and 1 each report their missing building; rank 2 has nowhere to rise.
  EXPECT_EQ(riseBlocker(s, 0), "Needs a Market Hall");
  EXPECT_EQ(riseBlocker(s, 1), "Needs a Cathedral");
  EXPECT_EQ(riseBlocker(s, 2), "Highest rank");
  s.built[BuildingId::market] = 1;
  s.built[BuildingId::cathedral] = 1;
  // With both buildings present the Patrician rise still waits on favour: 69 blocks it and 70
  // clears it, so the bound is inclusive.
  s.favour = 69;
  EXPECT_EQ(riseBlocker(s, 0), std::nullopt);
  EXPECT_EQ(riseBlocker(s, 1), "Needs Favour 70+");
  s.favour = 70;
  EXPECT_EQ(riseBlocker(s, 1), std::nullopt);
}

TEST(Quarter, BuildReasonsInOrder) {
  struct Case {
    const char* name;
    BuildingId id;
    std::function<void(GameState&)> setup;
    std::optional<std::string> reason;
  };
  // Rank, met and satisfaction; each house holds eight people whatever its rank, so 9 Burgher
  // houses make 72 and 10 mixed upper houses make 80.
  const House burgher{1, 0, 60}, patrician{2, 0, 60};
  // Each case starts from a fresh newGame, so the reason shows which check buildCheck reaches
  // first once the earlier ones pass.
  std::vector<Case> cases = {
      {"market hall from the starting Kontor", BuildingId::market, [](GameState&) {}, std::nullopt},
      {"kontor level 2 without Burghers", BuildingId::kontor, [](GameState&) {},
       "Level 2 needs Burghers in your quarter"},
      {"kontor level 3 with 72 Burghers", BuildingId::kontor,
       [&](GameState& s) {
         s.built[BuildingId::kontor] = 2;
         s.houses = many(9, burgher);
       },
       "Level 3 needs 80 Burghers"},
      {"Patricians count as Burghers for level 3", BuildingId::kontor,
       [&](GameState& s) {
         // Five Burgher plus five Patrician houses reach the 80 exactly, so the check moves on to
         // the bricks the new game lacks.
         s.built[BuildingId::kontor] = 2;
         s.houses = many(5, burgher);
         for (int i = 0; i < 5; ++i) s.houses.push_back(patrician);
       },
       "Kontor is short of 12 bricks"},
      {"kontor at level 3", BuildingId::kontor, [](GameState& s) { s.built[BuildingId::kontor] = 3; },
       "Kontor is at its highest level"},
      {"cathedral with 8 Burghers", BuildingId::cathedral, [&](GameState& s) { s.houses = many(1, burgher); },
       "Needs 16 Burghers"},
      {"cathedral with 16 Burghers", BuildingId::cathedral, [&](GameState& s) { s.houses = many(2, burgher); },
       "Needs 8,000 gold"},
      {"100th house", BuildingId::house,
       [](GameState& s) {
         // The six starting houses are replaced by 99, so the house count alone hits the cap.
         s.houses = many(99, House{0, 0, 60});
       },
       "No room for more than 99"},
      {"seventh dock shop", BuildingId::shop, [](GameState& s) { s.built[BuildingId::shop] = 6; },
       "No room for more than 6"},
      {"second chapel", BuildingId::chapel, [](GameState& s) { s.built[BuildingId::chapel] = 1; }, "Already built"},
      {"gold comes before materials", BuildingId::crane, [](GameState& s) { s.gold = 599; }, "Needs 600 gold"},
      {"market hall short of both materials", BuildingId::market,
       [](GameState& s) {
         // The Market Hall wants 6 timber and 10 stone: 4 timber leaves it 2 short and 0 stone
         // leaves it 10 short, named in that order.
         stock(s, GoodId::timber, 4);
         stock(s, GoodId::stone, 0);
       },
       "Kontor is short of 2 timber and 10 stone"},
  };
  for (const Case& c : cases) {
    GameState s = newGame();
    c.setup(s);
    EXPECT_EQ(buildCheck(s, c.id).reason, c.reason) << c.name;
  }
}

TEST(Quarter, BuildCheckListsWhatTheKontorLacks) {
  GameState s = newGame();
  stock(s, GoodId::timber, 4);
  stock(s, GoodId::stone, 0);
  BuildCheck market = buildCheck(s, BuildingId::market);
  // missing pairs each good with its shortfall, in the same order as the reason text.
  EXPECT_EQ(market.missing, (std::vector<std::pair<GoodId, double>>{{GoodId::timber, 2}, {GoodId::stone, 10}}));
  // Listed even when another reason comes first.
  s.built[BuildingId::market] = 1;
  // The market is already built, yet the shortfall is still worked out.
  EXPECT_EQ(buildCheck(s, BuildingId::market).missing.size(), 2u);
  // A new game holds enough for the market, so nothing is listed.
  EXPECT_TRUE(buildCheck(newGame(), BuildingId::market).missing.empty());
}

TEST(Quarter, BuildingTakesGoldAndMaterials) {
  GameState s = newGame();
  // 2,500 gold less 900 leaves 1,600; 12 timber less 6 leaves 6, and 12 stone less 10 leaves 2.
  GameState t = *build(s, "market");
  EXPECT_EQ(t.gold, 1600);
  EXPECT_EQ(heldQty(t.kontor, GoodId::timber), 6);
  EXPECT_EQ(heldQty(t.kontor, GoodId::stone), 2);
  EXPECT_EQ(*t.built.find(BuildingId::market), 1);
  EXPECT_EQ(t.log, s.log);  // no news

  // A house is added as a new Peasant house at satisfaction 60 instead of a count in built, and
  // costs 4 timber, 12 to 8.
  GameState h = *build(s, "house");
  EXPECT_EQ(h.houses.size(), 7u);
  EXPECT_EQ(h.houses.back(), (House{0, 0, 60}));
  EXPECT_FALSE(h.built.has(BuildingId::house));
  EXPECT_EQ(heldQty(h.kontor, GoodId::timber), 8);

  // The chapel takes 8 stone, 12 to 4.
  GameState k = *build(s, "chapel");
  EXPECT_EQ(heldQty(k.kontor, GoodId::stone), 4);
  EXPECT_EQ(*k.built.find(BuildingId::chapel), 1);
}

TEST(Quarter, CathedralRaisesFavourUpToTheTop) {
  // Two Burgher houses give the 16 Burghers the cathedral needs, and 10,000 gold covers its 8,000.
  GameState s = withHouses(many(2, House{1, 0, 60}));
  s.gold = 10000;
  stock(s, GoodId::stone, 40);
  s.favour = 68;
  GameState t = *build(s, "cathedral");
  // Favour rises by 5, 68 to 73, and the 40 stone are used to the last, leaving no stone lot at
  // all.
  EXPECT_EQ(t.favour, 73);
  EXPECT_FALSE(t.kontor.has(GoodId::stone));
  s.favour = 97;
  // From 97 the same +5 stops at 100.
  EXPECT_EQ(build(s, "cathedral")->favour, 100);
}

TEST(Quarter, BuildRefusals) {
  GameState s = newGame();
  GameState ended = s;
  ended.status = GameStatus::ended;
  // An ended game refuses building; so do an unknown id, ids that are not strings, and the Kontor,
  // which a new game can't raise without Burghers.
  EXPECT_FALSE(build(ended, "market"));
  EXPECT_FALSE(build(s, "tower"));
  EXPECT_FALSE(build(s, 3));
  EXPECT_FALSE(build(s, nullptr));
  EXPECT_FALSE(build(s, "kontor"));
  s.gold = 100;
  EXPECT_FALSE(build(s, "house"));
}

TEST(Quarter, FirstDaysPurseOfANewGame) {
  GameState s = newGame();
  // Tax is 0.8 per Peasant house, 6 × 0.8 = 4.8; the wage bill of 6 is the starting ship's class
  // wage in TaxesAndWages.
  EXPECT_DOUBLE_EQ(taxIncome(s), 4.8);
  EXPECT_EQ(wageBill(s), 6);
  // Day one nets 4.8 − 6 = −1.2: 2,500 becomes 2,498.8, kept as 2,498 gold with 0.8 in the purse.
  quarterDay(s);
  EXPECT_EQ(s.gold, 2498);
  EXPECT_NEAR(s.purse, 0.8, 1e-9);
  EXPECT_EQ(s.houses[0], (House{0, 0, 50}));  // no chapel: a need unmet
  // Day two: 2,498.8 − 1.2 = 2,497.6, so gold 2,497 and purse 0.6; the purse always holds only a
  // fraction in [0, 1).
  quarterDay(s);
  EXPECT_EQ(s.gold, 2497);
  EXPECT_NEAR(s.purse, 0.6, 1e-9);
  EXPECT_GE(s.purse, 0);
  EXPECT_LT(s.purse, 1);
}

TEST(Quarter, TaxesAndWages) {
  GameState s = withHouses({{0, 0, 60}, {1, 0, 1}, {2, 0, 100}, {2, 0, 0}});
  // Rank sets the tax, 0.8, 2 and 8, while satisfaction counts only at 0: the Burgher house at 1
  // still pays the full 2.
  EXPECT_DOUBLE_EQ(taxIncome(s), 0.8 + 2 + 8);  // the house at satisfaction 0 pays nothing
  for (ShipClassId cls : ALL_SHIP_CLASSES) {
    GameState one = newGame();
    one.ships[0].type = cls;
    // Daily wages by ship class in ALL_SHIP_CLASSES order: 6, 9, 5 and 16.
    EXPECT_EQ(wageBill(one), (std::array<double, 4>{6, 9, 5, 16})[idx(cls)]);
  }
  // Two more copies of the 6-wage ship, one given a voyage and one lent, bring the bill to 18.
  s.ships.push_back(s.ships[0]);
  s.ships.back().voyage = Voyage{};
  s.ships.push_back(s.ships[0]);
  s.ships.back().lentUntil = 90;
  EXPECT_EQ(wageBill(s), 18);  // at sea and lent ships draw wages too
}

// A Burgher house kept content (mill, grain, market hall, silk) to watch its meals.
GameState contentBurgher() {
  GameState s = withHouses({{1, 0, 100}});
  s.built[BuildingId::windmill] = 1;
  s.built[BuildingId::market] = 1;
  stock(s, GoodId::silk, 50);
  return s;
}

TEST(Quarter, GrainIsTakenAWholeUnitAtATime) {
  GameState s = contentBurgher();
  double expected = 0;
  int days = 0;
  // Grain is owed at 0.03 a day, and while the running arrears stay under 1 nothing leaves the
  // Kontor; the test repeats the same floating-point additions so its expected value matches the
  // stored debt exactly.
  while (expected + 0.03 < 1) {
    quarterDay(s);
    expected = expected + 0.03;
    ++days;
    ASSERT_EQ(heldQty(s.kontor, GoodId::grain), 20) << days;
  }
  // After the loop expected is just under 1, about 0.99.
  EXPECT_EQ(*s.debt.find(GoodId::grain), expected);
  quarterDay(s);  // arrears reach a whole unit today
  // Today's 0.03 carries the arrears past 1, so one whole grain goes, 20 to 19, and only the
  // remainder stays owed.
  EXPECT_EQ(heldQty(s.kontor, GoodId::grain), 19);
  EXPECT_EQ(*s.debt.find(GoodId::grain), (expected + 0.03) - 1);
  // Silk accrues at 0.004 a day; nothing is owed on wine without Patricians.
  EXPECT_GT(*s.debt.find(GoodId::silk), 0);
  EXPECT_EQ(*s.debt.find(GoodId::wine), 0);

  // With no grain in the Kontor the arrears restart from 0.
  GameState empty = contentBurgher();
  // Arrears of 0.99 would pass a unit today, but with nothing to take they are cleared instead of
  // left to grow.
  empty.debt[GoodId::grain] = 0.99;
  stock(empty, GoodId::grain, 0);
  quarterDay(empty);
  EXPECT_EQ(*empty.debt.find(GoodId::grain), 0);
  EXPECT_FALSE(empty.kontor.has(GoodId::grain));
}

TEST(Quarter, ShortKontorGivesWhatItHasAndForgivesTheRest) {
  GameState s = withHouses(many(40, House{2, 0, 100}));  // 2 wine a day
  // Holding 1 unit against the day's 2, the Kontor gives all it has and the other unit is not
  // carried as debt.
  stock(s, GoodId::wine, 1);
  quarterDay(s);
  EXPECT_FALSE(s.kontor.has(GoodId::wine));
  EXPECT_EQ(*s.debt.find(GoodId::wine), 0);
}

TEST(Quarter, HousesRiseOnTheThirdContentDay) {
  GameState s = newGame();
  s.built[BuildingId::chapel] = 1;
  s.built[BuildingId::market] = 1;
  // Chapel and Market Hall complete the Peasant needs, since a new game already has fish and
  // cider.
  quarterDay(s);
  quarterDay(s);
  EXPECT_EQ(s.houses[0], (House{0, 2, 90}));  // +15 a day with a Market Hall
  // The third content day brings met to 3, and all six houses rise together, not one at a time.
  quarterDay(s);
  EXPECT_EQ(houseCounts(s), (std::array<double, 3>{0, 6, 0}));
  // A risen house restarts at met 0 and satisfaction 60.
  EXPECT_EQ(s.houses[0], (House{1, 0, 60}));
  // One log entry counts the whole day's risers and is marked as an alert.
  EXPECT_EQ(s.log.front().text, "6 houses have risen to Burgher rank.");
  EXPECT_EQ(s.log.front().tone, Tone::good);
  EXPECT_TRUE(s.log.front().isAlert());

  // A house already at met 2 needs one more content day; with a single riser the text is singular.
  GameState one = withHouses({{0, 2, 60}});
  one.built[BuildingId::chapel] = 1;
  one.built[BuildingId::market] = 1;
  quarterDay(one);
  EXPECT_EQ(one.log.front().text, "1 house has risen to Burgher rank.");
}

TEST(Quarter, PatriciansNeedACathedralAndFavour70OnTheDay) {
  GameState s = contentBurgher();
  // met 2 and satisfaction 100 with a cathedral: only favour is left to decide the rise.
  s.houses = {{1, 2, 100}};
  s.built[BuildingId::cathedral] = 1;
  s.favour = 69;
  GameState blocked = s;
  quarterDay(blocked);
  EXPECT_EQ(blocked.houses[0], (House{1, 3, 100}));  // content but blocked: met keeps counting
  s.favour = 70;
  quarterDay(s);
  // At favour 70 the third content day lifts the house to Patrician, resetting it to met 0 and
  // satisfaction 60.
  EXPECT_EQ(s.houses[0], (House{2, 0, 60}));
  EXPECT_EQ(s.log.front().text, "1 house has risen to Patrician rank.");
}

TEST(Quarter, UnmetNeedsWearHousesDown) {
  // No rank's needs are met here, so each house loses 10 satisfaction this day.
  GameState s = withHouses({{1, 2, 10}, {2, 1, 20}, {0, 0, 5}, {1, 0, 0}});
  quarterDay(s);
  // 10 drops to 0, and reaching 0 costs a Burgher its rank; it restarts as a Peasant at 50.
  EXPECT_EQ(s.houses[0], (House{0, 0, 50}));  // fell
  // 20 drops to 10, still above 0, so the Patrician keeps its rank but its met count resets.
  EXPECT_EQ(s.houses[1], (House{2, 0, 10}));
  EXPECT_EQ(s.houses[2], (House{0, 0, 0}));  // a Peasant house stays
  // Already at 0, this Burgher falls to a Peasant at 50 just the same.
  EXPECT_EQ(s.houses[3], (House{0, 0, 50}));
  EXPECT_EQ(s.log.front().text, "2 houses have dropped a rank \u2014 their needs went unmet.");
  EXPECT_EQ(s.log.front().tone, Tone::bad);
  EXPECT_TRUE(s.log.front().isAlert());
  // The log is newest first, so the new game's first entry now sits second.
  EXPECT_EQ(s.log[1].text, logTexts(newGame())[0]);  // one entry only
}

TEST(Quarter, NeedsAreJudgedBeforeTheMeal) {
  // The last unit of silk is eaten today, but the house was content this morning.
  GameState s = contentBurgher();
  stock(s, GoodId::silk, 1);
  s.debt[GoodId::silk] = 0.999;
  quarterDay(s);
  EXPECT_FALSE(s.kontor.has(GoodId::silk));
  // met counts today because needs were judged with silk still in the Kontor; the next day silk is
  // gone and met resets to 0.
  EXPECT_EQ(s.houses[0].met, 1);
  quarterDay(s);
  EXPECT_EQ(s.houses[0].met, 0);
}

TEST(Quarter, LogOrderIsRisesThenFalls) {
  // The Peasant house rises while the Burgher house, short of bread and silk, falls from 10.
  GameState s = withHouses({{0, 2, 60}, {1, 0, 10}});
  s.built[BuildingId::chapel] = 1;
  s.built[BuildingId::market] = 1;
  quarterDay(s);
  // Newest first: the fall, logged after the rise, is at the front.
  EXPECT_EQ(s.log[0].text, "1 house has dropped a rank \u2014 their needs went unmet.");
  EXPECT_EQ(s.log[1].text, "1 house has risen to Burgher rank.");
}

TEST(Quarter, CallsAnswerWithThePartsFields) {
  Engine engine;
  // Sends one request with a fixed id to engine.handle and returns the whole reply, so tests can
  // read either result or error.
  auto call = [&](const char* method, Json params) {
    return engine.handle(Json{{"id", 1}, {"method", method}, {"params", std::move(params)}});
  };
  // Without a state parameter the calls answer for the session's new game.
  EXPECT_EQ(call("population", Json::object())["result"], Json::parse("[48,0,0]"));
  EXPECT_EQ(call("kontorLevel", Json::object())["result"], 1);
  EXPECT_EQ(call("riseBlocker", {{"rank", 0}})["result"], "Needs a Market Hall");
  // rank must be the integer 0, 1 or 2; 2.5 gets an error rather than being rounded.
  EXPECT_EQ(call("riseBlocker", {{"rank", 2.5}})["error"]["message"], "The parameter rank must be 0, 1 or 2.");
  // A buildable market answers reason null and an empty object for missing.
  EXPECT_EQ(call("buildCheck", {{"id", "market"}})["result"], Json::parse(R"({"reason":null,"missing":{}})"));
  EXPECT_TRUE(call("buildCheck", {{"id", "tower"}}).contains("error"));
  EXPECT_EQ(call("quarterNeeds", Json::object())["result"][0][2], Json::parse(R"({"label":"Chapel","ok":false})"));
  GameState s = newGame();
  s.gold = 10;
  // A state parameter is judged instead of the session's: 10 gold can't meet the market's 900.
  EXPECT_EQ(call("buildCheck", {{"id", "market"}, {"state", toJson(s)}})["result"]["reason"], "Needs 900 gold");
  // quarterDay returns the next state, 2,500 gold to 2,498 as in FirstDaysPurseOfANewGame, without
  // storing it in the session.
  Json day = call("quarterDay", Json::object())["result"]["state"];
  EXPECT_EQ(day["gold"], 2498);
  EXPECT_EQ(engine.session().gold, 2500);  // a query leaves the session's game alone
}

}  // namespace
}  // namespace qm

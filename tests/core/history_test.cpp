// The voyage's history: recorded over a whole scripted campaign (its size,
// its thinning, its moments and records), and carried, refused or begun
// afresh at start-up, on a new voyage, a reset and a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actions/reduce.hpp"
#include "api/autoplay/autoplayer.hpp"
#include "api/engine.hpp"
#include "catalogue/constants.hpp"
#include "online/payloads.hpp"
#include "online/service_client.hpp"
#include "online/session.hpp"
#include "runtime_host.hpp"
#include "state/new_game.hpp"

namespace qm {
namespace {

using test::FakePage;

// One scripted campaign played to its end on an engine of our own.
struct Campaign {
  // Engine the campaign is played through; after the constructor its runtime holds the whole
  // voyage's history.
  Engine engine;
  CampaignSummary summary;
  // Feeds every request text the campaign player produces straight to `handleText`. The summary
  // keeps the final day, wealth and fleet size for the checks below.
  explicit Campaign(double seed) {
    summary = playCampaign([&](const std::string& request) { return engine.handleText(request); }, seed);
  }
  const History& history() { return engine.runtime().history(); }
};

Campaign& campaign() {
  // A function-local static, so the seed-1 campaign is played once and shared by every test that
  // calls `campaign()`.
  static Campaign played(1);
  return played;
}

bool hasMoment(const History& h, std::string_view kind) {
  return std::any_of(h.moments.begin(), h.moments.end(), [&](const Moment& m) { return m.kind == kind; });
}

// Applies each action through the reducer. A refused action fails the test, but play goes on from
// the last accepted state.
GameState played(GameState game, std::initializer_list<Json> actions) {
  for (const Json& json : actions) {
    auto next = reduce(game, *parseAction(json).action);
    EXPECT_TRUE(next) << json.dump();
    if (next) game = std::move(*next);
  }
  return game;
}

const Json TICK = {{"type", "tick"}};

// A new game at the given seed with its house founded at Lumeth, the same start used by the
// page-based tests below.
GameState founded(double seed = 7) {
  return played(newGame({.seed = seed}), {{{"type", "found"}, {"home", "lumeth"}, {"name", "Aurelia"}}});
}

TEST(HistoryCampaign, AWholeCampaignStaysSmallThinnedAndTold) {
  Campaign& c = campaign();
  const History& h = c.history();
  const std::string text = historyText(h);
  // The recorded properties put the history's size, sample and moment counts in the test report;
  // the hard check is only the 16 KiB ceiling.
  RecordProperty("historyBytes", static_cast<int>(text.size()));
  RecordProperty("samples", static_cast<int>(h.days.size()));
  RecordProperty("moments", static_cast<int>(h.moments.size()));
  EXPECT_LE(text.size(), 16u * 1024) << text;

  // The first day, the last and each kept day as its age allows.
  ASSERT_GE(h.days.size(), 3u);
  EXPECT_EQ(h.days.front().day, START_DAY);
  EXPECT_EQ(h.days.back().day, c.summary.day);
  // Every sample between the first and the last must fall on a multiple of the stride for its age,
  // measured back from the last day, so older stretches are thinned more coarsely.
  for (std::size_t i = 1; i + 1 < h.days.size(); ++i)
    EXPECT_EQ(std::fmod(h.days[i].day, sampleStride(h.days.back().day - h.days[i].day)), 0) << h.days[i].day;
  // The last season is there day by day.
  EXPECT_EQ(h.days[h.days.size() - 1 - SEASON_DAYS].day, c.summary.day - SEASON_DAYS);
  EXPECT_EQ(h.days.back().wealth.front(), c.summary.wealth);
  EXPECT_EQ(h.days.back().fleet, c.summary.ships);

  // Each listed kind appears at least once and a sale exactly once. The moments are kept in day
  // order.
  for (std::string_view kind : {"home", "shipBought", "sale", "decree", "goal", "end"})
    EXPECT_TRUE(hasMoment(h, kind)) << kind;
  EXPECT_TRUE(hasMoment(h, "storm") || hasMoment(h, "pirates"));
  EXPECT_EQ(std::count_if(h.moments.begin(), h.moments.end(), [](const Moment& m) { return m.kind == "sale"; }), 1);
  EXPECT_TRUE(std::is_sorted(h.moments.begin(), h.moments.end(),
                             [](const Moment& a, const Moment& b) { return a.day < b.day; }));

  // Profit by good adds up to the ships' and the storehouses' sales; the best
  // trade is among them.
  ASSERT_TRUE(h.bestTrade && h.largestSale);
  double byShips = 0, byGoods = 0;
  for (const ShipRecord& s : h.ships) byShips += s.profit;
  for (const auto& slot : h.goods.slots) byGoods += slot.value_or(0);
  EXPECT_GT(byShips, 0);
  // The goods' total also counts the Kontor's own sales, so it can only exceed the ships' total. A
  // relative slack of 1e-6 absorbs rounding in the sums.
  EXPECT_GE(byGoods, byShips - 1e-6 * std::fabs(byShips)) << "goods count the Kontor's sales as well";
  EXPECT_GT(h.ships.front().voyages, 0);
  EXPECT_LE(h.bestTrade->amount, byGoods);

  // The cloud save stays as it was (the history is not in it): under the
  // keep-alive limit at the campaign's end.
  const GameState& game = c.engine.session();
  // The cloud body is built from the game alone. The second recorded size shows what adding the
  // history text as a JSON string would cost against the keep-alive limit.
  const std::size_t cloudBody = online::bodyOf(online::savePayload(game, online::roundedWealth(game), 1.8e12))->size();
  RecordProperty("cloudBodyBytes", static_cast<int>(cloudBody));
  RecordProperty("cloudBodyWithHistoryBytes", static_cast<int>(cloudBody + dumpJson(Json(text)).size()));
  EXPECT_LT(cloudBody, online::KEEP_ALIVE_LIMIT);

  // Serialising and loading back must give an equal history.
  HistoryLoad back = loadHistory(text);
  ASSERT_TRUE(back.history) << back.reason;
  EXPECT_EQ(*back.history, h);
}

TEST(HistoryCampaign, TheRuntimeWritesItBesideTheSaveOnADayOrAMoment) {
  // The campaign's first 800 actions through the runtime: the history is
  // written far less often than the save, and what is stored is what is held.
  Engine player;
  // A separate engine supplies the scripted actions for seed 1, and the page replays them after a
  // reset to the same seed.
  const Json actions =
      player.handle({{"id", 1}, {"method", "campaign.actions"}, {"params", {{"seed", 1}}}})["result"]["actions"];
  FakePage page;
  page.start();
  page.dispatch({{"type", "reset"}, {"seed", 1}});
  int historyWrites = 0;
  const int savesBefore = page.gameSaves;
  for (std::size_t i = 0; i < std::min<std::size_t>(actions.size(), 800); ++i)
    for (const Effect& effect : page.dispatch(actions[i]).effects)
      if (auto* save = std::get_if<SaveEffect>(&effect); save && save->key == HISTORY_KEY) ++historyWrites;
  const History& held = page.runtime.history();
  ASSERT_GT(held.days.size(), 30u);
  // At most one history write per day played plus one per moment, and under a third as many as
  // game saves, so the history is written only when a day or a moment is added.
  EXPECT_LE(historyWrites, static_cast<int>(held.days.back().day - START_DAY + held.moments.size()));
  EXPECT_LT(historyWrites * 3, page.gameSaves - savesBefore);
  HistoryLoad stored = loadHistory(page.stored(HISTORY_KEY).value_or(""));
  ASSERT_TRUE(stored.history) << stored.reason;
  EXPECT_EQ(stored.history->days, held.days);
  EXPECT_EQ(stored.history->moments, held.moments);
}

// A page that played a founded house for a few days: its save and history.
FakePage& fewDays() {
  // Built once by the lambda and shared: a founded house ticked four days, leaving both a save and
  // a history in storage.
  static FakePage page = [] {
    FakePage p;
    p.startWith(founded());
    for (int i = 0; i < 4; ++i) p.dispatch(TICK);
    return p;
  }();
  return page;
}

// Takes a copy of the page's valid history and applies one change, so each case differs from a
// good text in a single respect.
std::string mangled(void (*change)(History&)) {
  History h = fewDays().runtime.history();
  change(h);
  return historyText(h);
}

TEST(HistoryStartUp, AMissingBrokenOrForeignHistoryGivesWayToAFreshOneAndTheSaveIsKept) {
  const std::string own = *fewDays().stored(HISTORY_KEY);
  const std::string save = *fewDays().stored(SAVE_KEY);
  const GameState& game = fewDays().runtime.game();
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::string refused;  // what the loader says, empty when it reads the text
  };
  // An empty `refused` means the loader reads the text. Even then the page starts a fresh history
  // when the text belongs to another voyage or runs past the game's day. The "later version" case
  // swaps index 5, the version digit in text that begins {"v":1, for 2.
  const Case cases[] = {
      {"kept: this voyage's", own, ""},
      {"none: a save from before histories", std::nullopt, ""},
      {"another level's", historyText(beginHistory(newGame({.seed = 8, .level = "master"}))), ""},
      {"a voyage begun after this game's day", mangled([](History& h) {
         for (DaySample& d : h.days) d.day += 100;
       }),
       ""},
      {"not JSON", "{\"v\":1,", "not JSON"},
      {"cut short", own.substr(0, own.size() / 2), "not JSON"},
      {"a list", "[1,2]", "not a JSON object"},
      {"a later version", mangled([](History&) {}).replace(5, 1, "2"), "version"},
      {"days out of order", mangled([](History& h) { h.days[2].day = h.days[1].day; }), "not in order"},
      {"a number past any game", mangled([](History& h) { h.days[0].gold = 1e300; }), "out of range"},
      {"a moment of no kind", mangled([](History& h) {
         h.moments.push_back({40, "feast", "A feast."});
       }),
       "no known kind"},
      {"too long", std::string(HISTORY_TEXT_LIMIT + 1, ' '), "longer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) {
      HistoryLoad read = loadHistory(*c.stored);
      EXPECT_EQ(read.history.has_value(), c.refused.empty());
      // For the accepted cases this search is for an empty string, which is always found.
      EXPECT_NE(read.reason.find(c.refused), std::string::npos) << read.reason;
    }
    FakePage page;
    // Each page starts from the same save. Only the history, or its absence, differs between
    // cases, and the game and save must come through untouched.
    page.storage[std::string(SAVE_KEY)] = save;
    if (c.stored) page.storage[std::string(HISTORY_KEY)] = *c.stored;
    page.start();
    EXPECT_EQ(page.runtime.game(), game);
    EXPECT_EQ(page.stored(SAVE_KEY), save);
    const History& h = page.runtime.history();
    EXPECT_EQ(h.voyage, voyageIdentity(game));
    if (c.stored == own) {
      EXPECT_EQ(historyText(h), own);
    } else {
      // A fresh history holds one sample at the game's current day, no moments, and one record per
      // ship.
      ASSERT_EQ(h.days.size(), 1u);
      EXPECT_EQ(h.days[0].day, game.day);
      EXPECT_TRUE(h.moments.empty());
      EXPECT_EQ(h.ships.size(), game.ships.size());
    }
    // Whatever the page settled on is written back to storage and must load as an equal history.
    HistoryLoad written = loadHistory(page.stored(HISTORY_KEY).value_or(""));
    ASSERT_TRUE(written.history) << written.reason;
    EXPECT_EQ(*written.history, h);
  }
}

TEST(HistoryVoyages, ANewVoyageOrResetBeginsAfreshAndAnOlderLoadCutsBack) {
  FakePage page;
  page.startWith(newGame({.seed = 7}));
  page.dispatch({{"type", "found"}, {"home", "lumeth"}, {"name", "Aurelia"}});
  page.dispatch(TICK);
  const GameState early = page.runtime.game();
  for (int i = 0; i < 5; ++i) page.dispatch(TICK);
  // Founding plus six ticks gives seven samples, and `early` was taken after the first tick.
  ASSERT_EQ(page.runtime.history().days.size(), 7u);
  ASSERT_TRUE(hasMoment(page.runtime.history(), "home"));

  // An older game of this voyage: the days after it never happened.
  page.dispatch({{"type", "load"}, {"state", toJson(early)}});
  EXPECT_EQ(page.runtime.history().days.back().day, early.day);
  EXPECT_EQ(page.runtime.history().days.size(), 2u);
  EXPECT_TRUE(hasMoment(page.runtime.history(), "home"));

  const auto fresh = [](const History& h, const GameState& game) {
    EXPECT_EQ(h.voyage, voyageIdentity(game));
    EXPECT_EQ(h.days.size(), 1u);
    EXPECT_TRUE(h.moments.empty());
  };
  // A game of another voyage, a reset, and `session.new` on the engine each start a fresh history.
  // The last does so even after a tick on the same seed.
  page.dispatch({{"type", "load"}, {"state", toJson(newGame({.seed = 9, .level = "master"}))}});
  fresh(page.runtime.history(), page.runtime.game());
  page.dispatch({{"type", "reset"}, {"seed", 7}});
  fresh(page.runtime.history(), page.runtime.game());

  Engine engine;
  engine.handle({{"id", 1}, {"method", "session.new"}, {"params", {{"seed", 7}}}});
  engine.handle({{"id", 2}, {"method", "session.dispatch"}, {"params", {{"action", TICK}}}});
  engine.handle({{"id", 3}, {"method", "session.new"}, {"params", {{"seed", 7}}}});
  fresh(engine.runtime().history(), engine.session());
}

}  // namespace
}  // namespace qm

// Damaged and hostile saves. Each one is refused with a reason, or accepted as
// a game that saves back as itself and plays on soundly; none crashes, and
// none takes long, however large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>

#include "actions/reduce.hpp"
#include "json/json.hpp"
#include "runtime/runtime.hpp"
#include "state/save_format.hpp"

namespace qm {
namespace {

// Well beyond what any of these saves costs, far below what a quadratic walk
// of a huge list would.
constexpr double CASE_CPU_SECONDS = 5;

// A game from the middle of a recorded campaign (six ships at sea and ashore,
// claims, history, a contract), with one record of every other kind added, so
// every record of the save format is there to damage.
Json playedSave() {
  std::ifstream in(QM_SOURCE_DIR "/tests/fuzz/played/game-03.json");
  std::stringstream text;
  text << in.rdbuf();
  Json save = parseJson(text.str());
  EXPECT_TRUE(save.is_object());
  Json& ship = save["ships"][1];
  ship["route"] = parseJson(R"({"good":"salt","buyAt":"lumeth","sellAt":"saffron"})");
  ship["policy"] =
      parseJson(R"({"cover":2,"insured":1200,"left":1200,"premium":30,"until":500,"next":460,"port":"lumeth"})");
  ship["freeUsed"] = 470;
  ship["arms"] = parseJson(R"({"swords":4,"cannon":2,"powder":3})");
  save["docks"]["kesh"] = parseJson(R"({"cap":200,"cargo":{"silk":{"qty":5,"avg":80,"at":"kesh"}}})");
  save["mods"].push_back(parseJson(R"({"good":"silk","port":"kesh","mult":1.4,"until":450,"label":"Silk fair"})"));
  save["decree"] = parseJson(R"({"id":"silk","arrived":438,"seen":false})");
  save["events"].push_back(parseJson(R"({"kind":"storm","shipId":"s602","loss":20,"delay":2})"));
  save["events"].push_back(parseJson(R"({"kind":"pirates","shipId":"s602","toll":300,"win":55,"loss":30,"guns":2})"));
  save["events"].push_back(parseJson(R"({"kind":"notice","title":"Lost","body":"Gone.","scene":"wreck","sunk":true})"));
  save["scenes"].push_back(parseJson(
      R"({"id":900,"kind":"storm","shipId":"s602","name":"Sea Lantern","x":40.5,"y":31.25,"day":439,"sunk":false})"));
  save["loans"].push_back(parseJson(R"({"id":901,"port":"lumeth","owed":1000,"rate":0.05,"due":500,"next":450})"));
  save["claims"][0] = parseJson(R"({"id":24,"ship":"Aurelia","kind":"pirates","day":47,"loss":655,"pay":655})");
  save["debt"]["salt"] = 0.5;
  return save;
}

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The save of `game` must load back as the very same text. A game loaded with
// a number at the largest a save may hold may be played past it, and its save
// is then refused for that (and only that).
void expectSavesAsItself(const GameState& game, const std::string& after, bool mayPassTheLimit = false) {
  std::string text = dumpJson(toJson(game));
  LoadResult again = loadGame(parseJson(text));
  if (mayPassTheLimit && again.reason.find("is beyond any amount of the game") != std::string::npos) return;
  ASSERT_TRUE(again.state) << "the game after " << after << " saves as a refused save: " << again.reason;
  EXPECT_EQ(dumpJson(toJson(*again.state)), text) << "after " << after;
}

// The processor time the game's own calls took (the load and each action of
// the day) in the last call below.
double gameSeconds = 0;

// Refused with a reason, or accepted as a sound game that plays a day on.
// Returns the reason ("" when accepted).
std::string refusedOrSound(const LoadResult& loaded, bool mayPassTheLimit = false) {
  if (!loaded.state) {
    EXPECT_FALSE(loaded.reason.empty());
    return loaded.reason;
  }
  GameState game = *loaded.state;
  expectSavesAsItself(game, "loading");
  // Every waiting event answered (storm, pirates, notice), the decree sealed, a day ticked.
  const Action day[] = {PricesAction{1},
                        EventAction{EventChoice::ride},
                        EventAction{EventChoice::fight},
                        EventAction{EventChoice::ok},
                        DecreeAction{"buy"},
                        PricesAction{2},
                        TickAction{},
                        PricesAction{1}};
  for (const Action& action : day) {
    double start = cpuSeconds();
    auto next = reduce(game, action);
    gameSeconds += cpuSeconds() - start;
    if (next) game = std::move(*next);
  }
  expectSavesAsItself(game, "a day of play", mayPassTheLimit);
  return "";
}

std::string refusedOrSound(const Json& save, bool mayPassTheLimit = false) {
  return refusedOrSound(loadGame(save), mayPassTheLimit);
}

// Loads the text, timing the game's own work, then as above.
std::string refusedOrSoundText(const std::string& text) {
  double start = cpuSeconds();
  LoadResult loaded = loadGameText(text);
  gameSeconds = cpuSeconds() - start;
  return refusedOrSound(loaded);
}

// Every node of the save (the first entry of each list standing for the rest),
// with its path and its last key.
void forEachNode(Json& node, const std::string& path, const std::string& key,
                 const std::function<void(Json&, const std::string&, const std::string&)>& visit) {
  if (!path.empty()) visit(node, path, key);
  if (node.is_object()) {
    for (auto& [k, child] : node.items()) forEachNode(child, path.empty() ? k : path + "." + k, k, visit);
  } else if (node.is_array() && !node.empty()) {
    forEachNode(node[0], path + "[0]", key, visit);
  }
}

TEST(HostileSave, TruncatedTextIsRefusedAsNotJson) {
  std::string text = dumpJson(playedSave());
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, text.size() / 7, text.size() / 2, text.size() - 1}) {
    LoadResult loaded = loadGameText(std::string_view(text).substr(0, cut));
    EXPECT_FALSE(loaded.state) << cut;
    EXPECT_EQ(loaded.reason, "The save is not JSON text.");
  }
  EXPECT_TRUE(loadGameText(text).state);
}

// Every field of every record, in turn given a value of another type.
TEST(HostileSave, AWrongTypeAnywhereIsRefusedNamingTheFieldOrMadeSound) {
  Json save = playedSave();
  ASSERT_EQ(refusedOrSound(save), "");
  int refused = 0, accepted = 0;
  forEachNode(save, "", "", [&](Json& node, const std::string& path, const std::string& key) {
    Json original = node;
    Json wrong = node.is_string()   ? Json(7)
                 : node.is_array()  ? Json::object()
                 : node.is_object() ? Json::array()
                                    : Json("7");
    for (const Json& value : {wrong, Json(nullptr)}) {
      node = value;
      SCOPED_TRACE(path + " = " + dumpJson(value));
      std::string reason = refusedOrSound(save);
      if (reason.empty()) {
        ++accepted;
      } else {
        ++refused;
        EXPECT_NE(reason.find(key), std::string::npos) << reason;
      }
    }
    node = original;
  });
  EXPECT_GT(refused, 200);
  EXPECT_GE(accepted, 10);  // optional fields made null, level and online
}

// Every number in turn at the edges of the double range and negative zero.
TEST(HostileSave, ExtremeNumbersAnywhereAreRefusedOrMadeSound) {
  Json save = playedSave();
  // The largest finite double, the largest magnitude a save may hold, negative zero.
  for (double extreme : {1.7976931348623157e308, 1e15, -0.0}) {
    forEachNode(save, "", "", [&](Json& node, const std::string& path, const std::string&) {
      if (!node.is_number()) return;
      Json original = node;
      node = extreme;
      SCOPED_TRACE(path + " = " + dumpJson(node));
      std::string reason = refusedOrSound(save, std::fabs(extreme) == 1e15);
      EXPECT_TRUE(std::fabs(extreme) <= 1e15 || !reason.empty());
      node = original;
    });
  }
}

TEST(HostileSave, NumbersBeyondDoublesAndNanLikeTextAreNotJson) {
  for (std::string number :
       {"1e400", "-1e400", "NaN", "nan", "Infinity", "-Infinity", "0x10", "+1", ".5", "1.", "01", "1e", "--1"}) {
    std::string text = dumpJson(playedSave());
    text.replace(text.find("\"gold\":") + 7, 5, number);
    LoadResult loaded = loadGameText(text);
    EXPECT_FALSE(loaded.state) << number;
    EXPECT_EQ(loaded.reason, "The save is not JSON text.") << number;
  }
  Json save = playedSave();
  for (const char* word : {"NaN", "Infinity", "1e400"}) {
    save["gold"] = word;
    EXPECT_EQ(refusedOrSound(save), "The save is damaged: gold is not a number.") << word;
  }
}

TEST(HostileSave, NegativeZeroReadsAsZero) {
  Json save = playedSave();
  save["gold"] = -0.0;
  save["debtDays"] = -0.0;
  LoadResult loaded = loadGame(save);
  ASSERT_TRUE(loaded.state);
  EXPECT_EQ(dumpJson(toJson(*loaded.state)["gold"]), "0");
  refusedOrSound(loaded);
}

TEST(HostileSave, DeeplyNestedListsAreRefusedQuickly) {
  double start = cpuSeconds();
  for (std::size_t depth : {std::size_t{100}, std::size_t{600}, std::size_t{1000000}}) {
    std::string text = R"({"v":2,"houses":[],"ships":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    LoadResult loaded = loadGameText(text);
    EXPECT_FALSE(loaded.state) << depth;
    EXPECT_EQ(loaded.reason,
              depth < 512 ? "The save is damaged: ships[0] is not a record." : "The save is not JSON text.");
  }
  EXPECT_LT(cpuSeconds() - start, CASE_CPU_SECONDS);
}

TEST(HostileSave, TenMegabyteTextsAreRefusedWithAShortReason) {
  const std::string huge(10 << 20, 'x');
  const std::function<void(Json&)> places[] = {
      [&](Json& s) { s["ships"][0]["name"] = huge; }, [&](Json& s) { s["log"][0]["text"] = huge; },
      [&](Json& s) { s["lossReason"] = huge; }, [&](Json& s) { s["built"][huge] = 1; }};
  for (const auto& place : places) {
    Json save = playedSave();
    place(save);
    std::string text = dumpJson(save);
    double start = cpuSeconds();
    LoadResult loaded = loadGameText(text);
    EXPECT_LT(cpuSeconds() - start, CASE_CPU_SECONDS);
    EXPECT_FALSE(loaded.state);
    EXPECT_LT(loaded.reason.size(), 200u) << loaded.reason.substr(0, 200);
  }
}

TEST(HostileSave, ADuplicateKeyTakesItsLastValue) {
  std::string text = dumpJson(playedSave());
  std::string first = text;
  first.insert(1, R"("gold":"lots",)");
  LoadResult loaded = loadGameText(first);
  ASSERT_TRUE(loaded.state);
  std::string last = text;
  last.insert(text.size() - 1, R"(,"gold":"lots")");
  EXPECT_EQ(loadGameText(last).reason, "The save is damaged: gold is not a number.");
  std::string ships = text;
  ships.insert(text.size() - 1, R"(,"ships":[])");
  EXPECT_EQ(loadGameText(ships).reason, "The save has no ships.");
}

TEST(HostileSave, IdsThatNameNothing) {
  // Ids that name no catalogue entry are refused with the field's name.
  const std::pair<std::function<void(Json&)>, std::string> refusedCases[] = {
      {[](Json& s) { s["ships"][0]["port"] = "atlantis"; }, "ships[0].port names no port"},
      {[](Json& s) { s["ships"][0]["type"] = "galleon"; }, "ships[0].type names no ship class"},
      {[](Json& s) { s["kontor"]["gold"] = parseJson(R"({"qty":1,"avg":1})"); }, "kontor.gold names no good"},
      {[](Json& s) { s["decree"] = parseJson(R"({"id":"tea","arrived":438,"seen":false})"); },
       "decree.id names no decree"},
      {[](Json& s) { s["activity"]["lumeth"]["id"] = "plague"; }, "activity.lumeth.id names no happening"},
      {[](Json& s) { s["loans"][0]["port"] = "nowhere"; }, "loans[0].port names no port"},
      {[](Json& s) { s["view"] = "nowhere"; }, "view names no port"},
  };
  for (const auto& [damage, reason] : refusedCases) {
    Json save = playedSave();
    damage(save);
    EXPECT_EQ(refusedOrSound(save), "The save is damaged: " + reason + ".");
  }
  // Ids that name no ship or record of the game itself are played around:
  // the current ship falls back to the first, stale references are ignored.
  const std::function<void(Json&)> soundCases[] = {
      [](Json& s) { s["shipId"] = "s999"; },
      [](Json& s) { s["events"][0]["shipId"] = "s999"; },
      [](Json& s) { s["events"][1]["shipId"] = "s999"; },
      [](Json& s) { s["scenes"][0]["shipId"] = "s999"; },
      [](Json& s) { s["rivals"][0]["id"] = "nobody"; },
      [](Json& s) { s["history"][0]["id"] = "nothing"; },
      [](Json& s) { s["history"][0]["choice"] = "nothing"; },
      [](Json& s) { s["ships"][1]["id"] = s["ships"][0]["id"]; },
  };
  for (const auto& damage : soundCases) {
    Json save = playedSave();
    damage(save);
    EXPECT_EQ(refusedOrSound(save), "");
  }
}

TEST(HostileSave, TenThousandShipsAreRefused) {
  Json save = playedSave();
  Json ship = save["ships"][0];
  save["ships"] = Json::array();
  for (int i = 0; i < 10000; ++i) {
    ship["id"] = "s" + std::to_string(i);
    save["ships"].push_back(ship);
  }
  std::string text = dumpJson(save);
  double start = cpuSeconds();
  LoadResult loaded = loadGameText(text);
  EXPECT_LT(cpuSeconds() - start, CASE_CPU_SECONDS);
  EXPECT_EQ(loaded.reason, "The save is damaged: ships holds more than 8 ships.");
}

TEST(HostileSave, AHundredThousandLogEntriesKeepTheNewestForty) {
  Json save = playedSave();
  Json entry = save["log"][0];
  save["log"] = Json::array();
  for (int i = 100000; i > 0; --i) {
    entry["id"] = i;
    save["log"].push_back(entry);
  }
  std::string text = dumpJson(save);
  LoadResult loaded = loadGameText(text);
  ASSERT_TRUE(loaded.state) << loaded.reason;
  ASSERT_EQ(loaded.state->log.size(), 40u);
  EXPECT_EQ(loaded.state->log.front().id, 100000);
  EXPECT_EQ(loaded.state->log.back().id, 99961);
  EXPECT_EQ(refusedOrSoundText(text), "");
  EXPECT_LT(gameSeconds, CASE_CPU_SECONDS);
}

// Thousands of entries in any other list: accepted (the rules walk each list
// once), and loading and a day of play stay quick.
TEST(HostileSave, ThousandsOfEntriesInAnyListStayQuick) {
  Json base = playedSave();
  for (const char* list : {"houses", "mods", "history", "contracts", "events", "claims", "scenes", "loans", "rivals"}) {
    Json save = base;
    Json entry = save[list][0];
    save[list] = Json::array();
    for (int i = 0; i < 4000; ++i) save[list].push_back(entry);
    EXPECT_EQ(refusedOrSoundText(dumpJson(save)), "") << list;
    EXPECT_LT(gameSeconds, CASE_CPU_SECONDS) << list;
  }
}

// The runtime opening a stored save that is refused keeps it aside before
// anything can write over it, and says so.
TEST(HostileSave, TheRuntimeKeepsARefusedSaveAside) {
  std::string whole = dumpJson(playedSave());
  Json damaged = playedSave();
  damaged["ships"][0]["cargo"] = "lots";
  Json fleet = playedSave();
  for (int i = 0; i < 10000; ++i) fleet["ships"].push_back(fleet["ships"][0]);
  for (const std::string& stored : {whole.substr(0, whole.size() / 2), dumpJson(damaged), dumpJson(fleet),
                                    std::string(100000, '[') + std::string(100000, ']')}) {
    Runtime runtime;
    RuntimeAnswer start = runtime.start(StoredGame{stored, "5", std::nullopt}, 0);
    ASSERT_GE(start.effects.size(), 2u);
    const auto* keep = std::get_if<SaveEffect>(&start.effects[0]);
    ASSERT_TRUE(keep);
    EXPECT_EQ(keep->key, UNREADABLE_KEY);
    EXPECT_EQ(keep->value, stored);
    EXPECT_TRUE(runtime.initial());
    // The first change is saved over the refused save only now that it is kept.
    RuntimeAnswer speed = runtime.dispatch(parseJson(R"({"type":"speed","speed":2})"), 10);
    EXPECT_TRUE(speed.changed);
  }
  Runtime runtime;
  RuntimeAnswer start = runtime.start(StoredGame{whole, "5", std::nullopt}, 0);
  EXPECT_FALSE(runtime.initial());
  for (const Effect& effect : start.effects) {
    const auto* save = std::get_if<SaveEffect>(&effect);
    EXPECT_TRUE(!save || save->key != UNREADABLE_KEY);
  }
}

}  // namespace
}  // namespace qm

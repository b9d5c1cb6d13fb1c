/*
 * Checks the game state layer: the figures a new game starts with, the seeded random draws and how
 * a seed is reduced to 32 bits, the log and favour helpers, the arithmetic of cargo lots, and the
 * save format. The save tests write a game, read it back exactly, refuse records that are not a
 * save or are damaged, and fill in defaults for fields missing from sparse records. Random draws
 * advance the seed held in the state, so any test that checks figures rolled by newGame depends on
 * the order of those draws.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/random.hpp"
#include "state/save_format.hpp"

namespace qm {
namespace {

TEST(NewGame, DefaultGameHasTheStartingFigures) {
  GameState s = newGame();
  EXPECT_EQ(s.day, 32);
  EXPECT_EQ(s.gold, 2500);
  EXPECT_EQ(s.favour, 68);
  EXPECT_EQ(s.speed, 0);
  EXPECT_EQ(s.resume, 1);
  ASSERT_EQ(s.ships.size(), 1u);
  EXPECT_EQ(s.ships[0].name, "Aurelia");
  EXPECT_EQ(s.ships[0].port, PortId::lumeth);
  EXPECT_EQ(holdUsed(s.ships[0]), 120);
  EXPECT_EQ(heldQty(s.kontor, GoodId::timber), 12);
  EXPECT_EQ(s.kontor.find(GoodId::stone)->avg, 22);
  EXPECT_EQ(heldQty(s.kontor, GoodId::grain), 20);
  EXPECT_EQ(cargoWeight(s.kontor), 88);
  EXPECT_EQ(*s.built.find(BuildingId::kontor), 1);
  ASSERT_EQ(s.houses.size(), 6u);
  // The last of the six houses has rank 0 and level 0, with 60 as its third figure.
  EXPECT_EQ(s.houses[5], (House{0, 0, 60}));
  ASSERT_EQ(s.rivals.size(), 3u);
  EXPECT_EQ(s.rivals[0].next, 36);
  EXPECT_EQ(s.rivals[1].next, 39);
  EXPECT_EQ(s.rivals[2].next, 42);
  EXPECT_EQ(s.logId, 2);
  EXPECT_EQ(s.log.front().id, 2);
  EXPECT_FALSE(s.log.front().alert.has_value());
  // No home is chosen yet, but homePort falls back to lumeth.
  EXPECT_FALSE(s.home.has_value());
  EXPECT_EQ(homePort(s), PortId::lumeth);
}

// Each draw advances the seed stored in the state, so the three values depend on the order of the
// calls; after the first draw the seed is 1831567217.
TEST(Random, Mulberry32FromSeed1404) {
  GameState s;
  s.seed = 1404;
  EXPECT_NEAR(nextRandom(s), 0.4210485946, 1e-10);
  EXPECT_EQ(s.seed, 1831567217);
  EXPECT_NEAR(nextRandom(s), 0.2361293328, 1e-10);
  EXPECT_NEAR(nextRandom(s), 0.1621313111, 1e-10);
}

TEST(Random, SeedsReduceToSigned32Bits) {
  // Seeds wrap modulo 2^32 into a signed 32-bit value: 2^32 + 5 gives 5, 2^31 gives -2^31, and -1
  // stays -1.
  EXPECT_EQ(seedFromNumber(4294967296.0 + 5), 5);
  EXPECT_EQ(seedFromNumber(2147483648.0), -2147483647 - 1);
  EXPECT_EQ(seedFromNumber(-1), -1);
}

// Draws with the default seed; across 2000 draws every value stays between 3 and 6, and both
// bounds are allowed.
TEST(Random, RandomIntStaysInRange) {
  GameState s;
  for (int i = 0; i < 2000; ++i) {
    int v = randomInt(s, 3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 6);
  }
}

TEST(NewGame, DefaultHappeningsAreRolledInPortOrder) {
  GameState s = newGame();
  auto at = [&](PortId p) { return *s.activity.find(p); };
  EXPECT_EQ(at(PortId::varenne), (ActivityState{HappeningId::harvest, 46}));
  EXPECT_EQ(at(PortId::lumeth), (ActivityState{HappeningId::harvest, 50}));
  EXPECT_EQ(at(PortId::kesh), (ActivityState{HappeningId::wedding, 46}));
  EXPECT_EQ(at(PortId::ostrava), (ActivityState{HappeningId::quiet, 58}));
  // Rolling the four ports' happenings uses up draws, which leaves the seed at this value, and it
  // adds no log entries.
  EXPECT_EQ(s.seed, 1447920035);
  EXPECT_EQ(s.log.size(), 2u);  // rolled silently
}

TEST(Helpers, LogKeepsTheNewestForty) {
  GameState s = newGame();
  // The new game starts with two entries, ids 1 and 2, so 39 more make 41; the cap of 40 drops id
  // 1. The newest entry is at the front.
  for (int i = 0; i < 39; ++i) addLog(s, Tone::neutral, "entry " + std::to_string(i));
  ASSERT_EQ(s.log.size(), 40u);
  EXPECT_EQ(s.log.back().id, 2);  // 41 entries made, the oldest (id 1) dropped
  EXPECT_EQ(s.log.front().id, 41);
  EXPECT_EQ(s.logId, 41);
}

TEST(Helpers, FavourIsClampedWithARelaxedFloor) {
  GameState relaxed = newGame({.mode = GameMode::relaxed});
  relaxed.favour = 10;
  // Favour stops at 1 in a relaxed game and at 0 in a normal one; it stops at 100 at the top.
  changeFavour(relaxed, -100);
  EXPECT_EQ(relaxed.favour, 1);
  GameState normal = newGame();
  normal.favour = 10;
  changeFavour(normal, -100);
  EXPECT_EQ(normal.favour, 0);
  normal.favour = 70;
  changeFavour(normal, 50);
  EXPECT_EQ(normal.favour, 100);
}

TEST(Helpers, LotsAverageAndEmpty) {
  CargoMap cargo;
  cargo[GoodId::wine] = CargoLot{10, 20, PortId::thornwick};
  // 10 units at 20 plus 5 at 27 cost 335 for 15 units, an average of 22.33, which the lot holds as
  // 22.
  addToLot(cargo, GoodId::wine, 5, 27);
  EXPECT_EQ(*cargo.find(GoodId::wine), (CargoLot{15, 22, PortId::thornwick}));
  // Adding with a port replaces the lot's port, here from thornwick to kesh.
  addToLot(cargo, GoodId::wine, 1, 22, PortId::kesh);
  EXPECT_EQ(cargo.find(GoodId::wine)->at, PortId::kesh);
  // Taking 6 from 16 leaves 10; taking more than is held removes the lot, and an emptied map
  // writes as an empty JSON object.
  removeFromLot(cargo, GoodId::wine, 6);
  EXPECT_EQ(heldQty(cargo, GoodId::wine), 10);
  removeFromLot(cargo, GoodId::wine, 99);
  EXPECT_FALSE(cargo.has(GoodId::wine));
  EXPECT_EQ(toJson(cargo), Json::object());
  removeFromLot(cargo, GoodId::salt, 1);  // nothing held: nothing happens
}

TEST(SaveFormat, NewGameWritesTheDocumentedRecord) {
  Json j = toJson(newGame());
  // The version is written first, an unset home is written as null, gold is written as an integer,
  // and optional fields that are not set are left out.
  EXPECT_EQ(j["v"], 2);
  EXPECT_EQ(j["home"], nullptr);
  EXPECT_EQ(j["gold"].type(), Json::value_t::number_integer);
  EXPECT_FALSE(j["log"][0].contains("alert"));
  EXPECT_FALSE(j["kontor"]["timber"].contains("at"));
  EXPECT_FALSE(j["ships"][0].contains("policy"));
  EXPECT_FALSE(j["ships"][0].contains("freeUsed"));
  EXPECT_EQ(j["ships"][0]["arms"], (Json{{"swords", 0}, {"cannon", 0}, {"powder", 0}}));
  EXPECT_EQ(j["flags"], (Json{{"smuggle", 0}, {"saltTax", 0}, {"charter", 0}}));
  EXPECT_EQ(j["tut"]["soldSilk"], false);
  EXPECT_EQ(j.begin().key(), "v");
}

TEST(SaveFormat, ReadsBackExactly) {
  GameState s = newGame({.seed = 77});
  // 0.1 + 0.2 and 1/3 do not round to short decimals, so reading them back equal shows doubles
  // survive the text; writing the loaded state again must give the same text.
  s.purse = 0.1 + 0.2;
  s.depth[depthKey(PortId::kesh, GoodId::silk)] = 1.0 / 3.0;
  s.ships[0].policy = {true, std::nullopt};
  s.ships[0].freeUsed = 152;
  s.mods.push_back(PriceModifier{GoodId::silk, std::nullopt, 1.18, 80, "Silk Monopoly"});
  s.events.push_back(SeaEvent{.kind = SeaEventKind::notice, .title = "t", .body = "b", .scene = HazardKind::fire});
  std::string text = dumpJson(toJson(s));
  LoadResult back = loadGame(parseJson(text));
  ASSERT_TRUE(back.state) << back.reason;
  EXPECT_EQ(*back.state, s);
  EXPECT_EQ(dumpJson(toJson(*back.state)), text);
}

Json saveWith(const std::function<void(Json&)>& edit) {
  Json j = toJson(newGame());
  edit(j);
  return j;
}

TEST(SaveFormat, LoadGameRefusesWhatIsNotASave) {
  // A wrong version, an empty ship list, a missing houses list, or a value that is not an object
  // is each refused.
  EXPECT_FALSE(loadGame(saveWith([](Json& j) { j["v"] = 1; })).state);
  EXPECT_FALSE(loadGame(saveWith([](Json& j) { j["ships"] = Json::array(); })).state);
  EXPECT_FALSE(loadGame(saveWith([](Json& j) { j.erase("houses"); })).state);
  EXPECT_FALSE(loadGame(Json("text")).state);
  EXPECT_FALSE(loadGame(Json(nullptr)).state);
}

TEST(SaveFormat, LoadGameRefusesBrokenRecordsWithAReason) {
  // Each edit breaks one field, by its type, its range or an unknown name, and each refusal must
  // give a reason that contains "damaged".
  std::vector<std::function<void(Json&)>> breaks = {
      [](Json& j) { j["ships"][0]["cargo"] = "lots"; },
      [](Json& j) { j["ships"][0]["type"] = "galleon"; },
      [](Json& j) { j["ships"][0].erase("name"); },
      [](Json& j) { j["houses"][0]["rank"] = 7; },
      [](Json& j) { j["depth"]["atlantis:silk"] = 1.2; },
      [](Json& j) { j["gold"] = "lots"; },
      [](Json& j) {
        j["kontor"]["silk"] = Json{{"qty", -3}, {"avg", 1}};
      },
      [](Json& j) { j["log"][0]["tone"] = "loud"; },
      [](Json& j) { j["speed"] = 9; },
  };
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    LoadResult r = loadGame(saveWith(breaks[i]));
    EXPECT_FALSE(r.state) << "case " << i;
    EXPECT_NE(r.reason.find("damaged"), std::string::npos) << r.reason;
  }
}

TEST(SaveFormat, LoadGameCompletesOlderSaves) {
  Json noHome = saveWith([](Json& j) { j.erase("home"); });
  // A missing home means lumeth, but a home written as null stays unset.
  EXPECT_EQ(loadGame(noHome).state->home, PortId::lumeth);
  Json nullHome = toJson(newGame());
  EXPECT_FALSE(loadGame(nullHome).state->home.has_value());

  Json noOnline = saveWith([](Json& j) { j.erase("online"); });
  // A missing online flag means true, unless the mode is relaxed.
  EXPECT_TRUE(loadGame(noOnline).state->online);
  noOnline["mode"] = "relaxed";
  EXPECT_FALSE(loadGame(noOnline).state->online);

  Json oddLevel = saveWith([](Json& j) { j["level"] = "legend"; });
  // An unknown level name falls back to merchant, and arms missing from a ship count as 0.
  EXPECT_EQ(loadGame(oddLevel).state->level, LevelId::merchant);

  Json noPowder = saveWith([](Json& j) { j["ships"][0]["arms"] = Json{{"swords", 5}}; });
  LoadResult loaded = loadGame(noPowder);
  const Ship& ship = loaded.state->ships[0];
  EXPECT_EQ(ship.arms.swords, 5);
  EXPECT_EQ(ship.arms.powder, 0);

  // A record with only a version, ships, houses and gold loads: the missing fields take their
  // new-game values, such as favour 68, and the empty houses list is kept as it is.
  Json sparse = Json{{"v", 2}, {"ships", toJson(newGame())["ships"]}, {"houses", Json::array()}, {"gold", 99}};
  LoadResult r = loadGame(sparse);
  ASSERT_TRUE(r.state) << r.reason;
  EXPECT_EQ(r.state->gold, 99);
  EXPECT_EQ(r.state->favour, 68);
  EXPECT_TRUE(r.state->houses.empty());
}

}  // namespace
}  // namespace qm

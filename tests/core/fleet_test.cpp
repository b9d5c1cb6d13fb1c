/*
 * Exercises the fleet rules: shipyard prices, purchase and unlock checks, docking, buying and
 * naming ships, arming, fighting pirates, choosing the Admiral's ship and renaming. The tests work
 * in two ways. The `run` helper sends a JSON action through `parseAction` and `reduce`, so a
 * refusal shows as an empty optional. Other tests call `Engine::handle` with a method name and
 * params and read the `result` or `error` of the reply. Most cases start from `newGame()`, whose
 * one ship, "s1" named Aurelia, lies at Lumeth with 2,500 gold in the treasury.
 */
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "rules/fleet.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/random.hpp"
#include "state/save_format.hpp"

namespace qm {
namespace {

// A malformed action and one the reducer refuses both come back as nullopt, so the refusal tests
// cannot tell them apart and do not need to.
std::optional<GameState> run(const GameState& s, const Json& action) {
  ParsedAction parsed = parseAction(action);
  if (!parsed.action) return std::nullopt;
  return reduce(s, *parsed.action);
}

Json buyShip(const char* cls, const char* port) { return {{"type", "buyShip"}, {"ship", cls}, {"port", port}}; }
Json arm(const char* shipId, const char* item, Json qty) {
  return {{"type", "arm"}, {"shipId", shipId}, {"arm", item}, {"qty", std::move(qty)}};
}

// Copies the starting ship and overwrites only its class and arms, so the id stays "s1" and the
// port stays Lumeth.
Ship shipOf(ShipClassId cls, double swords = 0, double cannon = 0, double powder = 0) {
  Ship s = newGame().ships[0];
  s.type = cls;
  s.arms = {swords, cannon, powder};
  return s;
}

// The copy keeps the starting ship's class, arms and cargo, and only its id, name and port change;
// the default port is Lumeth, where the starting ship also lies.
Ship extraShip(std::string id, std::string name, PortId port = PortId::lumeth) {
  Ship s = newGame().ships[0];
  s.id = std::move(id);
  s.name = std::move(name);
  s.port = port;
  return s;
}

TEST(Fleet, ShipyardTable) {
  struct Row {
    PortId port;
    double factor;
    std::array<double, 4> prices;  // cog, hulk, caravel, carrack
  };
  using P = PortId;
  // Each price is the Greywater base (factor 1.00) times the port's factor, landing on a multiple
  // of 50, with halves going up, e.g. caravel 7500 × 1.15 = 8625 → 8650 at Lumeth, 7500 × 1.05 =
  // 7875 → 7900 at Kesh.
  const std::vector<Row> rows = {
      {P::varenne, 0.80, {2400, 4800, 6000, 17600}},   {P::lumeth, 1.15, {3450, 6900, 8650, 25300}},
      {P::kesh, 1.05, {3150, 6300, 7900, 23100}},      {P::ostrava, 0.95, {2850, 5700, 7150, 20900}},
      {P::saffron, 0.85, {2550, 5100, 6400, 18700}},   {P::tirek, 1.20, {3600, 7200, 9000, 26400}},
      {P::skarholm, 1.10, {3300, 6600, 8250, 24200}},  {P::greywater, 1.00, {3000, 6000, 7500, 22000}},
      {P::thornwick, 0.90, {2700, 5400, 6750, 19800}}, {P::highcape, 0.80, {2400, 4800, 6000, 17600}},
      {P::pinehaven, 1.15, {3450, 6900, 8650, 25300}}, {P::marrow, 1.05, {3150, 6300, 7900, 23100}},
      {P::jadeport, 0.95, {2850, 5700, 7150, 20900}},  {P::sarn, 0.85, {2550, 5100, 6400, 18700}},
      {P::qasr, 1.20, {3600, 7200, 9000, 26400}},      {P::ember, 1.10, {3300, 6600, 8250, 24200}},
  };
  for (const Row& r : rows) {
    // The factor is a double and is compared within 1e-12, while prices are whole numbers compared
    // exactly.
    EXPECT_NEAR(shipyardFactor(r.port), r.factor, 1e-12) << port(r.port).id;
    for (ShipClassId cls : ALL_SHIP_CLASSES)
      EXPECT_EQ(shipPrice(r.port, cls), r.prices[idx(cls)]) << port(r.port).id << " " << shipClass(cls).id;
  }
}

TEST(Fleet, PurchaseReasonsInOrder) {
  struct Case {
    const char* name;
    ShipClassId cls;
    std::optional<PortId> port;
    std::function<void(GameState&)> setup;
    std::optional<std::string> reason;
  };
  using C = ShipClassId;
  // Order of checks, shown by the cases: the ninth-ship case keeps the starting 2,500 gold, short
  // of Lumeth's 3,450 for a cog, yet reports the fleet limit, so size is checked before gold. The
  // Varenne cases cost 2,400 and are affordable, so only docking decides them. A nullopt port
  // means the home port.
  std::vector<Case> cases = {
      {"a cog at home", C::cog, std::nullopt, [](GameState& s) { s.gold = 1e6; }, std::nullopt},
      {"a hulk before Kontor level 2", C::hulk, std::nullopt, [](GameState& s) { s.gold = 1e6; },
       "Needs Kontor level 2"},
      {"a caravel counts Burghers alone", C::caravel, std::nullopt,
       [](GameState& s) {
         s.gold = 1e6;
         // Replaces the whole house list; the five level-2 houses pushed after it do not raise the
         // Burgher count.
         s.houses = std::vector<House>(37, House{1, 0, 60});
         for (int i = 0; i < 5; ++i) s.houses.push_back(House{2, 0, 60});
       },
       "Needs 300 Burghers (you have 296)"},
      {"a carrack at favour 69", C::carrack, std::nullopt,
       [](GameState& s) {
         s.gold = 1e6;
         s.houses.push_back(House{2, 0, 60});
         s.favour = 69;
       },
       "Needs Patricians and Favour 70"},
      {"a carrack without Patricians", C::carrack, std::nullopt,
       [](GameState& s) {
         s.gold = 1e6;
         s.favour = 90;
       },
       "Needs Patricians and Favour 70"},
      {"a ninth ship", C::cog, std::nullopt,
       [](GameState& s) {
         // Seven extra ships on top of the starting one make eight, so any further purchase would
         // be a ninth.
         for (int i = 2; i <= 8; ++i) s.ships.push_back(extraShip("s" + std::to_string(i), "x"));
       },
       "Your fleet is at its largest"},
      {"a cog at Lumeth with 3,449 gold", C::cog, PortId::lumeth, [](GameState& s) { s.gold = 3449; },
       "Needs 3,450 gold"},
      {"a cog far from the fleet", C::cog, PortId::varenne, [](GameState&) {},
       "Needs one of your ships docked at Port Varenne"},
      {"a cog where a ship lies", C::cog, PortId::varenne,
       [](GameState& s) {
         // Home is moved away from Varenne so that the only route to a Varenne shipyard is the
         // ship lying there; with 2,500 gold against a 2,400 price, nothing else refuses it.
         s.home = PortId::kesh;
         s.ships[0].port = PortId::varenne;
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    GameState s = newGame();
    c.setup(s);
    EXPECT_EQ(shipPurchaseCheck(s, c.cls, c.port), c.reason) << c.name;
  }
}

// `shipUnlocked` answers only whether the house's own demands (Kontor level, Burghers, Patricians
// with Favour) are met. The state built here fails every other condition at once, so any of those
// leaking in would flip cog or carrack to false.
TEST(Fleet, ShipUnlockedCountsOnlyTheHousesOwnDemands) {
  Engine engine;
  auto unlocked = [&](const char* cls, const GameState& s) {
    return engine.handle(
        Json{{"id", 1}, {"method", "shipUnlocked"}, {"params", {{"ship", cls}, {"state", toJson(s)}}}});
  };
  // No gold, a full fleet and no ship at the port: all put right at once, none a lock.
  GameState s = newGame();
  s.gold = 0;
  s.favour = 90;
  s.houses.push_back(House{2, 0, 60});
  for (int i = 2; i <= 8; ++i) s.ships.push_back(extraShip("s" + std::to_string(i), "x"));
  struct Case {
    const char* cls;
    bool unlocked;
  };
  for (const Case& c : {Case{"cog", true}, Case{"hulk", false}, Case{"caravel", false}, Case{"carrack", true}}) {
    EXPECT_EQ(unlocked(c.cls, s)["result"], c.unlocked) << c.cls;
    // The same state is still refused by the full purchase check for every class, since gold is 0
    // and the fleet holds eight.
    EXPECT_TRUE(shipPurchaseCheck(s, *shipClassById(c.cls)).has_value()) << c.cls;
  }
  // One point of favour under 70 is enough to lock the carrack again.
  s.favour = 69;
  EXPECT_EQ(unlocked("carrack", s)["result"], false);
  // An unknown class gives an error reply, not a false result.
  EXPECT_TRUE(unlocked("galley", s).contains("error"));
}

// Three ships give three answers: s1 docked at home is available, s2 lent until day 40 is lent and
// not available, and s3, sent to sea by a real `sail` action, is neither.
TEST(Fleet, LentAndAvailableShipsByCall) {
  Engine engine;
  GameState s = newGame();
  s.home = PortId::lumeth;
  s.ships.push_back(extraShip("s2", "Lent"));
  s.ships.back().lentUntil = 40;
  s.ships.push_back(extraShip("s3", "Sailing"));
  // The sail action goes through the reducer so that s3 carries a genuine voyage; the calls below
  // read this state, not `s`.
  std::optional<GameState> sailing = run(s, {{"type", "sail"}, {"shipId", "s3"}, {"to", "varenne"}});
  ASSERT_TRUE(sailing);
  auto ask = [&](const char* method, const char* shipId) {
    return engine.handle(
        Json{{"id", 1}, {"method", method}, {"params", {{"shipId", shipId}, {"state", toJson(*sailing)}}}})["result"];
  };
  struct Case {
    const char* shipId;
    bool lent;
    bool available;
  };
  for (const Case& c : {Case{"s1", false, true}, Case{"s2", true, false}, Case{"s3", false, false}}) {
    EXPECT_EQ(ask("shipLent", c.shipId), c.lent) << c.shipId;
    EXPECT_EQ(ask("shipAvailable", c.shipId), c.available) << c.shipId;
  }
}

// The home port passes with no ship present (home is Kesh while Aurelia lies at Lumeth). Elsewhere
// a ship must be present, not at sea and not lent.
TEST(Fleet, DockedShipCheck) {
  GameState s = newGame();
  s.home = PortId::kesh;
  EXPECT_EQ(dockedShipCheck(s, PortId::kesh), std::nullopt);    // home
  EXPECT_EQ(dockedShipCheck(s, PortId::lumeth), std::nullopt);  // Aurelia lies there
  // A voyage from Lumeth still counts as away from Lumeth.
  s.ships[0].voyage = Voyage{PortId::lumeth, PortId::kesh, 32, 38};
  EXPECT_EQ(dockedShipCheck(s, PortId::lumeth), "Needs one of your ships docked at Lumeth");
  s.ships[0].voyage.reset();
  s.ships[0].lentUntil = 60;
  EXPECT_EQ(dockedShipCheck(s, PortId::lumeth), "Needs one of your ships docked at Lumeth");
}

// The price taken is Lumeth's cog price, 3,450. The new ship is second in the list yet gets id
// "s3", and it becomes the current ship. It takes the first free name and starts bare: no voyage,
// route, policy, arms or cargo.
TEST(Fleet, BuyingAShip) {
  GameState s = newGame();
  s.gold = 10000;
  GameState t = *run(s, buyShip("cog", "lumeth"));
  EXPECT_EQ(t.gold, 10000 - 3450);
  EXPECT_EQ(t.logId, 3);
  ASSERT_EQ(t.ships.size(), 2u);
  const Ship& bought = t.ships[1];
  EXPECT_EQ(bought.id, "s3");
  EXPECT_EQ(bought.name, "Gilded Heron");
  EXPECT_EQ(bought.port, PortId::lumeth);
  EXPECT_EQ(bought.type, ShipClassId::cog);
  EXPECT_FALSE(bought.voyage || bought.route || bought.policy.present || bought.freeUsed);
  EXPECT_EQ(bought.arms, ShipArms{});
  EXPECT_TRUE(bought.cargo.empty());
  EXPECT_EQ(t.shipId, "s3");
  // A purchase adds no news to the log, even though `logId` moves on.
  EXPECT_EQ(t.log, s.log);  // no news
  // Zero arms are still written out with all three keys.
  EXPECT_EQ(toJson(bought)["arms"], Json::parse(R"({"swords":0,"cannon":0,"powder":0})"));
}

// The starting ship plus `SHIP_NAMES[1]` to `[6]` fill the first seven names, so the next one
// comes from further down the list. Each buy below runs on `s`, not on the previous result.
TEST(Fleet, NewShipsTakeTheFirstFreeName) {
  GameState s = newGame();
  s.gold = 1e6;
  for (int i = 1; i < 7; ++i) s.ships.push_back(extraShip("x" + std::to_string(i), std::string(SHIP_NAMES[i])));
  EXPECT_EQ(run(s, buyShip("cog", "lumeth"))->ships.back().name, "Lady of Lumeth");
  // Freeing an earlier name makes it win over the later free ones.
  s.ships[2].name = "Old Saint";  // Saint Odile renamed: her name is free again
  EXPECT_EQ(run(s, buyShip("cog", "lumeth"))->ships.back().name, "Saint Odile");
  // With Aurelia gone, the first name in the list is free and is chosen first.
  s.ships.erase(s.ships.begin());  // Aurelia lost
  EXPECT_EQ(run(s, buyShip("cog", "lumeth"))->ships.back().name, "Aurelia");
}

// The refusals, in order: hulk locked; no ship docked at Varenne; unknown class; unknown port; a
// non-string class; gold one short of 3,450; and a finished game.
TEST(Fleet, BuyShipRefusals) {
  GameState s = newGame();
  EXPECT_FALSE(run(s, buyShip("hulk", "lumeth")));
  EXPECT_FALSE(run(s, buyShip("cog", "varenne")));  // no ship docked there
  EXPECT_FALSE(run(s, buyShip("galley", "lumeth")));
  EXPECT_FALSE(run(s, buyShip("cog", "atlantis")));
  EXPECT_FALSE(run(s, {{"type", "buyShip"}, {"ship", 1}, {"port", "lumeth"}}));
  s.gold = 3449;
  EXPECT_FALSE(run(s, buyShip("cog", "lumeth")));
  s.gold = 1e6;
  s.status = GameStatus::won;
  EXPECT_FALSE(run(s, buyShip("cog", "lumeth")));
}

// Each win chance in the table is 25 plus the firepower, e.g. 25 + 35 = 60 for the fully armed
// cog, except the carrack, whose 95 gives 92. An unarmed-gun cog with 0 firepower sits at 25.
TEST(Fleet, FightingStrength) {
  struct Case {
    Ship ship;
    double fire, win;
  };
  using C = ShipClassId;
  const std::vector<Case> cases = {
      {shipOf(C::cog, 60, 4, 16), 35, 60},
      {shipOf(C::hulk, 90, 6, 24), 45, 70},
      {shipOf(C::caravel, 50, 8, 32), 55, 80},
      {shipOf(C::carrack, 160, 16, 64), 95, 92},
      {shipOf(C::cog, 30), 8, 33},
      {shipOf(C::cog, 60, 3, 2), 25, 50},
      {shipOf(C::hulk, 45, 6, 6), 38, 63},
      {shipOf(C::cog, 0, 4, 0), 0, 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firepower(c.ship), c.fire) << shipClass(c.ship.type).id << " " << c.ship.arms.swords;
    EXPECT_EQ(winChance(c.ship), c.win) << shipClass(c.ship.type).id << " " << c.ship.arms.swords;
  }
  // Three cannon with two powder give two ready guns: the powder, not the cannon, sets the limit
  // here.
  EXPECT_EQ(readyGuns(shipOf(C::cog, 0, 3, 2)), 2);
  // Capacity comes from the class alone: one blade per crew member, one cannon per gun port, and
  // four powder per gun port.
  for (ShipClassId cls : ALL_SHIP_CLASSES) {
    const ShipClass& k = shipClass(cls);
    Ship ship = shipOf(cls);
    EXPECT_EQ(armsCapacity(ship, ArmsId::swords), k.crew);
    EXPECT_EQ(armsCapacity(ship, ArmsId::cannon), k.gunPorts);
    EXPECT_EQ(armsCapacity(ship, ArmsId::powder), 4 * k.gunPorts);
  }
}

// Each port is probed by moving the starting ship there with ample gold, so neither money nor room
// limits the quote. Lumeth sells nothing at all. The cannon's base price, 450, is what Tirek
// charges.
TEST(Fleet, ArmourersPrices) {
  struct Row {
    PortId port;
    std::array<std::optional<double>, 3> prices;  // swords, cannon, powder; nothing when not sold
  };
  using P = PortId;
  const auto none = std::nullopt;
  const std::vector<Row> rows = {
      {P::varenne, {14, none, none}}, {P::saffron, {none, none, 32}},  {P::tirek, {15, 450, 40}},
      {P::highcape, {14, 405, none}}, {P::skarholm, {16, none, none}}, {P::qasr, {none, none, 36}},
      {P::ember, {none, 540, 44}},    {P::ostrava, {18, 585, 46}},     {P::lumeth, {none, none, none}},
  };
  GameState s = newGame();
  s.gold = 1e6;
  for (const Row& r : rows)
    for (ArmsId item : ALL_ARMS) {
      s.ships[0].port = r.port;
      ArmsQuote q = armsQuote(s, s.ships[0], item);
      const auto& want = r.prices[idx(item)];
      std::string where = std::string(port(r.port).id) + " " + std::string(armsItem(item).id);
      if (want) {
        EXPECT_EQ(q.price, *want) << where;
        EXPECT_EQ(q.reason, std::nullopt) << where;
      } else {
        // An item that is not sold is still quoted, at its base price, but carries a reason and a
        // `max` of zero.
        EXPECT_EQ(q.price, armsItem(item).price) << where;  // shown at factor 1
        EXPECT_EQ(q.reason, "Not sold in " + std::string(port(r.port).name)) << where;
        EXPECT_EQ(q.max, 0) << where;
      }
    }
}

// At Tirek a cannon costs 450. 2,500 gold buys five, but the cog's four gun ports cap `max` at 4.
TEST(Fleet, ArmsQuoteReasons) {
  GameState s = newGame();
  Ship& ship = s.ships[0];
  ship.port = PortId::tirek;
  auto reason = [&](ArmsId item) { return armsQuote(s, ship, item).reason; };

  ArmsQuote q = armsQuote(s, ship, ArmsId::cannon);
  EXPECT_EQ(q.price, 450);
  EXPECT_EQ(q.have, 0);
  EXPECT_EQ(q.cap, 4);
  EXPECT_EQ(q.max, 4);  // 2,500 gold buys five, the gun ports take four
  ship.arms = {60, 4, 16};
  EXPECT_EQ(reason(ArmsId::swords), "Every sailor has a blade");
  EXPECT_EQ(reason(ArmsId::cannon), "Every gun port is filled");
  EXPECT_EQ(reason(ArmsId::powder), "The magazine is full");
  ship.arms = {};
  s.gold = 449;
  // 449 gold is one short for a cannon. Swords at 15 still allow floor(449 / 15) = 29.
  EXPECT_EQ(reason(ArmsId::cannon), "Needs 450 gold");
  EXPECT_EQ(armsQuote(s, ship, ArmsId::swords).max, 29);  // floor(449 / 15)
  ship.voyage = Voyage{PortId::tirek, PortId::kesh, 32, 35};
  EXPECT_EQ(reason(ArmsId::swords), "Aurelia is at sea");
  // The voyage is left set when the ship is lent, so the lent reason wins over the at-sea one, and
  // `max` drops to zero.
  ship.lentUntil = 70;
  EXPECT_EQ(reason(ArmsId::swords), "Aurelia is with the Admiral's fleet");
  EXPECT_EQ(armsQuote(s, ship, ArmsId::swords).max, 0);
}

// The quantity asked is clipped to the room left. 14 of 16 powder leaves two, costing 2 × 40 of
// the 2,500 gold. 1,000 swords stop at the crew of 60 for 900 gold. A huge quantity clips to 60
// the same way.
TEST(Fleet, ArmingBuysUpToTheLimit) {
  GameState s = newGame();
  s.ships[0].port = PortId::tirek;
  s.ships[0].arms.powder = 14;
  GameState t = *run(s, arm("s1", "powder", 5));
  EXPECT_EQ(t.ships[0].arms.powder, 16);  // room for two only
  EXPECT_EQ(t.gold, 2500 - 2 * 40);
  EXPECT_EQ(t.log, s.log);
  GameState swords = *run(s, arm("s1", "swords", 1000));
  EXPECT_EQ(swords.ships[0].arms.swords, 60);
  EXPECT_EQ(swords.gold, 2500 - 60 * 15);
  // The asked quantity is taken rounded down.
  EXPECT_EQ(run(s, arm("s1", "swords", 2.5))->ships[0].arms.swords, 2);
  EXPECT_EQ(run(s, arm("s1", "swords", 1e300))->ships[0].arms.swords, 60);
}

TEST(Fleet, ArmRefusals) {
  GameState s = newGame();
  s.ships[0].port = PortId::tirek;
  for (const Json& bad : std::initializer_list<Json>{arm("s1", "powder", 0),
                                                     arm("s1", "powder", -3),
                                                     arm("s1", "powder", 0.5),
                                                     arm("s1", "powder", "4"),
                                                     arm("s1", "powder", "NaN"),
                                                     arm("s1", "powder", nullptr),
                                                     arm("s1", "pikes", 1),
                                                     arm("s9", "powder", 1),
                                                     arm("s1", "powder", true),
                                                     {{"type", "arm"}, {"shipId", "s1"}, {"arm", "powder"}}}) {
    EXPECT_FALSE(run(s, bad)) << bad.dump();
  }
  GameState lumeth = newGame();
  // A fresh game's ship lies at Lumeth, which has no armourer.
  EXPECT_FALSE(run(lumeth, arm("s1", "swords", 1)));  // no armourer
  GameState poor = s;
  poor.gold = 39;
  // 39 gold is one short of Tirek's 40 for powder.
  EXPECT_FALSE(run(poor, arm("s1", "powder", 1)));
  GameState lost = s;
  lost.status = GameStatus::lost;
  EXPECT_FALSE(run(lost, arm("s1", "powder", 1)));
}

// `probe` is a copy taken before the fight, so its first draw is the one `fightPirates` makes.
// That predicts the outcome, and the matching seed afterwards proves exactly one draw was made.
// All powder aboard is spent whatever the result, while cannon are kept.
TEST(Fleet, FightBurnsPowderWinOrLose) {
  GameState s = newGame();
  Ship& ship = s.ships[0];
  ship.arms = {60, 3, 2};  // win chance 50
  GameState probe = s;
  double roll = 100 * nextRandom(probe);
  bool win = fightPirates(s, s.ships[0]);
  EXPECT_EQ(win, roll < 50);
  EXPECT_EQ(s.seed, probe.seed);  // one draw
  EXPECT_EQ(s.ships[0].arms.powder, 0);
  EXPECT_EQ(s.ships[0].arms.cannon, 3);

  // A ship with no powder fights without spending or losing anything.
  GameState dry = newGame();
  dry.ships[0].arms = {0, 4, 0};
  fightPirates(dry, dry.ships[0]);
  EXPECT_EQ(dry.ships[0].arms, (ShipArms{0, 4, 0}));

  // Over many seeds a 50% ship wins about half its fights, a 92% ship nearly all.
  int wins = 0, strong = 0;
  // One state is reused, so each fight draws the next number from its seed. 2,000 fights at 50%
  // expect 1,000 wins, held within ±100. At 92% they expect 1,840, within ±60. The class is set
  // back to cog each round for the 50% ship.
  GameState many = newGame();
  for (int i = 0; i < 2000; ++i) {
    many.ships[0].arms = {60, 3, 2};
    wins += fightPirates(many, many.ships[0]);
    many.ships[0].type = ShipClassId::carrack;
    many.ships[0].arms = {160, 16, 64};
    strong += fightPirates(many, many.ships[0]);
    many.ships[0].type = ShipClassId::cog;
  }
  EXPECT_NEAR(wins, 1000, 100);
  EXPECT_NEAR(strong, 1840, 60);
}

// With one ship there is no Admiral's ship. Among candidates the hulk is preferred over cogs, and
// on a tie the earlier ship in the list wins. Cargo aboard, a voyage (even a default one) or a
// loan each rule a ship out.
TEST(Fleet, AdmiralsShip) {
  GameState s = newGame();
  EXPECT_EQ(admiralShip(s), nullptr);  // never the only ship
  s.ships.push_back(extraShip("s3", "Gilded Heron"));
  EXPECT_EQ(admiralShip(s)->id, "s1");  // equal holds: the first in the list
  s.ships.push_back(extraShip("s4", "Saint Odile"));
  s.ships.back().type = ShipClassId::hulk;
  EXPECT_EQ(admiralShip(s)->id, "s4");
  addToLot(s.ships.back().cargo, GoodId::salt, 1, 10);
  EXPECT_EQ(admiralShip(s)->id, "s1");
  s.ships[0].voyage = Voyage{};
  EXPECT_EQ(admiralShip(s)->id, "s3");
  s.ships[1].lentUntil = 80;
  // s3 is now lent, s1 at sea and s4 laden, so no candidate is left.
  EXPECT_EQ(admiralShip(s), nullptr);
}

// Names are trimmed, inner runs of spaces collapse to one, and anything over 24 characters is cut.
// A name that is blank, or the same after trimming, is refused, as is a non-string or an unknown
// ship. Unlike buying or arming, renaming still works once the game is won.
TEST(Fleet, Renaming) {
  GameState s = newGame();
  auto rename = [&](const GameState& g, Json name) {
    return run(g, {{"type", "rename"}, {"shipId", "s1"}, {"name", std::move(name)}});
  };
  EXPECT_EQ(rename(s, "  Sea    Hare  ")->ships[0].name, "Sea Hare");
  EXPECT_EQ(rename(s, std::string(30, 'q'))->ships[0].name, std::string(24, 'q'));
  EXPECT_FALSE(rename(s, "    "));
  EXPECT_FALSE(rename(s, " Aurelia "));  // the same name
  EXPECT_FALSE(rename(s, 7));
  EXPECT_FALSE(run(s, {{"type", "rename"}, {"shipId", "s2"}, {"name", "Ghost"}}));
  GameState won = s;
  won.status = GameStatus::won;
  EXPECT_EQ(rename(won, "Victory")->ships[0].name, "Victory");
}

// Each call runs on the engine's own session when no state is given. `shipPurchaseCheck` without a
// port uses home. `class` is accepted in place of `ship`. `winChance` with no ship reads the
// current one, unarmed, so 25. `fightPirates` returns the outcome with a new state whose seed has
// moved on from the session's.
TEST(Fleet, CallsAnswerWithThePartsFields) {
  Engine engine;
  auto call = [&](const char* method, Json params) {
    return engine.handle(Json{{"id", 1}, {"method", method}, {"params", std::move(params)}});
  };
  EXPECT_EQ(call("shipPrice", {{"port", "lumeth"}, {"ship", "caravel"}})["result"], 8650);
  EXPECT_EQ(call("shipyardFactor", {{"port", "greywater"}})["result"], 1);
  EXPECT_EQ(call("shipPurchaseCheck", {{"ship", "hulk"}})["result"], "Needs Kontor level 2");
  EXPECT_EQ(call("shipPurchaseCheck", {{"ship", "cog"}, {"port", "varenne"}})["result"],
            "Needs one of your ships docked at Port Varenne");
  EXPECT_EQ(call("dockedShipCheck", {{"port", "lumeth"}})["result"], nullptr);
  EXPECT_EQ(call("armsQuote", {{"shipId", "s1"}, {"item", "cannon"}})["result"],
            Json::parse(R"({"price":450,"have":0,"cap":4,"max":0,"reason":"Not sold in Lumeth"})"));
  EXPECT_EQ(call("armsCapacity", {{"shipId", "s1"}, {"item", "powder"}})["result"], 16);
  EXPECT_EQ(call("winChance", Json::object())["result"], 25);  // the current ship
  EXPECT_EQ(call("shipPrice", {{"port", "sarn"}, {"class", "cog"}})["result"], 2550);
  EXPECT_TRUE(call("firepower", {{"shipId", "s7"}}).contains("error"));
  EXPECT_TRUE(call("armsQuote", {{"shipId", "s1"}, {"item", "pikes"}}).contains("error"));
  EXPECT_EQ(call("admiralShip", Json::object())["result"], nullptr);
  Json fight = call("fightPirates", {{"shipId", "s1"}})["result"];
  EXPECT_TRUE(fight["win"].is_boolean());
  EXPECT_NE(fight["state"]["seed"], toJson(engine.session())["seed"]);
  EXPECT_EQ(call("catalogue", Json::object())["result"]["shipyards"]["lumeth"]["prices"]["caravel"], 8650);
}

}  // namespace
}  // namespace qm

/*
 * Checks imperial decrees and contracts through the reducer and the engine. Actions are given as
 * JSON and parsed the way the engine parses them, then reduced, so a refusal and an unparsable
 * action both come back empty. Helpers build a game with a decree already waiting, copy a ship,
 * and build contracts. The tests cover the order of arrival, sealing on the third day, choice
 * checks, the exact effects of each choice, lending a ship to the Admiral, offering, delivering
 * and lapsing contracts, and the engine calls and save loading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "catalogue/texts.hpp"
#include "rules/decrees.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/random.hpp"
#include "state/save_format.hpp"

namespace qm {
namespace {

// Returns nullopt both when the JSON does not parse and when reduce refuses the action.
std::optional<GameState> run(const GameState& s, const Json& action) {
  ParsedAction parsed = parseAction(action);
  if (!parsed.action) return std::nullopt;
  return reduce(s, *parsed.action);
}

// Dereferences without a check, so it relies on a tick always being accepted.
GameState tick(const GameState& s) { return *run(s, {{"type", "tick"}}); }

// A new game moved to the arrival day, with the named decree waiting and not yet answered.
GameState waiting(const char* id, double arrived = 40) {
  GameState s = newGame();
  s.day = arrived;
  s.decree = PendingDecree{id, arrived, false};
  return s;
}

// A copy of the first ship, so port, cargo and the rest are copied; only the id and class change.
Ship extraShip(const GameState& s, std::string id, ShipClassId type) {
  Ship ship = s.ships.front();
  ship.id = std::move(id);
  ship.type = type;
  return ship;
}

Contract contract(double id, GoodId good, double qty, PortId port, double deadline, double pay, double favour,
                  double fail) {
  return Contract{id, "Test order", good, qty, port, deadline, pay, favour, fail};
}

TEST(Decrees, TheFirstFiveComeInTheirOrderThenAtRandom) {
  GameState s = newGame();
  s.speed = 1;
  // Seven ticks from the start bring the game to day 39, one short of the first decree.
  for (int i = 0; i < 39 - 32; ++i) s = tick(s);
  EXPECT_FALSE(s.decree);
  s = tick(s);  // day 40
  ASSERT_TRUE(s.decree);
  EXPECT_EQ(s.decree->id, "silk");
  EXPECT_EQ(s.decree->arrived, 40);
  // An arriving decree sets the speed to 0, which stops the clock.
  EXPECT_EQ(s.speed, 0);
  EXPECT_EQ(s.log[0].text, "An imperial decree has arrived: The Silk Monopoly.");
  EXPECT_FALSE(s.log[0].isAlert());

  const std::array<const char*, 5> order = {"silk", "salt", "birthday", "famine", "admiral"};
  for (int k = 0; k < 7; ++k) {
    GameState d = newGame();
    d.decreeCount = k;
    d.day = d.nextDecree;
    GameState probe = d;
    decreesDay(d);
    // The first five arrive in a fixed order and draw nothing from the seed. After that, one draw
    // from 0 to 4 picks the decree, and the seed ends where a probe that made that single draw
    // ends.
    if (k < 5) {
      EXPECT_EQ(d.decree->id, order[k]);
      EXPECT_EQ(d.seed, probe.seed);
    } else {
      EXPECT_EQ(d.decree->id, DECREES[randomInt(probe, 0, 4)].id);
      EXPECT_EQ(d.seed, probe.seed);
    }
  }
}

TEST(Decrees, ForcedOnTheThirdDayWithTheWorstChoiceThenTheRivalThenTheNextDay) {
  GameState s = waiting("salt", 50);
  s.nextDecree = 50;
  s.speed = 0;
  s.resume = 2;
  // Speed 2 is set, so the later check on nextDecree comes from the forced seal and not from a
  // paused clock.
  s = *run(s, {{"type", "speed"}, {"speed", 2}});
  s = tick(tick(s));  // days 51, 52: still waiting
  ASSERT_TRUE(s.decree);
  GameState forced = tick(s);  // day 53
  ASSERT_FALSE(forced.decree);
  ASSERT_FALSE(forced.history.empty());
  const DecreeAnswer& a = forced.history.front();
  EXPECT_EQ(a.id, "salt");
  EXPECT_EQ(a.choice, "pay");
  EXPECT_EQ(a.day, 53);
  EXPECT_TRUE(a.forced);
  // 68 + 4 − 5: the pay choice's +4 and the −5 for leaving the decree unanswered.
  EXPECT_EQ(forced.favour, 68 + 4 - 5);
  // The salt tax runs 30 days from the seal on day 53.
  EXPECT_EQ(forced.flags.saltTax, 83);
  EXPECT_EQ(forced.decreeCount, 1);
  EXPECT_TRUE(forced.tut.decree);
  // The next decree comes 20 to 40 days after day 53.
  EXPECT_GE(forced.nextDecree, 73);
  EXPECT_LE(forced.nextDecree, 93);

  // Replayed on a copy of the state just before the seal: the rival first, then the next day.
  GameState before = s;
  before.day = 53;
  GameState sealed = before;
  GameState draws = before;
  sealDecree(sealed, "pay", true);
  // The seal draws the rival first and the gap second; a copy making the same two draws predicts
  // both values.
  int rival = randomInt(draws, 0, 2);
  int gap = randomInt(draws, 20, 40);
  EXPECT_EQ(sealed.nextDecree, 53 + gap);
  // The rival chosen by that draw gains 6 favour.
  EXPECT_EQ(sealed.rivals[rival].favour, before.rivals[rival].favour + 6);
  const LogEntry* log = nullptr;
  for (const LogEntry& e : sealed.log)
    if (e.text.starts_with("You left")) log = &e;
  ASSERT_TRUE(log);
  EXPECT_EQ(log->text, "You left “The Salt Tax” unanswered. The throne chose for you (Pay the tax) and " +
                           before.rivals[rival].name + " won its ear.");
  EXPECT_EQ(log->tone, Tone::bad);
  EXPECT_TRUE(log->isAlert());
}

TEST(Decrees, AnArrivingDecreeIsNeverForcedOnItsDay) {
  GameState s = newGame();
  s.day = 45;
  s.nextDecree = 45;
  // Arrives on day 45; a second pass on the same day does not seal it, and neither does day 47.
  // Day 48, three days after arrival, forces it.
  decreesDay(s);
  ASSERT_TRUE(s.decree);
  decreesDay(s);
  EXPECT_TRUE(s.decree);
  s.day = 47;
  decreesDay(s);
  EXPECT_TRUE(s.decree);
  s.day = 48;
  decreesDay(s);
  EXPECT_FALSE(s.decree);
}

TEST(Decrees, ChoiceChecks) {
  struct Case {
    const char* decree;
    const char* choice;
    std::function<void(GameState&)> setup;
    std::optional<std::string> reason;
  };
  // gold(g) returns a setup that sets the treasury to g.
  auto gold = [](double g) { return [g](GameState& s) { s.gold = g; }; };
  auto none = [](GameState&) {};
  const std::vector<Case> cases = {
      {"silk", "buy", gold(4000), std::nullopt},
      {"silk", "buy", gold(3999), "Needs 4,000 gold"},
      {"silk", "buy", [](GameState& s) { s.gold = 1e6, s.favour = 29; }, "Distrusted houses are offered no licences"},
      {"silk", "refuse", gold(0), std::nullopt},
      {"silk", "smuggle", gold(0), std::nullopt},
      {"silk", "donate", none, "Unknown choice"},
      {"salt", "exempt", gold(1499), "Needs 1,500 gold"},
      {"salt", "pay", gold(-10), std::nullopt},
      {"birthday", "donate", [](GameState& s) { addToLot(s.kontor, GoodId::silk, 99, 200); },
       "Needs 100 silk in the Kontor (you have 99)"},
      {"birthday", "donate", [](GameState& s) { addToLot(s.kontor, GoodId::silk, 100, 200); }, std::nullopt},
      {"birthday", "gold", gold(2499), "Needs 2,500 gold"},
      {"famine", "cost", none, std::nullopt},
      {"admiral", "lend", none, "Needs a second ship, and one docked with an empty hold"},
      {"admiral", "gold", gold(2999), "Needs 3,000 gold"},
      {"admiral", "decline", none, std::nullopt},
  };
  for (const Case& c : cases) {
    GameState s = waiting(c.decree);
    c.setup(s);
    EXPECT_EQ(decreeCheck(s, c.choice), c.reason) << c.decree << "." << c.choice;
  }
  // With no decree waiting, every choice is refused.
  EXPECT_EQ(decreeCheck(newGame(), "buy"), "No decree is waiting");
}

TEST(Decrees, EffectsOfEveryChoice) {
  struct Case {
    const char* decree;
    const char* choice;
    double gold, favour;
    std::vector<PriceModifier> mods;
    DecreeFlags flags;
  };
  using G = GoodId;
  using P = PortId;
  // A price modifier for one good, at a port or everywhere, with its multiplier, end day and
  // label.
  auto mod = [](G g, std::optional<P> p, double mult, double until, const char* label) {
    return PriceModifier{g, p, mult, until, label};
  };
  // Sealed on day 40 from 20,000 gold and favour 50.
  const std::vector<Case> cases = {
      {"silk", "buy", -4000, 10, {mod(G::silk, P::kesh, 0.7, 70, "Silk licence")}, {}},
      {"silk", "refuse", 0, -5, {mod(G::silk, std::nullopt, 1.18, 70, "Silk monopoly")}, {}},
      {"silk", "smuggle", 0, 0, {mod(G::silk, P::ostrava, 0.6, 70, "Contraband silk")}, {70, 0, 0}},
      {"salt", "pay", 0, 4, {}, {0, 70, 0}},
      {"salt", "ostrava", 0, -6, {mod(G::salt, P::ostrava, 2.6, 70, "Ilsa buys salt")}, {0, 70, 0}},
      {"salt", "exempt", -1500, 2, {}, {}},
      {"birthday", "donate", 0, 15, {}, {}},
      {"birthday", "gold", -2500, 6, {}, {}},
      {"birthday",
       "sell",
       0,
       -4,
       {mod(G::silk, P::kesh, 1.35, 52, "Birthday festival"), mod(G::silk, P::lumeth, 1.35, 52, "Birthday festival")},
       {}},
      {"famine", "cost", 0, 0, {}, {}},
      {"famine", "gouge", 0, -8, {mod(G::grain, P::tirek, 1.6, 70, "Famine at Tirek")}, {}},
      {"famine", "ignore", 0, -3, {}, {}},
      {"admiral", "gold", -3000, 4, {}, {}},
      {"admiral", "decline", 0, -6, {}, {}},
  };
  for (const Case& c : cases) {
    GameState s = waiting(c.decree);
    s.gold = 20000;
    s.favour = 50;
    // 120 silk in the Kontor, so birthday.donate takes 100 and leaves 20, and every other choice
    // leaves all 120.
    addToLot(s.kontor, GoodId::silk, 120, 200);
    ASSERT_FALSE(decreeCheck(s, c.choice)) << c.decree << "." << c.choice;
    // Sealed through the decree action, so a refused choice would make this dereference fail.
    GameState after = *run(s, {{"type", "decree"}, {"choice", c.choice}});
    const std::string name = std::string(c.decree) + "." + c.choice;
    EXPECT_EQ(after.gold, 20000 + c.gold) << name;
    EXPECT_EQ(after.favour, 50 + c.favour) << name;
    EXPECT_EQ(after.mods, c.mods) << name;
    EXPECT_EQ(after.flags, c.flags) << name;
    EXPECT_FALSE(after.decree) << name;
    EXPECT_EQ(after.decreeCount, 1) << name;
    EXPECT_FALSE(after.history.front().forced) << name;
    EXPECT_EQ(after.history.front().choice, c.choice) << name;
    const DecreeDef& def = *decreeById(c.decree);
    EXPECT_EQ(after.log[0].text,
              "Decree sealed: " + std::string(def.title) + " — " + std::string(choiceOf(def, c.choice)->title) + ".")
        << name;
    EXPECT_EQ(heldQty(after.kontor, GoodId::silk), name == "birthday.donate" ? 20 : 120) << name;
    // Only famine.cost adds a contract.
    EXPECT_EQ(after.contracts.size(), name == "famine.cost" ? 1u : 0u) << name;
  }
}

TEST(Decrees, FamineReliefContract) {
  GameState s = waiting("famine", 55);
  GameState after = *run(s, {{"type", "decree"}, {"choice", "cost"}});
  ASSERT_EQ(after.contracts.size(), 1u);
  const Contract& c = after.contracts[0];
  EXPECT_EQ(c.id, s.logId + 1);  // taken before the seal's log entry
  EXPECT_EQ(
      c, (Contract{s.logId + 1, "Famine relief for Tirek Hold", GoodId::grain, 150, PortId::tirek, 100, 24, 12, 10}));
}

TEST(Decrees, TheAdmiralTakesTheLargestDockedEmptyShip) {
  GameState one = waiting("admiral");
  // With a single ship there is nothing to lend.
  EXPECT_FALSE(run(one, {{"type", "decree"}, {"choice", "lend"}}));

  GameState busy = waiting("admiral");
  busy.ships.push_back(extraShip(busy, "s3", ShipClassId::hulk));
  // The first ship's hold is not empty and the second is at sea, so no ship qualifies.
  addToLot(busy.ships[0].cargo, GoodId::salt, 1, 10);
  busy.ships[1].voyage = Voyage{PortId::lumeth, PortId::kesh, 38, 44, std::nullopt, false};
  EXPECT_FALSE(run(busy, {{"type", "decree"}, {"choice", "lend"}}));

  GameState s = waiting("admiral");
  s.ships.push_back(extraShip(s, "s3", ShipClassId::hulk));
  s.ships.push_back(extraShip(s, "s4", ShipClassId::cog));
  // The hulk has a standing route; lending it clears the route.
  s.ships[1].route = Route{GoodId::wine, PortId::lumeth, PortId::kesh};
  s.shipId = "s3";
  s.speed = 0;
  // The clock is stopped but set to resume at 3; after lending, the speed comes back to 3.
  s.resume = 3;
  GameState after = *run(s, {{"type", "decree"}, {"choice", "lend"}});
  EXPECT_EQ(after.ships[1].lentUntil, 70);
  EXPECT_FALSE(after.ships[1].route);
  EXPECT_EQ(after.flags.charter, 160);
  EXPECT_EQ(after.favour, 76);
  // The lent ship was the current one, so the current ship moves on.
  EXPECT_EQ(after.shipId, "s1");  // the first other ship
  EXPECT_EQ(after.speed, 3);

  // A stale ship id means the first ship is current; lending it moves on too.
  GameState stale = s;
  std::swap(stale.ships[0], stale.ships[1]);
  stale.shipId = "zz";
  EXPECT_EQ(run(stale, {{"type", "decree"}, {"choice", "lend"}})->shipId, "s1");
}

TEST(Decrees, DecreeActionGates) {
  GameState s = waiting("salt");
  GameState over = s;
  // An ended game refuses the decree action, as do a game with no decree, an unknown choice, a
  // choice that is not a string, and a missing choice.
  over.status = GameStatus::ended;
  GameState paused = s;
  paused.events.push_back(SeaEvent{.kind = SeaEventKind::notice, .title = "t", .body = "b"});
  EXPECT_FALSE(run(over, {{"type", "decree"}, {"choice", "pay"}}));
  EXPECT_FALSE(run(newGame(), {{"type", "decree"}, {"choice", "pay"}}));
  EXPECT_FALSE(run(s, {{"type", "decree"}, {"choice", "buy"}}));
  EXPECT_FALSE(run(s, {{"type", "decree"}, {"choice", 3}}));
  EXPECT_FALSE(run(s, {{"type", "decree"}}));
  // Sealing is accepted while a sea event is waiting.
  GameState answered = *run(paused, {{"type", "decree"}, {"choice", "pay"}});
  EXPECT_EQ(answered.speed, 0);  // the sea event still holds the clock
}

TEST(Contracts, ImperialOrdersComeToHonouredHousesOnly) {
  GameState s = newGame();
  s.day = 60;
  // At favour 79 nothing is offered and nextContract keeps its starting 52.
  s.favour = 79;
  contractsDay(s);
  EXPECT_TRUE(s.contracts.empty());
  EXPECT_EQ(s.nextContract, 52);

  s.favour = 80;
  GameState probe = s;
  // Three draws in order predict the offer: a gap of 25 to 40 days, one of nine pool orders, and a
  // quantity of 10·(4 to 12), which is 40 to 120 units.
  int gap = randomInt(probe, 25, 40);
  const ImperialOrder& order = IMPERIAL_ORDER_POOL[randomInt(probe, 0, 8)];
  double qty = 10 * randomInt(probe, 4, 12);
  contractsDay(s);
  EXPECT_EQ(s.seed, probe.seed);
  EXPECT_EQ(s.nextContract, 60 + gap);
  ASSERT_EQ(s.contracts.size(), 1u);
  const Contract& c = s.contracts[0];
  const std::string goodName = lowerCase(good(order.good).name), portName(port(order.port).name);
  EXPECT_EQ(c.title, "Imperial order: " + numberText(qty) + " " + goodName + " for " + portName);
  EXPECT_EQ(c.qty, qty);
  // Due 40 days after day 60.
  EXPECT_EQ(c.deadline, 100);
  EXPECT_EQ(c.pay, imperialOrderPay(order));
  EXPECT_EQ(c.favour, 4);
  EXPECT_EQ(c.fail, 0);
  EXPECT_EQ(s.log[0].text, "Imperial contract offered: " + numberText(qty) + " " + goodName + " to " + portName +
                               " at " + numberText(c.pay) + " gold each, within 40 days.");
  EXPECT_TRUE(s.log[0].isAlert());

  // With two contracts open nothing is offered and the day stays.
  GameState full = newGame();
  full.day = 60;
  full.favour = 90;
  // Two open contracts are the limit: no offer is made, and the day of the next offer does not
  // move.
  full.contracts = {contract(1, GoodId::grain, 10, PortId::tirek, 90, 5, 1, 0),
                    contract(2, GoodId::grain, 10, PortId::tirek, 90, 5, 1, 0)};
  contractsDay(full);
  EXPECT_EQ(full.contracts.size(), 2u);
  EXPECT_EQ(full.nextContract, 52);
}

TEST(Contracts, PayOfThePool) {
  // The expected pay for each of the nine pool orders, in pool order.
  const std::array<double, 9> pay = {268, 195, 96, 49, 84, 91, 218, 148, 110};
  for (std::size_t i = 0; i < IMPERIAL_ORDER_COUNT; ++i) EXPECT_EQ(imperialOrderPay(IMPERIAL_ORDER_POOL[i]), pay[i]);
}

TEST(Contracts, DeliverUpToTheDeadlineAndLapseTheDayAfter) {
  GameState s = newGame();
  s.day = 100;
  s.favour = 70;
  Ship& ship = s.ships[0];
  ship.port = PortId::kesh;
  addToLot(ship.cargo, GoodId::glass, 85, 90);
  s.contracts = {Contract{7, "Imperial order: 80 glass for Kesh Amar", GoodId::glass, 80, PortId::kesh, 100, 268, 4, 0},
                 Contract{8, "Famine relief for Tirek Hold", GoodId::grain, 150, PortId::tirek, 99, 24, 12, 10}};
  GameState delivered = *run(s, {{"type", "deliver"}, {"id", 7}});
  // 80 glass at 268 is 21,440 gold, added to the starting 2,500.
  EXPECT_EQ(delivered.gold, 2500 + 21440);
  EXPECT_EQ(delivered.favour, 74);
  EXPECT_EQ(heldQty(delivered.ships[0].cargo, GoodId::glass), 5);  // the rest stays aboard
  EXPECT_EQ(delivered.contracts.size(), 1u);
  EXPECT_EQ(delivered.log[0].text,
            "Contract delivered: Imperial order: 80 glass for Kesh Amar. Paid 21,440 gold, favour +4.");

  GameState lapsed = s;
  lapsed.day = 100;
  contractsDay(lapsed);  // day 100: the famine contract (deadline 99) lapses, the order stays
  ASSERT_EQ(lapsed.contracts.size(), 1u);
  EXPECT_EQ(lapsed.contracts[0].id, 7);
  // The contract due on day 99 lapses on day 100 and takes its 10 favour: 70 becomes 60.
  EXPECT_EQ(lapsed.favour, 60);
  EXPECT_EQ(lapsed.log[0].text, "Contract lapsed: Famine relief for Tirek Hold. Favour −10.");
  EXPECT_TRUE(lapsed.log[0].isAlert());
  lapsed.day = 101;
  // The order due on day 100 lapses on day 101; with fail 0 the favour stays at 60 and the log
  // names no penalty.
  contractsDay(lapsed);
  EXPECT_TRUE(lapsed.contracts.empty());
  EXPECT_EQ(lapsed.favour, 60);
  EXPECT_EQ(lapsed.log[0].text, "Contract lapsed: Imperial order: 80 glass for Kesh Amar.");
}

TEST(Contracts, DeliveryChecksAndRefusals) {
  GameState s = newGame();
  s.contracts = {contract(7, GoodId::grain, 50, PortId::lumeth, 90, 10, 2, 0),
                 contract(8, GoodId::grain, 50, PortId::kesh, 90, 10, 2, 0),
                 contract(9, GoodId::grain, -5, PortId::lumeth, 90, 10, 2, 0)};
  addToLot(s.ships[0].cargo, GoodId::grain, 20, 24);
  EXPECT_EQ(deliveryCheck(s, s.contracts[0]), "Needs 50 grain aboard (you have 20)");
  EXPECT_EQ(deliveryCheck(s, s.contracts[1]), "Dock Aurelia at Kesh Amar");
  GameState atSea = s;
  atSea.ships[0].voyage = Voyage{PortId::lumeth, PortId::kesh, 32, 38, std::nullopt, false};
  // At sea she counts as not docked, even when the contract's port is the port she sailed from.
  EXPECT_EQ(deliveryCheck(atSea, atSea.contracts[0]), "Dock Aurelia at Lumeth");
  EXPECT_FALSE(run(s, {{"type", "deliver"}, {"id", 7}}));
  // An unknown id and an id given as a string are both refused.
  EXPECT_FALSE(run(s, {{"type", "deliver"}, {"id", 99}}));
  EXPECT_FALSE(run(s, {{"type", "deliver"}, {"id", "7"}}));
  EXPECT_FALSE(run(s, {{"type", "deliver"}, {"id", 9}}));  // a broken contract never adds goods
  GameState over = s;
  over.status = GameStatus::won;
  addToLot(over.ships[0].cargo, GoodId::grain, 30, 24);
  // With 50 grain aboard the amount is enough, but a won game refuses delivery.
  EXPECT_FALSE(run(over, {{"type", "deliver"}, {"id", 7}}));
}

TEST(DecreeCalls, CatalogueChecksAndSaves) {
  Engine engine;
  auto call = [&](const char* method, Json params) {
    return engine.handle(Json{{"id", 1}, {"method", method}, {"params", std::move(params)}});
  };
  Json decrees = call("catalogue", Json::object())["result"]["decrees"];
  ASSERT_EQ(decrees.size(), 5u);
  EXPECT_EQ(decrees[1]["title"], "The Salt Tax");
  EXPECT_EQ(decrees[1]["worst"], "pay");
  // Each effect line is a label, a shown amount and a tone.
  EXPECT_EQ(decrees[0]["choices"][0]["fx"][0], Json::array({"Treasury", "− 4,000", "bad"}));
  EXPECT_EQ(decrees[2]["choices"][0]["fx"].size(), 2u);
  EXPECT_EQ(call("imperialOrderPool", Json::object())["result"][0],
            (Json{{"good", "glass"}, {"port", "kesh"}, {"pay", 268}}));

  GameState s = waiting("birthday");
  Json save = toJson(s);
  // A null result means the choice is allowed.
  EXPECT_EQ(call("decreeCheck", {{"state", save}, {"choice", "gold"}})["result"], nullptr);
  EXPECT_EQ(call("decreeCheck", {{"state", save}, {"choice", "donate"}})["result"],
            "Needs 100 silk in the Kontor (you have 0)");
  // sealDecree accepts a forced flag, and the answer in history keeps it.
  Json sealed = call("sealDecree", {{"state", save}, {"choice", "sell"}, {"forced", true}})["result"]["state"];
  EXPECT_EQ(sealed["history"][0]["forced"], true);
  EXPECT_TRUE(call("sealDecree", {{"state", save}, {"choice", "buy"}}).contains("error"));
  // Without a state the call uses the engine's own game, which has no decree waiting.
  EXPECT_TRUE(call("sealDecree", {{"choice", "sell"}}).contains("error"));  // the session game has none waiting
  EXPECT_TRUE(call("deliveryCheck", {{"state", save}, {"contract", 5}}).contains("error"));

  Json broken = save;
  broken["decree"]["id"] = "tea";
  // A save naming a decree that does not exist fails to load.
  EXPECT_FALSE(loadGame(broken).state);
}

}  // namespace
}  // namespace qm

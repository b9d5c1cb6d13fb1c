/*
 * Pins the market rules through their public entry points: price multipliers and floors, market
 * depth and its decay, trade quotes and their execution, storage and ship-to-storage transfers,
 * and the same calls reached as JSON through the engine. Most trades go through the local run
 * helper, which parses a JSON action and hands it to reduce, so a refused action shows up as an
 * empty optional. States are built from newGame and then edited field by field. Quotes are checked
 * before the matching action is run, so the figures a player is shown and the gold that actually
 * moves are tested against each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "rules/market.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/save_format.hpp"
#include "util/portable_log.hpp"
#include "util/portable_pow.hpp"

namespace qm {
namespace {

// Returns nullopt both when parsing fails and when reduce refuses, so tests cannot tell those two
// cases apart.
std::optional<GameState> run(const GameState& s, const Json& action) {
  ParsedAction parsed = parseAction(action);
  if (!parsed.action) return std::nullopt;
  return reduce(s, *parsed.action);
}

// Quantities are passed as Json so tests can send strings, nulls and fractions that a typed field
// could not carry.
Json trade(std::string holder, std::string side, std::string good, Json qty) {
  return {{"type", "trade"}, {"holder", holder}, {"side", side}, {"good", good}, {"qty", qty}};
}

Json transfer(std::string dir, std::string good, Json qty) {
  return {{"type", "transfer"}, {"dir", dir}, {"good", good}, {"qty", qty}};
}

// A default game with its first ship docked at a port, holding one lot.
GameState shipAt(PortId port, GoodId good = GoodId::silk, CargoLot lot = {}) {
  // The lot is only placed when its quantity is positive, so the default empty lot leaves the
  // ship's cargo as newGame made it.
  GameState s = newGame();
  s.ships[0].port = port;
  if (lot.qty > 0) s.ships[0].cargo[good] = lot;
  return s;
}

TEST(MarketPrices, OpeningDayFigures) {
  GameState s = newGame();
  // With five silk bought at these prices, the sub-total is 1730 (see FiveSilkAtLumeth), and the
  // buy price stays above the sell price.
  MarketPrice lumeth = marketPrice(s, PortId::lumeth, GoodId::silk);
  EXPECT_EQ(lumeth.buy, 345);
  EXPECT_EQ(lumeth.sell, 327);
  EXPECT_EQ(lumeth.trend, 4);
  EXPECT_DOUBLE_EQ(lumeth.mult, 1.3);
  MarketPrice kesh = marketPrice(s, PortId::kesh, GoodId::silk);
  EXPECT_DOUBLE_EQ(kesh.mult, 0.55 * 1.5);  // standing factor times the noble wedding
  EXPECT_EQ(kesh.sell, 211);
  EXPECT_DOUBLE_EQ(tariffRate(s, PortId::kesh), 0.12 - 0.03);
  EXPECT_DOUBLE_EQ(tariffRate(s, PortId::lumeth), 0.05);  // favour touches imperial ports only
}

TEST(MarketPrices, SeasonsAndModifiersMultiplyInOrder) {
  GameState s = newGame();
  // Clearing activity removes the happening effects, so each case isolates the seasonal factor and
  // the good's port factor.
  s.activity = {};  // quiet everywhere
  struct Case {
    double day;
    PortId port;
    GoodId good;
    double mult;
  };
  // Days 32, 62, 92 and 122 fall in different seasons; for example, Lumeth silk reads 1.3 on day
  // 32 and 1 on day 62.
  const Case cases[] = {
      {32, PortId::lumeth, GoodId::silk, 1.3},           {62, PortId::lumeth, GoodId::silk, 1},
      {92, PortId::varenne, GoodId::grain, 0.9 * 0.65},  {92, PortId::kesh, GoodId::grain, 0.8},
      {122, PortId::ostrava, GoodId::wine, 1.55 * 1.12}, {122, PortId::lumeth, GoodId::grain, 1.12},
  };
  for (const Case& c : cases) {
    s.day = c.day;
    EXPECT_DOUBLE_EQ(priceMultiplier(s, c.port, c.good), c.mult) << c.day << " " << idx(c.port);
  }
  // A shortage and a glut of one good at one port, both in force, stack; a
  // modifier for every port applies too; an expired one does not.
  s.day = 62;
  s.mods.push_back({GoodId::iron, PortId::kesh, 1.4, 70, "Shortage"});
  s.mods.push_back({GoodId::iron, PortId::kesh, 0.7, 70, "Glut"});
  s.mods.push_back({GoodId::iron, std::nullopt, 2, 70, "Everywhere"});
  // A modifier ending on day 62 is already inactive on day 62, so the expiry day itself is
  // excluded.
  s.mods.push_back({GoodId::iron, PortId::kesh, 5, 62, "Over"});
  EXPECT_DOUBLE_EQ(priceMultiplier(s, PortId::kesh, GoodId::iron), 0.8 * 1.4 * 0.7 * 2);
  // At Lumeth only the everywhere modifier touches iron, on top of its 1.1 base factor.
  EXPECT_DOUBLE_EQ(priceMultiplier(s, PortId::lumeth, GoodId::iron), 1.1 * 2);
}

TEST(MarketPrices, FloorsAndDepth) {
  GameState s = newGame();
  // A multiplier of 0.001 would round both prices to zero; the floors keep sell at 1 and buy one
  // above it.
  s.mods.push_back({GoodId::salt, std::nullopt, 0.001, 100, "Crash"});
  MarketPrice crashed = marketPrice(s, PortId::lumeth, GoodId::salt);
  EXPECT_EQ(crashed.buy, 2);
  EXPECT_EQ(crashed.sell, 1);

  MarketPrice usual = marketPrice(s, PortId::kesh, GoodId::glass);
  // depth is an optional per port and good; an entry of 0.5 stands for a market already flooded by
  // sales.
  s.depth[depthKey(PortId::kesh, GoodId::glass)] = 0.5;
  MarketPrice flooded = marketPrice(s, PortId::kesh, GoodId::glass);
  EXPECT_EQ(flooded.buy, usual.buy);  // a flooded market only pays less
  EXPECT_LT(flooded.sell, usual.sell);
  s.depth[depthKey(PortId::kesh, GoodId::glass)] = 1.5;
  MarketPrice drained = marketPrice(s, PortId::kesh, GoodId::glass);
  EXPECT_GT(drained.buy, usual.buy);
  EXPECT_GT(drained.sell, usual.sell);
}

TEST(MarketPrices, DepthDecaysTowardsOne) {
  GameState s = newGame();
  // References into the depth map stay valid across decayDepth, which lets the test watch entries
  // being cleared.
  auto& a = s.depth[depthKey(PortId::kesh, GoodId::glass)];
  auto& b = s.depth[depthKey(PortId::sarn, GoodId::salt)];
  auto& c = s.depth[depthKey(PortId::lumeth, GoodId::silk)];
  a = 1.001;
  b = 0.999;
  c = 1.5;
  decayDepth(s);
  // Values within one step of 1 are reset rather than moved, so settled markets leave no entry
  // behind.
  EXPECT_FALSE(a.has_value());
  EXPECT_FALSE(b.has_value());
  // Each call moves depth 0.0025 towards 1: 1.5 becomes 1.4975.
  EXPECT_DOUBLE_EQ(*c, 1.4975);

  auto stepsToRecover = [](double from) {
    GameState g = newGame();
    auto& d = g.depth[depthKey(PortId::kesh, GoodId::glass)];
    d = from;
    int steps = 0;
    while (d) decayDepth(g), ++steps;
    return steps;
  };
  // Roughly 0.8 / 0.0025 calls; the exact counts pin how the last step is taken.
  EXPECT_EQ(stepsToRecover(1.8), 321);
  EXPECT_EQ(stepsToRecover(0.35), 261);
}

TEST(MarketPrices, PriceStepsAndTicksLetDepthRecover) {
  GameState s = newGame();
  s.depth[depthKey(PortId::kesh, GoodId::glass)] = 0.8;
  // Both the prices action and a tick run one decay step, each adding 0.0025 to the 0.8 depth.
  GameState stepped = *run(s, {{"type", "prices"}, {"step", 1}});
  EXPECT_DOUBLE_EQ(marketDepth(stepped, PortId::kesh, GoodId::glass), 0.8025);
  GameState ticked = *run(stepped, {{"type", "tick"}});
  EXPECT_DOUBLE_EQ(marketDepth(ticked, PortId::kesh, GoodId::glass), 0.8025 + 0.0025);
}

TEST(MarketTrade, DamagedLotsSellWholeUnitsOnly) {
  GameState s = shipAt(PortId::kesh, GoodId::silk, {2.5, 300, PortId::lumeth});
  // A lot of 2.5 units offers 2 for sale; the half unit cannot be sold.
  TradeQuote q = quoteTrade(s, "s1", TradeSide::sell, GoodId::silk, 3);
  EXPECT_EQ(q.max, 2);
  EXPECT_EQ(q.qty, 2);
}

TEST(MarketRules, MarginAndDepthStep) {
  GameState s = newGame();
  EXPECT_DOUBLE_EQ(guaranteedMargin(s), 0.06);
  s.level = LevelId::master;
  EXPECT_DOUBLE_EQ(guaranteedMargin(s), 0.03);
  s.online = true;
  // Online play replaces the level-based margin with a fixed constant.
  EXPECT_DOUBLE_EQ(guaranteedMargin(s), ONLINE_MARGIN);
  EXPECT_DOUBLE_EQ(depthStep(GoodId::porcelain), 0.003);
  EXPECT_DOUBLE_EQ(depthStep(GoodId::grain), 0.0015);
  s.favour = 10;  // Distrusted: imperial tariffs rise
  // At favour 10, imperial tariffs gain 0.05; at 90 they drop by 0.06.
  EXPECT_DOUBLE_EQ(tariffRate(s, PortId::tirek), 0.1 + 0.05);
  s.favour = 90;  // Honoured: an untaxed imperial port would still not go below 0
  EXPECT_DOUBLE_EQ(tariffRate(s, PortId::jadeport), 0.1 - 0.06);
}

TEST(MarketTrade, FiveSilkAtLumeth) {
  GameState s = newGame();
  TradeQuote five = quoteTrade(s, "s1", TradeSide::buy, GoodId::silk, 5);
  EXPECT_EQ(five.port, PortId::lumeth);
  // The tariff of 87 is 1730 x 0.05 = 86.5 rounded up, which makes the total 1817.
  EXPECT_EQ(five.sub, 1730);
  EXPECT_EQ(five.tariff, 87);
  EXPECT_EQ(five.total, 1817);
  // Six units cost 2182 and still fit within the 2500 starting gold, so max is 6.
  EXPECT_EQ(five.max, 6);
  EXPECT_DOUBLE_EQ(five.unit, 1730.0 / 5);
  EXPECT_EQ(five.used, 120);
  EXPECT_EQ(five.cap, 500);
  // after is the hold use once the trade is done: 120 + 5 units of silk.
  EXPECT_EQ(five.after, 125);
  EXPECT_FALSE(five.reason);
  EXPECT_EQ(quoteTrade(s, "s1", TradeSide::buy, GoodId::silk, 6).total, 2182);
  EXPECT_EQ(quoteTrade(s, "s1", TradeSide::buy, GoodId::silk, 50).qty, 6);  // clamped to what gold allows

  GameState after = *run(s, trade("s1", "buy", "silk", 5));
  const CargoLot& lot = *after.ships[0].cargo.find(GoodId::silk);
  EXPECT_EQ(lot.qty, 5);
  EXPECT_EQ(lot.avg, 363);
  EXPECT_EQ(lot.at, PortId::lumeth);
  EXPECT_EQ(after.gold, 2500 - 1817);
  // Each unit bought raises depth by one silk step, so five units give 1.0015 to the fifth power.
  EXPECT_DOUBLE_EQ(marketDepth(after, PortId::lumeth, GoodId::silk), portablePowWhole(1.0015, 5));
  EXPECT_TRUE(after.tut.soldSilk);
  EXPECT_FALSE(after.tut.soldSpice);
}

TEST(MarketTrade, KeshSaleIsBackedOnlyForGoodsFromElsewhere) {
  GameState s = shipAt(PortId::kesh, GoodId::silk, {10, 363, PortId::lumeth});
  // A lot bought at Lumeth for 363 is sold at a guaranteed price: 363 x 1.06 / (1 - 0.09) = about
  // 422.8 per unit, 4228 for ten.
  TradeQuote backed = quoteTrade(s, "s1", TradeSide::sell, GoodId::silk, 10);
  EXPECT_EQ(backed.backed, 10);
  EXPECT_EQ(backed.sub, 4228);
  // 4228 x 0.09 = 380.5, rounded to 381, leaving 3847.
  EXPECT_EQ(backed.tariff, 381);
  EXPECT_EQ(backed.total, 3847);
  EXPECT_DOUBLE_EQ(backed.rate, 0.12 - 0.03);
  EXPECT_EQ(backed.max, 10);
  EXPECT_EQ(backed.after, 120);
  // 110 units would be backable: ceil(ln(1.08 / 1.5) / ln(0.997)).
  EXPECT_EQ(std::ceil(portableLog(1.08 / 1.5) / portableLog(1 - 0.003)), 110);

  // Marking the lot as bought here removes the backing, and the sale falls back to the plain
  // market price of 2082.
  s.ships[0].cargo[GoodId::silk].at = PortId::kesh;
  TradeQuote local = quoteTrade(s, "s1", TradeSide::sell, GoodId::silk, 10);
  EXPECT_EQ(local.backed, 0);
  EXPECT_EQ(local.sub, 2082);
  EXPECT_EQ(local.tariff, 187);
  EXPECT_EQ(local.total, 1895);
  s.ships[0].cargo[GoodId::silk].at.reset();  // the starting stock counts as from elsewhere
  EXPECT_EQ(quoteTrade(s, "s1", TradeSide::sell, GoodId::silk, 10).backed, 10);

  // A fresh state is used because s was edited above; the sold lot is removed from cargo
  // completely rather than kept at zero.
  GameState sold = *run(shipAt(PortId::kesh, GoodId::silk, {10, 363, PortId::lumeth}), trade("s1", "sell", "silk", 10));
  EXPECT_EQ(sold.gold, 2500 + 3847);
  EXPECT_FALSE(sold.ships[0].cargo.has(GoodId::silk));
  // Selling lowers depth by the silk step per unit, so ten units give 0.997 to the tenth power.
  EXPECT_DOUBLE_EQ(marketDepth(sold, PortId::kesh, GoodId::silk), portablePowWhole(0.997, 10));
}

TEST(MarketTrade, SaltTaxAndZeroFloor) {
  GameState s = shipAt(PortId::lumeth, GoodId::salt, {10, 30, PortId::saffron});
  s.flags.saltTax = 40;
  // The fishing happening puts salt in demand at Lumeth, which is what allows the sale to be
  // backed.
  s.activity[PortId::lumeth] = {HappeningId::fishing, 60};  // salt in demand: the sale is backed
  // Every unit sells at the backing price (30 x 1.06 + 5) / 0.95, which nets the margin after tax.
  TradeQuote taxed = quoteTrade(s, "s1", TradeSide::sell, GoodId::salt, 10);
  EXPECT_EQ(taxed.backed, 10);
  EXPECT_EQ(taxed.sub, 387);
  EXPECT_EQ(taxed.tariff, 19);
  // The salt tax of 50 works out to 5 per unit on ten units, and the backing price covers it, so
  // the total is 387 - 19 - 50 = 318.
  EXPECT_EQ(taxed.tax, 50);
  EXPECT_EQ(taxed.total, 318);

  GameState ostrava = shipAt(PortId::ostrava, GoodId::salt, {10, 30, PortId::saffron});
  ostrava.flags.saltTax = 40;
  // Ostrava charges no salt tax even while the flag is set.
  EXPECT_EQ(quoteTrade(ostrava, "s1", TradeSide::sell, GoodId::salt, 10).tax, 0);

  GameState cheap = shipAt(PortId::greywater, GoodId::salt, {1, 5, PortId::greywater});
  cheap.flags.saltTax = 40;
  // A drained depth of 0.35 and a cheap lot make the tax larger than the net, and the total is
  // clamped at zero instead of going negative.
  cheap.depth[depthKey(PortId::greywater, GoodId::salt)] = 0.35;
  TradeQuote nothing = quoteTrade(cheap, "s1", TradeSide::sell, GoodId::salt, 1);
  EXPECT_GT(nothing.tax, nothing.sub - nothing.tariff);
  EXPECT_EQ(nothing.total, 0);
}

TEST(MarketTrade, RefusalReasons) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> setup;
    std::string holder;
    std::optional<PortId> port;
    std::string reason;
  };
  const Case cases[] = {
      {"at sea",
       [](GameState& s) {
         // A ship with a voyage is at sea, whatever its port field says.
         s.ships[0].voyage = Voyage{PortId::lumeth, PortId::kesh, 32, 38};
       },
       "s1", std::nullopt, "Aurelia is at sea"},
      {"lent", [](GameState& s) { s.ships[0].lentUntil = 50; }, "s1", std::nullopt,
       "Aurelia is with the Admiral's fleet"},
      {"elsewhere", [](GameState&) {}, "s1", PortId::kesh, "Aurelia is not at Kesh Amar"},
      {"no dock", [](GameState&) {}, "dock:kesh", std::nullopt, "You have no dock storage here"},
      {"no such port", [](GameState&) {}, "dock:atlantis", std::nullopt, "You have no dock storage here"},
  };
  for (const Case& c : cases) {
    GameState s = newGame();
    c.setup(s);
    // The optional port argument asks about a port other than the holder's own, which is how the
    // elsewhere case triggers.
    TradeQuote q = quoteTrade(s, c.holder, TradeSide::buy, GoodId::silk, 5, c.port);
    EXPECT_EQ(q.reason, c.reason) << c.name;
    EXPECT_EQ(q.qty, 0) << c.name;
    EXPECT_EQ(q.max, 0) << c.name;
    // Execution is only checked where no port was given, since executeTrade takes none.
    if (!c.port) {
      EXPECT_FALSE(executeTrade(s, c.holder, TradeSide::buy, GoodId::silk, 5)) << c.name;
    }
  }
  GameState s = newGame();
  // Without a dock, the quote still reports the ship's port.
  EXPECT_EQ(quoteTrade(s, "dock:kesh", TradeSide::buy, GoodId::silk, 5).port, PortId::lumeth);
  // An unknown ship id quotes for the first ship.
  GameState two = newGame();
  two.ships.push_back(two.ships[0]);
  two.ships[1].id = "s3";
  two.ships[1].port = PortId::kesh;
  // The fallback quotes for the first ship at Lumeth: the 1817 figure from FiveSilkAtLumeth.
  EXPECT_EQ(quoteTrade(two, "nobody", TradeSide::buy, GoodId::silk, 5, PortId::lumeth).total, 1817);
  EXPECT_EQ(quoteTrade(two, "s3", TradeSide::buy, GoodId::silk, 5).port, PortId::kesh);
}

TEST(MarketTrade, LimitsOfGoldAndSpace) {
  GameState broke = newGame();
  broke.gold = -10;
  // Negative gold affords nothing rather than a negative maximum.
  EXPECT_EQ(quoteTrade(broke, "s1", TradeSide::buy, GoodId::salt, 5).max, 0);

  GameState full = newGame();
  full.ships[0].cargo[GoodId::iron] = {188, 40, PortId::lumeth};  // 376 + 120 of 500 used: 4 units free
  EXPECT_EQ(quoteTrade(full, "s1", TradeSide::buy, GoodId::salt, 10).max, 4);
  // Grain takes two units of hold space per unit, so four free units fit only two.
  EXPECT_EQ(quoteTrade(full, "s1", TradeSide::buy, GoodId::grain, 10).max, 2);  // two units of weight each

  // The starting Kontor holds 88 units with no room: it can sell but not buy.
  GameState home = newGame();
  EXPECT_EQ(quoteTrade(home, "kontor", TradeSide::buy, GoodId::timber, 5).max, 0);
  TradeQuote sale = quoteTrade(home, "kontor", TradeSide::sell, GoodId::timber, 5);
  // Selling is limited by the 12 timber held, not by the Kontor's negative free space.
  EXPECT_EQ(sale.max, 12);
  EXPECT_EQ(sale.held.qty, 12);
  EXPECT_FALSE(sale.held.at.has_value());
  // Five timber free 10 units of space, so timber weighs two per unit.
  EXPECT_EQ(sale.after, 88 - 10);
  GameState sold = *run(home, trade("kontor", "sell", "timber", 5));
  EXPECT_EQ(heldQty(sold.kontor, GoodId::timber), 7);
  EXPECT_EQ(sold.gold, 2500 + sale.total);
}

TEST(MarketTrade, RouteDiscountRoundsHalfUp) {
  // Look for a sale whose total ends in 5, so the discounted gold lies on a half.
  for (double q = 1; q <= 60; ++q) {
    // The state is rebuilt each pass because executeTrade changes s in place.
    GameState s = shipAt(PortId::lumeth, GoodId::iron, {60, 70, PortId::highcape});
    TradeQuote quote = quoteTrade(s, "s1", TradeSide::sell, GoodId::iron, q);
    if (std::fmod(quote.total, 10) != 5) continue;
    // The last argument takes a tenth off the total.
    auto done = executeTrade(s, "s1", TradeSide::sell, GoodId::iron, q, 0.1);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->net, (quote.total * 9 + 5) / 10);  // 1005 would give 905
    EXPECT_EQ(s.gold, 2500 + done->net);
    return;
  }
  FAIL() << "no sale ending in 5";
}

TEST(MarketTrade, SmugglingAndContraband) {
  GameState s = shipAt(PortId::ostrava);
  s.flags.smuggle = 50;
  GameState bought = *run(s, trade("s1", "buy", "silk", 4));
  // Goods bought at Ostrava while smuggle is set count as contraband on the ship.
  EXPECT_EQ(bought.ships[0].contraband, 4);
  GameState sold = *run(bought, trade("s1", "sell", "silk", 3));
  // Selling three units takes three off the contraband count.
  EXPECT_EQ(sold.ships[0].contraband, 1);

  // Silk bought for a dock while smuggling is in force is no ship's contraband.
  GameState dock = shipAt(PortId::ostrava);
  dock.flags.smuggle = 50;
  // docks is edited through edit() and read through ->, so a copy is made before it is written to.
  dock.docks.edit()[PortId::ostrava] = Dock{100, {}};
  GameState stored = *run(dock, trade("dock:ostrava", "buy", "silk", 4));
  ASSERT_TRUE(stored.docks->has(PortId::ostrava));
  EXPECT_EQ(heldQty(stored.docks->find(PortId::ostrava)->cargo, GoodId::silk), 4);
  EXPECT_EQ(stored.ships[0].contraband, 0);
}

TEST(MarketTrade, GuidanceFlags) {
  GameState s = shipAt(PortId::kesh, GoodId::silk, {10, 300, PortId::lumeth});
  s.home = PortId::kesh;
  // A sale at the home port does not set soldSpice, whether or not the ship has sailed.
  EXPECT_FALSE(run(s, trade("s1", "sell", "silk", 1))->tut.soldSpice);  // at home
  s.tut.sailed = true;
  EXPECT_FALSE(run(s, trade("s1", "sell", "silk", 1))->tut.soldSpice);
  s.home = PortId::varenne;
  GameState away = *run(s, trade("s1", "sell", "silk", 1));
  EXPECT_TRUE(away.tut.soldSpice);
  EXPECT_TRUE(away.tut.soldSilk);
  EXPECT_FALSE(run(s, trade("s1", "buy", "silk", 1))->tut.soldSpice);  // buying never counts
}

TEST(MarketTrade, BadActionsAreRefused) {
  GameState s = newGame();
  // Zero, negative, a fraction below one, a string and null are all refused.
  for (Json qty : {Json(0), Json(-3), Json(0.5), Json("5"), Json(nullptr)})
    EXPECT_FALSE(run(s, trade("s1", "buy", "silk", qty))) << qty.dump();
  // The asked quantity is taken rounded down, up to what gold and hold allow.
  EXPECT_EQ(run(s, trade("s1", "buy", "silk", 2.5))->ships[0].cargo.find(GoodId::silk)->qty, 2);
  // A huge quantity does not overflow; it clamps to the six units gold allows.
  EXPECT_EQ(run(s, trade("s1", "buy", "silk", 1e300))->ships[0].cargo.find(GoodId::silk)->qty, 6);
  EXPECT_FALSE(run(s, trade("s1", "buy", "gold", 5)));
  EXPECT_FALSE(run(s, trade("s1", "steal", "silk", 5)));
  EXPECT_FALSE(run(s, trade("dock:atlantis", "buy", "silk", 5)));
  EXPECT_FALSE(run(s, trade("s1", "sell", "silk", 5)));  // nothing held
  GameState won = s;
  won.status = GameStatus::won;
  // Once the game is won, trades are refused.
  EXPECT_FALSE(run(won, trade("s1", "buy", "silk", 5)));
  EXPECT_TRUE(run(s, trade("s1", "buy", "silk", 7)));  // more than affordable buys what gold allows
  EXPECT_EQ(run(s, trade("s1", "buy", "silk", 7))->ships[0].cargo.find(GoodId::silk)->qty, 6);
}

TEST(MarketStorage, KontorAndDocks) {
  GameState s = newGame();
  // The starting Kontor has no capacity of its own, and no home is set yet.
  EXPECT_EQ(storageCapacity(s), 0);
  s.docks.edit()[PortId::lumeth] = Dock{200, {}};
  EXPECT_EQ(storageCapacity(s), 0);  // the home dock counts once a home is chosen
  s.home = PortId::lumeth;
  s.built[BuildingId::kontor] = 3;
  s.built[BuildingId::shop] = 2;
  // Kontor level 3, shop level 2 and the home dock add up to 600, the Kontor's cap below.
  EXPECT_EQ(storageCapacity(s), 240 + 160 + 200);

  auto kontor = storageAt(s, PortId::lumeth);
  ASSERT_TRUE(kontor);
  EXPECT_EQ(kontor->holder, "kontor");
  EXPECT_EQ(kontor->cap, 600);
  EXPECT_EQ(kontor->used, 88);
  EXPECT_EQ(kontor->cargo, &s.kontor);
  // Addressing the home port's dock by name resolves to the Kontor.
  EXPECT_EQ(storageOf(s, "dock:lumeth")->holder, "kontor");  // the home dock is part of the Kontor

  EXPECT_FALSE(storageAt(s, PortId::kesh));
  s.docks.edit()[PortId::kesh] = Dock{100, {}};
  s.docks.edit()[PortId::kesh].cargo[GoodId::glass] = {5, 100, PortId::pinehaven};
  auto dock = storageOf(s, "dock:kesh");
  ASSERT_TRUE(dock);
  EXPECT_EQ(dock->holder, "dock:kesh");
  EXPECT_EQ(dock->used, 5);
  EXPECT_FALSE(storageOf(s, "s1"));
  // A zero-capacity dock is not usable storage, but it is still listed by allStorageCargo, which
  // is why the count below is 4.
  s.docks.edit()[PortId::sarn] = Dock{0, {}};
  EXPECT_FALSE(storageAt(s, PortId::sarn));

  auto all = allStorageCargo(s);
  ASSERT_EQ(all.size(), 4u);  // Kontor, then the docks in port order (the home dock's stays empty)
  EXPECT_EQ(all[0], &s.kontor);
  EXPECT_EQ(all[1], &s.docks->find(PortId::lumeth)->cargo);
  EXPECT_EQ(all[2], &s.docks->find(PortId::kesh)->cargo);
}

TEST(MarketStorage, TransfersBetweenShipAndStorage) {
  GameState s = shipAt(PortId::kesh, GoodId::silk, {10, 300, PortId::jadeport});
  s.ships[0].contraband = 6;
  // No dock or Kontor exists at Kesh, so nothing can be stored.
  EXPECT_EQ(transferMax(s, TransferDir::store, GoodId::silk), 0);  // no storage here
  s.docks.edit()[PortId::kesh] = Dock{100, {}};
  s.docks.edit()[PortId::kesh].cargo[GoodId::silk] = {4, 200, PortId::kesh};
  EXPECT_EQ(transferMax(s, TransferDir::store, GoodId::silk), 10);
  EXPECT_EQ(transferMax(s, TransferDir::load, GoodId::silk), 4);

  GameState stored = *run(s, transfer("store", "silk", 7));
  EXPECT_EQ(heldQty(stored.ships[0].cargo, GoodId::silk), 3);
  // Contraband drops from 6 to 3, the units still aboard.
  EXPECT_EQ(stored.ships[0].contraband, 3);
  const CargoLot& ashore = *stored.docks->find(PortId::kesh)->cargo.find(GoodId::silk);
  EXPECT_EQ(ashore.qty, 11);
  EXPECT_EQ(ashore.avg, 264);  // (4 x 200 + 7 x 300) / 11
  // The merged lot keeps the origin of the stored lot, not that of the dock's own lot.
  EXPECT_EQ(ashore.at, PortId::jadeport);

  GameState loaded = *run(s, transfer("load", "silk", 50));  // asks more than there is: moves what can move
  EXPECT_EQ(heldQty(loaded.ships[0].cargo, GoodId::silk), 14);
  EXPECT_EQ(loaded.ships[0].contraband, 6);  // loaded silk is not contraband
  // Emptying the dock's silk removes its entry entirely.
  EXPECT_FALSE(loaded.docks->find(PortId::kesh)->cargo.has(GoodId::silk));

  // The starting Kontor is over its capacity: nothing can be stored, and the limit is negative.
  GameState home = newGame();
  home.ships[0].cargo[GoodId::iron] = {5, 70, PortId::lumeth};
  // The starting Kontor is already over its capacity, so free space comes out negative and the
  // store action is refused.
  EXPECT_LT(transferMax(home, TransferDir::store, GoodId::iron), 0);
  EXPECT_FALSE(run(home, transfer("store", "iron", 5)));
  // Loading is limited by what is held ashore: the Kontor's 20 grain.
  EXPECT_EQ(transferMax(home, TransferDir::load, GoodId::grain), 20);

  GameState away = s;
  away.ships[0].voyage = Voyage{PortId::kesh, PortId::lumeth, 32, 38};
  // A ship at sea cannot transfer.
  EXPECT_EQ(transferMax(away, TransferDir::store, GoodId::silk), 0);
  for (Json qty : {Json(0), Json(-1), Json(0.5), Json(true)})
    EXPECT_FALSE(run(s, transfer("store", "silk", qty))) << qty.dump();
  // The asked quantity is taken rounded down, up to what can move.
  EXPECT_EQ(heldQty(run(s, transfer("store", "silk", 2.5))->ships[0].cargo, GoodId::silk), 8);
  // A huge request moves all ten units and no more.
  EXPECT_EQ(heldQty(run(s, transfer("store", "silk", 1e300))->ships[0].cargo, GoodId::silk), 0);
  EXPECT_FALSE(run(s, transfer("keep", "silk", 1)));
}

TEST(MarketCalls, AnswerThroughTheEngine) {
  Engine engine;
  auto call = [&](std::string method, Json params) {
    // Calls without a state parameter work on the engine's own session game.
    return engine.handle(Json{{"id", 1}, {"method", method}, {"params", std::move(params)}});
  };
  Json price = call("marketPrice", {{"port", "lumeth"}, {"good", "silk"}})["result"];
  EXPECT_EQ(price, (Json{{"buy", 345}, {"sell", 327}, {"trend", 4}, {"mult", 1.3}}));

  Json quote = call("quoteTrade", {{"holder", "s1"}, {"side", "buy"}, {"good", "silk"}, {"qty", 5}})["result"];
  for (const char* key : {"port", "qty", "max", "unit", "sub", "tariff", "tax", "backed", "total", "rate", "held",
                          "used", "cap", "after", "reason"})
    EXPECT_TRUE(quote.contains(key)) << key;
  EXPECT_EQ(quote["held"], (Json{{"qty", 0}, {"avg", 0}}));
  EXPECT_TRUE(quote["reason"].is_null());
  EXPECT_EQ(quote["total"], 1817);
  // A malformed quantity in a quote gives qty 0 but still reports max, rather than an error.
  Json none = call("quoteTrade", {{"holder", "s1"}, {"side", "buy"}, {"good", "silk"}, {"qty", "5"}})["result"];
  EXPECT_EQ(none["qty"], 0);
  EXPECT_EQ(none["max"], 6);

  Json done = call("executeTrade", {{"holder", "s1"}, {"side", "buy"}, {"good", "silk"}, {"qty", 5}})["result"];
  EXPECT_EQ(done["value"]["net"], 1817);
  EXPECT_EQ(done["state"]["gold"], 683);
  // executeTrade returns the new state; the engine's session gold is unchanged.
  EXPECT_EQ(engine.session().gold, 2500);  // the session's game is left alone
  Json state = done["state"];
  Json refused =
      call("executeTrade",
           {{"state", state}, {"holder", "dock:kesh"}, {"side", "buy"}, {"good", "silk"}, {"qty", 5}})["result"];
  EXPECT_TRUE(refused["value"].is_null());

  EXPECT_EQ(call("storageAt", {{"port", "lumeth"}})["result"]["holder"], "kontor");
  EXPECT_TRUE(call("storageAt", {{"port", "kesh"}})["result"].is_null());
  // At the start, only the Kontor exists, so one cargo is listed.
  EXPECT_EQ(call("allStorageCargo", Json::object())["result"].size(), 1u);
  EXPECT_EQ(call("transferMax", {{"direction", "load"}, {"good", "grain"}})["result"], 20);
  // A good can be named or given by index; index 0 resolves to silk.
  EXPECT_EQ(call("priceWave", {{"time", 32}, {"goodIndex", 0}})["result"],
            call("priceWave", {{"time", 32}, {"good", "silk"}})["result"]);
  EXPECT_EQ(call("depthStep", {{"good", "dyes"}})["result"], 0.003);

  for (auto [method, params] : std::vector<std::pair<std::string, Json>>{
           {"marketPrice", {{"port", "atlantis"}, {"good", "silk"}}},
           {"quoteTrade", {{"holder", "s1"}, {"side", "swap"}, {"good", "silk"}, {"qty", 5}}},
           {"executeTrade", {{"holder", 3}, {"side", "buy"}, {"good", "silk"}, {"qty", 5}}},
           {"transferMax", {{"direction", "up"}, {"good", "silk"}}},
           {"tariffRate", {{"state", Json{{"v", 1}}}, {"port", "kesh"}}},
       })
    EXPECT_TRUE(call(method, params).contains("error")) << method;
}

TEST(PortableMaths, PowerAndLogarithmStayExact) {
  EXPECT_EQ(portablePowWhole(1.0015, 0), 1);
  EXPECT_EQ(portablePowWhole(0.997, 1), 0.997);
  // 2 to the 52nd is exact in a double, so any rounding error would show up.
  EXPECT_EQ(portablePowWhole(2, 52), 4503599627370496.0);
  // A huge exponent overflows to infinity for bases above 1 and to zero for bases below 1.
  EXPECT_EQ(portablePowWhole(1.0015, 1e12), HUGE_VAL);
  EXPECT_EQ(portablePowWhole(0.997, 1e12), 0);
  EXPECT_EQ(portableLog(1), 0);
  EXPECT_EQ(portableLog(0), -HUGE_VAL);
  EXPECT_TRUE(std::isnan(portableLog(-1)));
  // Against the platform library: equal, or off by an ulp at the very most.
  auto ulps = [](double a, double b) {
    // Compares the raw bit patterns; for positive doubles of the same sign the integer difference
    // counts the representable values between them.
    std::int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;
  };
  for (int i = 1; i < 2000; ++i) {
    // x runs from 0.31 to about 620, and the powers run up to the 1999th.
    double x = 0.31 * i;
    EXPECT_LE(ulps(portableLog(x), std::log(x)), 1) << x;
    EXPECT_LE(ulps(portablePowWhole(1.0015, i), std::pow(1.0015, i)), 1) << i;
    EXPECT_LE(ulps(portablePowWhole(0.997, i), std::pow(0.997, i)), 1) << i;
  }
}

}  // namespace
}  // namespace qm

/*
 * Tests the voyage rules from end to end: quotes for sailing days, hazard chances and blocked
 * reasons; launching, which draws hazards from the seeded generator; hazard resolution into
 * dialogs, log lines, claims and cargo loss; arrival with contraband seizure; daily ticks,
 * automatic routes, the action reducer and the engine's JSON calls. Most tests take a newGame()
 * state and edit it by hand. Where the code under test draws random numbers, a test first replays
 * the same draws on a copy named probe, so the expected values match exactly and the seed can be
 * compared afterwards to count draws.
 */
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "catalogue/lanes.hpp"
#include "catalogue/texts.hpp"
#include "rules/fleet.hpp"
#include "rules/market.hpp"
#include "rules/voyages.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/random.hpp"
#include "state/save_format.hpp"
#include "util/rounding.hpp"

namespace qm {
namespace {

// Sample days for each season. WINTER_DAY - 1 is used below as the last day of autumn, so the
// winter rules begin exactly on WINTER_DAY.
constexpr double SPRING = 32, SUMMER_DAY = 62, WINTER_DAY = 122;

// A refusal can come from either stage: parseAction leaves action empty for malformed JSON, and
// reduce returns nullopt for an action the rules reject. Tests treat an empty result as a refusal
// without telling the two apart.
std::optional<GameState> run(const GameState& s, const Json& action) {
  ParsedAction parsed = parseAction(action);
  if (!parsed.action) return std::nullopt;
  return reduce(s, *parsed.action);
}

// Returns a reference, so edits land in the state itself. Every state used here comes from
// newGame, which has at least one ship.
Ship& first(GameState& s) { return s.ships.front(); }

// Copies the first ship, so class, arms, policy and any voyage carry over. Only id, name and cargo
// are replaced, and callers set a voyage themselves where one is needed.
Ship extraShip(const GameState& s, std::string id, std::string name) {
  Ship ship = s.ships.front();
  ship.id = std::move(id);
  ship.name = std::move(name);
  ship.cargo = {};
  return ship;
}

// A voyage under way whose hazard (if any) and arrival are set by hand.
Voyage voyage(PortId from, PortId to, double depart, double arrive, std::optional<HazardKind> kind = std::nullopt,
              double hazardDay = 0) {
  // With no kind the hazard stays unset and hazardDay is ignored. Passing HazardKind::storm with
  // hazardDay 33 gives a storm that fires on tick day 33.
  Voyage v;
  v.from = from;
  v.to = to;
  v.depart = depart;
  v.arrive = arrive;
  if (kind) v.hazard = Hazard{*kind, hazardDay};
  return v;
}

// Builds a live policy whose remaining cover (left) equals the insured sum. The until and next
// days of 500 are beyond any day used in these tests. LoseCargo shows a claim capped by left: a
// loss of 400 against left 100 pays 100 and leaves 0.
Policy policy(double left) {
  Policy p;
  p.cover = 1;
  p.insured = left;
  p.left = left;
  p.until = 500;
  p.next = 500;
  return p;
}

// For two ship classes, counts the port pairs that winter blocks. The check against travelDays
// ties the closure to the base distance (10 days or more) and not to the class's own sailing days,
// so both classes close the same 27 pairs.
TEST(VoyageQuote, WinterClosesTheTwentySevenLongPassages) {
  GameState s = newGame();
  s.day = WINTER_DAY;
  for (ShipClassId cls : {ShipClassId::cog, ShipClassId::caravel}) {
    int closed = 0;
    for (PortId a : ALL_PORTS)
      for (PortId b : ALL_PORTS) {
        // Skipping b <= a visits each unordered pair once and never quotes a port to itself, which
        // would be blocked as "Already here" instead.
        if (idx(b) <= idx(a)) continue;
        Ship ship = s.ships[0];
        ship.type = cls;
        ship.port = a;
        auto q = voyageQuote(s, ship, b);
        // Matching the whole message keeps winter closure apart from the other blocked reasons.
        bool isClosed = q.blocked == "Too far to sail in winter — the long passages are closed";
        EXPECT_EQ(isClosed, travelDays(a, b) >= 10) << port(a).id << ">" << port(b).id;
        closed += isClosed;
      }
    EXPECT_EQ(closed, 27);
  }
  // Short passages stay open in winter.
  Ship ship = s.ships[0];
  ship.port = PortId::skarholm;
  EXPECT_FALSE(voyageQuote(s, ship, PortId::greywater).blocked);
  ship.port = PortId::greywater;
  EXPECT_FALSE(voyageQuote(s, ship, PortId::ember).blocked);
  s.day = WINTER_DAY - 1;  // the last day of autumn
  // The same kind of long passage, quoted one day before winter, is open, so the closure starts
  // exactly on WINTER_DAY.
  EXPECT_FALSE(voyageQuote(s, ship, PortId::kesh).blocked);
}

// Each row gives a lane's base days and the sailing days each class needs, after rounding. The cog
// always matches the base, while the other classes differ from it; for example base 9 gives hulk
// 11, caravel 6 and carrack 10.
TEST(VoyageQuote, SailingDaysRoundByClass) {
  struct Row {
    PortId from, to;
    int base;
    // Indexed by idx(cls), so this order must match the order of the ShipClassId values.
    std::array<double, 4> days;  // cog, hulk, caravel, carrack
  };
  using P = PortId;
  const std::vector<Row> rows = {
      {P::varenne, P::ember, 2, {2, 2, 1, 2}},      {P::varenne, P::ostrava, 3, {3, 4, 2, 3}},
      {P::varenne, P::sarn, 7, {7, 8, 5, 8}},       {P::varenne, P::jadeport, 9, {9, 11, 6, 10}},
      {P::skarholm, P::qasr, 14, {14, 16, 10, 16}}, {P::kesh, P::skarholm, 19, {19, 22, 14, 21}},
  };
  GameState s = newGame();
  for (const Row& r : rows) {
    // Guards the table: if the lane data changed, the per-class figures in that row would no
    // longer mean anything.
    ASSERT_EQ(travelDays(r.from, r.to), r.base);
    for (ShipClassId cls : ALL_SHIP_CLASSES) {
      Ship ship = s.ships[0];
      ship.type = cls;
      ship.port = r.from;
      EXPECT_EQ(voyageQuote(s, ship, r.to).days, r.days[idx(cls)]) << r.base << " " << shipClass(cls).id;
    }
  }
}

// With a crane at home, Varenne to Lumeth quotes 3 days in both directions. Lumeth to Kesh keeps
// its plain 6 days because neither end is home. A caravel from Varenne to Ember already needs only
// 1 day, and the crane leaves it at 1.
TEST(VoyageQuote, CraneShortensPassagesFromAndToHomeButNotBelowOneDay) {
  GameState s = newGame();
  s.home = PortId::varenne;
  s.built[BuildingId::crane] = 1;
  Ship ship = s.ships[0];
  ship.port = PortId::varenne;
  EXPECT_EQ(voyageQuote(s, ship, PortId::lumeth).days, 3);
  ship.port = PortId::lumeth;
  EXPECT_EQ(voyageQuote(s, ship, PortId::varenne).days, 3);
  EXPECT_EQ(voyageQuote(s, ship, PortId::kesh).days, 6);  // home is not Lumeth here
  ship.type = ShipClassId::caravel;
  ship.port = PortId::varenne;
  EXPECT_EQ(voyageQuote(s, ship, PortId::ember).days, 1);
}

// Walks one quote through each modifier. In spring, Lumeth to Kesh has storm 0.08, no pirates and
// fire 0.03. Wreck is always 0.01 + 0.12 × storm, here 0.0196. The later blocks check season,
// carrack, summer, charter, arms and contraband in turn, restoring each change before the next.
TEST(VoyageQuote, HazardChancesBySeasonArmsAndCharter) {
  GameState s = newGame();
  Ship ship = s.ships[0];
  ship.port = PortId::lumeth;
  auto q = voyageQuote(s, ship, PortId::kesh);
  EXPECT_DOUBLE_EQ(q.storm, 0.08);
  EXPECT_EQ(q.pirates, 0);
  EXPECT_EQ(q.fire, 0.03);
  EXPECT_DOUBLE_EQ(q.wreck, 0.01 + 0.12 * 0.08);
  EXPECT_EQ(q.seize, 0);
  EXPECT_EQ(q.days, 6);

  s.day = WINTER_DAY;
  ship.port = PortId::kesh;
  q = voyageQuote(s, ship, PortId::tirek);
  EXPECT_DOUBLE_EQ(q.storm, 0.35);  // 0.08 + 0.15 + 0.12, at the cap
  EXPECT_DOUBLE_EQ(q.wreck, 0.01 + 0.12 * 0.35);
  ship.type = ShipClassId::carrack;
  // The carrack factor applies after the cap: 0.35 × 0.7 = 0.245.
  EXPECT_DOUBLE_EQ(voyageQuote(s, ship, PortId::tirek).storm, 0.35 * 0.7);
  ship.type = ShipClassId::cog;

  s.day = SUMMER_DAY;
  // In summer the lane's storm chance is halved: (0.08 + 0.15) × 0.5 = 0.115.
  EXPECT_DOUBLE_EQ(voyageQuote(s, ship, PortId::tirek).storm, (0.08 + 0.15) * 0.5);
  ship.port = PortId::varenne;
  // On Varenne to Ostrava, summer scales pirates: 0.18 × 0.6 = 0.108.
  EXPECT_DOUBLE_EQ(voyageQuote(s, ship, PortId::ostrava).pirates, 0.18 * 0.6);
  // A charter counts while flags.charter is later than the current day, and it cuts pirates to
  // 30%: 0.108 × 0.3 = 0.0324.
  s.flags.charter = SUMMER_DAY + 1;
  EXPECT_DOUBLE_EQ(voyageQuote(s, ship, PortId::ostrava).pirates, 0.18 * 0.6 * 0.3);
  s.flags.charter = SUMMER_DAY;  // ends on its day
  EXPECT_DOUBLE_EQ(voyageQuote(s, ship, PortId::ostrava).pirates, 0.18 * 0.6);

  s.day = SPRING;
  s.flags.charter = 0;
  ship.arms = {60, 4, 4};  // firepower 15 + 20
  q = voyageQuote(s, ship, PortId::ostrava);
  // In spring there is no seasonal factor, so firepower 35 gives 0.18 × (1 − 35/200) = 0.1485.
  EXPECT_DOUBLE_EQ(q.pirates, 0.18 * (1 - 35.0 / 200));
  EXPECT_EQ(q.fire, 0.05);

  ship.contraband = 10;
  // Any contraband gives a seizure chance, 0.25 at the starting favour. Raising favour to 80
  // lowers it to 0.15.
  EXPECT_EQ(voyageQuote(s, ship, PortId::ostrava).seize, 0.25);
  s.favour = 80;
  EXPECT_EQ(voyageQuote(s, ship, PortId::ostrava).seize, 0.15);
}

// Checks the order in which blocked reasons win. Each step removes the reason that won before:
// lent to the Admiral, then at sea, then already in port, then closed by winter.
TEST(VoyageQuote, BlockedReasonsInOrder) {
  GameState s = newGame();
  s.day = WINTER_DAY;
  Ship ship = s.ships[0];
  ship.port = PortId::skarholm;
  ship.lentUntil = 130;
  ship.voyage = voyage(PortId::skarholm, PortId::kesh, 120, 126);
  EXPECT_EQ(voyageQuote(s, ship, PortId::skarholm).blocked, "Sailing with the Admiral's fleet");
  ship.lentUntil = 0;
  // The voyage arrives on day 126 and it is day 122, so 4 days × 24 = 96 hours remain.
  EXPECT_EQ(voyageQuote(s, ship, PortId::skarholm).blocked, "At sea — 96 hours to Kesh Amar");
  ship.voyage.reset();
  EXPECT_EQ(voyageQuote(s, ship, PortId::skarholm).blocked, "Already here");
  EXPECT_EQ(voyageQuote(s, ship, PortId::kesh).blocked, "Too far to sail in winter — the long passages are closed");
  auto q = voyageQuote(s, ship, PortId::kesh);
  EXPECT_EQ(q.days, 19);  // figures come with a blocked quote too
}

// Over 400 seeds, replays the draws launchVoyage must make: one draw per hazard in the order
// storm, pirates, fire, wreck, stopping at the first hit; then the hazard day, only if a hazard
// was drawn; then one seizure draw every time. The seed check afterwards shows that the same
// number of draws was made.
TEST(LaunchVoyage, DrawsHazardsInOrderThenTheirDayThenTheSeizure) {
  for (int seed = 1; seed <= 400; ++seed) {
    GameState s = newGame({.seed = static_cast<double>(seed)});
    s.day = WINTER_DAY;
    Ship& ship = first(s);
    ship.port = PortId::kesh;
    ship.contraband = 1;
    addToLot(ship.cargo, GoodId::silk, 1, 100);
    const VoyageQuote q = voyageQuote(s, ship, PortId::tirek);

    GameState probe = s;
    std::optional<HazardKind> kind;
    const std::array<double, 4> chances = {q.storm, q.pirates, q.fire, q.wreck};
    // Stopping at the first hit means a voyage carries at most one hazard, and later kinds use no
    // draw.
    for (std::size_t i = 0; i < chances.size() && !kind; ++i)
      if (nextRandom(probe) < chances[i]) kind = static_cast<HazardKind>(i);
    // The day lies strictly inside the voyage. On this 3-day run from day 122 it can only be 123
    // or 124.
    double hazardDay = kind ? randomInt(probe, static_cast<int>(s.day) + 1, static_cast<int>(s.day + q.days) - 1) : 0;
    // The seizure draw happens whether or not a hazard was drawn.
    bool seize = nextRandom(probe) < q.seize;

    ASSERT_TRUE(launchVoyage(s, ship, PortId::tirek));
    const Voyage& v = *ship.voyage;
    EXPECT_EQ(v.from, PortId::kesh);
    EXPECT_EQ(v.depart, WINTER_DAY);
    // The cog needs 3 days from Kesh to Tirek.
    EXPECT_EQ(v.arrive, WINTER_DAY + 3);
    EXPECT_EQ(v.seize, seize);
    // Equal seeds mean launchVoyage made exactly as many draws as the probe.
    EXPECT_EQ(s.seed, probe.seed);
    ASSERT_EQ(v.hazard.has_value(), kind.has_value());
    if (kind) {
      EXPECT_EQ(v.hazard->kind, *kind);
      EXPECT_EQ(v.hazard->day, hazardDay);
      EXPECT_GT(v.hazard->day, v.depart);
      EXPECT_LT(v.hazard->day, v.arrive);
    }
    EXPECT_EQ(ship.port, PortId::kesh);  // she leaves from here
  }
}

// A one-day run has no day strictly between departure and arrival, so any hazard is set on the
// arrival day. The struck count only shows that some seed in 300 draws one.
TEST(LaunchVoyage, OneDayHazardStrikesOnArrivalAndBlockedDrawsNothing) {
  int struck = 0;
  for (int seed = 1; seed <= 300; ++seed) {
    GameState s = newGame({.seed = static_cast<double>(seed)});
    Ship& ship = first(s);
    ship.type = ShipClassId::caravel;
    ship.port = PortId::varenne;
    ASSERT_TRUE(launchVoyage(s, ship, PortId::ember));  // pirates 0.1 on a one-day run
    ASSERT_EQ(ship.voyage->arrive, s.day + 1);
    if (ship.voyage->hazard) {
      ++struck;
      EXPECT_EQ(ship.voyage->hazard->day, ship.voyage->arrive);
    }
  }
  EXPECT_GT(struck, 0);

  GameState s = newGame();
  const GameState before = s;
  // Lumeth is the ship's own port, so the launch is refused.
  EXPECT_FALSE(launchVoyage(s, first(s), PortId::lumeth));
  // Whole-state equality shows a refused launch draws nothing (the seed is unchanged) and leaves
  // no partial edit.
  EXPECT_EQ(s, before);
}

// Docked, a ship has 0 hours left, a "Docked at" status and the port's map coordinates. At sea the
// last argument is the hour of the day. Over a 96-hour passage, position is 3% along the lane at
// hour 0 of departure and 97% with 95 hours gone.
TEST(ShipPlace, HoursPositionAndStatusLine) {
  GameState s = newGame();
  Ship& ship = first(s);
  EXPECT_EQ(hoursToArrival(s, ship), 0);
  EXPECT_EQ(shipStatusLine(s, ship), "Docked at Lumeth");
  LanePosition docked = shipPosition(s, ship);
  EXPECT_EQ(docked.x, 42);
  EXPECT_EQ(docked.y, 51);
  EXPECT_FALSE(docked.west);

  ship.voyage = voyage(PortId::lumeth, PortId::varenne, 32, 36);
  const Lane& lane = lanePath(PortId::lumeth, PortId::varenne);
  LanePosition start = shipPosition(s, ship, 0);
  EXPECT_EQ(start.x, pointOnLane(lane, 0.03).x);
  EXPECT_EQ(start.y, pointOnLane(lane, 0.03).y);
  // The voyage arrives on day 36, and it is hour 5 of day 32: 4 × 24 − 5 = 91.
  EXPECT_EQ(hoursToArrival(s, ship, 5), 91);
  EXPECT_EQ(shipStatusLine(s, ship, 5), "At sea → Port Varenne · 91 h");
  s.day = 35;
  LanePosition late = shipPosition(s, ship, 23);
  EXPECT_EQ(late.x, pointOnLane(lane, 0.97).x);
  // On day 35 at hour 23, 24 − 23 = 1 hour remains.
  EXPECT_EQ(hoursToArrival(s, ship, 23), 1);
  s.day = 36;
  EXPECT_EQ(hoursToArrival(s, ship, 12), 1);  // never below one hour at sea

  ship.voyage.reset();
  ship.lentUntil = 50;
  // lentUntil 50 on day 36 gives 14 days.
  EXPECT_EQ(shipStatusLine(s, ship), "With the Admiral · back in 14 d");
}

// loseCargo rounds each good on its own, half up, and prices the units lost at their lot cost,
// plus the extra amount. At 10%, silk 1 → 0.1 → 0, salt 5 → 0.5 → 1 and wine 30 → 3, so the loss
// is 1 × 10 + 3 × 50 = 160. An uninsured ship gets the fixed "not insured" note.
TEST(LoseCargo, RoundsPerGoodAndFilesAClaim) {
  GameState s = newGame();
  Ship& ship = first(s);
  addToLot(ship.cargo, GoodId::silk, 1, 200);
  addToLot(ship.cargo, GoodId::salt, 5, 10);
  addToLot(ship.cargo, GoodId::wine, 30, 50);
  ship.contraband = 1;
  CargoLoss lost = loseCargo(s, ship, HazardKind::storm, 10, 0);
  EXPECT_EQ(lost.units, 0 + 1 + 3);  // 0.1 silk keeps it; 0.5 salt rounds up
  EXPECT_EQ(lost.loss, 10 + 150);
  EXPECT_EQ(lost.note, " She was not insured.");
  EXPECT_EQ(heldQty(ship.cargo, GoodId::salt), 4);
  // The one silk unit survived, so the contraband count is kept.
  EXPECT_EQ(ship.contraband, 1);

  ship.policy = {true, policy(100)};
  double logId = s.logId;
  // 25% of the remaining hold plus an extra 40: salt 1, wine 7 and silk 0.25 → 0, giving 8 units
  // and a loss of 40 + 10 + 350 = 400.
  lost = loseCargo(s, ship, HazardKind::pirates, 25, 40);  // 1 of 4 salt, 6.75 -> 7 of 27 wine, no silk
  EXPECT_EQ(lost.units, 8);
  EXPECT_EQ(lost.loss, 40 + 10 + 350);
  EXPECT_EQ(lost.note, " Insured: a claim of 100 gold waits for you at any insurer.");
  ASSERT_EQ(s.claims.size(), 1u);
  const Claim& c = s.claims[0];
  // The claim takes the id after s.logId as it was before the call.
  EXPECT_EQ(c.id, logId + 1);
  EXPECT_EQ(c.ship, "Aurelia");
  EXPECT_EQ(c.kind, HazardKind::pirates);
  EXPECT_EQ(c.loss, 400);
  // The payout is capped by the cover left: 100 of a 400 loss, which leaves the policy with 0.
  EXPECT_EQ(c.pay, 100);
  EXPECT_EQ(ship.policy.value->left, 0);

  lost = loseCargo(s, ship, HazardKind::wreck, 100, 0);  // cover used up: no claim, no note
  EXPECT_EQ(lost.note, "");
  EXPECT_EQ(s.claims.size(), 1u);
  EXPECT_TRUE(ship.cargo.empty());
  // Once every unit of silk is gone, the contraband count drops to 0 as well.
  EXPECT_EQ(ship.contraband, 0);

  ship.policy = {};
  EXPECT_EQ(loseCargo(s, ship, HazardKind::storm, 50).note, "");  // nothing lost
}

// Looks the ship up by id on each call instead of holding a reference. Tests push more ships into
// s.ships, which may reallocate the vector. It assumes the id exists, because the result of
// findShip is dereferenced directly.
struct HazardCase {
  GameState s;
  std::string id = "s1";
  Ship& ship() { return *findShip(s, id); }
};

// Puts ship s1 on a Lumeth to Kesh voyage (days 32 to 38) with 40 wine at a cost of 50 each. With
// route set it becomes a route ship, which resolves hazards without a dialog. The default seed is
// 7, so paired cases draw the same numbers.
HazardCase atSea(bool route, int seed = 7) {
  HazardCase h{newGame({.seed = static_cast<double>(seed)})};
  Ship& ship = h.ship();
  // The port stays at the origin while the voyage is under way, as launchVoyage leaves it.
  ship.port = PortId::lumeth;
  ship.voyage = voyage(PortId::lumeth, PortId::kesh, 32, 38);
  addToLot(ship.cargo, GoodId::wine, 40, 50);
  if (route) ship.route = Route{GoodId::wine, PortId::lumeth, PortId::kesh};
  return h;
}

// A storm on a player ship draws the loss (10–30) and then the delay (3–6), queues a storm event
// with both, adds an unsunk scene marker at the ship's position, and returns true. The route case
// with the same seed returns false, takes the loss from the cargo at once, logs an alert, and
// keeps the arrival day.
TEST(Hazards, StormQueuesADialogOrRidesItOutOnARoute) {
  HazardCase h = atSea(false);
  GameState probe = h.s;
  // The order matters: the loss is drawn before the delay.
  double loss = randomInt(probe, 10, 30), delay = randomInt(probe, 3, 6);
  EXPECT_TRUE(resolveHazard(h.s, "s1", HazardKind::storm));
  ASSERT_EQ(h.s.events.size(), 1u);
  EXPECT_EQ(h.s.events[0].kind, SeaEventKind::storm);
  EXPECT_EQ(h.s.events[0].shipId, "s1");
  EXPECT_EQ(h.s.events[0].loss, loss);
  EXPECT_EQ(h.s.events[0].delay, delay);
  ASSERT_EQ(h.s.scenes.size(), 1u);
  EXPECT_EQ(h.s.scenes[0].kind, HazardKind::storm);
  EXPECT_EQ(h.s.scenes[0].name, "Aurelia");
  EXPECT_EQ(h.s.scenes[0].x, shipPosition(h.s, h.ship()).x);
  EXPECT_FALSE(h.s.scenes[0].sunk);

  HazardCase r = atSea(true);
  EXPECT_FALSE(resolveHazard(r.s, "s1", HazardKind::storm));
  EXPECT_TRUE(r.s.events.empty());
  // Seed 7 again, so the route ship's first draw equals loss.
  double lost = roundHalfUp(40 * loss / 100);
  EXPECT_EQ(heldQty(r.ship().cargo, GoodId::wine), 40 - lost);
  EXPECT_EQ(r.s.log[0].text, "Aurelia rode out a thunderstorm on its route and lost " + numberText(lost) +
                                 " units of cargo. She was not insured.");
  EXPECT_TRUE(r.s.log[0].isAlert());
  EXPECT_EQ(r.ship().voyage->arrive, 38);  // route ships never shelter
}

// Fire draws a repair cost of 8–20% of 3000, the ship's worth as given in the wreck message below,
// and then burns 15–35% of the cargo. Both kinds of ship pay the same amount. Only the player ship
// also gets a notice dialog, so only that case returns true.
TEST(Hazards, DeckFireBurnsCargoAndCostsRepairs) {
  HazardCase h = atSea(false);
  GameState probe = h.s;
  double cost = roundHalfUp(3000.0 * randomInt(probe, 8, 20) / 100);
  double percent = randomInt(probe, 15, 35);
  double units = roundHalfUp(40 * percent / 100);
  EXPECT_TRUE(resolveHazard(h.s, "s1", HazardKind::fire));
  // A new game starts with 2500 gold.
  EXPECT_EQ(h.s.gold, 2500 - cost);
  const std::string u = numberText(units), g = formatGold(cost);
  EXPECT_EQ(h.s.log[0].text, "Fire on the deck of Aurelia: " + u + " units of cargo burned and repairs cost " + g +
                                 " gold. She was not insured.");
  ASSERT_EQ(h.s.events.size(), 1u);
  const SeaEvent& e = h.s.events[0];
  EXPECT_EQ(e.kind, SeaEventKind::notice);
  EXPECT_EQ(e.title, "Fire on the deck of Aurelia");
  EXPECT_EQ(e.body, "A lamp went over in the night on the way to Kesh Amar. The crew beat the flames out, but " + u +
                        " units of cargo burned and the shipwrights want " + g +
                        " gold for the scorched deck and rigging. She was not insured.");
  EXPECT_EQ(e.scene, HazardKind::fire);
  EXPECT_FALSE(e.sunk.has_value());

  HazardCase r = atSea(true);
  EXPECT_FALSE(resolveHazard(r.s, "s1", HazardKind::fire));
  EXPECT_TRUE(r.s.events.empty());
  EXPECT_EQ(r.s.gold, 2500 - cost);
}

// A wreck sinks the ship only while another ship remains. The wreck is removed, the selected ship
// moves to the survivor, and a claim covers the hull and cargo at cost. As the last ship it runs
// aground instead: 1,500 gold repairs, 2–4 days late, cargo thrown overboard. Either way a dialog
// opens, even for a route ship.
TEST(Hazards, AReefSinksOneOfManyShipsButOnlyGroundsTheLastOne) {
  HazardCase h = atSea(true);
  h.s.ships.push_back(extraShip(h.s, "s5", "Marigold"));
  h.ship().policy = {true, policy(5000)};
  EXPECT_TRUE(resolveHazard(h.s, "s1", HazardKind::wreck));  // a sinking always opens a dialog
  ASSERT_EQ(h.s.ships.size(), 1u);
  EXPECT_EQ(h.s.shipId, "s5");
  EXPECT_TRUE(h.s.scenes[0].sunk);
  // The hull worth 3,000 plus 40 wine × 50.
  EXPECT_EQ(h.s.claims[0].loss, 3000 + 2000);  // the hull and the wine at cost
  EXPECT_EQ(h.s.claims[0].pay, 5000);
  EXPECT_EQ(h.s.log[0].text,
            "Aurelia was wrecked on the way to Kesh Amar. The ship and 40 units of cargo are lost; the crew came "
            "ashore in the boats. Insured: a claim of 5,000 gold waits for you at any insurer.");
  const SeaEvent& e = h.s.events.back();
  EXPECT_EQ(e.title, "Aurelia is wrecked");
  EXPECT_EQ(e.body,
            "She struck a reef on the way to Kesh Amar and went down within the hour. The ship, worth 3,000 gold, "
            "and all 40 units of her cargo are lost. The crew reached the shore in the boats. Insured: a claim of "
            "5,000 gold waits for you at any insurer.");
  EXPECT_EQ(e.sunk, true);

  // A damaged save with two ships of one id loses only the wrecked one.
  HazardCase twin = atSea(false);
  // The copy has the same id "s1" as the ship it was copied from.
  twin.s.ships.push_back(twin.s.ships[0]);
  EXPECT_TRUE(resolveHazard(twin.s, "s1", HazardKind::wreck));
  EXPECT_EQ(twin.s.ships.size(), 1u);

  HazardCase g = atSea(false);
  GameState probe = g.s;
  // Grounding draws its delay of 2–4 days first.
  double days = randomInt(probe, 2, 4);
  EXPECT_TRUE(resolveHazard(g.s, "s1", HazardKind::wreck));
  EXPECT_EQ(g.s.ships.size(), 1u);
  EXPECT_EQ(g.s.gold, 2500 - 1500);
  EXPECT_EQ(g.ship().voyage->arrive, 38 + days);
  EXPECT_TRUE(g.ship().cargo.empty());
  EXPECT_EQ(g.s.events[0].title, "Aurelia has run aground");
  EXPECT_EQ(g.s.events[0].body,
            "She struck a reef on the way to Kesh Amar. The crew threw all 40 units of cargo "
            "overboard to float her off, the patched hull costs 1,500 gold and she will be " +
                numberText(days) + " days late. She was not insured.");
  EXPECT_EQ(g.s.log[0].text,
            "Aurelia ran onto a reef on the way to Kesh Amar. All 40 units of cargo are lost, "
            "repairs cost 1,500 gold and she is " +
                numberText(days) + " days late. She was not insured.");
}

// A player ship meeting pirates gets a dialog with a toll, the ship's winChance, a loss drawn from
// 35–50 and its guns. Route ships settle at once. Weak ones pay the toll, or lose cargo when gold
// falls short, with no draw. A strong one fights, spends its powder, and still pays the toll if it
// loses.
TEST(Hazards, PiratesAskATollOrFightARouteShip) {
  HazardCase h = atSea(false);
  h.ship().cargo = {};
  h.ship().arms = {60, 2, 1};
  GameState probe = h.s;
  double loss = randomInt(probe, 35, 50);
  EXPECT_TRUE(resolveHazard(h.s, "s1", HazardKind::pirates));
  const SeaEvent& e = h.s.events[0];
  EXPECT_EQ(e.kind, SeaEventKind::pirates);
  EXPECT_EQ(e.toll, 150);  // an empty hold
  EXPECT_EQ(e.win, winChance(h.ship()));
  EXPECT_EQ(e.loss, loss);
  EXPECT_EQ(e.guns, 1);

  struct Case {
    const char* name;
    ShipArms arms;
    double gold;
    int seed;
    std::string log;
  };
  // Wine 40 x 55 = 2200 catalogue value: toll 264.
  const std::vector<Case> cases = {
      {"firepower 29 never fights",
       {56, 3, 3},
       2500,
       7,
       "Pirates stopped Aurelia on its route. Toll paid: 264 gold. She was not insured."},
      {"too poor for the toll",
       {0, 0, 0},
       100,
       7,
       "Pirates boarded Aurelia on its route and took 10 units of cargo. She was not insured."},
  };
  for (const Case& c : cases) {
    HazardCase r = atSea(true, c.seed);
    r.ship().arms = c.arms;
    // 100 gold is below the 264 toll, so the pirates take 10 of the 40 units instead.
    r.s.gold = c.gold;
    std::int32_t seed = r.s.seed;
    EXPECT_FALSE(resolveHazard(r.s, "s1", HazardKind::pirates)) << c.name;
    EXPECT_EQ(r.s.seed, seed) << c.name;  // no fight, no draw
    EXPECT_EQ(r.s.log[0].text, c.log) << c.name;
    // Powder is untouched whenever no fight took place.
    EXPECT_EQ(r.ship().arms.powder, c.arms.powder) << c.name;
  }

  // A strong route ship fights: a win ends it, a loss still pays the toll.
  int wins = 0, losses = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    HazardCase r = atSea(true, seed);
    r.ship().arms = {60, 4, 4};
    ASSERT_FALSE(resolveHazard(r.s, "s1", HazardKind::pirates));
    EXPECT_EQ(r.ship().arms.powder, 0);
    // Any other log line counts as a lost fight, which still costs the 264 toll.
    if (r.s.log[0].text == "Aurelia beat off pirates on its route with shot and steel.") {
      ++wins;
      EXPECT_EQ(r.s.gold, 2500);
    } else {
      ++losses;
      EXPECT_EQ(r.s.gold, 2500 - 264);
    }
  }
  // Across 40 seeds both outcomes must occur, so the fight really is drawn.
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
}

// Paying the toll on a queued pirates event with an insured ship files a claim for the toll, which
// is 150 for an empty hold.
TEST(Hazards, InsuredTollBecomesAClaim) {
  HazardCase h = atSea(false);
  h.ship().cargo = {};
  h.ship().policy = {true, policy(1000)};
  ASSERT_TRUE(resolveHazard(h.s, "s1", HazardKind::pirates));
  // Dereferenced on the assumption that the reducer accepts the choice.
  GameState paid = *run(h.s, {{"type", "event"}, {"choice", "pay"}});
  EXPECT_EQ(paid.gold, 2500 - 150);
  ASSERT_EQ(paid.claims.size(), 1u);
  EXPECT_EQ(paid.claims[0].pay, 150);
  EXPECT_EQ(paid.log[0].text,
            "Aurelia paid the pirates a toll of 150 gold. Insured: a claim of 150 gold waits for you at any insurer.");
}

// Answers a hand-made storm event. Shelter adds its 4-day delay (arrive 38 → 42), logs a neutral
// line and restores speed from resume, since no other event waits. Ride takes 20% of the 40 wine,
// that is 8 units. The pirates event then checks pay without enough gold, flee, and fights over 30
// seeds.
TEST(Events, AnswersToStormsAndPirates) {
  GameState s = atSea(false).s;
  s.speed = 0;
  s.resume = 3;
  s.events.push_back(SeaEvent{.kind = SeaEventKind::storm, .shipId = "s1", .loss = 20, .delay = 4});
  GameState sheltered = *run(s, {{"type", "event"}, {"choice", "shelter"}});
  EXPECT_EQ(sheltered.ships[0].voyage->arrive, 42);
  EXPECT_EQ(sheltered.log[0].text, "Aurelia sheltered from the storm and lost 4 days.");
  EXPECT_EQ(sheltered.log[0].tone, Tone::neutral);
  EXPECT_EQ(sheltered.speed, 3);
  GameState rode = *run(s, {{"type", "event"}, {"choice", "ride"}});
  EXPECT_EQ(heldQty(rode.ships[0].cargo, GoodId::wine), 32);
  EXPECT_EQ(rode.log[0].text, "Aurelia rode out the thunderstorm and lost 8 units of cargo. She was not insured.");

  GameState p = atSea(false).s;
  p.events.push_back(SeaEvent{.kind = SeaEventKind::pirates, .shipId = "s1", .loss = 40, .toll = 264, .win = 25});
  p.gold = 263;
  // 263 gold is one short of the 264 toll, so pay is refused and the state keeps the event.
  EXPECT_FALSE(run(p, {{"type", "event"}, {"choice", "pay"}}));  // the event stays
  GameState fled = *run(p, {{"type", "event"}, {"choice", "flee"}});
  EXPECT_EQ(fled.log[0].text, "Aurelia threw 10 units of cargo overboard and outran the pirates. She was not insured.");
  int wins = 0, losses = 0;
  for (int seed = 1; seed <= 30; ++seed) {
    // Only the seed changes between runs, which varies the fight's outcome.
    p.seed = seed;
    GameState fought = *run(p, {{"type", "event"}, {"choice", "fight"}});
    const std::string& text = fought.log[0].text;
    if (fought.gold > 263) {
      ++wins;
      EXPECT_LE(fought.gold, 263 + 500);
      EXPECT_GE(fought.gold, 263 + 150);
      EXPECT_EQ(text,
                "Aurelia beat off the pirates and took " + formatGold(fought.gold - 263) + " gold from their sloop.");
    } else {
      ++losses;
      // A lost fight takes the event's loss of 40% from the 40 wine: 16 units.
      EXPECT_EQ(text, "Aurelia lost the fight. The pirates took 16 units of cargo. She was not insured.");
    }
    EXPECT_TRUE(fought.log[0].isAlert());
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
}

// The speed is restored from resume only when the last queued event is answered, and only if no
// decree is pending and the game is not over. An event for a ship that no longer exists is dropped
// without a log line. With no event queued the answer is refused.
TEST(Events, TheClockResumesWithTheLastAnswerOnly) {
  GameState s = newGame();
  s.speed = 0;
  s.resume = 2;
  SeaEvent note{.kind = SeaEventKind::notice, .title = "t", .body = "b"};
  s.events = {note, note};
  GameState one = *run(s, {{"type", "event"}, {"choice", "ok"}});
  EXPECT_EQ(one.events.size(), 1u);
  EXPECT_EQ(one.speed, 0);
  // Answering the second and last note brings back speed 2.
  EXPECT_EQ(run(one, {{"type", "event"}, {"choice", "ok"}})->speed, 2);
  GameState decreeWaits = one;
  decreeWaits.decree = PendingDecree{"salt", 40, false};
  EXPECT_EQ(run(decreeWaits, {{"type", "event"}, {"choice", "ok"}})->speed, 0);
  GameState over = one;
  over.status = GameStatus::lost;
  GameState answered = *run(over, {{"type", "event"}, {"choice", "ok"}});  // accepted whatever the status
  EXPECT_TRUE(answered.events.empty());
  EXPECT_EQ(answered.speed, 0);
  // An event for a ship that is gone is simply removed.
  GameState gone = newGame();
  gone.events.push_back(SeaEvent{.kind = SeaEventKind::storm, .shipId = "s9", .loss = 20, .delay = 4});
  GameState cleared = *run(gone, {{"type", "event"}, {"choice", "ride"}});
  EXPECT_TRUE(cleared.events.empty());
  EXPECT_EQ(cleared.log, gone.log);
  EXPECT_FALSE(run(newGame(), {{"type", "event"}, {"choice", "ok"}}));
}

TEST(Arrival, DocksAndSeizesContraband) {
  GameState s = atSea(false).s;
  Ship& ship = first(s);
  ship.voyage->seize = true;
  addToLot(ship.cargo, GoodId::silk, 10, 100);
  ship.contraband = 10;
  arriveShip(s, "s1");
  EXPECT_EQ(ship.port, PortId::kesh);
  EXPECT_FALSE(ship.voyage);
  EXPECT_TRUE(ship.cargo.empty());
  EXPECT_EQ(ship.contraband, 0);
  EXPECT_EQ(s.favour, 38);
  EXPECT_EQ(s.log[0].text, "Imperial cutters seized the cargo of Aurelia off Kesh Amar.");
  EXPECT_FALSE(s.log[0].isAlert());
  // A seizure empties the whole hold, clears contraband and cuts favour by 30 (68 → 38). It is
  // logged as a non-alert line and opens a dialog with no scene. A seizure files no claim even
  // under the starting policy state.
  EXPECT_EQ(s.events[0].title, "Cargo seized");
  EXPECT_EQ(s.events[0].body,
            "Imperial cutters boarded Aurelia off Kesh Amar and found contraband silk. The whole cargo, worth about "
            "4,800 gold, is confiscated and your favour falls by 30.");
  EXPECT_FALSE(s.events[0].scene);
  EXPECT_TRUE(s.claims.empty());

  // Silk thrown overboard takes the contraband with it: nothing to seize.
  GameState t = atSea(false).s;
  first(t).voyage->seize = true;
  addToLot(first(t).cargo, GoodId::silk, 1, 100);
  first(t).contraband = 1;
  // Losing 100% of the hold sheds the silk, and the contraband with it, so the seize flag set at
  // launch finds nothing at arrival.
  loseCargo(t, first(t), HazardKind::storm, 100);
  arriveShip(t, "s1");
  EXPECT_EQ(t.favour, 68);
  EXPECT_EQ(t.log[0].text, "Aurelia has arrived at Kesh Amar.");
  EXPECT_TRUE(t.log[0].isAlert());

  GameState r = atSea(true).s;
  std::size_t logs = r.log.size();
  arriveShip(r, "s1");
  EXPECT_EQ(r.log.size(), logs);  // route ships arrive silently
}

// A hazard set on the arrival day fires in the tick before the ship docks. For a player ship it
// queues a dialog, clears voyage->hazard so it cannot fire again, and pauses the clock (speed 0,
// resume 2). Ticks are refused until the answer restores the speed, and the next tick docks her. A
// route ship settles the storm with no dialog and docks the same tick.
TEST(DailyTick, OneDayHazardDelaysThePlayersShipButNotARouteShip) {
  GameState s = newGame();
  first(s).voyage = voyage(PortId::lumeth, PortId::marrow, 32, 33, HazardKind::storm, 33);
  s.speed = 2;
  GameState day33 = *run(s, {{"type", "tick"}});
  EXPECT_TRUE(first(day33).voyage);
  EXPECT_FALSE(first(day33).voyage->hazard);
  EXPECT_EQ(day33.events.size(), 1u);
  EXPECT_EQ(day33.speed, 0);
  EXPECT_EQ(day33.resume, 2);
  // Ticks are refused while an event is waiting.
  EXPECT_FALSE(run(day33, {{"type", "tick"}}));
  GameState answered = *run(day33, {{"type", "event"}, {"choice", "ride"}});
  EXPECT_EQ(answered.speed, 2);
  GameState day34 = *run(answered, {{"type", "tick"}});
  EXPECT_EQ(first(day34).port, PortId::marrow);
  EXPECT_FALSE(first(day34).voyage);

  GameState r = s;
  first(r).route = Route{GoodId::wine, PortId::marrow, PortId::lumeth};
  r.gold = 0;  // buys nothing at Marrow, so she waits there
  GameState routed = *run(r, {{"type", "tick"}});
  EXPECT_TRUE(routed.events.empty());
  EXPECT_EQ(first(routed).port, PortId::marrow);
  EXPECT_FALSE(first(routed).voyage);
}

// On tick day 33, s1 is wrecked while s4 arrives. Removing s1 during the pass over the fleet must
// not skip s4. Since another ship exists, s1 sinks instead of running aground, and the selection
// moves to s4.
TEST(DailyTick, AWreckedShipLeavesTheWalkAndTheNextStillArrives) {
  GameState s = newGame();
  first(s).voyage = voyage(PortId::lumeth, PortId::kesh, 30, 36, HazardKind::wreck, 33);
  Ship second = extraShip(s, "s4", "Sea Lantern");
  second.voyage = voyage(PortId::lumeth, PortId::marrow, 30, 33);
  s.ships.push_back(second);
  GameState next = *run(s, {{"type", "tick"}});
  ASSERT_EQ(next.ships.size(), 1u);
  EXPECT_EQ(next.ships[0].id, "s4");
  EXPECT_EQ(next.ships[0].port, PortId::marrow);
  EXPECT_EQ(next.shipId, "s4");
  ASSERT_EQ(next.events.size(), 1u);
  EXPECT_EQ(next.events[0].title, "Aurelia is wrecked");
  EXPECT_EQ(next.scenes.size(), 1u);
  // After the answer, the next tick clears the scene markers.
  GameState later = *run(*run(next, {{"type", "event"}, {"choice", "ok"}}), {{"type", "tick"}});
  EXPECT_TRUE(later.scenes.empty());  // a marker lasts for the day it was made
}

// Both hazards fire on day 33, and their dialogs queue in the order of s.ships, not by hazard
// kind.
TEST(DailyTick, DialogsQueueInFleetOrder) {
  GameState s = newGame();
  first(s).voyage = voyage(PortId::lumeth, PortId::kesh, 30, 36, HazardKind::pirates, 33);
  Ship second = extraShip(s, "s4", "Sea Lantern");
  second.voyage = voyage(PortId::lumeth, PortId::marrow, 30, 36, HazardKind::storm, 33);
  s.ships.push_back(second);
  GameState next = *run(s, {{"type", "tick"}});
  ASSERT_EQ(next.events.size(), 2u);
  EXPECT_EQ(next.events[0].kind, SeaEventKind::pirates);
  EXPECT_EQ(next.events[1].shipId, "s4");
}

// runRoute sells the route good at the selling port, crediting 90% of the quoted total rounded
// half up with a non-alert log line, keeps other goods aboard and sails back to buy. At the buying
// port she buys as much as gold and hold allow and sails to sell. When winter closes the passage
// she waits with no draw, and a lent ship is left untouched.
TEST(Routes, SellAtTheSellingPortBuyAtTheBuyingPortAndSail) {
  GameState s = newGame();
  Ship& ship = first(s);
  ship.port = PortId::kesh;
  ship.route = Route{GoodId::wine, PortId::lumeth, PortId::kesh};
  addToLot(ship.cargo, GoodId::wine, 30, 50, PortId::lumeth);
  addToLot(ship.cargo, GoodId::salt, 5, 10, PortId::lumeth);
  GameState full = s;
  TradeQuote q = quoteTrade(s, "s1", TradeSide::sell, GoodId::wine, 30);
  runRoute(s, "s1");
  EXPECT_EQ(s.gold, 2500 + roundHalfUp(q.total * 0.9));
  EXPECT_EQ(s.log[0].text, "Route: Aurelia sold 30 Wine at Kesh Amar for " + formatGold(s.gold - 2500) + " gold.");
  EXPECT_FALSE(s.log[0].isAlert());
  EXPECT_EQ(heldQty(first(s).cargo, GoodId::salt), 5);  // other goods stay aboard
  ASSERT_TRUE(first(s).voyage);
  EXPECT_EQ(first(s).voyage->to, PortId::lumeth);

  // At the buying port: buys what gold and hold allow and sails to sell.
  GameState b = newGame();
  first(b).route = Route{GoodId::grain, PortId::lumeth, PortId::marrow};
  runRoute(b, "s1");
  EXPECT_GT(heldQty(first(b).cargo, GoodId::grain), 0);
  EXPECT_LT(b.gold, 2500);
  EXPECT_EQ(first(b).voyage->to, PortId::marrow);

  // Winter closes the way home: she waits.
  GameState w = newGame();
  w.day = WINTER_DAY;
  first(w).port = PortId::skarholm;
  first(w).route = Route{GoodId::grain, PortId::lumeth, PortId::marrow};
  // A launch would draw numbers, so an unchanged seed shows that no launch was attempted.
  std::int32_t seed = w.seed;
  runRoute(w, "s1");
  EXPECT_FALSE(first(w).voyage);
  EXPECT_EQ(w.seed, seed);

  // full is the state before the sale: at the selling port with 30 wine aboard.
  GameState lent = full;
  first(lent).lentUntil = 60;
  GameState untouched = lent;
  runRoute(lent, "s1");
  EXPECT_EQ(lent, untouched);
}

// A sail action launches the voyage, sets tut.sailed and moves the view to the destination. Each
// entry in refused breaks one rule: an unknown port or ship, a non-string shipId, the current
// port, a missing target, a finished game, a winter long passage, a ship already at sea, a route
// with buyAt equal to sellAt, an unknown good, a missing or non-object route, an unknown ship, no
// queued event, and an unknown choice.
TEST(Actions, SailAndRouteAcceptOnlyWhatTheRulesAllow) {
  GameState s = newGame();
  GameState sailed = *run(s, {{"type", "sail"}, {"shipId", "s1"}, {"to", "kesh"}});
  EXPECT_TRUE(sailed.tut.sailed);
  EXPECT_EQ(sailed.view, PortId::kesh);
  EXPECT_EQ(first(sailed).voyage->to, PortId::kesh);
  GameState over = s;
  over.status = GameStatus::won;
  GameState winter = s;
  winter.day = WINTER_DAY;
  const std::vector<std::pair<GameState, Json>> refused = {
      {s, {{"type", "sail"}, {"shipId", "s1"}, {"to", "atlantis"}}},
      {s, {{"type", "sail"}, {"shipId", "s9"}, {"to", "kesh"}}},
      {s, {{"type", "sail"}, {"shipId", 1}, {"to", "kesh"}}},
      {s, {{"type", "sail"}, {"shipId", "s1"}, {"to", "lumeth"}}},
      {s, {{"type", "sail"}, {"shipId", "s1"}}},
      {over, {{"type", "sail"}, {"shipId", "s1"}, {"to", "kesh"}}},
      {winter, {{"type", "sail"}, {"shipId", "s1"}, {"to", "skarholm"}}},
      {sailed, {{"type", "sail"}, {"shipId", "s1"}, {"to", "marrow"}}},
      {s, {{"type", "route"}, {"shipId", "s1"}, {"route", {{"good", "wine"}, {"buyAt", "kesh"}, {"sellAt", "kesh"}}}}},
      {s,
       {{"type", "route"}, {"shipId", "s1"}, {"route", {{"good", "gold"}, {"buyAt", "kesh"}, {"sellAt", "lumeth"}}}}},
      {s, {{"type", "route"}, {"shipId", "s1"}, {"route", {{"good", "wine"}, {"buyAt", "kesh"}}}}},
      {s, {{"type", "route"}, {"shipId", "s1"}, {"route", "kesh"}}},
      {s, {{"type", "route"}, {"shipId", "s9"}, {"route", nullptr}}},
      {s, {{"type", "event"}, {"choice", "ok"}}},
      {s, {{"type", "event"}, {"choice", "surrender"}}},
  };
  // run gives nullopt for both parse and rule refusals. The dumped action names the failing entry.
  for (const auto& [state, action] : refused) EXPECT_FALSE(run(state, action)) << action.dump();

  Json route = {
      {"type", "route"}, {"shipId", "s1"}, {"route", {{"good", "wine"}, {"buyAt", "thornwick"}, {"sellAt", "kesh"}}}};
  GameState routed = *run(over, route);  // accepted whatever the status
  EXPECT_EQ(first(routed).route, (Route{GoodId::wine, PortId::thornwick, PortId::kesh}));
  // A null route clears the ship's route.
  EXPECT_FALSE(run(routed, {{"type", "route"}, {"shipId", "s1"}, {"route", nullptr}})->ships[0].route);
  GameState noKontor = s;
  noKontor.built.erase(BuildingId::kontor);
  // Setting a route needs a kontor; without one the same action is refused.
  EXPECT_FALSE(run(noKontor, route));
}

// Engine::handle takes an object with id, method and params and answers under "result", or under
// "error" for bad input. launchVoyage and resolveHazard return a new state with their flag, and
// resolveHazard here works on the state passed in params. The loseCargo loss equals the extra 5,
// so 10% of this hold adds nothing.
TEST(VoyageCalls, AnswerThroughTheEngine) {
  Engine engine;
  auto call = [&](const char* method, Json params) {
    return engine.handle(Json{{"id", 1}, {"method", method}, {"params", std::move(params)}});
  };
  Json quote = call("voyageQuote", {{"shipId", "s1"}, {"to", "kesh"}})["result"];
  EXPECT_EQ(quote["days"], 6);
  EXPECT_EQ(quote["blocked"], nullptr);
  EXPECT_EQ(call("voyageQuote", {{"shipId", "s1"}, {"to", "lumeth"}})["result"]["blocked"], "Already here");
  EXPECT_EQ(call("shipStatusLine", {{"shipId", "s1"}})["result"], "Docked at Lumeth");
  Json launched = call("launchVoyage", {{"shipId", "s1"}, {"to", "marrow"}})["result"];
  EXPECT_EQ(launched["launched"], true);
  EXPECT_EQ(launched["state"]["ships"][0]["voyage"]["to"], "marrow");
  Json hazard = call("resolveHazard", {{"shipId", "s1"}, {"kind", "storm"}, {"state", launched["state"]}})["result"];
  EXPECT_EQ(hazard["queued"], true);
  EXPECT_EQ(hazard["state"]["events"][0]["kind"], "storm");
  Json lost = call("loseCargo", {{"shipId", "s1"}, {"kind", "fire"}, {"percent", 10}, {"extra", 5}})["result"];
  EXPECT_EQ(lost["loss"], 5);
  EXPECT_EQ(lost["note"], " She was not insured.");
  // Each request fails on one parameter: an unknown port or ship, a non-numeric hour, an
  // out-of-range percent, an unknown hazard kind, a non-boolean sunk, or a state that is not an
  // object.
  for (const auto& [method, params] : std::vector<std::pair<const char*, Json>>{
           {"voyageQuote", {{"shipId", "s1"}, {"to", "nowhere"}}},
           {"voyageQuote", {{"shipId", "s9"}, {"to", "kesh"}}},
           {"shipPosition", {{"shipId", "s1"}, {"hour", "noon"}}},
           {"loseCargo", {{"shipId", "s1"}, {"kind", "fire"}, {"percent", 1e300}}},
           {"loseCargo", {{"shipId", "s1"}, {"kind", "kraken"}, {"percent", 10}}},
           {"addScene", {{"shipId", "s1"}, {"kind", "storm"}, {"sunk", 1}}},
           {"arriveShip", {{"shipId", "s1"}, {"state", "broken"}}},
       })
    EXPECT_TRUE(call(method, params).contains("error")) << method << " " << params.dump();
}

}  // namespace
}  // namespace qm

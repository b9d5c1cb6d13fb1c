/*
 * Exercises the bank, insurer and dock rules by calling them directly and by running parsed
 * actions through reduce. The run helper folds two outcomes into nullopt: an action that cannot be
 * parsed and one the reducer refuses, so EXPECT_FALSE covers both. financeDay mimics one day
 * passing by advancing the day first, then settling loans, then insurance, so charges land on the
 * day they fall due. The last test sends the same rules through Engine::handle without a state.
 * Its answers match a new game's figures.
 */
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "catalogue/texts.hpp"
#include "rules/finance.hpp"
#include "rules/standing.hpp"
#include "rules/voyages.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"

namespace qm {
namespace {

using P = PortId;

std::optional<GameState> run(const GameState& s, const Json& action) {
  ParsedAction parsed = parseAction(action);
  if (!parsed.action) return std::nullopt;
  return reduce(s, *parsed.action);
}

// The amount, id and cover builders take their value as Json, so tests can pass strings, null,
// fractions and huge numbers.
Json borrow(const char* port, Json amount) {
  return {{"type", "borrow"}, {"port", port}, {"amount", std::move(amount)}};
}
Json repay(double id, Json amount) { return {{"type", "repay"}, {"id", id}, {"amount", std::move(amount)}}; }
Json insure(const char* shipId, Json cover) {
  return {{"type", "insure"}, {"shipId", shipId}, {"cover", std::move(cover)}};
}

// A game on the given day whose only ship lies at the port.
GameState at(PortId port, double day = START_DAY) {
  GameState s = newGame();
  s.day = day;
  s.ships[0].port = port;
  return s;
}

// This copies the starting ship and changes only her id, name and port, so every other field
// matches Aurelia's.
Ship secondShip(PortId port) {
  Ship ship = newGame().ships[0];
  ship.id = "s9";
  ship.name = "Marigold";
  ship.port = port;
  return ship;
}

// Runs the bank and insurer steps of one day after the day advanced.
void financeDay(GameState& s) {
  // The day moves first, so a loan or premium whose day equals the new day is settled in this
  // call. Loans are settled before insurance.
  s.day += 1;
  loansDay(s);
  insuranceDay(s);
}

TEST(Bank, TermsRepeatEveryFivePorts) {
  // Each pair is (rate, share) for one port in port order. The five pairs repeat, so ports whose
  // indices differ by 5 have the same terms.
  const std::array<std::pair<double, double>, PORT_COUNT> expected = {{
      {0.03, 0.3},
      {0.06, 0.5},
      {0.04, 0.35},
      {0.08, 0.6},
      {0.05, 0.4},
      {0.03, 0.3},
      {0.06, 0.5},
      {0.04, 0.35},
      {0.08, 0.6},
      {0.05, 0.4},
      {0.03, 0.3},
      {0.06, 0.5},
      {0.04, 0.35},
      {0.08, 0.6},
      {0.05, 0.4},
      {0.03, 0.3},
  }};
  for (PortId p : ALL_PORTS) {
    SCOPED_TRACE(port(p).id);
    EXPECT_EQ(bankTerms(p).rate, expected[idx(p)].first);
    EXPECT_EQ(bankTerms(p).share, expected[idx(p)].second);
  }
}

TEST(Bank, CreditQuoteReasons) {
  GameState s = at(P::saffron);
  CreditQuote q = creditQuote(s, P::saffron);
  EXPECT_EQ(q.valuation, 8596);
  EXPECT_EQ(q.limit, 3438);  // floor(8,596 x 0.4)
  EXPECT_EQ(q.avail, 3438);
  EXPECT_EQ(q.reason, std::nullopt);
  EXPECT_EQ(creditQuote(s, P::lumeth).reason, std::nullopt);  // the home port before a home is founded
  // Kesh has no ship of the player's docked there.
  EXPECT_EQ(creditQuote(s, P::kesh).reason, "None of your ships is docked at Kesh Amar");
  // A ship that is lent out does not count as docked, even at the port she lies in.
  s.ships[0].lentUntil = 90;
  EXPECT_EQ(creditQuote(s, P::saffron).reason, "None of your ships is docked at Saffronhold");

  GameState poor = at(P::saffron);
  // A deep negative treasury brings the valuation to 0, not below it.
  poor.gold = -20000;
  q = creditQuote(poor, P::saffron);
  EXPECT_EQ(q.valuation, 0);
  EXPECT_EQ(q.avail, 0);
  EXPECT_EQ(q.reason, "Your valuation is too small for a loan");
  // With no valuation, any open loan blocks borrowing elsewhere. At the bank that holds the loan,
  // the repay-first reason is given instead.
  poor.loans.push_back(Loan{.id = 5, .port = P::kesh, .owed = 100, .rate = 0.04, .due = 150, .next = 62});
  EXPECT_EQ(creditQuote(poor, P::saffron).reason, "Your valuation carries no more debt");
  EXPECT_EQ(creditQuote(poor, P::kesh).reason, "Repay your loan here first");
}

TEST(Bank, DebtCountsAgainstTheLimitTwice) {
  GameState s = at(P::saffron);
  s = *run(s, borrow("saffron", 1000));
  // The valuation is net of the loan and the loan counts against it again.
  CreditQuote q = creditQuote(s, P::lumeth);
  // The 1,000 added to the treasury is matched by the 1,000 owed, so the valuation is unchanged.
  // Lumeth lends half, giving a limit of 4,298, and the existing loan leaves 3,298 available.
  EXPECT_EQ(q.valuation, 8596);
  EXPECT_EQ(q.limit, 4298);
  EXPECT_EQ(q.avail, 3298);
}

TEST(Bank, BorrowingTakesWholeGoldWithinTheQuote) {
  GameState s = at(P::saffron, 100);
  // 1,000.9 is floored to 1,000, so the treasury goes from 2,500 to 3,500. Borrowed on day 100,
  // the loan falls due on day 220, 120 days later, and first charges interest on day 130.
  GameState lent = *run(s, borrow("saffron", 1000.9));
  EXPECT_EQ(lent.gold, 3500);
  ASSERT_EQ(lent.loans.size(), 1u);
  const Loan& loan = lent.loans[0];
  EXPECT_EQ(loan.id, 3);
  EXPECT_EQ(loan.port, P::saffron);
  EXPECT_EQ(loan.owed, 1000);
  EXPECT_EQ(loan.rate, 0.05);
  EXPECT_EQ(loan.due, 220);
  EXPECT_EQ(loan.next, 130);
  EXPECT_EQ(lent.log[0].id, 4);
  EXPECT_EQ(lent.log[0].text,
            "The bank of Saffronhold lent 1,000 gold at 5% every 30 days, to be repaid within a year.");
  EXPECT_EQ(lent.log[0].tone, Tone::neutral);

  // A huge amount is held to the 3,438 the quote allows.
  EXPECT_EQ(run(s, borrow("saffron", 1e300))->loans[0].owed, 3438);  // as much as the quote allows
  EXPECT_FALSE(run(lent, borrow("saffron", 500)));                   // one loan per bank
  EXPECT_TRUE(run(lent, borrow("lumeth", 500)));                     // but several banks at once
  // These amounts are refused: anything below the 100 smallest loan, zero, negative, a string and
  // null.
  for (Json amount : {Json(99.9), Json(-500), Json(0), Json("1000"), Json(nullptr)}) {
    SCOPED_TRACE(amount.dump());
    EXPECT_FALSE(run(s, borrow("saffron", amount)));
  }
  // Borrowing is refused at Kesh, where no ship is docked, at an unknown port, and once the game
  // is won.
  EXPECT_FALSE(run(s, borrow("kesh", 1000)));
  EXPECT_FALSE(run(s, borrow("atlantis", 1000)));
  GameState won = s;
  won.status = GameStatus::won;
  EXPECT_FALSE(run(won, borrow("saffron", 1000)));
}

TEST(Bank, LoanScheduleOfAYear) {
  GameState s = *run(at(P::saffron, 100), borrow("saffron", 1000));
  const double start = s.gold;
  std::vector<std::pair<double, double>> charges;  // day, gold taken
  double gold = s.gold;
  // The loop records each day the treasury changes, with the gold taken that day.
  while (s.day < 230) {
    financeDay(s);
    if (s.gold != gold) charges.emplace_back(s.day, gold - s.gold);
    gold = s.gold;
  }
  // Each 30 days, 1,000 at 5% costs 50. On day 220 the last interest and the 1,000 principal come
  // together, so 1,050 is taken. That makes 1,200 in all, and the loan is gone.
  const std::vector<std::pair<double, double>> expected = {{130, 50}, {160, 50}, {190, 50}, {220, 1050}};
  EXPECT_EQ(charges, expected);
  EXPECT_EQ(s.gold, start - 1200);
  EXPECT_TRUE(s.loans.empty());
  // The log holds the newest entry at index 0, so the interest line sits just under the due
  // notice.
  EXPECT_EQ(s.log[1].text, "Interest paid to the bank of Saffronhold: 50 gold.");
  EXPECT_EQ(s.log[0].text, "The loan from the bank of Saffronhold fell due: 1,000 gold taken from the treasury.");
  EXPECT_EQ(s.log[0].tone, Tone::neutral);
  EXPECT_TRUE(s.log[0].isAlert());
}

TEST(Bank, UnpaidInterestGrowsTheLoanAndADueLoanMayLeaveDebt) {
  GameState s = newGame();
  s.day = 129;
  s.gold = 10;
  // With 10 gold the 50 of interest cannot be paid. It is added to the loan, which becomes 1,050,
  // and the next charge moves 30 days on while the treasury stays at 10.
  s.loans.push_back(Loan{.id = 7, .port = P::kesh, .owed = 1000, .rate = 0.05, .due = 190, .next = 130});
  financeDay(s);
  EXPECT_EQ(s.loans[0].owed, 1050);
  EXPECT_EQ(s.loans[0].next, 160);
  EXPECT_EQ(s.gold, 10);
  EXPECT_EQ(s.log[0].text,
            "The treasury could not pay 50 gold of interest to the bank of Kesh Amar. It is added to the loan.");
  EXPECT_EQ(s.log[0].tone, Tone::bad);
  EXPECT_TRUE(s.log[0].isAlert());
  while (s.day < 160) financeDay(s);
  EXPECT_EQ(s.loans[0].owed, 1103);  // round(1,050 x 0.05) = 53
  while (s.day < 190) financeDay(s);
  EXPECT_TRUE(s.loans.empty());
  // On day 190, round(1,103 x 0.05) = 55 makes 1,158. All of it is taken even though the treasury
  // falls to -1,148.
  EXPECT_EQ(s.gold, 10 - 1158);  // 55 of interest added, then all of it taken
  EXPECT_EQ(s.log[0].text,
            "The loan from the bank of Kesh Amar fell due: 1,158 gold taken from the treasury, which is now in debt.");
  EXPECT_EQ(s.log[0].tone, Tone::bad);
}

TEST(Bank, LoansFallingDueTogetherAreAllSettled) {
  GameState s = newGame();
  s.day = 219;
  // Both loans are due on day 220 and neither has interest due before day 250. Only the 300 of
  // principal leaves the treasury: 2,500 - 300 = 2,200.
  s.loans.push_back(Loan{.id = 7, .port = P::kesh, .owed = 100, .rate = 0.04, .due = 220, .next = 250});
  s.loans.push_back(Loan{.id = 8, .port = P::lumeth, .owed = 200, .rate = 0.06, .due = 220, .next = 250});
  financeDay(s);
  EXPECT_TRUE(s.loans.empty());
  EXPECT_EQ(s.gold, 2200);
}

TEST(Bank, Repaying) {
  GameState s = newGame();
  s.gold = 300;
  s.loans.push_back(Loan{.id = 7, .port = P::kesh, .owed = 1000, .rate = 0.04, .due = 150, .next = 62});
  // The 400.7 asked for is held to the 300 in the treasury, leaving 700 owed.
  GameState part = *run(s, repay(7, 400.7));  // no more than the treasury holds
  EXPECT_EQ(part.gold, 0);
  EXPECT_EQ(part.loans[0].owed, 700);
  EXPECT_EQ(part.log[0].text, "Repaid 300 gold to the bank of Kesh Amar; 700 still owed.");
  EXPECT_EQ(part.log[0].tone, Tone::good);
  EXPECT_FALSE(run(part, repay(7, 100)));  // an empty treasury repays nothing

  s.gold = 5000;
  // A huge repayment is held to the 1,000 owed, so 4,000 of the 5,000 remains and the loan is
  // removed.
  GameState full = *run(s, repay(7, 1e300));
  EXPECT_EQ(full.gold, 4000);
  EXPECT_TRUE(full.loans.empty());
  EXPECT_EQ(full.log[0].text, "The loan from the bank of Kesh Amar is repaid in full.");

  s.status = GameStatus::lost;  // repaying is allowed whatever the status
  EXPECT_TRUE(run(s, repay(7, 10)));
  // Repayments of 0.5, -10 and the string "all" are refused.
  for (Json amount : {Json(0.5), Json(-10), Json("all")}) EXPECT_FALSE(run(s, repay(7, amount)));
  // There is no loan with id 8.
  EXPECT_FALSE(run(s, repay(8, 10)));
}

TEST(Insurer, PromotionRotation) {
  // Rows: port index mod 5; columns: the 60-day periods 0 to 4.
  const std::array<std::array<const char*, 5>, 5> table = {{
      {"First 30 days free", "20% off every premium", "10% off every premium", "25% off every premium",
       "15% off every premium"},
      {"15% off every premium", "First 30 days free", "20% off every premium", "10% off every premium",
       "25% off every premium"},
      {"25% off every premium", "15% off every premium", "First 30 days free", "20% off every premium",
       "10% off every premium"},
      {"10% off every premium", "25% off every premium", "15% off every premium", "First 30 days free",
       "20% off every premium"},
      {"20% off every premium", "10% off every premium", "25% off every premium", "15% off every premium",
       "First 30 days free"},
  }};
  GameState s = newGame();
  for (PortId p : ALL_PORTS)
    for (int period = 0; period < 15; ++period) {
      // Period 0 is checked on the start day and each later period on its 59th day, so a period
      // runs from one multiple of 60 to just before the next. Periods 10 to 14 check that the
      // rotation wraps every five periods.
      s.day = period * 60 + (period == 0 ? START_DAY : 59);
      SCOPED_TRACE(std::string(port(p).id) + " day " + std::to_string(s.day));
      InsurerOffer offer = insurerOffer(s, p);
      EXPECT_EQ(offer.text, table[idx(p) % 5][period % 5]);
      // An offer is free exactly when its discount is 0.
      EXPECT_EQ(offer.free, offer.off == 0);
    }
  // Day 300 begins period 5, which is column 0 again and Varenne's free month. Day 872 falls in
  // period 14, which is column 4.
  s.day = 300;
  EXPECT_TRUE(insurerOffer(s, P::varenne).free);
  s.day = 872;
  EXPECT_EQ(insurerOffer(s, P::varenne).text, "15% off every premium");
}

TEST(Insurer, PremiumsWithoutPromotion) {
  // Varenne's insurer offers the free month in the first period: no discount.
  GameState s = at(P::varenne);
  // Rows follow the ship classes in order and columns follow the covers in order. These are full
  // premiums, since the free month gives no discount.
  const std::array<std::array<double, 4>, 4> premiums = {{
      {60, 135, 225, 420},
      {120, 270, 450, 840},
      {150, 338, 563, 1050},
      {440, 990, 1650, 3080},
  }};
  for (ShipClassId cls : ALL_SHIP_CLASSES)
    for (std::size_t c = 0; c < COVERS.size(); ++c) {
      SCOPED_TRACE(std::string(shipClass(cls).id) + " x" + std::to_string(COVERS[c].id));
      s.ships[0].type = cls;
      InsuranceQuote q = insuranceQuote(s, s.ships[0], COVERS[c].id, P::varenne);
      EXPECT_EQ(q.premium, premiums[idx(cls)][c]);
      EXPECT_EQ(q.insured, shipClass(cls).cost * COVERS[c].id);
      // With the free month, nothing is due at once.
      EXPECT_TRUE(q.free);
      EXPECT_EQ(q.first, 0);
    }
}

TEST(Insurer, PremiumRoundingWithAPromotion) {
  struct Case {
    PortId port;
    ShipClassId cls;
    double cover, premium;
  };
  for (const Case& c : std::vector<Case>{
           {P::ostrava, ShipClassId::cog, 2, 122},     // 10% off: 121.5
           {P::lumeth, ShipClassId::caravel, 1, 128},  // 15% off: 127.5
           {P::kesh, ShipClassId::hulk, 2, 203},       // 25% off: 202.5
       }) {
    GameState s = at(c.port);
    s.ships[0].type = c.cls;
    InsuranceQuote q = insuranceQuote(s, s.ships[0], c.cover, c.port);
    EXPECT_EQ(q.premium, c.premium);
    // With no free month, the first premium is due at once and equals the premium.
    EXPECT_EQ(q.first, c.premium);
    EXPECT_FALSE(q.free);
  }
  GameState s = at(P::lumeth);
  // Cover 4 is not offered, so the quote falls back to the first cover: 3,000 insured.
  EXPECT_EQ(insuranceQuote(s, s.ships[0], 4, P::lumeth).insured, 3000);  // no such cover: the first
}

TEST(Insurer, QuoteReasons) {
  GameState s = at(P::ostrava);
  EXPECT_EQ(insuranceQuote(s, s.ships[0], 1, P::kesh).reason, "Aurelia is not docked here");
  s.gold = 53;
  // At Ostrava, cover 1 costs 60 less 10%, which is 54, one more than the 53 held.
  EXPECT_EQ(insuranceQuote(s, s.ships[0], 1, P::ostrava).reason, "Needs 54 gold");
  // A ship on a voyage is not docked, even though her port still reads Ostrava.
  s.ships[0].voyage = Voyage{.from = P::ostrava, .to = P::kesh, .depart = 30, .arrive = 40};
  EXPECT_EQ(insuranceQuote(s, s.ships[0], 1, P::ostrava).reason, "Aurelia is not docked here");
  s = *run(at(P::ostrava), insure("s1", 1));
  EXPECT_EQ(insuranceQuote(s, s.ships[0], 1, P::ostrava).reason, "Already insured");
}

TEST(Insurer, AFreeMonthThenPremiumsUntilTheYearEnds) {
  GameState s = at(P::varenne, 40);
  s.ships[0].type = ShipClassId::caravel;
  // This is day 40, inside Varenne's free period, so nothing is taken. The plan runs to day 160
  // (40 + 120), the first premium falls on day 70 (40 + 30), and freeUsed records day 160. The
  // caravel premium at cover 3 is 563.
  s = *run(s, insure("s1", 3));
  EXPECT_EQ(s.gold, 2500);  // the first 30 days are free
  EXPECT_EQ(s.ships[0].freeUsed, 160);
  const Policy& plan = *s.ships[0].policy.value;
  EXPECT_EQ(plan.cover, 3);
  EXPECT_EQ(plan.insured, 22500);
  EXPECT_EQ(plan.left, 22500);
  EXPECT_EQ(plan.premium, 563);
  EXPECT_EQ(plan.until, 160);
  EXPECT_EQ(plan.next, 70);
  EXPECT_EQ(plan.port, P::varenne);
  EXPECT_EQ(s.log[0].text, "Aurelia is insured for 22,500 gold at Port Varenne, for one year.");
  EXPECT_EQ(s.log[0].tone, Tone::good);

  std::vector<double> paidOn;
  while (s.day < 170) {
    double gold = s.gold;
    financeDay(s);
    if (s.gold != gold) paidOn.push_back(s.day);
    if (s.day == 70) {
      EXPECT_EQ(s.log[0].text, "Insurance premium paid for Aurelia: 563 gold.");
    }
  }
  // Premiums fall on days 70, 100 and 130. None falls on day 160, when the plan ends. After that
  // the value is cleared while present stays true.
  EXPECT_EQ(paidOn, (std::vector<double>{70, 100, 130}));
  EXPECT_FALSE(s.ships[0].policy.value);
  EXPECT_TRUE(s.ships[0].policy.present);
  EXPECT_EQ(s.log[0].text, "The insurance on Aurelia has run its year. Any insurer will write a new one.");
  EXPECT_TRUE(s.log[0].isAlert());
}

TEST(Insurer, TheFreeMonthIsPerShip) {
  GameState s = at(P::varenne, 40);
  s.ships.push_back(secondShip(P::varenne));
  s = *run(s, insure("s1", 1));
  s = *run(s, insure("s9", 1));
  EXPECT_EQ(s.gold, 2500);  // each ship has her own free month
  s = *run(s, {{"type", "uninsure"}, {"shipId", "s1"}});
  EXPECT_EQ(s.log[0].text, "The insurance on Aurelia is cancelled. No more premiums fall due.");
  EXPECT_FALSE(run(s, {{"type", "uninsure"}, {"shipId", "s1"}}));
  // freeUsed still lies ahead, so this time the full 60 is taken.
  s = *run(s, insure("s1", 1));
  EXPECT_EQ(s.gold, 2440);  // her free month is used for this year
  // s9 is still insured.
  EXPECT_FALSE(run(s, insure("s9", 1)));
}

TEST(Insurer, AnUnpaidPremiumEndsThePlan) {
  // At Lumeth, cover 1 costs 60 less 15%, which is 51. It falls due 30 days on, when only 10 gold
  // is held.
  GameState s = *run(at(P::lumeth), insure("s1", 1));
  s.gold = 10;
  while (s.day < START_DAY + 30) financeDay(s);
  EXPECT_FALSE(s.ships[0].policy.value);
  EXPECT_EQ(s.log[0].text, "The premium of 51 gold for Aurelia could not be paid. Her insurance has lapsed.");
  EXPECT_EQ(s.log[0].tone, Tone::bad);
  EXPECT_TRUE(s.log[0].isAlert());
}

TEST(Insurer, RefusedInsurance) {
  GameState s = at(P::lumeth);
  // These covers are refused: one not offered, a fraction, zero, a negative, a string and a huge
  // number.
  for (Json cover : {Json(4), Json(1.5), Json(0), Json(-1), Json("1"), Json(1e300)}) {
    SCOPED_TRACE(cover.dump());
    EXPECT_FALSE(run(s, insure("s1", cover)));
  }
  // No ship has id s2, and a lent ship cannot be insured.
  EXPECT_FALSE(run(s, insure("s2", 1)));
  s.ships[0].lentUntil = 60;
  EXPECT_FALSE(run(s, insure("s1", 1)));
  GameState ended = at(P::lumeth);
  ended.status = GameStatus::ended;
  EXPECT_FALSE(run(ended, insure("s1", 1)));
}

TEST(Insurer, CollectingAClaim) {
  GameState s = newGame();
  s.status = GameStatus::won;  // claims are paid whatever the status
  // A claim keeps the ship name it was made under. Collecting claim 40 adds its 700 of pay, not
  // its 900 of loss, to the 2,500.
  s.claims.push_back(Claim{.id = 40, .ship = "Old Name", .kind = HazardKind::fire, .day = 50, .loss = 900, .pay = 700});
  s.claims.push_back(Claim{.id = 41, .ship = "Aurelia", .kind = HazardKind::wreck, .day = 51, .loss = 9, .pay = 9});
  GameState paid = *run(s, {{"type", "claim"}, {"id", 40}});
  EXPECT_EQ(paid.gold, 3200);
  ASSERT_EQ(paid.claims.size(), 1u);
  EXPECT_EQ(paid.claims[0].id, 41);
  EXPECT_EQ(paid.log[0].text, "The insurer paid 700 gold for the deck fire that struck Old Name.");
  EXPECT_EQ(paid.log[0].tone, Tone::good);
  // A claim can be collected only once, and its id must be a number.
  EXPECT_FALSE(run(paid, {{"type", "claim"}, {"id", 40}}));
  EXPECT_FALSE(run(s, {{"type", "claim"}, {"id", "40"}}));
  const std::array<std::pair<HazardKind, const char*>, 4> words = {{{HazardKind::storm, "thunderstorm"},
                                                                    {HazardKind::pirates, "pirate attack"},
                                                                    {HazardKind::fire, "deck fire"},
                                                                    {HazardKind::wreck, "shipwreck"}}};
  for (auto [kind, word] : words) EXPECT_EQ(hazardName(kind), word);
}

TEST(Insurer, AClaimNeverExceedsTheCoverLeft) {
  GameState s = *run(at(P::lumeth), insure("s1", 1));  // 3,000 insured
  // The first loss of 2,000 is paid in full, leaving 1,000 of the 3,000 cover. The second loss is
  // held to that 1,000, and the third, with no cover left, makes no claim.
  loseCargo(s, s.ships[0], HazardKind::pirates, 0, 2000);
  loseCargo(s, s.ships[0], HazardKind::wreck, 100, 3000);
  ASSERT_EQ(s.claims.size(), 2u);
  EXPECT_EQ(s.claims[1].loss, 3000);
  EXPECT_EQ(s.claims[1].pay, 1000);  // what was left of the cover
  EXPECT_EQ(s.ships[0].policy.value->left, 0);
  loseCargo(s, s.ships[0], HazardKind::storm, 0, 500);
  EXPECT_EQ(s.claims.size(), 2u);  // a used-up plan pays nothing more

  const double gold = s.gold;
  s = *run(s, {{"type", "claim"}, {"id", s.claims[1].id}});
  EXPECT_EQ(s.gold, gold + 1000);
  EXPECT_EQ(s.log[0].text, "The insurer paid 1,000 gold for the shipwreck that struck Aurelia.");
}

TEST(Docks, LotPrices) {
  const std::array<double, PORT_COUNT> prices = {380, 680, 440, 740, 500, 800, 560, 860,
                                                 620, 380, 680, 440, 740, 500, 800, 560};
  for (PortId p : ALL_PORTS) EXPECT_EQ(dockLotPrice(p), prices[idx(p)]) << port(p).id;
}

TEST(Docks, ChecksAndBuyingUpToAThousand) {
  GameState s = newGame();
  // Nothing can be bought before a house is founded, and an empty name is accepted when founding.
  EXPECT_EQ(dockCheck(s, P::lumeth), "Found your house first");
  s = *run(s, {{"type", "found"}, {"home", "lumeth"}, {"name", ""}});
  s.gold = 100000;
  EXPECT_EQ(dockCheck(s, P::lumeth), std::nullopt);
  EXPECT_EQ(dockCheck(s, P::kesh), "Needs one of your ships docked at Kesh Amar");
  s.ships[0].port = P::kesh;
  EXPECT_EQ(dockCapacity(s, P::kesh), 0);

  // Each lot adds 100 units, and Kesh's price of 440 stays the same for every lot, so ten lots
  // cost 4,400. The ship leaves Kesh after the first purchase, and later lots are still sold.
  for (int lot = 1; lot <= 10; ++lot) {
    s = *run(s, {{"type", "buyDock"}, {"port", "kesh"}});
    s.ships[0].port = P::lumeth;  // only the first lot needs a ship there
  }
  EXPECT_EQ(dockCapacity(s, P::kesh), 1000);
  EXPECT_EQ(s.gold, 100000 - 4400);
  EXPECT_EQ(s.log[0].text, "Dock storage bought at Kesh Amar: 1000 units there now.");
  EXPECT_EQ(s.log[0].tone, Tone::neutral);
  EXPECT_EQ(dockCheck(s, P::kesh), "This quay has no more room to sell");
  EXPECT_FALSE(run(s, {{"type", "buyDock"}, {"port", "kesh"}}));

  s.gold = 379;
  // Varenne's lot costs 380, one more than the 379 held.
  EXPECT_EQ(dockCheck(s, P::varenne), "Needs 380 gold");
  EXPECT_FALSE(run(s, {{"type", "buyDock"}, {"port", "atlantis"}}));
  s.gold = 5000;
  // The ship was last moved to Lumeth, so a lot at home is sold. It starts with 100 units and an
  // empty store.
  GameState home = *run(s, {{"type", "buyDock"}, {"port", "lumeth"}});
  ASSERT_TRUE(home.docks->has(P::lumeth));
  EXPECT_EQ(home.docks->find(P::lumeth)->cap, 100);
  EXPECT_TRUE(home.docks->find(P::lumeth)->cargo.empty());
  s.status = GameStatus::won;
  EXPECT_FALSE(run(s, {{"type", "buyDock"}, {"port", "lumeth"}}));
}

TEST(Finance, Calls) {
  Engine engine;
  auto call = [&](const char* method, Json params) {
    return engine.handle(Json{{"id", 1}, {"method", method}, {"params", std::move(params)}});
  };
  EXPECT_EQ(call("bankTerms", {{"port", "ostrava"}})["result"], (Json{{"rate", 0.08}, {"share", 0.6}}));
  EXPECT_EQ(call("totalOwed", Json::object())["result"], 0);
  Json quote = call("creditQuote", {{"port", "lumeth"}})["result"];
  EXPECT_EQ(quote["avail"], 4298);
  EXPECT_EQ(quote["reason"], nullptr);
  EXPECT_EQ(call("insurerOffer", {{"port", "lumeth"}})["result"]["text"], "15% off every premium");
  // At Lumeth's 15% discount, cover 5 costs 420 x 0.85 = 357 and insures 5 x 3,000.
  Json iq = call("insuranceQuote", {{"shipId", "s1"}, {"cover", 5}, {"port", "lumeth"}})["result"];
  EXPECT_EQ(iq["premium"], 357);
  EXPECT_EQ(iq["insured"], 15000);
  EXPECT_EQ(call("dockLotPrice", {{"port", "greywater"}})["result"], 860);
  EXPECT_EQ(call("dockCapacity", {{"port", "kesh"}})["result"], 0);
  EXPECT_EQ(call("dockCheck", {{"port", "kesh"}})["result"], "Found your house first");
  EXPECT_EQ(call("hazardName", {{"kind", "pirates"}})["result"], "pirate attack");
  // Each of these calls, whether it names an unknown port, ship or hazard, lacks a required param
  // or passes one of the wrong type, gets an error rather than a result.
  for (auto [method, params] : std::vector<std::pair<const char*, Json>>{
           {"bankTerms", {{"port", "atlantis"}}},
           {"creditQuote", Json::object()},
           {"insuranceQuote", {{"shipId", "s7"}, {"cover", 1}, {"port", "lumeth"}}},
           {"insuranceQuote", {{"cover", "x"}, {"port", "lumeth"}}},
           {"dockCheck", {{"port", 3}}},
           {"hazardName", {{"kind", "kraken"}}},
       }) {
    SCOPED_TRACE(method);
    EXPECT_TRUE(call(method, params).contains("error"));
  }
}

}  // namespace
}  // namespace qm

// The screens' desk calls: the figures each screen shows come from the rules,
// including the edges a screen would otherwise have to work out itself.
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "api/engine.hpp"
#include "state/new_game.hpp"
#include "state/save_format.hpp"

namespace qm {
namespace {

// Each call builds a fresh Engine, so nothing carries over between asks. The request always has id
// 1 and puts the serialized state under "state" next to any other params. The helper returns the
// "result" member when there is one and the "error" object otherwise, so a test can read
// ["message"] straight off a refusal.
Json ask(const char* method, const GameState& state, Json params = Json::object()) {
  Engine engine;
  params["state"] = toJson(state);
  Json answer = engine.handle(Json{{"id", 1}, {"method", method}, {"params", params}});
  return answer.contains("result") ? answer["result"] : answer["error"];
}

// Failures are recorded with EXPECT rather than stopping the test. When parsing or the reducer
// refuses, the unchanged state is returned, so the remaining checks still run and report.
GameState after(GameState s, const Json& action) {
  ParsedAction parsed = parseAction(action);
  EXPECT_TRUE(parsed.action.has_value()) << action.dump();
  std::optional<GameState> next = parsed.action ? reduce(s, *parsed.action) : std::nullopt;
  EXPECT_TRUE(next.has_value()) << "refused: " << action.dump();
  return next ? *next : s;
}

// Founded at Lumeth with 3,998 borrowed there: 300 of credit is left at a bank
// lending half the valuation.
GameState indebted() {
  GameState s = after(newGame(), {{"type", "found"}, {"home", "lumeth"}});
  return after(s, {{"type", "borrow"}, {"port", "lumeth"}, {"amount", 3998}});
}

TEST(BankDesk, AmountsAreHeldToWhatIsAvailableAndQuickAmountsToTheSmallestLoan) {
  const GameState s = indebted();
  Json desk = ask("bankDesk", s, {{"port", "skarholm"}});
  EXPECT_EQ(desk["avail"], 300);
  EXPECT_EQ(desk["rate"], "6%");
  EXPECT_EQ(desk["reason"], "None of your ships is docked at Skarholm");
  EXPECT_EQ(desk["borrow"]["quick"].dump(), "[100,150,300]");  // a quarter of 300 is 75: the smallest loan is 100
  EXPECT_EQ(desk["borrow"]["step"], 3);
  EXPECT_EQ(desk["borrow"]["amount"], 300);  // 0 asks for all that is available
  // An amount above what is available is held to the 300 available.
  EXPECT_EQ(ask("bankDesk", s, {{"port", "skarholm"}, {"amount", 5000}})["borrow"]["amount"], 300);
  // A fractional amount is floored: 150.9 becomes 150, and 150 at 6% gives 9 of interest.
  Json some = ask("bankDesk", s, {{"port", "skarholm"}, {"amount", 150.9}})["borrow"];
  EXPECT_EQ(some["amount"], 150);
  EXPECT_EQ(some["interest"], 9);
  // A negative amount is refused, and ask hands back the error object, whose message names the
  // rule.
  EXPECT_EQ(ask("bankDesk", s, {{"port", "skarholm"}, {"amount", -1}})["message"],
            "The parameter amount must be a number of gold, 0 or more.");
  // An unknown port is also refused; only the presence of a string message is checked.
  EXPECT_EQ(ask("bankDesk", s, {{"port", "nowhere"}})["message"].is_string(), true);
  // At home, with the loan open there, the bank names it.
  EXPECT_EQ(ask("bankDesk", s, {{"port", "lumeth"}})["reason"], "Repay your loan here first");
}

TEST(BankDesk, ARepaymentTakesWhatTheTreasuryHolds) {
  GameState s = indebted();
  struct Case {
    double gold, repay;
    bool full;
    Json reason;
  };
  // The cases run in order on the same state: 6,500 covers the whole 3,998 debt, 700 repays only
  // the 700 held, and both 0 and a negative treasury repay nothing and give the same reason.
  for (const Case& c : {Case{6500, 3998, true, nullptr}, Case{700, 700, false, nullptr},
                        Case{0, 0, false, "The treasury is empty."}, Case{-50, 0, false, "The treasury is empty."}}) {
    // Only the gold changes between cases, so every case sees the one open loan at Lumeth.
    s.gold = c.gold;
    Json loan = ask("bankDesk", s, {{"port", "lumeth"}})["loans"][0];
    EXPECT_EQ(loan["repay"], c.repay) << c.gold;
    EXPECT_EQ(loan["full"], c.full) << c.gold;
    EXPECT_EQ(loan["reason"], c.reason) << c.gold;
  }
  Json loan = ask("bankDesk", s, {{"port", "lumeth"}})["loans"][0];
  // 3,998 x 0.06 is 239.88, shown as 240.
  EXPECT_EQ(loan["interest"], 240);  // 3,998 at 6%
  // On the day of borrowing, interest is 30 days away and the due day is 120 days away.
  EXPECT_EQ(loan["nextIn"], 30);
  EXPECT_EQ(loan["dueIn"], 120);
  s.day += 200;  // overdue, as a save could hold it: never fewer than 1 day to interest, 0 to the due day
  loan = ask("bankDesk", s, {{"port", "lumeth"}})["loans"][0];
  EXPECT_EQ(loan["nextIn"], 1);
  EXPECT_EQ(loan["dueIn"], 0);
}

TEST(InsurerDesk, APlanCountsItsDaysAndItsLastPremium) {
  GameState s = after(newGame(), {{"type", "found"}, {"home", "lumeth"}});
  s = after(s, {{"type", "insure"}, {"shipId", "s1"}, {"cover", 2}});
  Json plan = ask("insurerDesk", s, {{"port", "lumeth"}})["ships"][0]["plan"];
  EXPECT_EQ(plan["daysLeft"], 120);
  EXPECT_EQ(plan["nextIn"], 30);
  EXPECT_EQ(plan["allPaid"], false);
  // Moving next onto until marks the plan as having nothing left to pay.
  s.ships[0].policy.value->next = s.ships[0].policy.value->until;  // the last premium has been paid
  s.day += 100;
  plan = ask("insurerDesk", s, {{"port", "lumeth"}})["ships"][0]["plan"];
  // After 100 of the 120 days, 20 are left.
  EXPECT_EQ(plan["daysLeft"], 20);
  EXPECT_EQ(plan["allPaid"], true);
  // At Kesh the ship is not docked, yet her quotes still give the insured reason.
  Json elsewhere = ask("insurerDesk", s, {{"port", "kesh"}});
  EXPECT_EQ(elsewhere["ships"][0]["dockedHere"], false);
  EXPECT_EQ(elsewhere["ships"][0]["quotes"][0]["reason"], "Already insured");
}

TEST(DecreeDesk, DaysLeftNeverFallBelowZero) {
  GameState s = after(newGame(), {{"type", "found"}, {"home", "lumeth"}});
  // The decree is issued on the current day.
  s.decree = PendingDecree{"admiral", s.day, true};
  Json pending = ask("decreeDesk", s)["pending"];
  // On the day of issue 3 days are left; five days later the count stops at 0 rather than going to
  // -2.
  EXPECT_EQ(pending["daysLeft"], 3);
  EXPECT_EQ(pending["worst"], "Decline");
  EXPECT_EQ(pending["choices"][0]["reason"], "Needs a second ship, and one docked with an empty hold");
  EXPECT_EQ(pending["choices"][1]["reason"], "Needs 3,000 gold");
  EXPECT_EQ(pending["choices"][2]["reason"], nullptr);
  s.day += 5;
  EXPECT_EQ(ask("decreeDesk", s)["pending"]["daysLeft"], 0);
}

TEST(LedgerDesk, EffectsReadTheirDirectionShareAndPlace) {
  GameState s = newGame();
  // Each effect has a good, an optional port, a price factor, an end day and a label. A factor of
  // 1.4 reads as up 40%, while 0.7 reads as down 30%. A missing port stays null.
  s.mods = {{GoodId::grain, PortId::tirek, 1.4, s.day + 12, "Famine at Tirek"},
            {GoodId::silk, std::nullopt, 1.18, s.day + 30, "Silk monopoly"},
            {GoodId::salt, PortId::ostrava, 0.7, s.day + 5, "Salt glut"}};
  // The salt tax ends 9 days ahead, so it shows 9. A flag that ends today shows null, like one
  // that was never set.
  s.flags.saltTax = s.day + 9;
  s.flags.smuggle = s.day;  // lapses today
  Json desk = ask("ledgerDesk", s);
  EXPECT_EQ(desk["mods"].dump(),
            R"([{"label":"Famine at Tirek","good":"grain","up":true,"percent":40,"port":"Tirek Hold","days":12},)"
            R"({"label":"Silk monopoly","good":"silk","up":true,"percent":18,"port":null,"days":30},)"
            R"({"label":"Salt glut","good":"salt","up":false,"percent":30,"port":"Ostrava Reach","days":5}])");
  EXPECT_EQ(desk["flags"].dump(), R"({"smuggle":null,"saltTax":9,"charter":null})");
  EXPECT_EQ(desk["home"], "Lumeth");  // before a home is founded
  // Each place is one more than the ranking's index.
  EXPECT_EQ(desk["ranking"][3]["place"], 4);
  EXPECT_EQ(desk["ranking"][3]["tier"], "Favoured");
}

}  // namespace
}  // namespace qm

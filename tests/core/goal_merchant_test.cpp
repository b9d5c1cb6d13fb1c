// The goal merchant plays only what the rules accept, and the balance report
// is worked out from its voyages the same way on any number of threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/autoplay/balance_report.hpp"

namespace qm {
namespace {

TEST(GoalMerchant, PlaysWholeVoyagesWithoutARefusedAction) {
  // A quick win, and a relaxed house ruined by two early losses at sea that
  // plays on to the end of the calendar.
  for (const GoalVoyage& voyage : {GoalVoyage{3, "master", "normal"}, GoalVoyage{334, "merchant", "relaxed"}}) {
    GoalVoyageResult r = playForGoals(voyage);
    SCOPED_TRACE(voyage.level + " " + voyage.mode);
    EXPECT_GT(r.actions, 8 * (r.day - 32));  // at least the price steps and the tick of every day
    EXPECT_EQ(r.refused, 0);
    EXPECT_NE(r.status, "playing");
    // A won voyage holds all four goals on its last day, and met each by then.
    if (r.status == "won") {
      for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(r.met[i] && r.metSince[i] > 0 && r.metSince[i] <= r.day);
    }
  }
}

TEST(BalanceReport, SameSeedsGiveTheSameReportOnOneOrTwoThreads) {
  BalanceRun run{.count = 3, .firstSeed = 40, .level = "merchant", .mode = "normal", .threads = 1};
  std::vector<GoalVoyageResult> one = playVoyages(run);
  run.threads = 2;
  std::vector<GoalVoyageResult> two = playVoyages(run);
  ASSERT_EQ(one.size(), 3u);
  for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].seed, 40 + static_cast<double>(i));
  EXPECT_EQ(balanceReport(run, balanceFigures(one)), balanceReport(run, balanceFigures(two)));
}

GoalVoyageResult voyage(const char* status, double day, double wealth, std::array<double, 4> since,
                        const char* loss = "") {
  GoalVoyageResult r;
  r.status = status;
  r.day = day;
  r.wealth = wealth;
  r.lossReason = loss;
  r.metSince = since;
  for (std::size_t i = 0; i < 4; ++i) r.met[i] = since[i] > 0;
  r.actions = 10;
  return r;
}

TEST(BalanceReport, FiguresAddUpFromTheVoyages) {
  const std::vector<GoalVoyageResult> voyages = {
      voyage("won", 400, 100000, {400, 300, 200, 350}),
      voyage("won", 500, 120000, {480, 500, 100, 500}),  // two goals met on the last day: both count
      voyage("won", 600, 130000, {600, 200, 150, 590}),
      voyage("lost", 300, 5000, {0, 0, 0, 0}, "Exile: your favour reached zero."),
      voyage("lost", 310, -800, {0, 0, 90, 0}, "Bankruptcy: the treasury stood empty."),
      voyage("ended", 872, 90000, {0, 700, 0, 800}),
  };
  BalanceFigures f = balanceFigures(voyages);
  EXPECT_EQ(f.voyages, 6);
  EXPECT_EQ(f.won + f.exiled + f.bankrupt + f.unfinished, f.voyages);
  EXPECT_EQ(f.exiled, 1);
  EXPECT_EQ(f.bankrupt, 1);
  EXPECT_EQ(f.winDay, (std::vector<double>{500, 450, 550}));
  EXPECT_EQ(f.wealth, (std::vector<double>{95000, 26250, 115000}));
  EXPECT_EQ(f.metLast, (std::array<long, 4>{2, 1, 0, 1}));
  EXPECT_EQ(f.blocking, (std::array<long, 4>{1, 0, 1, 0}));
  EXPECT_EQ(f.actions, 60);
  std::string text = balanceReport(BalanceRun{.count = 6}, f);
  EXPECT_NE(text.find("won: 3 (50.0%)\nlost: 2 (by favour 1, by treasury 1)\nunfinished at Year 20: 1"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("goal met last, of 3 wins: most often \"100,000 gold in total wealth\""), std::string::npos)
      << text;
}

}  // namespace
}  // namespace qm

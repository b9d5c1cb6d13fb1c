/*
 * Table-driven checks of the catalogue: day numbers to calendar dates, gold and number formatting,
 * happening summaries, favour tiers and armourers, and the sea lanes' travel days, lengths,
 * caching and geometry.
 */
#include <gtest/gtest.h>

#include "catalogue/lanes.hpp"
#include "catalogue/texts.hpp"

namespace qm {
namespace {

TEST(Calendar, SeasonAndYearEdges) {
  struct Case {
    double day;
    int year, season, seasonDay;
  };
  // Days 32 and 0 both give year 14, season 0, day 1. Day 62 starts season 1, so a season is 30
  // days, and day 152 = 32 + 120 starts year 15, so a year is 120 days. Day 872 = 32 + 7·120
  // starts year 21.
  for (const Case& c : std::initializer_list<Case>{{32, 14, 0, 1},
                                                   {0, 14, 0, 1},
                                                   {61, 14, 0, 30},
                                                   {62, 14, 1, 1},
                                                   {151, 14, 3, 30},
                                                   {152, 15, 0, 1},
                                                   {871, 20, 3, 30},
                                                   {872, 21, 0, 1}}) {
    CalendarDate d = calendarOf(c.day);
    EXPECT_EQ(d.year, c.year) << c.day;
    EXPECT_EQ(d.season, c.season) << c.day;
    EXPECT_EQ(d.seasonDay, c.seasonDay) << c.day;
  }
}

TEST(Formatting, GoldRoundsHalfUpWithThousands) {
  // Halves round upward: 1234.5 gives 1,235, but −1234.5 gives −1,234.
  EXPECT_EQ(formatGold(1234.5), "1,235");
  EXPECT_EQ(formatGold(-1234.5), "-1,234");
  EXPECT_EQ(formatGold(100000), "100,000");
  EXPECT_EQ(formatGold(0.4), "0");
  // −0.4 rounds to 0 and prints with no minus sign.
  EXPECT_EQ(formatGold(-0.4), "0");
  EXPECT_EQ(formatGold(999), "999");
  EXPECT_EQ(formatGold(1000000), "1,000,000");
  EXPECT_EQ(daysAsHours(3), "72 hours");
}

TEST(Formatting, NumbersInTextsAreShortest) {
  EXPECT_EQ(numberText(42), "42");
  EXPECT_EQ(numberText(-7), "-7");
  EXPECT_EQ(numberText(136.7), "136.7");
  // The shortest text that reads back as the same double, so 0.1 + 0.2 keeps all of its digits.
  EXPECT_EQ(numberText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(numberText(2.5), "2.5");
}

TEST(Formatting, HappeningSummaries) {
  EXPECT_EQ(happeningSummary(HappeningId::quiet), "Usual prices");
  EXPECT_EQ(happeningSummary(HappeningId::fair), "dyes, glass, porcelain cheap");
  EXPECT_EQ(happeningSummary(HappeningId::harvest), "Salt in demand · grain, wine cheap");
  EXPECT_EQ(happeningSummary(HappeningId::festival), "Wine, silk, spice, dyes in demand");
}

TEST(Catalogue, FavourTiersAndArmourers) {
  // 80 is the lowest Honoured value and 79 is still Favoured; both 29 and 0 are Distrusted.
  EXPECT_EQ(favourTier(80).name, "Honoured");
  EXPECT_EQ(favourTier(79).name, "Favoured");
  EXPECT_EQ(favourTier(29).name, "Distrusted");
  EXPECT_EQ(favourTier(0).name, "Distrusted");
  EXPECT_EQ(armsSoldAt(ArmsId::cannon), "Ostrava Reach, Tirek Hold, Highcape, Cape Ember");
  EXPECT_EQ(armsSoldAt(ArmsId::swords), "Port Varenne, Ostrava Reach, Tirek Hold, Skarholm, Highcape");
}

TEST(Lanes, TravelDaysAreSymmetricAndMatchTheTable) {
  // Every ordered pair, a port with itself included, which travels in 0 days.
  for (PortId a : ALL_PORTS)
    for (PortId b : ALL_PORTS) {
      EXPECT_EQ(travelDays(a, b), travelDays(b, a));
      EXPECT_EQ(travelDays(a, b), tabledTravelDays(a, b)) << port(a).id << ">" << port(b).id;
    }
  EXPECT_EQ(travelDays(PortId::varenne, PortId::ember), 2);
  EXPECT_EQ(travelDays(PortId::saffron, PortId::qasr), 2);
  EXPECT_EQ(travelDays(PortId::skarholm, PortId::ember), 12);
  EXPECT_EQ(travelDays(PortId::kesh, PortId::kesh), 0);
}

TEST(Lanes, WinterClosesTwentySevenPassages) {
  int closed = 0;
  for (PortId a : ALL_PORTS)
    for (PortId b : ALL_PORTS)
      if (idx(a) < idx(b) && travelDays(a, b) >= 10) ++closed;
  EXPECT_EQ(closed, 27);
}

TEST(Lanes, GivenRowsHaveTheirLengths) {
  EXPECT_NEAR(lanePath(PortId::varenne, PortId::lumeth).len, 39.03, 0.005);
  EXPECT_NEAR(lanePath(PortId::varenne, PortId::ember).len, 14.99, 0.005);
  EXPECT_NEAR(lanePath(PortId::kesh, PortId::skarholm).len, 189.76, 0.005);
}

TEST(Lanes, ReverseDirectionIsCachedAndMirrored) {
  const Lane& forward = lanePath(PortId::varenne, PortId::lumeth);
  const Lane& back = lanePath(PortId::lumeth, PortId::varenne);
  // The same address on a second call shows that the reverse lane is built once and then reused.
  EXPECT_EQ(&back, &lanePath(PortId::lumeth, PortId::varenne));
  ASSERT_EQ(back.pts.size(), forward.pts.size());
  // The reverse lane starts where the forward one ends and begins its distance table at 0.
  EXPECT_DOUBLE_EQ(back.pts.front().x, 42);
  EXPECT_DOUBLE_EQ(back.pts.front().y, 51);
  EXPECT_DOUBLE_EQ(back.pts.back().x, 28.5);
  EXPECT_NEAR(back.len, forward.len, 1e-9);
  EXPECT_DOUBLE_EQ(back.at.front(), 0);
}

TEST(Lanes, PointOnLaneClampsAndKnowsDirection) {
  const Lane& lane = lanePath(PortId::varenne, PortId::lumeth);
  // Positions before the start or past the end are clamped to the lane's first and last points.
  LanePosition start = pointOnLane(lane, -0.5);
  LanePosition end = pointOnLane(lane, 7);
  EXPECT_DOUBLE_EQ(start.x, 28.5);
  EXPECT_DOUBLE_EQ(start.y, 60);
  EXPECT_DOUBLE_EQ(end.x, 42);
  EXPECT_DOUBLE_EQ(end.y, 51);
  // The leg out of the harbour heads east; the last legs turn back west.
  EXPECT_FALSE(pointOnLane(lane, 0.3).west);
  EXPECT_TRUE(pointOnLane(lane, 0.95).west);
  EXPECT_TRUE(lanePath(PortId::lumeth, PortId::varenne).pts.size() > 0);
}

}  // namespace
}  // namespace qm

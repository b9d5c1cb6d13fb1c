/*
 * Builds sea lanes from the included table of point lists and turns them into map positions and
 * sailing days. findRow looks up a port pair by text id. buildLane orders the points for the
 * direction asked and sums the segment lengths, and lanePath caches one Lane per direction.
 * pointOnLane walks those running lengths to place a ship. travelDays uses lane length over
 * TRAVEL_DAYS only once every pair has a row.
 */
#include "catalogue/lanes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "catalogue/catalogue.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

// Holds up to 14 points as interleaved x, y pairs; only the first count pairs are read.
struct LaneRow {
  std::string_view a, b;
  int count;
  std::array<double, 28> xy;
};

constexpr LaneRow LANE_POINTS[] = {
#include "catalogue/lane_points.inc"
};

// The table is symmetric, with zeros on the diagonal. Its smallest other entry is 2, the same
// floor that travelDays applies to lane lengths.
constexpr std::array<std::array<int, PORT_COUNT>, PORT_COUNT> TRAVEL_DAYS = {{
    {0, 4, 8, 3, 5, 8, 12, 10, 7, 6, 8, 6, 9, 7, 4, 2},
    {4, 0, 6, 5, 4, 6, 15, 12, 4, 4, 5, 3, 7, 5, 4, 5},
    {8, 6, 0, 8, 5, 3, 19, 16, 6, 5, 2, 3, 3, 3, 6, 9},
    {3, 5, 8, 0, 4, 8, 13, 10, 7, 7, 8, 6, 8, 7, 3, 3},
    {5, 4, 5, 4, 0, 5, 15, 13, 6, 5, 6, 5, 5, 3, 2, 5},
    {8, 6, 3, 8, 5, 0, 19, 17, 8, 6, 4, 4, 2, 3, 6, 9},
    {12, 15, 19, 13, 15, 19, 0, 3, 18, 17, 19, 17, 19, 18, 14, 12},
    {10, 12, 16, 10, 13, 17, 3, 0, 15, 14, 16, 14, 17, 15, 12, 9},
    {7, 4, 6, 7, 6, 8, 18, 15, 0, 3, 5, 4, 8, 7, 6, 7},
    {6, 4, 5, 7, 5, 6, 17, 14, 3, 0, 3, 2, 6, 6, 6, 7},
    {8, 5, 2, 8, 6, 4, 19, 16, 5, 3, 0, 3, 4, 5, 7, 8},
    {6, 3, 3, 6, 5, 4, 17, 14, 4, 2, 3, 0, 5, 4, 5, 6},
    {9, 7, 3, 8, 5, 2, 19, 17, 8, 6, 4, 5, 0, 3, 6, 9},
    {7, 5, 3, 7, 3, 3, 18, 15, 7, 6, 5, 4, 3, 0, 5, 8},
    {4, 4, 6, 3, 2, 6, 14, 12, 6, 6, 7, 5, 6, 5, 0, 4},
    {2, 5, 9, 3, 5, 9, 12, 9, 7, 7, 8, 6, 9, 8, 4, 0},
}};

// Sixteen ports give 120 unordered pairs, one lane row each.
constexpr std::size_t PAIR_COUNT = PORT_COUNT * (PORT_COUNT - 1) / 2;

const LaneRow* findRow(PortId a, PortId b) {
  for (const auto& row : LANE_POINTS)
    if (row.a == port(a).id && row.b == port(b).id) return &row;
  return nullptr;
}

// Each pair is stored once, so the reverse row is tried and its points are flipped to run from the
// start port. at holds the running length with x weighted by 1.5: points (0,0), (10,0), (10,5)
// give at 0, 15, 20 and len 20. With no row the lane is empty and len is 0.
Lane buildLane(PortId from, PortId to) {
  Lane lane;
  bool reversed = false;
  const LaneRow* row = findRow(from, to);
  if (!row) {
    row = findRow(to, from);
    reversed = row != nullptr;
  }
  if (row) {
    for (int i = 0; i < row->count; ++i) lane.pts.push_back({row->xy[2 * i], row->xy[2 * i + 1]});
    if (reversed) std::reverse(lane.pts.begin(), lane.pts.end());
  }
  for (std::size_t i = 0; i < lane.pts.size(); ++i) {
    if (i == 0) {
      lane.at.push_back(0);
      continue;
    }
    double dx = 1.5 * (lane.pts[i].x - lane.pts[i - 1].x);
    double dy = lane.pts[i].y - lane.pts[i - 1].y;
    lane.at.push_back(lane.at.back() + std::sqrt(dx * dx + dy * dy));
  }
  lane.len = lane.at.empty() ? 0 : lane.at.back();
  return lane;
}

}  // namespace

// Counts rows only; it does not check which pairs they cover.
bool lanesComplete() { return std::size(LANE_POINTS) == PAIR_COUNT; }

// Each direction has its own slot, so from-to and to-from are built separately.
const Lane& lanePath(PortId from, PortId to) {
  // Built on first use; the table is immutable afterwards, so every caller
  // shares the same Lane objects.
  static std::array<std::array<std::unique_ptr<Lane>, PORT_COUNT>, PORT_COUNT> cache;
  auto& slot = cache[idx(from)][idx(to)];
  if (!slot) slot = std::make_unique<Lane>(buildLane(from, to));
  return *slot;
}

// Picks the first segment whose end length reaches the clamped distance and interpolates within
// it; the 1e-6 floor avoids dividing by zero on repeated points. On the lane traced above,
// fraction 0.5 gives d 10, segment 1 and point (6.67, 0). west is true while the segment runs
// toward smaller x.
LanePosition pointOnLane(const Lane& lane, double fraction) {
  if (lane.pts.empty()) return {};
  if (lane.pts.size() == 1) return {lane.pts[0].x, lane.pts[0].y, false};
  double d = clamp(fraction, 0, 1) * lane.len;
  std::size_t last = lane.pts.size() - 1;
  std::size_t i = 1;
  while (i < last && lane.at[i] < d) ++i;
  const MapPoint& a = lane.pts[i - 1];
  const MapPoint& b = lane.pts[i];
  double s = (d - lane.at[i - 1]) / std::fmax(lane.at[i] - lane.at[i - 1], 1e-6);
  return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), b.x < a.x};
}

int tabledTravelDays(PortId from, PortId to) { return TRAVEL_DAYS[idx(from)][idx(to)]; }

// Divides lane length by ten, rounds it and never goes below 2. A length of 43 gives 4, and a
// length of 12 gives 1, which is raised to 2.
int travelDays(PortId from, PortId to) {
  if (from == to) return 0;
  if (!lanesComplete()) return tabledTravelDays(from, to);
  return static_cast<int>(std::fmax(2, roundHalfUp(lanePath(from, to).len / 10)));
}

}  // namespace qm

#pragma once
// Sea lanes between ports: polylines in map percent, lengths with x counted
// 1.5 times because the map is half again as wide as it is tall.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/ids.hpp"

namespace qm {

struct MapPoint {
  double x = 0, y = 0;
};

struct Lane {
  std::vector<MapPoint> pts;
  std::vector<double> at;
  double len = 0;
};

struct LanePosition {
  double x = 0, y = 0;
  bool west = false;
};

// The lane in the direction of travel; built once per direction and cached for
// the life of the program, so asking twice returns the same object.
const Lane& lanePath(PortId from, PortId to);
LanePosition pointOnLane(const Lane& lane, double fraction);
int travelDays(PortId from, PortId to);
// The committed table of base sailing days; the lanes reproduce it exactly.
int tabledTravelDays(PortId from, PortId to);
bool lanesComplete();

}  // namespace qm

#pragma once
#include <cmath>

namespace qm {

// Nearest whole number, halves towards positive infinity (2.5 -> 3, -2.5 -> -2).
// Written as floor plus a comparison so 0.49999999999999994 does not round up.
inline double roundHalfUp(double x) {
  double r = std::floor(x);
  return (x - r >= 0.5) ? r + 1 : r;
}

inline double clamp(double value, double lo, double hi) { return std::fmax(lo, std::fmin(hi, value)); }

}  // namespace qm

#pragma once
#include <cmath>

namespace qm {

// A quantity a player's action may ask for: a whole number of units, at least
// one and small enough to count exactly. Fractions, negatives and absurd sizes
// are refused before any rule runs.
inline bool isUnitCount(double qty) { return qty >= 1 && qty <= 9007199254740992.0 && qty == std::floor(qty); }

}  // namespace qm

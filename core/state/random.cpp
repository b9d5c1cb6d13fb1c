/*
 * Deterministic randomness kept inside the game state. Each draw advances state.seed, so copying a
 * state copies its future draws. randomInt and refreshHappenings build on nextRandom, and
 * seedFromNumber turns a new game's seed argument into the stored 32-bit seed.
 */
#include "state/random.hpp"

#include <cmath>

namespace qm {

double nextRandom(GameState& state) {
  // The state is stepped with unsigned arithmetic, so it wraps modulo 2^32 instead of overflowing
  // the signed field.
  std::uint32_t s = static_cast<std::uint32_t>(state.seed) + 0x6D2B79F5u;
  state.seed = static_cast<std::int32_t>(s);
  std::uint32_t t = s;
  t = (t ^ (t >> 15)) * (t | 1u);
  t = t ^ (t + (t ^ (t >> 7)) * (t | 61u));
  // Dividing by 2^32 gives a value in [0, 1), never reaching 1.
  return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
}

int randomInt(GameState& state, int lo, int hi) {
  double r = nextRandom(state);
  // Because r is below 1, the floor stays below hi - lo + 1. For example, randomInt(12, 26) with r
  // = 0.5 gives 12 + floor(7.5) = 19.
  return lo + static_cast<int>(std::floor(r * (hi - lo + 1)));
}

std::int32_t seedFromNumber(double seed) {
  // NaN or an infinite seed becomes 0.
  if (!std::isfinite(seed)) return 0;
  double whole = std::trunc(seed);
  double m = std::fmod(whole, 4294967296.0);
  // Negative values wrap into the unsigned range. For example, -1 becomes 4294967295, which reads
  // back as int32 -1, and 4294967297 becomes 1.
  if (m < 0) m += 4294967296.0;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

}  // namespace qm

#pragma once
// The numbers that shape every market: how far depth may run, how fast it
// recovers, how much one unit moves it, and the seasonal tastes.

namespace qm {

inline constexpr double DEPTH_MIN = 0.35;           // a fully flooded market
inline constexpr double DEPTH_MAX = 1.8;            // a fully drained market
inline constexpr double DEPTH_RECOVERY = 0.0025;    // per price step
inline constexpr double LUXURY_DEPTH_STEP = 0.003;  // market movement of one luxury unit
inline constexpr double STAPLE_DEPTH_STEP = 0.0015;

// A sale into demand above this signal is backed by the guaranteed margin.
inline constexpr double BACKING_SIGNAL = 1.08;
inline constexpr double SALT_TAX = 5;  // gold per unit of salt sold while the tax holds

inline constexpr double SPRING_SILK_AT_LUMETH = 1.3;
inline constexpr double AUTUMN_GRAIN_AT_VARENNE = 0.65;
inline constexpr double AUTUMN_GRAIN = 0.8;
inline constexpr double WINTER_GRAIN_AND_WINE = 1.12;

}  // namespace qm

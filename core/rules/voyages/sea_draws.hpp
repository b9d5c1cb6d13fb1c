#pragma once
// Small helpers shared by the voyage rules.
#include <cmath>
#include <string>

#include "state/game_state.hpp"
#include "state/random.hpp"

namespace qm {

// randomInt over whole days: the same single draw, kept in doubles so that a
// far-off day number from a save cannot overflow an int.
inline double randomDay(GameState& state, double lo, double hi) {
  double r = nextRandom(state);
  return lo + std::floor(r * (hi - lo + 1));
}

inline SeaEvent notice(std::string title, std::string body, std::optional<HazardKind> scene = std::nullopt,
                       std::optional<bool> sunk = std::nullopt) {
  SeaEvent e;
  e.kind = SeaEventKind::notice;
  e.title = std::move(title);
  e.body = std::move(body);
  e.scene = scene;
  e.sunk = sunk;
  return e;
}

}  // namespace qm

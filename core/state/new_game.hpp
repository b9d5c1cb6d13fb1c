#pragma once
#include <optional>
#include <string_view>

#include "state/game_state.hpp"

namespace qm {

struct NewGameOptions {
  double seed = 1404;
  GameMode mode = GameMode::normal;
  std::string_view level = "merchant";
  bool online = false;
};

GameState newGame(const NewGameOptions& options = {});
// New happenings at every port whose happening has ended, in port order.
void refreshHappenings(GameState& state, bool silent);

}  // namespace qm

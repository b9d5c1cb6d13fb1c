#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "actions/action.hpp"

namespace qm {

// The next game, or nothing when the action is refused (the caller keeps the
// game it has). Works on a copy: the given state is never changed.
std::optional<GameState> reduce(const GameState& state, const Action& action);

// The body of the "tick" action, on the reducer's working copy.
void dailyTick(GameState& state);

// A name typed by the player, tidied: white space runs become one space, the
// ends are trimmed, and at most 24 UTF-16 code units are kept.
std::string cleanName(std::string_view text);

}  // namespace qm

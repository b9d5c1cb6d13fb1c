#pragma once
// The hour clock: when it runs, how long an hour lasts, what each hour
// dispatches, and the hour of day kept beside the save.
#include <optional>
#include <string_view>

#include "actions/action.hpp"
#include "state/game_state.hpp"

namespace qm {

// One in-game hour at speed 1, in milliseconds.
inline constexpr double HOUR_MS = 5000;

// The clock's interval while the game runs (speed above 0, playing, no sea
// event waiting), or nothing while it stands still.
std::optional<double> clockInterval(const GameState& game);

// What the clock dispatches on reaching `hour`: the day's tick at hour 0, a
// price step at every third hour, nothing otherwise.
std::optional<Action> hourAction(int hour);

// The stored hour, read as the page reads a number: only a whole number from
// 1 to 23 counts; anything else (0, 24, 7.5, words, nothing) gives nothing.
std::optional<int> storedHour(std::optional<std::string_view> text);

// A text read as a number the way JavaScript's Number() reads it (blank is
// 0, hexadecimal, octal and binary prefixes, Infinity); NaN when it is none.
double numberFromText(std::string_view text);

}  // namespace qm

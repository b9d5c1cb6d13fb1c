#pragma once
// What a list of voyages shows of each, and when the rolling backups of an
// offline voyage are taken.
#include <optional>
#include <string>

#include "json/json.hpp"
#include "runtime/voyage_keys.hpp"
#include "state/game_state.hpp"

namespace qm {

// {house, ship, home, homeName, date, seasonDay, day, wealth, wealthText,
// mode, level, online, status}: the voyage as the title screen lists it.
Json voyageFacts(const GameState& game);

// The backup a day passing from `before` to `after` takes, for each kind
// whose period began: week (from the first day, every WEEK_DAYS) and season.
// Online voyages take none.
struct BackupSlot {
  BackupKind kind;
  std::string id;
};
std::optional<BackupSlot> backupFor(BackupKind kind, const GameState& before, const GameState& after);

}  // namespace qm

#pragma once
// The save format: the JSON form of a game, written and read back exactly.
#include <optional>
#include <string>

#include "json/json.hpp"
#include "state/game_state.hpp"

namespace qm {

Json toJson(const GameState& state);
Json toJson(const CargoMap& cargo);
Json toJson(const Ship& ship);
Json toJson(const SeaEvent& event);
Json toJson(const LogEntry& entry);

struct LoadResult {
  std::optional<GameState> state;
  std::string reason;  // why the value was refused; empty when accepted
};

// Accepts a parsed save, completing what an older save lacks from a fresh
// game; refuses (with a reason) anything that is not a version-2 save or whose
// records are broken.
LoadResult loadGame(const Json& value);

// Reads one cargo map (good id -> lot) with the save's rules.
std::optional<CargoMap> readCargoMap(const Json& value, std::string& reason);

}  // namespace qm

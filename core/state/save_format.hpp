#pragma once
// The save format: the JSON form of a game, written and read back exactly.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "state/game_state.hpp"

namespace qm {

Json toJson(const GameState& state);

// One top-level field of the save, by name, in the save's order.
struct StateField {
  std::string_view name;
  Json (*write)(const GameState&);
};
inline constexpr std::size_t STATE_FIELD_COUNT = 44;
extern const std::array<StateField, STATE_FIELD_COUNT> STATE_FIELDS;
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
// The same from the save's text: text that is not JSON is refused too.
LoadResult loadGameText(std::string_view text);

// Reads one cargo map (good id -> lot) with the save's rules.
std::optional<CargoMap> readCargoMap(const Json& value, std::string& reason);

}  // namespace qm

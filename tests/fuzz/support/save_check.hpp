#pragma once
// No door may leave a game whose save does not read back as the same game.
#include <string>

#include "json/json.hpp"
#include "state/game_state.hpp"

namespace qm::fuzz {

// The save of `game` must load back to the very same text; `after` names what
// made the game, for the report. One refusal is allowed: a save holds no
// number beyond 10^15, and a game that already held one beyond 10^12 (only a
// hostile save does; no game comes near) may be played past that limit.
void requireSound(const GameState& game, const std::string& after, const GameState& before);
void requireSound(const GameState& game, const std::string& after);
// The same for a game handed back as JSON, made from the game `before` (when known).
void requireSoundSave(const Json& save, const std::string& after, const Json* before);

}  // namespace qm::fuzz

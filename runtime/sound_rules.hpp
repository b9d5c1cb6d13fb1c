#pragma once
// What the game sounds like: the cue files and their volumes, the player's
// two switches, and which cue a player's action or a change of the game plays.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "state/game_state.hpp"

namespace qm {

enum class Cue : std::uint8_t {
  coin,
  purse,
  bell,
  sail,
  creak,
  tap,
  parchment,
  thunder,
  cannon,
  hammer,
  fanfare,
  smash,
  fire
};

struct CueSound {
  std::string_view name;  // the file is /assets/audio/{name}.mp3
  double volume;          // 0 to 1
};

inline constexpr std::array<CueSound, 13> CUE_SOUNDS = {{
    {"coin", 0.6},
    {"purse", 0.55},
    {"bell", 0.5},
    {"sail", 0.6},
    {"creak", 0.55},
    {"tap", 0.3},
    {"parchment", 0.6},
    {"thunder", 0.7},
    {"cannon", 0.7},
    {"hammer", 0.55},
    {"fanfare", 0.5},
    {"smash", 0.65},
    {"fire", 0.6},
}};

inline const CueSound& cueSound(Cue cue) { return CUE_SOUNDS[static_cast<std::size_t>(cue)]; }
std::optional<Cue> cueByName(std::string_view name);

inline constexpr std::string_view AUDIO_DIR = "/assets/audio/";
inline constexpr std::string_view MUSIC_NAME = "tavern";
inline constexpr double MUSIC_VOLUME = 0.3;

// The player's switches; each is on unless stored as exactly false.
struct SoundSettings {
  bool music = true;
  bool sfx = true;
  bool operator==(const SoundSettings&) const = default;
};

// Reads the stored settings text; nothing, text that is not JSON or not a
// record leaves the defaults.
SoundSettings readSoundSettings(std::optional<std::string_view> stored);
// The text stored for the settings: {"music":true,"sfx":false}.
std::string soundSettingsText(const SoundSettings& settings);

// The cue for what the player just did, read from the action as dispatched
// (even one the game then refuses), or nothing.
std::optional<Cue> actionCue(const Json& action);

// The cue for what just happened in the world, comparing the game before a
// change with the game after it: a new first sea event, the end of the game,
// a newly arrived decree, or a ship come into port.
std::optional<Cue> stateCue(const GameState& before, const GameState& after);

}  // namespace qm

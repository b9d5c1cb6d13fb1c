#pragma once
// The game runtime: it owns the live game, applies actions to it, saves it
// after every change, runs the hour clock, answers the keyboard, picks the
// sounds and notices. It performs nothing itself: every call returns the
// effects for the host (the page) to perform, and the host feeds back what
// happens (key presses, clock firings, the time).
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "actions/action.hpp"
#include "runtime/keys.hpp"
#include "runtime/save_text.hpp"
#include "runtime/sound_rules.hpp"
#include "state/game_state.hpp"

namespace qm {

inline constexpr std::string_view SAVE_KEY = "quaymark.save.v2";
inline constexpr std::string_view HOUR_KEY = "quaymark.save.v2.hour";
// A save that could not be opened is kept here before anything overwrites it.
inline constexpr std::string_view UNREADABLE_KEY = "quaymark.save.v2.unreadable";
inline constexpr std::string_view SOUND_KEY = "quaymark.sound.v1";
inline constexpr std::string_view KEPT_ASIDE_NOTICE = "Your saved voyage could not be opened; it was kept aside.";
inline constexpr std::string_view UNSAVED_NOTICE =
    "Your voyage could not be saved on this device. Play goes on, and it will be saved once the device has room.";
// How long an action's own cue may wait for the change it brings.
inline constexpr double ACTION_CUE_MS = 1000;

// Write a value to storage (failures are the host's to ignore).
struct SaveEffect {
  std::string key;
  std::string value;
};
// Remove a key from storage.
struct RemoveEffect {
  std::string key;
};
// Stop the clock's timer, and start it afresh when an interval is given.
struct ClockEffect {
  std::optional<double> intervalMs;
};
struct CueEffect {
  Cue cue;
};
// Play the music (resuming where it was) or pause it.
struct MusicEffect {
  bool play = false;
};
struct NavigateEffect {
  std::string route;
};
// Show today's newest alert from the news log.
struct NewsEffect {
  LogEntry entry;
};
// Show a short notice.
struct ToastEffect {
  std::string text;
};
// Show a notice that stays until its cause is gone; nothing clears it.
struct StandingEffect {
  std::optional<std::string> text;
};
using Effect = std::variant<SaveEffect, ClockEffect, CueEffect, MusicEffect, NavigateEffect, NewsEffect, ToastEffect,
                            StandingEffect, RemoveEffect>;

struct RuntimeAnswer {
  bool changed = false;  // the live game is a new game
  std::vector<Effect> effects;
};

// What storage held at start-up; nothing for a missing or unreadable entry.
struct StoredGame {
  std::optional<std::string> save;
  std::optional<std::string> hour;
  std::optional<std::string> unreadable;
};

class Runtime {
 public:
  Runtime();

  const GameState& game() const { return game_; }
  // True while the live game is still the untouched default made at
  // start-up: shown, never saved.
  bool initial() const { return initial_; }
  bool ready() const { return ready_; }
  int hour() const { return hour_; }
  // The clock's interval while its timer runs.
  std::optional<double> clock() const { return clock_; }

  // Starts afresh on the default game, then loads the stored voyage and hour.
  RuntimeAnswer start(const StoredGame& stored, double now);
  // Replaces the voyage being played by `game` at `hour` (a kept voyage, a
  // backup, a file, already accepted by the loader), as start-up would load
  // it; the answer saves it under the runtime's keys. The clock's timer is
  // the host's running one.
  RuntimeAnswer startWith(GameState game, int hour, double now);
  // The texts of the voyage being played that the runtime holds, by part name.
  std::vector<std::pair<std::string_view, std::string>> voyageParts();

  // The cloud save follows the voyage being played unless it is an offline
  // one while an online voyage is kept beside it: the cloud keeps that one.
  void setOnlineKept(bool kept) { onlineKept_ = kept; }
  bool cloudFollows() const { return game_.online || !onlineKept_; }

  // A player's action, as dispatched (JSON), at time `now` in milliseconds.
  RuntimeAnswer dispatch(const Json& action, double now);
  // The clock's timer fired: one hour has passed.
  RuntimeAnswer hourElapsed(double now);
  RuntimeAnswer key(const KeyPress& press, double now);
  // The host wrote (or failed to write) a save effect's key. A voyage that
  // cannot be saved is told once and stays told until a save succeeds.
  RuntimeAnswer saveWritten(std::string_view key, bool written);
  bool unsaved() const { return !unsavedKeys_.empty(); }
  // Removes a key from storage: an effect, and the key no longer counts as unsaved.
  void removeKey(std::string key, RuntimeAnswer& out);

  // Sound. The stored settings are read once, by the first readSound.
  const SoundSettings& readSound(std::optional<std::string_view> stored);
  const SoundSettings& sound() const { return sound_; }
  bool unlocked() const { return unlocked_; }
  // A pointer or key press: sound may play from now on.
  RuntimeAnswer unlock();
  RuntimeAnswer setSound(std::optional<bool> music, std::optional<bool> sfx);
  RuntimeAnswer playCue(Cue cue);

  // The game replaced from outside the runtime's rules (the engine's session
  // calls): no save, no sound; the next answer carries the whole game.
  void replaceGame(GameState&& game);

  // The save text of the live game, and the fields changed since the host was
  // last told (takeChanges clears them). allChanged: tell the whole game.
  const std::string& saveText();
  FieldSet takeChanges();
  bool allChanged() const { return allChanged_; }
  const std::string& fieldText(std::size_t field) const { return saveText_.part(field); }

 private:
  struct Remembered {
    bool loadOrReset = false;
    std::optional<Cue> cue;
    double at = 0;
  };

  // Forgets the voyage being played before another is loaded.
  void forgetVoyage();
  // Applies an action; a change is saved, sounded and noticed unless silent.
  bool apply(const Action& action, double now, RuntimeAnswer& out, bool silent = false);
  // The rolling backups an offline voyage takes as days pass; a voyage
  // replaced by play (reset, load) leaves no backups of the old one behind.
  void backupRule(const Action& action, const GameState& before, RuntimeAnswer& out);
  void afterChange(const GameState& before, double now, RuntimeAnswer& out, bool silent);
  void cue(std::optional<Cue> cue, RuntimeAnswer& out) const;
  void syncClock(RuntimeAnswer& out);
  void musicRule(RuntimeAnswer& out) const;

  GameState game_;
  bool initial_ = true;
  bool ready_ = false;
  int hour_ = 0;
  std::optional<double> clock_;
  std::optional<Remembered> remembered_;
  std::optional<LogEntry> shownNews_;
  bool unsaved_ = false;                            // the player has been told
  std::set<std::string, std::less<>> unsavedKeys_;  // keys whose last write failed
  bool onlineKept_ = false;

  SaveText saveText_;
  FieldSet unsent_;
  bool allChanged_ = true;

  bool soundRead_ = false;
  SoundSettings sound_;
  bool unlocked_ = false;
};

}  // namespace qm

/*
 * Maps cue names to the Cue enum, reads and writes the two sound switches, and picks a cue either
 * from an action's raw JSON or from the difference between two game states. actionCue reads only
 * string fields, so it works on actions the game may later refuse. stateCue checks its conditions
 * in a fixed order and returns the first that holds.
 */
#include "runtime/sound_rules.hpp"

#include <algorithm>

#include "state/save_format.hpp"

namespace qm {

std::optional<Cue> cueByName(std::string_view name) {
  // Relies on CUE_SOUNDS listing cues in enum order: the row index is the Cue value, so "bell" at
  // index 2 gives Cue::bell.
  for (std::size_t i = 0; i < CUE_SOUNDS.size(); ++i)
    if (CUE_SOUNDS[i].name == name) return static_cast<Cue>(i);
  return std::nullopt;
}

SoundSettings readSoundSettings(std::optional<std::string_view> stored) {
  SoundSettings settings;
  if (!stored) return settings;
  Json value = parseJson(*stored);
  if (value.is_discarded() || !value.is_object()) return settings;
  auto isFalse = [&](std::string_view key) {
    auto it = value.find(key);
    return it != value.end() && it->is_boolean() && !it->get<bool>();
  };
  // Only a boolean false turns a switch off: {"music":0} or a missing "sfx" leaves each on.
  settings.music = !isFalse("music");
  settings.sfx = !isFalse("sfx");
  return settings;
}

std::string soundSettingsText(const SoundSettings& s) {
  return std::string("{\"music\":") + (s.music ? "true" : "false") + ",\"sfx\":" + (s.sfx ? "true" : "false") + "}";
}

namespace {

std::string_view textField(const Json& action, std::string_view key) {
  // A missing or non-string field reads as an empty view, which matches no name below; the view
  // points into `action` and must not outlive it.
  auto it = action.find(key);
  return it != action.end() && it->is_string() ? std::string_view(it->get_ref<const std::string&>())
                                               : std::string_view();
}

Cue hazardCue(HazardKind kind) {
  switch (kind) {
    case HazardKind::storm:
      return Cue::thunder;
    case HazardKind::pirates:
      return Cue::cannon;
    case HazardKind::fire:
      return Cue::fire;
    case HazardKind::wreck:
      return Cue::smash;
  }
  // A value outside the listed kinds falls back to parchment.
  return Cue::parchment;
}

Cue eventCue(const SeaEvent& event) {
  switch (event.kind) {
    case SeaEventKind::storm:
      return Cue::thunder;
    case SeaEventKind::pirates:
      return Cue::cannon;
    case SeaEventKind::notice:
      // A notice sounds its scene's hazard when it has one.
      return event.scene ? hazardCue(*event.scene) : Cue::parchment;
  }
  return Cue::parchment;
}

bool shipDocked(const GameState& before, const GameState& after) {
  // Ships are matched by id; a ship at sea before that is gone afterwards does not count as
  // docked.
  return std::any_of(before.ships.begin(), before.ships.end(), [&](const Ship& was) {
    if (!was.voyage) return false;
    auto now = std::find_if(after.ships.begin(), after.ships.end(), [&](const Ship& s) { return s.id == was.id; });
    return now != after.ships.end() && !now->voyage;
  });
}

}  // namespace

std::optional<Cue> actionCue(const Json& action) {
  if (!action.is_object()) return std::nullopt;
  std::string_view type = textField(action, "type");
  if (type == "trade") {
    std::string_view side = textField(action, "side");
    if (side == "buy") return Cue::coin;
    if (side == "sell") return Cue::purse;
    // A trade with any other side, or none, plays nothing.
    return std::nullopt;
  }
  if (type == "event") {
    std::string_view choice = textField(action, "choice");
    if (choice == "fight") return Cue::cannon;
    if (choice == "pay") return Cue::coin;
    if (choice == "ok") return std::nullopt;
    // Any choice other than fight, pay or ok, a missing one included, creaks.
    return Cue::creak;
  }
  static constexpr std::array<std::pair<std::string_view, Cue>, 16> TABLE = {{
      {"transfer", Cue::creak},
      {"sail", Cue::sail},
      {"build", Cue::hammer},
      {"buyDock", Cue::hammer},
      {"buyShip", Cue::hammer},
      {"arm", Cue::coin},
      {"insure", Cue::coin},
      {"repay", Cue::coin},
      {"borrow", Cue::purse},
      {"claim", Cue::purse},
      {"deliver", Cue::purse},
      {"decree", Cue::parchment},
      {"route", Cue::parchment},
      {"uninsure", Cue::parchment},
      {"rename", Cue::parchment},
      {"found", Cue::fanfare},
  }};
  // Linear search; a type not listed, or none, gives no cue.
  for (const auto& [name, cue] : TABLE)
    if (name == type) return cue;
  return std::nullopt;
}

std::optional<Cue> stateCue(const GameState& before, const GameState& after) {
  // Events are compared by their serialised JSON, so any change to the first event counts as new;
  // this outranks every other cue.
  if (!after.events.empty() &&
      (before.events.empty() || dumpJson(toJson(before.events.front())) != dumpJson(toJson(after.events.front()))))
    return eventCue(after.events.front());
  // Only the step out of playing sounds: a loss thunders, any other ending plays the fanfare.
  if (before.status == GameStatus::playing && after.status != GameStatus::playing)
    return after.status == GameStatus::lost ? Cue::thunder : Cue::fanfare;
  // The decree must be unseen and have a different arrival from the previous decree, so the same
  // unseen decree does not cue twice.
  if (after.decree && !after.decree->seen && (!before.decree || before.decree->arrived != after.decree->arrived))
    return Cue::fanfare;
  if (shipDocked(before, after)) return Cue::bell;
  return std::nullopt;
}

}  // namespace qm

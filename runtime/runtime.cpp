/*
 * Drives the live game: each entry point builds a RuntimeAnswer of effects for the host and
 * changes only the runtime's own state. Player actions, clock firings and key presses all end in
 * apply, which runs reduce. On a change it hands the old and new game to afterChange, which
 * rewrites the save text, picks cues, shows news and resyncs the clock, and then to backupRule for
 * rolling backups. dispatch leaves a Remembered note that the next afterChange consumes, so an
 * action's cue plays with the change it causes. Storage results come back through saveWritten,
 * which tracks failing keys to raise or drop the unsaved notice.
 */
#include "runtime/runtime.hpp"

#include "actions/reduce.hpp"
#include "runtime/clock_rules.hpp"
#include "runtime/kept_voyage.hpp"
#include "runtime/voyage_facts.hpp"
#include "runtime/voyage_keys.hpp"
#include "state/new_game.hpp"
#include "state/save_format.hpp"

namespace qm {

// The default game is live from construction, but initial_ stays true until an action changes it.
Runtime::Runtime() : game_(newGame()) {}

void Runtime::forgetVoyage() {
  // Clock, sound state and the record of failing keys are left alone; saveText_.forget makes the
  // next save text rewrite every field, and allChanged_ tells the host to take the whole game.
  game_ = newGame();
  initial_ = true;
  ready_ = false;
  hour_ = 0;
  remembered_.reset();
  shownNews_.reset();
  saveText_.forget();
  allChanged_ = true;
}

RuntimeAnswer Runtime::start(const StoredGame& stored, double now) {
  forgetVoyage();
  // Clearing clock_ here makes syncClock at the end send a ClockEffect whenever the resulting game
  // needs a timer.
  clock_.reset();  // a starting host has no timer running
  unsaved_ = false;
  unsavedKeys_.clear();

  RuntimeAnswer out;
  if (stored.save) {
    Json value = parseJson(*stored.save);
    // Text that fails to parse becomes a load failure rather than an error, so it reaches the
    // keep-aside branch below.
    LoadResult loaded = value.is_discarded() ? LoadResult{std::nullopt, "not JSON"} : loadGame(value);
    if (loaded.state) {
      // Loaded silently: no cue and no backup work. The stored hour is taken only when the save
      // itself loaded.
      apply(LoadAction{std::move(*loaded.state)}, now, out, true);
      if (auto hour = storedHour(stored.hour)) hour_ = *hour;
    } else if (!value.is_null() && stored.unreadable != stored.save) {
      // The first accepted action will write over this save; keep the
      // player's voyage aside first, and say so once.
      out.effects.push_back(SaveEffect{std::string(UNREADABLE_KEY), *stored.save});
      // Both effects are skipped when the identical text is already kept under UNREADABLE_KEY, so
      // reopening the same broken save does not repeat the notice, and when the stored value reads
      // as JSON null.
      out.effects.push_back(ToastEffect{std::string(KEPT_ASIDE_NOTICE)});
    }
  }
  // Set even when nothing was stored or the load failed.
  ready_ = true;
  syncClock(out);
  return out;
}

RuntimeAnswer Runtime::startWith(GameState game, int hour, double now) {
  // Unlike start, clock_ is not reset because the host's timer keeps running; the hour is written
  // here since the load's own save effect covers only SAVE_KEY.
  forgetVoyage();
  RuntimeAnswer out;
  apply(LoadAction{std::move(game)}, now, out, true);
  hour_ = hour;
  out.effects.push_back(SaveEffect{std::string(HOUR_KEY), std::to_string(hour_)});
  return out;
}

std::vector<std::pair<std::string_view, std::string>> Runtime::voyageParts() {
  // saveText() rebuilds the text first if it is not known, so the part matches the live game.
  return {{"save", saveText()}, {"hour", std::to_string(hour_)}};
}

RuntimeAnswer Runtime::dispatch(const Json& json, double now) {
  std::string_view type;
  if (json.is_object())
    if (auto it = json.find("type"); it != json.end() && it->is_string()) type = it->get_ref<const std::string&>();
  // The type is read from the raw JSON so a load or reset is recognised before parsing;
  // afterChange inside apply consumes this note.
  remembered_ = Remembered{type == "load" || type == "reset", actionCue(json), now};
  RuntimeAnswer out;
  ParsedAction parsed = parseAction(json);
  // JSON that does not parse to an action counts as refused, like one reduce rejects.
  bool applied = parsed.action && apply(*parsed.action, now, out);
  ready_ = true;
  // A refused action is forgotten at once: otherwise the next change (a price
  // step of the clock within the second) would sound its cue.
  if (!applied) remembered_.reset();
  return out;
}

RuntimeAnswer Runtime::hourElapsed(double now) {
  RuntimeAnswer out;
  if (!clock_) return out;  // a firing after the timer was stopped: ignored
  // Wraps, so hour 23 becomes 0; the hour is saved even when no action comes of it or reduce
  // refuses it.
  hour_ = (hour_ + 1) % 24;
  if (auto action = hourAction(hour_)) apply(*action, now, out);
  out.effects.push_back(SaveEffect{std::string(HOUR_KEY), std::to_string(hour_)});
  return out;
}

RuntimeAnswer Runtime::key(const KeyPress& press, double now) {
  KeyCommand command = keyCommand(press);
  switch (command.kind) {
    case KeyCommand::Kind::none:
      return {};
    case KeyCommand::Kind::navigate:
      // Navigation touches no game state, so the answer reports no change.
      return {false, {NavigateEffect{std::string(command.route)}}};
    case KeyCommand::Kind::pauseOrResume:
      // Pauses when running; otherwise restores the stored resume speed, e.g. speed 0 with resume
      // 2 sends speed 2. Going through dispatch gives it the same cue, save and backups as a
      // player's action.
      return dispatch(Json{{"type", "speed"}, {"speed", jsonNumber(game_.speed > 0 ? 0 : game_.resume)}}, now);
    case KeyCommand::Kind::speed:
      return dispatch(Json{{"type", "speed"}, {"speed", jsonNumber(command.speed)}}, now);
  }
  return {};
}

RuntimeAnswer Runtime::saveWritten(std::string_view key, bool written) {
  RuntimeAnswer out;
  // The voyage's own save counts, and the voyages and backups kept beside it;
  // the hour's few bytes can still fit where the whole game no longer does.
  // The player is told when the first of them fails, and the notice goes when
  // the last of them is written again.
  bool counts = key == SAVE_KEY || key.starts_with(SLOT_KEY_PREFIX) || key.starts_with(BACKUP_KEY_PREFIX);
  // Example: the save fails and the notice appears; a backup then fails and nothing new is sent;
  // the save succeeds and the notice stays; the backup succeeds and one StandingEffect with no
  // text clears it.
  if (!counts) return out;
  if (written) {
    // The set's transparent comparator lets a string_view be looked up without building a string.
    auto it = unsavedKeys_.find(key);
    if (it != unsavedKeys_.end()) unsavedKeys_.erase(it);
  } else {
    unsavedKeys_.emplace(key);
  }
  if (unsaved() == unsaved_) return out;
  unsaved_ = unsaved();
  out.effects.push_back(StandingEffect{unsaved_ ? std::optional<std::string>(UNSAVED_NOTICE) : std::nullopt});
  return out;
}

bool Runtime::apply(const Action& action, double now, RuntimeAnswer& out, bool silent) {
  std::optional<GameState> next = reduce(game_, action);
  // A refused action leaves game_, the save text and the clock untouched.
  if (!next) {
    ready_ = true;
    return false;
  }
  GameState before = std::move(game_);
  game_ = std::move(*next);
  initial_ = false;
  ready_ = true;
  // afterChange runs before backupRule so the backup copies save text already brought up to the
  // new game; silent loads from start and startWith skip backups entirely.
  afterChange(before, now, out, silent);
  if (!silent) backupRule(action, before, out);
  return true;
}

void Runtime::removeKey(std::string key, RuntimeAnswer& out) {
  // Any StandingEffect this produces lands in out after the RemoveEffect.
  RuntimeAnswer cleared = saveWritten(key, true);  // a key gone is no longer unsaved
  out.effects.push_back(RemoveEffect{std::move(key)});
  for (Effect& effect : cleared.effects) out.effects.push_back(std::move(effect));
}

void Runtime::backupRule(const Action& action, const GameState& before, RuntimeAnswer& out) {
  if (std::holds_alternative<LoadAction>(action) || std::holds_alternative<ResetAction>(action)) {
    for (BackupKind kind : {BackupKind::week, BackupKind::season})
      for (int i = 0; i < BACKUPS_PER_KIND; ++i) removeKey(backupKey(backupId(kind, i)), out);
    return;
  }
  std::optional<std::string> text;
  for (BackupKind kind : {BackupKind::week, BackupKind::season}) {
    std::optional<BackupSlot> slot = backupFor(kind, before, game_);
    if (!slot) continue;
    // The kept-voyage text is built once and shared when a week and a season begin on the same
    // day.
    if (!text) {
      KeptVoyage voyage;
      for (auto& [name, part] : voyageParts()) voyage.parts.emplace(name, std::move(part));
      text = keptVoyageText(voyage);
    }
    out.effects.push_back(SaveEffect{backupKey(slot->id), *text});
  }
}

void Runtime::afterChange(const GameState& before, double now, RuntimeAnswer& out, bool silent) {
  out.changed = true;
  // Only fields that differ from before are rewritten; their bits collect in unsent_ until
  // takeChanges.
  unsent_ |= saveText_.update(game_, &before);
  out.effects.push_back(SaveEffect{std::string(SAVE_KEY), saveText_.text()});

  std::optional<Remembered> remembered = std::move(remembered_);
  // Taken out before anything else, so a note cues at most one change.
  remembered_.reset();
  // A load or reset the player dispatched stays quiet even though apply was not called silently.
  if (!silent && !(remembered && remembered->loadOrReset)) {
    std::optional<Cue> byAction = remembered && now - remembered->at < ACTION_CUE_MS ? remembered->cue : std::nullopt;
    std::optional<Cue> byState = stateCue(before, game_);
    cue(byAction, out);
    // When the action's cue and the world's cue are the same it plays once; otherwise both play,
    // the action's first.
    if (byState != byAction) cue(byState, out);
  }

  if (!game_.log.empty()) {
    const LogEntry& newest = game_.log.front();
    // The newest entry sits at the front; it is shown only if it is an alert dated today and
    // differs from the last one shown, so it does not reappear after every later action.
    if (newest.isAlert() && newest.day == game_.day && newest != shownNews_) {
      shownNews_ = newest;
      out.effects.push_back(NewsEffect{newest});
    }
  }
  syncClock(out);
}

void Runtime::cue(std::optional<Cue> cue, RuntimeAnswer& out) const {
  // A cue needs the sfx switch on and an earlier unlock.
  if (cue && sound_.sfx && unlocked_) out.effects.push_back(CueEffect{*cue});
}

void Runtime::syncClock(RuntimeAnswer& out) {
  std::optional<double> interval = clockInterval(game_);
  // An unchanged interval sends nothing, leaving the host's timer running; a nullopt interval
  // stops it.
  if (interval == clock_) return;
  clock_ = interval;
  out.effects.push_back(ClockEffect{interval});
}

const SoundSettings& Runtime::readSound(std::optional<std::string_view> stored) {
  // Later calls ignore `stored`; setSound also sets soundRead_, so a later readSound cannot undo
  // the player's choice.
  if (!soundRead_) sound_ = readSoundSettings(stored);
  soundRead_ = true;
  return sound_;
}

void Runtime::musicRule(RuntimeAnswer& out) const { out.effects.push_back(MusicEffect{sound_.music && unlocked_}); }

RuntimeAnswer Runtime::unlock() {
  // Each call sends a MusicEffect, even when already unlocked.
  unlocked_ = true;
  RuntimeAnswer out;
  musicRule(out);
  return out;
}

RuntimeAnswer Runtime::setSound(std::optional<bool> music, std::optional<bool> sfx) {
  soundRead_ = true;
  if (music) sound_.music = *music;
  if (sfx) sound_.sfx = *sfx;
  RuntimeAnswer out;
  // Both switches are written, including one not passed.
  out.effects.push_back(SaveEffect{std::string(SOUND_KEY), soundSettingsText(sound_)});
  musicRule(out);
  return out;
}

RuntimeAnswer Runtime::playCue(Cue c) {
  RuntimeAnswer out;
  cue(c, out);
  return out;
}

void Runtime::replaceGame(GameState&& game) {
  game_ = std::move(game);
  initial_ = false;
  // No save, cue or clock effect here; forget makes the next saveText() rebuild and mark every
  // field.
  saveText_.forget();
  allChanged_ = true;
}

const std::string& Runtime::saveText() {
  // With no before game, update writes and marks every field.
  if (!saveText_.known()) unsent_ |= saveText_.update(game_, nullptr);
  return saveText_.text();
}

FieldSet Runtime::takeChanges() {
  FieldSet changes = unsent_;
  unsent_.reset();
  // Clearing allChanged_ here means only the next replaceGame or forgetVoyage asks the host for
  // the whole game again.
  allChanged_ = false;
  return changes;
}

}  // namespace qm

// The cloud save: the check on sign-in, loading a cloud save, the choice
// between two voyages, the save itself and the ledger entry it brings.
#include "online/payloads.hpp"
#include "online/session.hpp"
#include "state/save_format.hpp"

namespace qm::online {

namespace {

double numberOr(const Json& object, const char* key, double fallback) {
  if (!object.is_object()) return fallback;
  auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<double>() : fallback;
}

}  // namespace

void Session::checkOnSignIn() {
  // Saving stays blocked until the check below settles which voyage the cloud holds; after a
  // failed list it stays blocked.
  blocked_ = true;
  heldAfterRefusal_ = false;
  saveRef_.reset();
  lastSaved_.reset();
  // Without a reference the next save goes through the create action, and without lastSaved_ it is
  // sent even when the state looks unchanged.
  lastLedgerWealth_ = -1;
  listSaves(client_, user_->id, [this, epoch = epoch_](const Outcome& outcome) {
    if (epoch != epoch_) return;  // another user since
    if (!outcome.ok()) {
      cloud_ = {"error", cloud_.at,
                outcome.error->message.empty() ? "Could not read the cloud save." : outcome.error->message};
      return;
    }
    // No save on the account: the device's game may be saved, and a zero last attempt lets the
    // interval check pass on the next timer run.
    if (outcome.value.is_null()) {
      blocked_ = false;
      lastAttempt_ = 0;
      cloud_ = {"idle", std::nullopt, ""};
      return;
    }
    const Json& document = outcome.value;
    saveRef_ = refOf(document);
    const Json& data = document["data"];
    double savedAt = numberOr(data, "savedAt", 0);
    // A device game not yet begun is simply replaced by the cloud save.
    if (!inProgress(game_.state(), game_.initial())) return loadCloudSave(document);
    std::optional<Json> marker = client_.read(CLOUD_KEY);
    // The marker is written after each save or load; the same player and the same savedAt mean the
    // cloud holds this device's own voyage.
    bool sameVoyage = marker && marker->is_object() && (*marker)["playerId"] == user_->id &&
                      (*marker)["savedAt"].is_number() && (*marker)["savedAt"].get<double>() == savedAt;
    if (sameVoyage) {
      blocked_ = false;
      cloud_ = {"saved", savedAt, ""};
      return;
    }
    // Two different voyages: the player chooses, with the game paused.
    pendingChoice_ = document;
    // blocked_ stays true here, so nothing is saved until choose() settles it.
    dispatch(jsonObject({{"type", "speed"}, {"speed", 0}}));
  });
}

void Session::loadCloudSave(const Json& document) {
  const Json& data = document["data"];
  // loadGame gives no state for data it cannot read, including a missing "state".
  LoadResult loaded = loadGame(data.is_object() && data.contains("state") ? data["state"] : Json(nullptr));
  if (!loaded.state) {
    cloud_ = {"error", cloud_.at, "The cloud save is from an older version of the game and cannot be opened."};
    return;
  }
  double savedAt = numberOr(data, "savedAt", 0);
  double day = numberOr(data, "day", loaded.state->day);
  dispatch(jsonObject({{"type", "load"}, {"state", toJson(*loaded.state)}}));
  // Counting the load as an attempt delays the next timer save by a full interval; the marker lets
  // a later sign-in recognise this voyage.
  lastAttempt_ = client_.now();
  client_.write(CLOUD_KEY, jsonObject({{"playerId", user_->id}, {"savedAt", jsonNumber(savedAt)}}));
  blocked_ = false;
  cloud_ = {"saved", savedAt, ""};
  notice("Cloud save loaded — " + dateText(day) + ".");
}

void Session::choose(bool loadCloud) {
  if (!user_ || !pendingChoice_) return;
  // The document is moved out before the reset, so loadCloudSave gets it intact and a second call
  // finds no pending choice.
  Json document = std::move(*pendingChoice_);
  pendingChoice_.reset();
  if (loadCloud) return loadCloudSave(document);
  // Keep the device's voyage: the next timer run writes it over the cloud save.
  blocked_ = false;
  lastAttempt_ = 0;
  cloud_ = {"idle", cloud_.at, ""};
}

void Session::restart() {
  // A fresh online game in normal mode, seeded with the current time; unblocking lets the timer
  // save it.
  dispatch(jsonObject({{"type", "reset"}, {"seed", jsonNumber(client_.now())}, {"mode", "normal"}, {"online", true}}));
  blocked_ = false;
  pendingChoice_.reset();
  lastAttempt_ = 0;
}

void Session::timer(const std::string& name) {
  if (name == "cloud") cloudSave(false, false, nullptr);
}

void Session::hidden() { cloudSave(true, true, nullptr); }

bool Session::mayCloudSave(bool forced, bool hiding) const {
  if (!user_ || blocked_ || saving_ || game_.initial()) return false;
  if (game_.cloudFollows && !game_.cloudFollows()) return false;
  // After a refusal (status 520), only a forced save that is not from hiding gets through.
  if (heldAfterRefusal_ && !(forced && !hiding)) return false;
  // Only unforced saves wait CLOUD_SAVE_EVERY_MS after the last attempt.
  if (!forced && client_.now() - lastAttempt_ < CLOUD_SAVE_EVERY_MS) return false;
  return !lastSaved_ || !(*lastSaved_ == game_.state());  // unchanged: nothing to send
}

void Session::cloudSave(bool forced, bool hiding, Done done) {
  if (!mayCloudSave(forced, hiding)) {
    if (done) done();
    return;
  }
  // saving_ stops a second save from starting while this one, or its ledger entry, is in flight.
  saving_ = true;
  cloud_.phase = "saving";
  GameState state = game_.state();
  double savedAt = client_.now();
  double wealth = roundedWealth(state);
  Body payload = bodyOf(savePayload(state, wealth, savedAt));
  // A request that may outlive the window has a small body limit.
  bool keepAlive = hiding && payload->size() < KEEP_ALIVE_LIMIT;
  // Used only if the update finds the save outdated or gone.
  Lookup lookup = [this, id = user_->id](Then found) { listSaves(client_, id, std::move(found)); };
  DocumentWrite write{"saves", "saveGame", payload, saveRef_, user_->id, lookup, keepAlive};
  auto finish = [this, done] {
    saving_ = false;
    if (done) done();
  };
  writeDocument(
      client_, std::move(write),
      [this, epoch = epoch_, state, savedAt, wealth, hiding, finish](const Outcome& outcome) {
        if (epoch != epoch_) return finish();  // signed out meanwhile
        if (!outcome.ok()) {
          // A failure counts as an attempt, so the timer waits a full interval before trying
          // again.
          lastAttempt_ = client_.now();
          if (outcome.error->status == NOT_STORED_STATUS) heldAfterRefusal_ = true;
          cloud_ = {"error", cloud_.at, outcome.error->message.empty() ? "Cloud save failed." : outcome.error->message};
          return finish();
        }
        saveRef_ = refOf(outcome.value);
        lastSaved_ = state;
        // The interval runs from the moment this save was taken, not from the moment of the
        // answer.
        lastAttempt_ = savedAt;
        heldAfterRefusal_ = false;
        client_.write(CLOUD_KEY, jsonObject({{"playerId", user_->id}, {"savedAt", jsonNumber(savedAt)}}));
        cloud_ = {"saved", savedAt, ""};
        // A ledger entry goes out only for online games, when the rounded wealth differs from the
        // last accepted entry and the save is not from hiding; finish then runs after it, so
        // saving_ stays set until the entry is done.
        if (state.online && wealth != lastLedgerWealth_ && !hiding) return submitLedgerEntry(state, wealth, finish);
        finish();
      });
}

void Session::submitLedgerEntry(const GameState& state, double wealth, Done done) {
  Json payload = scorePayload(state, user_->displayName, wealth);
  submitScore(client_, user_->id, payload, [this, epoch = epoch_, wealth, done](const Outcome& outcome) {
    // A failed entry is tried again with the next save.
    if (outcome.ok() && epoch == epoch_) lastLedgerWealth_ = wealth;
    done();
  });
}

}  // namespace qm::online

#pragma once
// The online session: who is signed in, the check of the cloud save on
// sign-in, the cloud save itself (once a minute and when the window hides),
// the ledger entry of an online voyage, and the choice between two voyages.
//
// It never calls out. Every input (an operation, an answer, a timer, the
// window hiding) carries the host's clock and leaves effects for the host:
// requests to send, keys to store or remove, notices, actions to dispatch,
// the cloud timer to start or stop, and operations to settle.
#include <functional>
#include <optional>
#include <string>

#include "online/documents.hpp"
#include "online/service_client.hpp"
#include "state/game_state.hpp"

namespace qm::online {

// The game the runtime holds: the state, whether it is still the untouched
// start-up game that is never saved, and whether the cloud save follows it
// (not an offline voyage while an online one is kept beside it; none: it does).
struct GameSource {
  std::function<const GameState&()> state;
  std::function<bool()> initial;
  std::function<bool()> cloudFollows;
};

struct User {
  std::string id, email, displayName;
};

struct CloudStatus {
  std::string phase = "checking";  // off, checking, idle, saving, saved, error
  std::optional<double> at;
  std::string error;
};

inline constexpr double CLOUD_TIMER_MS = 5000;
inline constexpr double CLOUD_SAVE_EVERY_MS = 60000;
inline constexpr std::size_t KEEP_ALIVE_LIMIT = 60000;  // bytes of a save sent while the window hides

class Session {
 public:
  Session(Addresses addresses, GameSource game);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Every input first sets the clock (milliseconds since the epoch).
  void setNow(double ms) { client_.setNow(ms); }
  // The effects asked for since the last take.
  Json takeEffects() { return effects_.take(); }
  Json view() const;
  bool started() const { return started_; }
  const Addresses& addresses() const { return client_.addresses(); }

  // Start-up, once: `stored` holds the device's keys as text.
  void start(const Json& stored);
  void answer(int id, const Answer& answer) { client_.answer(id, answer); }
  void timer(const std::string& name);
  void hidden();

  // Operations that finish later return the number of their "settle" effect.
  int signIn(const std::string& email, const std::string& password);
  int verifyMfa(const std::string& challengeToken, const std::string& code);
  int signOut();
  int saveNow();
  // register, verifyEmail, forgotPassword, resetPassword: settles with the answer's message.
  int message(const std::string& operation, const Json& body);
  int readLedger();
  void restart();
  // The player's answer to the choice dialog: true loads the cloud save.
  void choose(bool loadCloud);

 private:
  using Done = std::function<void()>;

  int newOperation() { return nextOperation_++; }
  void settle(int operation, const Outcome& outcome);
  void notice(const std::string& text);
  void dispatch(Json action);
  void setUser(std::optional<User> user);
  void readUser(Then then);  // GET /auth/me, then the user is signed in
  void afterTokens(int operation, const Outcome& outcome);

  void checkOnSignIn();
  void loadCloudSave(const Json& document);
  void cloudSave(bool forced, bool hiding, Done done);
  bool mayCloudSave(bool forced, bool hiding) const;
  void submitLedgerEntry(const GameState& state, double wealth, Done done);

  Effects effects_;
  ServiceClient client_;
  GameSource game_;
  bool started_ = false;
  int nextOperation_ = 1;
  int epoch_ = 0;  // counts changes of user; answers for an earlier one are dropped

  bool ready_ = false;
  std::optional<User> user_;
  std::optional<Json> config_;
  CloudStatus cloud_;
  std::optional<Json> pendingChoice_;  // a listed cloud save document
  std::optional<DocumentRef> saveRef_;
  std::optional<GameState> lastSaved_;
  double lastAttempt_ = 0;
  double lastLedgerWealth_ = -1;
  bool saving_ = false;
  bool blocked_ = true;
  bool heldAfterRefusal_ = false;
};

}  // namespace qm::online

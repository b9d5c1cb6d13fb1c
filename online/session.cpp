// Start-up, signing in and out, and the operations the screens call.
#include "online/session.hpp"

#include "catalogue/constants.hpp"
#include "online/payloads.hpp"

namespace qm::online {

namespace {

// Returns a pointer into `object`, valid only while that Json lives. It gives null both for a
// non-object and for a missing key.
const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// A present value that is not a string (a number, null, an object) gives the fallback, just as a
// missing one does.
std::string textOr(const Json* value, std::string fallback = "") {
  return value && value->is_string() ? value->get<std::string>() : fallback;
}

// The user of a me answer, if it names one.
std::optional<User> userOf(const Json& answer) {
  // An empty or non-string id means no user. A missing email or displayName becomes empty text.
  const Json* user = member(answer, "user");
  if (!user || textOr(member(*user, "id")).empty()) return std::nullopt;
  return User{textOr(member(*user, "id")), textOr(member(*user, "email")), textOr(member(*user, "displayName"))};
}

// The config with its defaults: password minimum 8, registration unless
// explicitly refused.
Json configOf(const Json& answer) {
  // A minimum of 0, a negative one or the string "12" becomes 8, while 3.5 is kept as it is.
  // Registration is refused only by a boolean false, so "no" or 0 still allow it.
  const Json* min = member(answer, "passwordMinLength");
  const Json* allow = member(answer, "allowRegistration");
  double minimum = min && min->is_number() && min->get<double>() >= 1 ? min->get<double>() : 8;
  return jsonObject({{"passwordMinLength", jsonNumber(minimum)},
                     {"allowRegistration", !(allow && allow->is_boolean() && !allow->get<bool>())}});
}

}  // namespace

// effects_ is declared before client_ in Session, so the reference handed to client_ names an
// already-constructed object.
Session::Session(Addresses addresses, GameSource game)
    : client_(std::move(addresses), effects_), game_(std::move(game)) {
  // Captures `this`; Session's copying is deleted, so the pointer cannot be left behind in a copy.
  client_.onSessionEnd = [this] {
    // A refused refresh: nobody is signed in any more, on any screen.
    if (user_) setUser(std::nullopt);
    notice(SESSION_ENDED_TEXT);
  };
}

// The host matches "op" to the number the operation returned. The effect carries "value" on
// success, or "error" with the message and status.
void Session::settle(int operation, const Outcome& outcome) {
  Json effect = jsonObject({{"type", "settle"}, {"op", operation}});
  if (outcome.ok())
    effect["value"] = outcome.value;
  else
    effect["error"] = jsonObject({{"message", outcome.error->message}, {"status", outcome.error->status}});
  effects_.add(std::move(effect));
}

void Session::notice(const std::string& text) { effects_.add(jsonObject({{"type", "notice"}, {"text", text}})); }

void Session::dispatch(Json action) { effects_.add(jsonObject({{"type", "dispatch"}, {"action", std::move(action)}})); }

// epoch_ rises on every call, even sign-in over sign-in, so any callback holding an older epoch
// drops its answer. The cloud timer starts only when no user becomes a user, and stops only on the
// reverse. Signing out clears the pending choice and resets the cloud status to its "checking"
// default, which view reports as "off" while nobody is signed in.
void Session::setUser(std::optional<User> user) {
  ++epoch_;
  bool was = user_.has_value();
  user_ = std::move(user);
  if (user_) {
    if (!was) effects_.add(jsonObject({{"type", "timer"}, {"name", "cloud"}, {"every", jsonNumber(CLOUD_TIMER_MS)}}));
    checkOnSignIn();
  } else {
    if (was) effects_.add(jsonObject({{"type", "timer"}, {"name", "cloud"}, {"every", nullptr}}));
    pendingChoice_.reset();
    cloud_ = CloudStatus{};
  }
}

void Session::start(const Json& stored) {
  // A second start does nothing: the store is not reloaded and no requests are sent again.
  if (started_) return;
  started_ = true;
  client_.loadStore(stored);
  // The current-user probe: only with a stored refresh token, and any failure
  // means nobody is signed in.
  if (!client_.hasStoredRefreshToken()) {
    ready_ = true;
  } else {
    // ready_ is set even when the answer is stale or failed, so the view stops waiting either way.
    // A failure leaves the user absent and settles nothing.
    client_.authorised(Request{"GET", "/auth/me"}, [this, epoch = epoch_](const Outcome& outcome) {
      ready_ = true;
      if (epoch != epoch_) return;  // someone signed in meanwhile
      std::optional<User> user = outcome.ok() ? userOf(outcome.value) : std::nullopt;
      if (user) setUser(std::move(user));
    });
  }
  // Sent whether or not the probe runs. On failure config_ stays empty, and view reports config as
  // null.
  client_.plain(Request{"GET", "/auth/config"}, [this](const Outcome& outcome) {
    if (outcome.ok() && outcome.value.is_object()) config_ = configOf(outcome.value);
  });
}

void Session::readUser(Then then) {
  // A successful answer without a readable user becomes a 502 failure, and the user is left
  // unchanged.
  client_.authorised(Request{"GET", "/auth/me"}, [this, then = std::move(then)](Outcome outcome) {
    if (!outcome.ok()) return then(std::move(outcome));
    std::optional<User> user = userOf(outcome.value);
    if (!user) return then(Outcome::failure({UNREADABLE_TEXT, 502}));
    ready_ = true;
    setUser(std::move(user));
    then(Outcome::success(nullptr));
  });
}

// Token answers finish in one of three ways: a failure is passed on as it is, a record the client
// rejects becomes a 502, and otherwise the operation settles only after /auth/me has been read.
void Session::afterTokens(int operation, const Outcome& outcome) {
  if (!outcome.ok()) return settle(operation, outcome);
  if (!client_.receive(outcome.value)) return settle(operation, Outcome::failure({UNREADABLE_TEXT, 502}));
  readUser([this, operation](const Outcome& read) { settle(operation, read); });
}

int Session::signIn(const std::string& email, const std::string& password) {
  int operation = newOperation();
  Request request{"POST", "/auth/login", bodyOf(jsonObject({{"email", email}, {"password", password}}))};
  // The operation settles with the challenge text only when mfaRequired is exactly true and a
  // challenge token is present. {"mfaRequired":true} without a challenge token goes on to
  // afterTokens and fails there if it is not a token record.
  client_.plain(request, [this, operation](const Outcome& outcome) {
    const Json* mfa = outcome.ok() ? member(outcome.value, "mfaRequired") : nullptr;
    std::string challenge = outcome.ok() ? textOr(member(outcome.value, "challengeToken")) : "";
    if (mfa && *mfa == true && !challenge.empty()) return settle(operation, Outcome::success(challenge));
    afterTokens(operation, outcome);
  });
  return operation;
}

int Session::verifyMfa(const std::string& challengeToken, const std::string& code) {
  int operation = newOperation();
  Request request{"POST", "/auth/mfa/verify", bodyOf(jsonObject({{"challengeToken", challengeToken}, {"code", code}}))};
  client_.plain(request, [this, operation](const Outcome& outcome) { afterTokens(operation, outcome); });
  return operation;
}

int Session::signOut() {
  // The forced save runs before logout. The session is cleared inside logout's callback whatever
  // its outcome, and the operation always settles with success.
  int operation = newOperation();
  // One last save of this voyage, then the session ends whatever the service says.
  cloudSave(true, false, [this, operation] {
    client_.sendLogout([this, operation](const Outcome&) {
      client_.clearSession();
      ready_ = true;
      setUser(std::nullopt);
      settle(operation, Outcome::success(nullptr));
    });
  });
  return operation;
}

int Session::saveNow() {
  // Settles with a null success value once cloudSave calls back.
  int operation = newOperation();
  cloudSave(true, false, [this, operation] { settle(operation, Outcome::success(nullptr)); });
  return operation;
}

int Session::message(const std::string& operationName, const Json& body) {
  static const std::map<std::string, std::string, std::less<>> PATHS = {
      {"register", "/actions/register"},
      {"verifyEmail", "/actions/verifyEmail"},
      {"forgotPassword", "/auth/forgot-password"},
      {"resetPassword", "/auth/reset-password"},
  };
  // An unknown name settles at once with status 0 and sends no request; the settle effect is
  // queued before the number is returned. On success the value is the answer's "message" text, or
  // empty when there is none.
  int operation = newOperation();
  auto path = PATHS.find(operationName);
  if (path == PATHS.end()) {
    settle(operation, Outcome::failure({"Unknown operation: " + operationName + ".", 0}));
    return operation;
  }
  client_.plain(Request{"POST", path->second, bodyOf(body)}, [this, operation](const Outcome& outcome) {
    if (!outcome.ok()) return settle(operation, outcome);
    settle(operation, Outcome::success(textOr(member(outcome.value, "message"))));
  });
  return operation;
}

int Session::readLedger() {
  int operation = newOperation();
  // Qualified so that it calls the namespace's readLedger with the client, not this member again.
  online::readLedger(client_, [this, operation](const Outcome& outcome) { settle(operation, outcome); });
  return operation;
}

Json Session::view() const {
  // The phase reads "off" whenever nobody is signed in, and "at" and "error" are shown only with a
  // user. In the choice, a cloud save whose day or wealth is missing or not a number shows
  // START_DAY or 0. The device side always comes from the current game.
  Json cloud = jsonObject({{"phase", user_ ? cloud_.phase : "off"}});
  if (user_ && cloud_.at) cloud["at"] = jsonNumber(*cloud_.at);
  if (user_ && cloud_.phase == "error") cloud["error"] = cloud_.error;
  Json user = user_ ? jsonObject({{"id", user_->id}, {"email", user_->email}, {"displayName", user_->displayName}})
                    : Json(nullptr);
  Json choice = nullptr;
  if (user_ && pendingChoice_) {
    const Json& data = (*pendingChoice_)["data"];
    const Json* day = member(data, "day");
    const Json* wealth = member(data, "wealth");
    const GameState& device = game_.state();
    choice = jsonObject({
        {"cloud", jsonObject({{"date", dateText(day && day->is_number() ? day->get<double>() : START_DAY)},
                              {"wealth", wealthText(wealth && wealth->is_number() ? wealth->get<double>() : 0)}})},
        {"device", jsonObject({{"date", dateText(device.day)}, {"wealth", wealthText(roundedWealth(device))}})},
    });
  }
  return jsonObject({{"ready", ready_},
                     {"user", std::move(user)},
                     {"config", config_ ? *config_ : Json(nullptr)},
                     {"cloud", std::move(cloud)},
                     {"choice", std::move(choice)},
                     {"securityPage", client_.addresses().securityPage()}});
}

}  // namespace qm::online

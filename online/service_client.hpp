#pragma once
// The service client: requests written out as effects for the host to send,
// the token store (access token in memory, refresh token in the device's
// store) with one shared refresh, and authorised requests with one retry.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/addresses.hpp"
#include "online/api_error.hpp"

namespace qm::online {

// Keys of the device's key-value store.
inline constexpr const char* SESSION_KEY = "quaymark.session.v1";
inline constexpr const char* SCORE_KEY = "quaymark.score.v1";
inline constexpr const char* CLOUD_KEY = "quaymark.cloud.v1";

// What the host is asked to do; each is a JSON record with a "type".
class Effects {
 public:
  void add(Json effect) { list_.push_back(std::move(effect)); }
  // Hands over everything asked for since the last take.
  Json take();

 private:
  std::vector<Json> list_;
};

// The JSON text of a body, written once and shared by every retry.
using Body = std::shared_ptr<const std::string>;
inline Body bodyOf(const Json& value) { return std::make_shared<const std::string>(dumpJson(value)); }

struct Request {
  std::string method;  // GET, POST or PATCH
  std::string path;    // after "{API base}/v1/{project}"
  Body body;           // none for GET
  bool keepAlive = false;
};

// What came back for a request: reached false when no answer arrived.
struct Answer {
  bool reached = false;
  int status = 0;
  Json body;  // null when empty or not JSON
};

// The outcome of a plain request: the body, or the ApiError its status means.
Outcome outcomeOf(const Answer& answer);

class ServiceClient {
 public:
  ServiceClient(Addresses addresses, Effects& effects) : addresses_(std::move(addresses)), effects_(effects) {}

  const Addresses& addresses() const { return addresses_; }
  void setNow(double ms) { now_ = ms; }
  double now() const { return now_; }

  // The device's store, as read by the host at start-up and written since.
  void loadStore(const Json& values);
  std::optional<Json> read(const std::string& key) const;  // nothing when absent or not JSON
  void write(const std::string& key, const Json& value);
  void remove(const std::string& key);

  // A plain request; `then` gets its outcome.
  void plain(const Request& request, Then then);
  // A request with the access token, refreshed first when it is missing or
  // about to expire, and refreshed and sent once more after a 401.
  void authorised(const Request& request, Then then);
  // One refresh at a time; callers who ask meanwhile share its outcome.
  void refresh(Then then);
  // Keeps a token record as the session; false when it is not one.
  bool receive(const Json& tokens);
  void clearSession();
  bool hasSession() const { return session_.has_value(); }
  bool hasStoredRefreshToken() const { return !storedRefreshToken().empty(); }
  // Logout's request: the session's access token and refresh token, no refresh or retry.
  void sendLogout(Then then);

  // An answer from the host for request `id`; unknown ids are ignored.
  void answer(int id, const Answer& answer);
  bool waiting() const { return !pending_.empty(); }

  // Told when the service refuses a refresh (the session ended everywhere).
  std::function<void()> onSessionEnd;

 private:
  struct SessionRecord {
    std::string accessToken, refreshToken;
    double expiresIn = 0, expiresAt = 0;
  };
  using OnAnswer = std::function<void(const Answer&)>;

  void send(const Request& request, const std::string& accessToken, OnAnswer onAnswer);
  void sendWithToken(const Request& request, Then then);
  void finishRefresh(const Outcome& outcome);
  std::string storedRefreshToken() const;

  Addresses addresses_;
  Effects& effects_;
  double now_ = 0;
  std::map<std::string, std::string, std::less<>> store_;
  std::optional<SessionRecord> session_;
  int generation_ = 0;  // counts sign-ins and sign-outs; a refresh that outlived its session is dropped
  bool refreshing_ = false;
  std::vector<Then> refreshWaiters_;
  std::map<int, OnAnswer> pending_;
  int nextId_ = 1;
};

// A path segment with everything but unreserved characters percent-encoded.
std::string encodePathSegment(std::string_view text);

}  // namespace qm::online

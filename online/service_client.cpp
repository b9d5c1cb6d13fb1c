/*
 * Talks to the service without doing any input or output itself. Requests, stored values and
 * removals are queued as effects that the host drains with take(), and the host reports each
 * request's result through answer() with the request's id. A key-value store mirrors the strings
 * saved on the device. Authorised requests refresh the access token when it expires within a
 * minute, share one refresh among all waiting callers, and retry once after a 401. A generation
 * counter makes the answer to a refresh started before a sign-in or sign-out count as a failure.
 */
#include "online/service_client.hpp"

#include <utility>

namespace qm::online {

Json Effects::take() {
  Json out = Json::array();
  for (Json& effect : list_) out.push_back(std::move(effect));
  list_.clear();
  return out;
}

// Unreachable gives status 0 and any 2xx gives the body; 429 gets a fixed text, and anything else
// gets the body's non-empty "error" text, or "Request failed (503)" for status 503.
Outcome outcomeOf(const Answer& answer) {
  if (!answer.reached) return Outcome::failure({UNREACHABLE_TEXT, 0});
  if (answer.status >= 200 && answer.status <= 299) return Outcome::success(answer.body);
  if (answer.status == 429) return Outcome::failure({TOO_MANY_TEXT, 429});
  if (answer.body.is_object()) {
    auto error = answer.body.find("error");
    if (error != answer.body.end() && error->is_string() && !error->get_ref<const std::string&>().empty())
      return Outcome::failure({error->get<std::string>(), answer.status});
  }
  return Outcome::failure({"Request failed (" + std::to_string(answer.status) + ")", answer.status});
}

std::string encodePathSegment(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Unreserved characters pass through; every other byte is percent-encoded, so "a/b" becomes
    // "a%2Fb" and "é" becomes "%C3%A9".
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

// The store

void ServiceClient::loadStore(const Json& values) {
  store_.clear();
  // The store is emptied first, and values that are not strings are then dropped.
  if (!values.is_object()) return;
  for (const auto& [key, value] : values.items())
    if (value.is_string()) store_[key] = value.get<std::string>();
}

std::optional<Json> ServiceClient::read(const std::string& key) const {
  auto found = store_.find(key);
  if (found == store_.end()) return std::nullopt;
  Json value = parseJson(found->second);
  // Text that does not parse reads as nothing, just like a missing key.
  if (value.is_discarded()) return std::nullopt;
  return value;
}

void ServiceClient::write(const std::string& key, const Json& value) {
  std::string text = dumpJson(value);
  store_[key] = text;
  // Each change is also queued as an effect for the host to persist.
  effects_.add(jsonObject({{"type", "store"}, {"key", key}, {"value", text}}));
}

void ServiceClient::remove(const std::string& key) {
  store_.erase(key);
  effects_.add(jsonObject({{"type", "remove"}, {"key", key}}));
}

std::string ServiceClient::storedRefreshToken() const {
  std::optional<Json> record = read(SESSION_KEY);
  if (!record || !record->is_object()) return "";
  auto token = record->find("refreshToken");
  return token != record->end() && token->is_string() ? token->get<std::string>() : "";
}

// Requests

void ServiceClient::send(const Request& request, const std::string& accessToken, OnAnswer onAnswer) {
  // The callback waits in pending_ under this id until answer() receives it.
  int id = nextId_++;
  pending_.emplace(id, std::move(onAnswer));
  Json headers = jsonObject({{"Content-Type", "application/json"}});
  if (!accessToken.empty()) headers["Authorization"] = "Bearer " + accessToken;
  Json effect = jsonObject({{"type", "request"},
                            {"id", id},
                            {"method", request.method},
                            {"url", addresses_.url(request.path)},
                            {"headers", std::move(headers)}});
  if (request.body) effect["body"] = *request.body;
  effect["keepAlive"] = request.keepAlive;
  effects_.add(std::move(effect));
}

void ServiceClient::answer(int id, const Answer& answer) {
  auto found = pending_.find(id);
  // Unknown or already answered ids are ignored; the entry is erased before the callback runs, so
  // the callback may send new requests.
  if (found == pending_.end()) return;
  OnAnswer onAnswer = std::move(found->second);
  pending_.erase(found);
  onAnswer(answer);
}

void ServiceClient::plain(const Request& request, Then then) {
  send(request, "", [then = std::move(then)](const Answer& answer) { then(outcomeOf(answer)); });
}

// Tokens

bool ServiceClient::receive(const Json& tokens) {
  if (!tokens.is_object()) return false;
  auto access = tokens.find("accessToken");
  auto refresh = tokens.find("refreshToken");
  auto expiresIn = tokens.find("expiresIn");
  // All three fields are required; a partial token set leaves the session untouched.
  if (access == tokens.end() || !access->is_string() || refresh == tokens.end() || !refresh->is_string() ||
      expiresIn == tokens.end() || !expiresIn->is_number())
    return false;
  SessionRecord record{access->get<std::string>(), refresh->get<std::string>(), expiresIn->get<double>(), 0};
  // expiresIn is in seconds: at now_ 10000 with expiresIn 3600, the access token expires at
  // 3610000.
  record.expiresAt = now_ + 1000 * record.expiresIn;
  session_ = std::move(record);
  // Bumping the generation makes any refresh answer still in flight count as a failure.
  ++generation_;
  // Only the refresh token is persisted; the access token is kept in memory.
  write(SESSION_KEY, jsonObject({{"refreshToken", session_->refreshToken}}));
  return true;
}

void ServiceClient::clearSession() {
  ++generation_;
  session_.reset();
  remove(SESSION_KEY);
}

void ServiceClient::refresh(Then then) {
  refreshWaiters_.push_back(std::move(then));
  // Only one refresh runs at a time; later callers just wait for its outcome.
  if (refreshing_) return;
  std::string token = session_ ? session_->refreshToken : storedRefreshToken();
  // With no token anywhere, the caller fails at once with 401.
  if (token.empty()) return finishRefresh(Outcome::failure({SIGN_IN_TEXT, 401}));
  refreshing_ = true;
  Request request{"POST", "/auth/refresh", bodyOf(jsonObject({{"refreshToken", token}}))};
  send(request, "", [this, generation = generation_](const Answer& answer) {
    refreshing_ = false;
    if (generation != generation_) {
      // Signed in or out meanwhile: this token record belongs to no session now.
      return finishRefresh(Outcome::failure({SIGN_IN_TEXT, 401}));
    }
    Outcome outcome = outcomeOf(answer);
    if (outcome.ok() && !receive(outcome.value)) outcome = Outcome::failure({UNREADABLE_TEXT, 502});
    int status = outcome.ok() ? 0 : outcome.error->status;
    // A 429, or the 502 from unreadable tokens, keeps the session; only the other 4xx statuses end
    // it.
    if (status >= 400 && status <= 499 && status != 429) {
      // The service refused this refresh token: the session is over everywhere.
      clearSession();
      if (onSessionEnd) onSessionEnd();
    }
    // Waiters learn only that the refresh succeeded, not the tokens.
    if (outcome.ok()) outcome.value = nullptr;
    finishRefresh(outcome);
  });
}

void ServiceClient::finishRefresh(const Outcome& outcome) {
  // The list is taken before the calls, so a waiter that starts a new refresh queues it in a fresh
  // list.
  std::vector<Then> waiters = std::move(refreshWaiters_);
  refreshWaiters_.clear();
  for (Then& waiter : waiters) waiter(outcome);
}

void ServiceClient::authorised(const Request& request, Then then) {
  // Fresh means at least 60000 ms, one minute, is left before expiry.
  bool fresh = session_ && session_->expiresAt - now_ >= 60000;
  if (fresh) return sendWithToken(request, std::move(then));
  refresh([this, request, then = std::move(then)](const Outcome& refreshed) {
    if (!refreshed.ok()) return then(refreshed);
    sendWithToken(request, then);
  });
}

void ServiceClient::sendWithToken(const Request& request, Then then) {
  if (!session_) return then(Outcome::failure({SIGN_IN_TEXT, 401}));
  send(request, session_->accessToken, [this, request, then = std::move(then)](const Answer& answer) {
    Outcome outcome = outcomeOf(answer);
    // Only a 401 is retried, and only once: the retry's answer goes to the caller whatever it is.
    if (outcome.ok() || outcome.error->status != 401) return then(std::move(outcome));
    // The access token was refused: renew it once and send once more.
    refresh([this, request, then](const Outcome& refreshed) {
      if (!refreshed.ok()) return then(refreshed);
      if (!session_) return then(Outcome::failure({SIGN_IN_TEXT, 401}));
      send(request, session_->accessToken, [then](const Answer& retry) { then(outcomeOf(retry)); });
    });
  });
}

void ServiceClient::sendLogout(Then then) {
  // With no session there is nothing to end, which is reported as success.
  if (!session_) return then(Outcome::success(nullptr));
  // The refresh token still names the session once the access token has expired.
  Request request{"POST", "/auth/logout", bodyOf(jsonObject({{"refreshToken", session_->refreshToken}}))};
  send(request, session_->accessToken, [then = std::move(then)](const Answer& answer) { then(outcomeOf(answer)); });
}

}  // namespace qm::online

#pragma once
// The client's one kind of failure, its fixed texts, and the outcome handed to
// whoever waits for a request.
#include <functional>
#include <optional>
#include <string>

#include "json/json.hpp"

namespace qm::online {

// `status` is the HTTP status, 0 when the service could not be reached, or 520
// for a document the service did not store under the player's account.
struct ApiError {
  std::string message;
  int status = 0;
};

inline constexpr int NOT_STORED_STATUS = 520;
inline constexpr const char* UNREACHABLE_TEXT = "Could not reach the game server. Check your connection and try again.";
inline constexpr const char* TOO_MANY_TEXT = "Too many requests. Wait a moment and try again.";
inline constexpr const char* SIGN_IN_TEXT = "Sign in to continue.";
inline constexpr const char* NOT_STORED_TEXT = "The server did not store this under your account.";
inline constexpr const char* UNREADABLE_TEXT = "The game server sent an answer the game cannot read.";
inline constexpr const char* SESSION_ENDED_TEXT = "Your session ended. Sign in again to keep saving to the cloud.";

// A value (any JSON, null for "none") or an ApiError.
struct Outcome {
  Json value;
  std::optional<ApiError> error;

  bool ok() const { return !error; }
  static Outcome success(Json value) { return {std::move(value), std::nullopt}; }
  static Outcome failure(ApiError error) { return {nullptr, std::move(error)}; }
};

using Then = std::function<void(Outcome)>;

}  // namespace qm::online

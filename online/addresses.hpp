#pragma once
// Where the online service is: fixed when the game is built.
#include <optional>
#include <string>

namespace qm::online {

struct Addresses {
  std::string apiBase;  // without a trailing slash
  std::string project;  // 24 lowercase hexadecimal digits
  std::string website;  // the service's own site, without a trailing slash

  // "{API base}/v1/{project}{path}"
  std::string url(const std::string& path) const { return apiBase + "/v1/" + project + path; }
  // The player security page: "{website}/game-auth/{project}"
  std::string securityPage() const { return website + "/game-auth/" + project; }
};

// The addresses the game was built with.
Addresses builtInAddresses();

// Addresses given by a host (its own build settings), each part falling back to
// the built-in one when empty; nothing, with a reason, when a part is malformed.
std::optional<Addresses> chooseAddresses(const std::string& apiBase, const std::string& project,
                                         const std::string& website, std::string& reason);

}  // namespace qm::online

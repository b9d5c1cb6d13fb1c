/*
 * Works out where the service is: the built-in addresses come from build-time macros, and a host's
 * addresses replace them part by part, with each empty part falling back to the built-in one.
 * Trailing slashes are stripped so url() can append "/v1/..." directly. Each part is checked
 * before the set is used.
 */
#include "online/addresses.hpp"

#include <algorithm>

namespace qm::online {

namespace {

std::string withoutTrailingSlash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

bool isWebAddress(const std::string& address) {
  auto starts = [&](const char* scheme) { return address.rfind(scheme, 0) == 0; };
  std::size_t hostStart = starts("https://") ? 8 : starts("http://") ? 7 : 0;
  return hostStart > 0 && address.size() > hostStart &&
         std::none_of(address.begin(), address.end(), [](char c) { return c <= ' ' || c == '?' || c == '#'; });
}

bool isProjectId(const std::string& id) {
  return id.size() == 24 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

Addresses builtInAddresses() {
  return {withoutTrailingSlash(QM_TIDELINK_API_BASE), QM_TIDELINK_PROJECT, withoutTrailingSlash(QM_TIDELINK_WEBSITE)};
}

std::optional<Addresses> chooseAddresses(const std::string& apiBase, const std::string& project,
                                         const std::string& website, std::string& reason) {
  Addresses built = builtInAddresses();
  Addresses chosen{apiBase.empty() ? built.apiBase : withoutTrailingSlash(apiBase),
                   project.empty() ? built.project : project,
                   website.empty() ? built.website : withoutTrailingSlash(website)};
  // Each failing check overwrites reason, so with several bad parts the project message wins.
  // reason must arrive empty, since any text already in it makes the result nothing.
  if (!isWebAddress(chosen.apiBase)) reason = "The API base must be an http or https address.";
  if (!isWebAddress(chosen.website)) reason = "The website must be an http or https address.";
  if (!isProjectId(chosen.project)) reason = "The project identifier must be 24 lowercase hexadecimal digits.";
  if (!reason.empty()) return std::nullopt;
  return chosen;
}

}  // namespace qm::online

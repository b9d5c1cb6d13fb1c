/*
 * Decides whether an outside address may be opened, returning the first reason it is refused. The
 * checks run in order: length, characters, an https scheme in any case, then the authority, which
 * is everything up to the first '/', '?' or '#' after the scheme.
 */
#include "link_rule.hpp"

namespace quaymark::shell {
namespace {

constexpr std::size_t kMaxLinkLength = 4096;
constexpr std::string_view kScheme = "https://";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

LinkCheck refuse(std::string reason) { return {.allowed = false, .reason = std::move(reason)}; }

}  // namespace

LinkCheck check_link(std::string_view url, std::string_view website_host) {
  if (url.empty()) return refuse("the address is empty");
  if (url.size() > kMaxLinkLength) return refuse("the address is too long");
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return refuse("the address holds spaces, control or non-ASCII characters");
    if (c == '\\') return refuse("the address holds a backslash");
  }
  // An address shorter than the scheme yields a shorter substring and fails the size comparison.
  if (!same_ignoring_case(url.substr(0, kScheme.size()), kScheme)) {
    return refuse("only https addresses may be opened");
  }
  const std::string_view rest = url.substr(kScheme.size());
  const std::size_t host_end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, host_end);
  if (authority.find('@') != std::string_view::npos) return refuse("the address carries a user name");
  if (authority.find(':') != std::string_view::npos) return refuse("the address names a port");
  if (website_host.empty() || !same_ignoring_case(authority, website_host)) {
    return refuse("only the website's own pages may be opened");
  }
  return {.allowed = true, .reason = {}};
}

}  // namespace quaymark::shell

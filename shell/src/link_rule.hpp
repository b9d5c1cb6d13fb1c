// Which outside addresses the page may open in the system browser: only
// "https://<website host>/<any path>". Platform-free so it can be tested and
// fuzzed on its own.
#pragma once

#include <string>
#include <string_view>

namespace quaymark::shell {

struct LinkCheck {
  bool allowed = false;
  std::string reason;  // why a refused address was refused
};

// The rule is deliberately stricter than a browser's address parser, so that no
// address it lets through can mean another host to the browser: printable ASCII
// only, no backslash, no user name or password, no port, and the host spelled
// exactly as the website's (letters in any case, no trailing dot).
LinkCheck check_link(std::string_view url, std::string_view website_host);

}  // namespace quaymark::shell

// The shell's link rule on arbitrary addresses. An address it lets through is
// "https://" and the website's host exactly (letters in any case), then
// nothing or a path, query or fragment, in printable ASCII with no backslash;
// a refused one says why.
#include <cstdint>
#include <string>
#include <string_view>

#include "link_rule.hpp"
#include "support/watch.hpp"

using namespace quaymark::shell;
using qm::fuzz::fail;
using qm::fuzz::watched;

namespace {

constexpr std::string_view HOST = "tidelink.example.org";

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view url(reinterpret_cast<const char*>(data), size);
  LinkCheck check = watched("check_link", [&] { return check_link(url, HOST); });
  if (!check.allowed) {
    if (check.reason.empty()) fail("a refused address has no reason");
    return 0;
  }
  std::string shown(url.substr(0, 200));
  constexpr std::string_view SCHEME = "https://";
  if (url.size() < SCHEME.size() || !sameLetters(url.substr(0, SCHEME.size()), SCHEME))
    fail("an address that is not https is allowed: " + shown);
  std::string_view rest = url.substr(SCHEME.size());
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (!sameLetters(host, HOST)) fail("an address on another host is allowed: " + shown);
  for (unsigned char c : url)
    if (c < 0x20 || c >= 0x7F || c == '\\')
      fail("an address with a character a browser may read otherwise is allowed: " + shown);
  return 0;
}

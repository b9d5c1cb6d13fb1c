#include <cstdint>

#include "actions/reduce.hpp"
#include "catalogue/constants.hpp"

namespace qm {

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length (1 for a stray
// byte, which is kept as it is).
std::size_t decode(std::string_view text, std::size_t i, std::uint32_t& cp) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + len > text.size()) len = 1;
  if (len == 1) {
    cp = c;
    return 1;
  }
  cp = c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  return len;
}

// Unicode white space (the White_Space property).
bool isSpace(std::uint32_t cp) {
  switch (cp) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

}  // namespace

std::string cleanName(std::string_view text) {
  std::string collapsed;
  bool pendingSpace = false;
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = 0;
    std::size_t len = decode(text, i, cp);
    if (isSpace(cp)) {
      pendingSpace = true;
    } else {
      if (pendingSpace && !collapsed.empty()) collapsed += ' ';
      pendingSpace = false;
      collapsed.append(text.substr(i, len));
    }
    i += len;
  }
  // Keep whole characters up to 24 UTF-16 units; a character needing two
  // units that would straddle the limit is left out rather than split.
  std::string out;
  int units = 0;
  for (std::size_t i = 0; i < collapsed.size();) {
    std::uint32_t cp = 0;
    std::size_t len = decode(collapsed, i, cp);
    int need = cp >= 0x10000 ? 2 : 1;
    if (units + need > MAX_NAME_LENGTH) break;
    units += need;
    out.append(collapsed.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace qm

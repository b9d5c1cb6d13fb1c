#pragma once
// Fuzz inputs made of lines: one input, one request or one answer a line.
#include <string_view>

namespace qm::fuzz {

// The next line of `rest` (without its newline); `rest` moves past it.
inline std::string_view nextLine(std::string_view& rest) {
  std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

}  // namespace qm::fuzz

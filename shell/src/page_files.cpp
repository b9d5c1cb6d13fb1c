/*
 * String checks on the game's addresses and on file names the page suggests.
 */
#include "page_files.hpp"

#include "identity.hpp"

namespace quaymark::shell {

bool game_page(std::string_view uri) {
  const std::string_view origin = kAppOrigin;
  return uri.starts_with(origin) && (uri.size() == origin.size() || uri[origin.size()] == '/');
}

bool game_file(std::string_view uri) { return uri.starts_with("blob:") && game_page(uri.substr(5)); }

std::string safe_file_name(std::string_view suggested, std::string_view fallback) {
  const std::size_t slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
  }
  // A leading dot would hide the file; dots alone name no file at all.
  const std::size_t start = name.find_first_not_of(". ");
  // "../.run.json" keeps ".run.json", whose leading dot is dropped to give "run.json"; ".." leaves
  // nothing, so fallback.
  if (start == std::string::npos) return std::string(fallback);
  name.erase(0, start);
  if (name.size() > 200) name.resize(200);
  return name;
}

}  // namespace quaymark::shell

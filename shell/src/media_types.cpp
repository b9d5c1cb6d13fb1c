/*
 * Picks the media type a served file is sent with, by comparing the extension of the path's last
 * part against a fixed table without regard to ASCII case; anything unmatched, or a name with no
 * extension, gets application/octet-stream.
 */
#include "media_types.hpp"

#include <array>
#include <utility>

namespace quaymark::shell {
namespace {

// The 21 is the entry count, so it must change together with the entries.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kTypes{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"txt", "text/plain; charset=utf-8"},
    {"md", "text/markdown; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},
    {"mp3", "audio/mpeg"},
    {"ogg", "audio/ogg"},
    {"wav", "audio/wav"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
}};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view media_type_for(std::string_view path) {
  // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name.
  // "/css/Site.CSS" gives extension "CSS" and so text/css; a leading-only dot as in ".htaccess"
  // counts as no extension.
  const std::string_view name = path.substr(path.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return "application/octet-stream";
  const std::string_view extension = name.substr(dot + 1);
  for (const auto& [known, type] : kTypes) {
    if (same_ignoring_case(extension, known)) return type;
  }
  return "application/octet-stream";
}

}  // namespace quaymark::shell

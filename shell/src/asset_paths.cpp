/*
 * Turns a raw request path into a checked absolute path and finds the embedded file that answers
 * it. clean_request_path decodes escapes before checking characters and segments, so an encoded
 * dot or slash is judged in its decoded form. resolve_asset_path then tries the exact file and,
 * for paths without an extension, walks up the folders looking for index.html, asking the caller's
 * exists callback at each step.
 */
#include "asset_paths.hpp"

namespace quaymark::shell {
namespace {

constexpr std::size_t kMaxPathLength = 2048;

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Every '%' must be followed by two hex digits: "%2e" gives '.', while "%2" at the end or "%zz"
// makes the whole path fail.
std::optional<std::string> percent_decode(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      out += raw[i];
      continue;
    }
    if (i + 2 >= raw.size()) return std::nullopt;
    const int high = hex_value(raw[i + 1]);
    const int low = hex_value(raw[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// Only the last segment counts, and a leading dot does not: "/a.b/c" and "/.hidden" have none,
// "/x/map.png" has one. With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path
// is the name.
bool has_extension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot > 0;
}

}  // namespace

std::optional<std::string> clean_request_path(std::string_view raw) {
  if (raw.size() > kMaxPathLength) return std::nullopt;
  // An empty path means the root; this check comes before decoding because an empty decoded result
  // is refused.
  if (raw.empty()) return "/";
  std::optional<std::string> decoded = percent_decode(raw);
  if (!decoded || decoded->empty()) return std::nullopt;
  std::string path = decoded->front() == '/' ? std::move(*decoded) : "/" + *decoded;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '\\') return std::nullopt;
  }
  // Every segment between slashes must be a real name; a trailing slash is allowed.
  for (std::size_t start = 1; start < path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view segment = std::string_view(path).substr(start, end - start);
    // Starting at 1 skips the leading slash; "/a//b" fails on its empty segment, while "/a/" ends
    // the loop because start then equals the size.
    if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
    start = end + 1;
  }
  return path;
}

bool climbing_request_target(std::string_view target) {
  if (const std::size_t scheme = target.find("://");
      scheme != std::string_view::npos && !target.empty() && target.front() != '/') {
    const std::size_t path = target.find('/', scheme + 3);
    target = path == std::string_view::npos ? std::string_view() : target.substr(path);
  }
  target = target.substr(0, target.find_first_of("?#"));
  // An escaped dot anywhere counts as a climb, before the segments are looked at.
  for (std::size_t at = target.find('%'); at != std::string_view::npos; at = target.find('%', at + 1)) {
    if (target.substr(at + 1, 2) == "2e" || target.substr(at + 1, 2) == "2E") return true;
  }
  for (std::size_t start = 0; start <= target.size();) {
    std::size_t end = target.find('/', start);
    if (end == std::string_view::npos) end = target.size();
    const std::string_view segment = target.substr(start, end - start);
    if (segment == "." || segment == "..") return true;
    start = end + 1;
  }
  return false;
}

std::optional<std::string> resolve_asset_path(std::string_view raw, const AssetExists& exists) {
  std::optional<std::string> path = clean_request_path(raw);
  if (!path) return std::nullopt;
  if (path->back() != '/' && exists(*path)) return path;
  if (path->back() != '/' && has_extension(*path)) return std::nullopt;
  // A screen route: the nearest page at or above it.
  std::string folder = *path;
  if (folder.back() != '/') folder += '/';
  // From "/game/map/": pop_back gives "/game/map", erasing after its last slash gives "/game/",
  // and so on up to "/".
  while (true) {
    const std::string page = folder + "index.html";
    if (exists(page)) return page;
    if (folder == "/") return std::nullopt;
    folder.pop_back();
    folder.erase(folder.rfind('/') + 1);
  }
}

}  // namespace quaymark::shell

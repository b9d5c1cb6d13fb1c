// The shell's asset path resolver on arbitrary request paths. A cleaned path
// is a plain absolute path (no dot segments, no empty segments inside, no
// backslash, no control characters); a resolved path is always a file of the
// embedded set; the media type is always one of the table's.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "asset_paths.hpp"
#include "media_types.hpp"
#include "support/watch.hpp"

using namespace quaymark::shell;
using qm::fuzz::fail;
using qm::fuzz::watched;

namespace {

// A web build's shape: pages at two levels, hashed scripts, pictures, sounds.
const std::set<std::string, std::less<>> FILES{
    "/index.html",         "/game/index.html",         "/404.html",          "/app/index-ab12.js",
    "/app/index-cd34.css", "/assets/goods/silk.png",   "/assets/a b.png",    "/assets/audio/coin.mp3",
    "/assets/map.jpg",     "/assets/audio/CREDITS.md", "/fonts/serif.woff2", "/game/map/index.html"};

void checkClean(std::string_view raw, const std::string& path) {
  if (path.empty() || path[0] != '/') fail("a cleaned path is not absolute: " + path);
  if (path.find("//") != std::string::npos) fail("a cleaned path has an empty segment: " + path);
  if (path.find('\\') != std::string::npos) fail("a cleaned path has a backslash: " + path);
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F) fail("a cleaned path has a control character");
  std::string_view rest(path);
  while (!rest.empty()) {
    rest.remove_prefix(1);
    std::string_view segment = rest.substr(0, rest.find('/'));
    if (segment == "." || segment == "..")
      fail("a cleaned path has a dot segment: " + path + " from " + std::string(raw));
    rest.remove_prefix(segment.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  auto clean = watched("clean_request_path", [&] { return clean_request_path(raw); });
  if (clean) checkClean(raw, *clean);
  auto file = watched("resolve_asset_path",
                      [&] { return resolve_asset_path(raw, [](std::string_view p) { return FILES.contains(p); }); });
  if (file && !FILES.contains(*file)) fail("a request resolves to a file that is not embedded: " + *file);
  if (file && !clean) fail("a request that does not clean resolves to " + *file);
  if (media_type_for(raw).empty()) fail("a path has no media type");
  // The request-line check and the cleaning agree on plain paths: one that
  // cleans has no dot segment to climb with.
  bool climbs = watched("climbing_request_target", [&] { return climbing_request_target(raw); });
  if (climbs && clean && raw.starts_with('/') && raw.find_first_of("%?#") == std::string_view::npos)
    fail("a clean plain path counts as climbing: " + std::string(raw));
  return 0;
}

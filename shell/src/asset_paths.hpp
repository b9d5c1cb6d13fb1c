// Which embedded file answers a request path. Platform-free so it can be
// tested and fuzzed on its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quaymark::shell {

// Answers whether the embedded set holds a file at this exact path ("/a/b.png").
using AssetExists = std::function<bool(std::string_view path)>;

// Percent-decodes and checks a request path. Returns nothing for anything that
// is not a plain absolute path: no "." or ".." segments, no empty segments
// inside, no backslash, no control characters, no bad escapes. A relative
// path such as "game" is read as "/game".
std::optional<std::string> clean_request_path(std::string_view raw);

// The embedded file that answers a request path, or nothing (not found).
// An exact file wins; a path without a file extension is a screen route of the
// single-page app, answered by the nearest "index.html" at or above it
// ("/game/map/" tries "/game/map/index.html", "/game/index.html", "/index.html").
std::optional<std::string> resolve_asset_path(std::string_view raw, const AssetExists& exists);

// Whether the target of an HTTP request line ("/a/b?x", or "http://host/a/b")
// climbs or hides a climb: a "." or ".." segment, or an encoded dot anywhere in
// its path. The HTTP library would tidy such a path into another one before
// the game sees it, so it is refused as it arrived.
bool climbing_request_target(std::string_view target);

}  // namespace quaymark::shell

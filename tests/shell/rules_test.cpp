// Which file answers a request path, with which media type, and which
// addresses the page may open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "asset_paths.hpp"
#include "link_rule.hpp"
#include "media_types.hpp"
#include "page_files.hpp"

namespace quaymark::shell {
namespace {

// A web build with a landing page, a game page of its own and a few files.
const std::set<std::string, std::less<>> kFiles{
    "/index.html", "/game/index.html",         "/assets/goods/silk.png", "/app/index-ab12.js",
    "/404.html",   "/assets/audio/CREDITS.md", "/assets/a b.png",
};

std::optional<std::string> resolve(std::string_view path) {
  return resolve_asset_path(path, [](std::string_view candidate) { return kFiles.contains(candidate); });
}

TEST(AssetPaths, RequestTargetsThatClimbAreToldApart) {
  const std::pair<const char*, bool> cases[] = {
      {"/", false},
      {"/game/map/?x=..", false},
      {"/assets/goods/silk.png", false},
      {"/assets/a%20b.png", false},
      {"/a..b/c.png", false},
      {"http://127.0.0.1:5170/game", false},
      {"/../../etc/passwd", true},
      {"/game/..", true},
      {"/game/./map", true},
      {"..", true},
      {"/%2e%2e/%2e%2e/etc/passwd", true},
      {"/assets/%2E%2e%2fetc", true},
      {"/assets/x%2Epng", true},
      {"http://127.0.0.1:5170/a/../b", true},
  };
  for (const auto& [target, climbs] : cases) EXPECT_EQ(climbing_request_target(target), climbs) << target;
}

TEST(AssetPaths, FilesRoutesAndPagesResolve) {
  const std::pair<const char*, const char*> cases[] = {
      {"/assets/goods/silk.png", "/assets/goods/silk.png"},
      {"/assets/a%20b.png", "/assets/a b.png"},
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"game", "/game/index.html"},
      {"/game", "/game/index.html"},
      {"/game/", "/game/index.html"},
      {"/game/map", "/game/index.html"},
      {"/game/map/", "/game/index.html"},
      {"/game/fleet/shipyard", "/game/index.html"},
      {"/landing-extra", "/index.html"},
      {"/assets/", "/index.html"},
      {"/404", "/index.html"},
  };
  for (const auto& [request, file] : cases) {
    EXPECT_EQ(resolve(request), std::optional<std::string>(file)) << request;
  }
}

TEST(AssetPaths, MissingFilesAndHostilePathsAreNotFound) {
  const char* cases[] = {
      "/assets/goods/gold.png",  // a file that is not there
      "/game/map.js",            // a file name under a route
      "/../etc/passwd",          // traversal, plain and encoded
      "/assets/../index.html",
      "/%2e%2e/%2e%2e/etc/passwd",
      "/assets/%2E%2E/index.html",
      "/assets/..%2Fgame/index.html",
      "/./index.html",
      "//etc/passwd",
      "/assets//goods/silk.png",
      "/assets\\goods\\silk.png",
      "/index.html%00.png",  // control characters
      "/game/%0amap",
      "/bad%zzescape",  // malformed escapes
      "/trailing%",
      "/trailing%4",
      "%",
  };
  for (const char* request : cases) EXPECT_EQ(resolve(request), std::nullopt) << request;
  EXPECT_EQ(resolve(std::string(5000, 'a')), std::nullopt) << "a very long path";
  EXPECT_EQ(resolve(std::string("/game\0/x", 8)), std::nullopt) << "a raw NUL";
}

TEST(AssetPaths, WithoutAnyPageRoutesAreNotFound) {
  const auto nothing = [](std::string_view) { return false; };
  EXPECT_EQ(resolve_asset_path("/game/map/", nothing), std::nullopt);
  EXPECT_EQ(resolve_asset_path("/", nothing), std::nullopt);
}

TEST(MediaTypes, ByExtensionInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/app/index-ab12.js", "text/javascript; charset=utf-8"},
      {"/app/index.css", "text/css; charset=utf-8"},
      {"/app/engine.wasm", "application/wasm"},
      {"/assets/goods/silk.png", "image/png"},
      {"/assets/WORLD.JPG", "image/jpeg"},
      {"/assets/audio/tavern.mp3", "audio/mpeg"},
      {"/favicon.ico", "image/x-icon"},
      {"/assets/audio/CREDITS.md", "text/markdown; charset=utf-8"},
      {"/index.txt", "text/plain; charset=utf-8"},
      {"/app/inter.woff2", "font/woff2"},
      {"/README", "application/octet-stream"},
      {"/.hidden", "application/octet-stream"},
      {"/archive.tar.zst", "application/octet-stream"},
      {"/dir.png/file", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(media_type_for(path), type) << path;
}

constexpr std::string_view kSite = "tidelink.example.org";

TEST(LinkRule, OpensHttpsAddressesOnTheWebsite) {
  const char* cases[] = {
      "https://tidelink.example.org/game-auth/0123456789abcdef01234567",
      "https://tidelink.example.org/",
      "https://tidelink.example.org",
      "https://tidelink.example.org?from=game",
      "https://tidelink.example.org/a/b?c=d#e",
      "https://tidelink.example.org/@someone",
      "HTTPS://TideLink.Example.ORG/Path",
  };
  for (const char* url : cases) EXPECT_TRUE(check_link(url, kSite).allowed) << url;
}

TEST(LinkRule, RefusesEveryOtherAddress) {
  const char* cases[] = {
      // other hosts and look-alikes
      "https://example.org/",
      "https://evil.example/tidelink.example.org",
      "https://tidelink.example.org.evil.example/",
      "https://tidelink.example.org./",
      "https://xtidelink.example.org/",
      "https://tidelink-example.org/",
      "https://www.tidelink.example.org/",
      "https://tidelink.example.org%2eevil.example/",
      "https://tidelink%2Eexample.org/",
      "https://tidelınk.example.org/",  // dotless i
      "https://xn--tidelnk-9ya.example.org/",
      "https://127.0.0.1/",
      "https://[::1]/",
      // user-info and port tricks
      "https://tidelink.example.org@evil.example/",
      "https://tidelink.example.org:443@evil.example/",
      "https://user:password@tidelink.example.org/",
      "https://@tidelink.example.org/",
      "https://tidelink.example.org:443/",
      "https://tidelink.example.org:8443/",
      "https://evil.example\\@tidelink.example.org/",
      "https://tidelink.example.org\\.evil.example/",
      "https:\\\\tidelink.example.org/",
      // other schemes and scheme tricks
      "http://tidelink.example.org/",
      "ftp://tidelink.example.org/",
      "file:///etc/passwd",
      "file://tidelink.example.org/etc/passwd",
      "javascript:alert(1)",
      "data:text/html,<script>alert(1)</script>",
      "quaymark://app/game",
      "mailto:someone@tidelink.example.org",
      "https:tidelink.example.org/",
      "https:/tidelink.example.org/",
      "https:///tidelink.example.org/",
      "//tidelink.example.org/",
      "httpss://tidelink.example.org/",
      // file paths
      "/etc/passwd",
      "~/.ssh/id_rsa",
      "C:\\Windows\\system32",
      "tidelink.example.org/game-auth/",
      // malformed: spaces, control characters, non-ASCII, empty
      "",
      " https://tidelink.example.org/",
      "https://tidelink.example.org/ ",
      "https://tide\tlink.example.org/",
      "https://tidelink.example.org\n.evil.example/",
      "https://tidelink.example.org/caf\xc3\xa9",
      "https://",
      "https://#tidelink.example.org",
      "https://?tidelink.example.org",
  };
  for (const char* url : cases) {
    const LinkCheck check = check_link(url, kSite);
    EXPECT_FALSE(check.allowed) << url;
    EXPECT_FALSE(check.reason.empty()) << url;
  }
  EXPECT_FALSE(check_link(std::string("https://tidelink.example.org\0.evil.example/", 44), kSite).allowed);
  EXPECT_FALSE(check_link("https://tidelink.example.org/" + std::string(5000, 'a'), kSite).allowed);
  EXPECT_FALSE(check_link("https://tidelink.example.org/", "").allowed) << "no website configured";
}

TEST(PageFiles, OnlyTheGamesOwnPagesAndFilesAreItsOwn) {
  const std::tuple<const char*, bool, bool> cases[] = {
      // address, a page of the game, a file of the game's page
      {"quaymark://app", true, false},
      {"quaymark://app/game/map", true, false},
      {"blob:quaymark://app/7f1c2a44-0000-4000-8000-000000000000", false, true},
      {"quaymark://application/game", false, false},
      {"quaymark://app.evil/", false, false},
      {"blob:quaymark://apple/7f1c", false, false},
      {"blob:https://example.org/7f1c", false, false},
      {"blob:", false, false},
      {"https://app/", false, false},
      {"", false, false},
  };
  for (const auto& [uri, page, file] : cases) {
    EXPECT_EQ(game_page(uri), page) << uri;
    EXPECT_EQ(game_file(uri), file) << uri;
  }
}

TEST(PageFiles, SuggestedNamesBecomePlainFileNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"house-aurel-year-3.quaymark.json", "house-aurel-year-3.quaymark.json"},
      {"../../.bashrc", "bashrc"},
      {"/etc/passwd", "passwd"},
      {"C:\\Windows\\x.json", "x.json"},
      {"a\nb\tc\x7f.json", "abc.json"},
      {"...", "fallback.json"},
      {"", "fallback.json"},
      {"dir/", "fallback.json"},
      {"Haus Ålborg.json", "Haus Ålborg.json"},
      {std::string(300, 'x'), std::string(200, 'x')},
  };
  for (const auto& [suggested, name] : cases) EXPECT_EQ(safe_file_name(suggested, "fallback.json"), name) << suggested;
}

}  // namespace
}  // namespace quaymark::shell

// The application's identity and its one window's settings.
#pragma once

#include <string_view>

namespace quaymark::shell {

struct Identity {
  std::string_view product_name;
  std::string_view version;
  std::string_view identifier;
  std::string_view description;
  std::string_view executable;
};

inline constexpr Identity kIdentity{
    .product_name = "Quaymark",
    .version = "0.1.0",
    .identifier = "com.fernhollow.quaymark",
    .description = "Quaymark: Tidewrit, a storybook medieval trading game",
    .executable = "quaymark",
};

struct WindowSettings {
  std::string_view label;
  std::string_view content;  // path of the first page, relative to the app's origin
  std::string_view title;
  int width;
  int height;
  int min_width;
  int min_height;
  std::string_view background;  // shown before and behind the page, title bar included
};

inline constexpr WindowSettings kMainWindow{
    .label = "main",
    .content = "game",
    .title = "Quaymark: Tidewrit",
    .width = 1440,
    .height = 900,
    .min_width = 1024,
    .min_height = 680,
    .background = "#5A3519",
};

// The scheme and fixed origin the embedded pages are served under: the page's
// saved games are keyed by this origin, so it never changes.
inline constexpr std::string_view kAppScheme = "quaymark";
inline constexpr std::string_view kAppHost = "app";
inline constexpr std::string_view kAppOrigin = "quaymark://app";

// The page→shell bridge: window.webkit.messageHandlers.quaymark.postMessage(
//   {cmd: "plugin:opener|open_url", args: {url}}) resolves once the browser started;
//   {cmd: "window|set_zoom", args: {percent}} draws the page at that size.
inline constexpr std::string_view kBridgeName = "quaymark";
inline constexpr std::string_view kOpenUrlCommand = "plugin:opener|open_url";
inline constexpr std::string_view kSetZoomCommand = "window|set_zoom";
// The page's zoom steps are the engine's; the shell only refuses what no step is near.
inline constexpr double kLeastZoomPercent = 50;
inline constexpr double kMostZoomPercent = 300;

}  // namespace quaymark::shell

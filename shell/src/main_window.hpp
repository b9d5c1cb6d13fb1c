// The game's window: a web view on the embedded pages, with the game's title,
// sizes, icon and brown background.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "app_context.hpp"

namespace quaymark::shell {

// Where the web view keeps the game's storage: under the user's data and
// cache folders, in a folder named after the application's identifier.
struct DataDirs {
  std::string data;
  std::string cache;
};
DataDirs default_data_dirs();

// Answers one request of the web view for quaymark://app/...
using SchemeHandler = std::function<void(WebKitURISchemeRequest*)>;

// The web context with persistent storage in dirs and the app scheme served by
// handler (the embedded assets, unless a test serves them its own way).
WebKitWebContext* make_web_context(const DataDirs& dirs, SchemeHandler handler);

struct MainWindow {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
};

// Styles the toolkit for the game: the dark theme and the brown title bar.
void apply_window_style();

// Creates the window "main" with its settings, shows it focused and starts
// loading its first page. The window keeps the web context alive.
MainWindow open_main_window(const AppContext& context, WebKitWebContext* web_context);

}  // namespace quaymark::shell

// Files the player keeps or brings: a download from the game's page asks where
// to save it, and the page's file input opens the toolkit's file chooser.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace quaymark::shell {

// Window roles of the two dialogs, for finding them among the toplevels.
inline constexpr const char* kSaveDialogRole = "quaymark-save-file";
inline constexpr const char* kOpenDialogRole = "quaymark-open-file";

// Downloads of `view`'s own pages ask where to save them (a modal save dialog
// over the view's window); any other download is cancelled. The page's file
// inputs open a modal open dialog for one file.
void install_file_dialogs(WebKitWebView* view, WebKitWebContext* web_context);

}  // namespace quaymark::shell

// Helpers for the window tests: a virtual display, waiting on the main loop,
// pictures of the screen and scripts run in the page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

namespace quaymark::shell::testing {

// Pumps the main loop until done() or the timeout; false on timeout.
bool wait_until(const std::function<bool()>& done, int timeout_ms = 20000);
void pump_for(int milliseconds);

// The screen as it is now (the whole virtual display).
GdkPixbuf* screenshot();
// The colour at (x, y) of a picture as "#rrggbb".
std::string colour_at(GdkPixbuf* picture, int x, int y);

// Runs an async function body in the page and returns its result as JSON text
// (or "error: <message>" when it threw).
std::string run_in_page(WebKitWebView* view, const std::string& body);

// A fresh folder under /tmp, removed by the caller when wanted.
std::string make_temp_dir();

// The folder where the test's fake system browser records what it was asked
// to open (set up before the toolkit starts).
const std::string& browser_log();

}  // namespace quaymark::shell::testing

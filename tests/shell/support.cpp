#include "support.hpp"

#include <cstdio>
#include <cstdlib>

namespace quaymark::shell::testing {

bool wait_until(const std::function<bool()>& done, int timeout_ms) {
  const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(timeout_ms) * 1000;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
  }
  return true;
}

void pump_for(int milliseconds) {
  const gint64 end = g_get_monotonic_time() + static_cast<gint64>(milliseconds) * 1000;
  wait_until([end] { return g_get_monotonic_time() >= end; }, milliseconds + 1000);
}

GdkPixbuf* screenshot() {
  GdkWindow* root = gdk_get_default_root_window();
  return gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
}

std::string colour_at(GdkPixbuf* picture, int x, int y) {
  const guchar* pixel =
      gdk_pixbuf_read_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) + x * gdk_pixbuf_get_n_channels(picture);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", pixel[0], pixel[1], pixel[2]);
  return text;
}

namespace {

struct ScriptCall {
  bool done = false;
  std::string answer;
};

void script_finished(GObject* view, GAsyncResult* result, gpointer data) {
  auto* call = static_cast<ScriptCall*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value) {
    char* json = jsc_value_to_json(value, 0);
    call->answer = json ? json : "undefined";
    g_free(json);
    g_object_unref(value);
  } else {
    call->answer = std::string("error: ") + error->message;
    g_error_free(error);
  }
  call->done = true;
}

}  // namespace

std::string run_in_page(WebKitWebView* view, const std::string& body) {
  ScriptCall call;
  // The body runs as an async function: it may await and return a value.
  webkit_web_view_call_async_javascript_function(view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                 script_finished, &call);
  if (!wait_until([&call] { return call.done; })) return "error: timed out";
  return call.answer;
}

std::string make_temp_dir() {
  char pattern[] = "/tmp/quaymark-test-XXXXXX";
  const char* made = g_mkdtemp(pattern);
  return made ? made : "/tmp";
}

}  // namespace quaymark::shell::testing

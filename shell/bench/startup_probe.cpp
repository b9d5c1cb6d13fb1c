// Start-up and memory probe for tools/bench/shell-startup.mjs.
//
//   quaymark_shell_probe shell   the game's window, built as quaymark builds it
//   quaymark_shell_probe bare    a plain WebKitGTK window on a blank page
//
// Prints "painted" once the page has drawn its first frame and "ready" once
// the game's page says it is ready (shell only); the script times the lines
// and measures the memory of the whole process tree.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <string_view>

#include "app_context.hpp"
#include "asset_scheme.hpp"
#include "asset_table.hpp"
#include "main_window.hpp"

namespace {

using namespace quaymark::shell;

// The first frame after the document is parsed, and the page's own ready mark.
constexpr const char* kProbeScript = R"(
  addEventListener('DOMContentLoaded', () => {
    requestAnimationFrame(() => setTimeout(() => webkit.messageHandlers.probe.postMessage('painted'), 0));
    const app = document.getElementById('app');
    if (!app) return;
    const check = () => app.dataset.ready === 'true' && (webkit.messageHandlers.probe.postMessage('ready'), true);
    if (!check()) new MutationObserver((_, observer) => check() && observer.disconnect())
        .observe(app, { attributes: true });
  });
)";

void on_probe(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  std::printf("%s\n", text);
  std::fflush(stdout);
  g_free(text);
}

void add_probe(WebKitWebView* view) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  webkit_user_content_manager_register_script_message_handler(manager, "probe");
  g_signal_connect(manager, "script-message-received::probe", G_CALLBACK(on_probe), nullptr);
  WebKitUserScript* script = webkit_user_script_new(kProbeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

int run_shell(const char* data_dir) {
  ContextAssembly assembly;
  if (!run_on_startup_thread(
          [&assembly] { assembly = assemble_context(embedded_assets(), QM_WEBSITE_HOST, window_icon_rgba()); }) ||
      !assembly.context) {
    return 101;
  }
  g_set_prgname("com.fernhollow.quaymark");
  if (!gtk_init_check(nullptr, nullptr)) return 101;
  apply_window_style();
  const AssetTable* assets = assembly.context->assets;
  WebKitWebContext* web_context =
      make_web_context({.data = std::string(data_dir) + "/data", .cache = std::string(data_dir) + "/cache"},
                       [assets](WebKitURISchemeRequest* request) { answer_asset_request(request, *assets); });
  const MainWindow window = open_main_window(*assembly.context, web_context);
  g_object_unref(web_context);
  add_probe(window.view);
  g_signal_connect(window.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_main();
  return 0;
}

int run_bare() {
  if (!gtk_init_check(nullptr, nullptr)) return 101;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  GtkWidget* view = webkit_web_view_new();
  add_probe(WEBKIT_WEB_VIEW(view));
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><html><body></body></html>", "about:blank");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_main();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "shell" && argc > 2) return run_shell(argv[2]);
  if (mode == "bare") return run_bare();
  std::fprintf(stderr, "usage: quaymark_shell_probe shell DATA_DIR | bare\n");
  return 2;
}

// quaymark: the game's desktop window, or with --serve the same pages on
// loopback for a browser.
#include <gtk/gtk.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "app_context.hpp"
#include "asset_scheme.hpp"
#include "asset_table.hpp"
#include "identity.hpp"
#include "main_window.hpp"
#include "serve.hpp"
#include "single_instance.hpp"

namespace {

using namespace quaymark::shell;

constexpr int kFatalStatus = 101;
constexpr int kDefaultServePort = 5170;

[[noreturn]] void fatal(const std::string& message) {
  std::fprintf(stderr, "quaymark: %s\n", message.c_str());
  std::exit(kFatalStatus);
}

void print_usage(std::FILE* to) {
  std::fprintf(to,
               "Usage: quaymark [--serve [--port PORT]] [--version]\n"
               "  (no option)             open the game's window (or bring the open one forward)\n"
               "  --serve [--port PORT]   serve the game on http://127.0.0.1:PORT/ (default %d) for a browser;\n"
               "                          a taken port is not swapped for another: saves belong to the address\n",
               kDefaultServePort);
}

bool parse_port(std::string_view text, int& port) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return error == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

// The open window, for a second start to bring forward.
GtkWindow* g_open_window = nullptr;

void bring_forward() {
  if (!g_open_window || !gtk_widget_get_visible(GTK_WIDGET(g_open_window))) return;  // none yet, or closing
  std::fprintf(stderr, "quaymark: started again; bringing the window forward\n");
  gtk_window_deiconify(g_open_window);
  gtk_window_present(g_open_window);
}

int open_window(int argc, char** argv) {
  const DataDirs data_dirs = default_data_dirs();
  if (!claim_single_instance(data_dirs.data, bring_forward)) {
    std::printf("quaymark: the game is already open; its window is brought forward\n");
    return 0;
  }

  // 1–2. The shell starts with its default settings; the link-opening command is
  // registered with the window's page, and there is no setup step of our own.
  // 3. The application context, assembled on its own thread with a large stack.
  ContextAssembly assembly;
  const bool ran = run_on_startup_thread([&assembly] {
    try {
      assembly = assemble_context(embedded_assets(), QM_WEBSITE_HOST, window_icon_rgba());
    } catch (const std::exception& error) {
      assembly.error = error.what();
    }
  });
  if (!ran) fatal("unable to create thread with 8MiB stack");
  if (!assembly.context) {
    std::fprintf(stderr, "quaymark: the generated context failed during creation: %s\n", assembly.error.c_str());
    return kFatalStatus;
  }
  const AppContext& context = *assembly.context;

  // 4. The application: the toolkit on a display, named after the game.
  g_set_prgname(std::string(context.identity.identifier).c_str());
  g_set_application_name(std::string(context.identity.product_name).c_str());
  if (!gtk_init_check(&argc, &argv)) {
    fatal(
        "an error occurred while building the application: cannot open a display (DISPLAY or WAYLAND_DISPLAY); "
        "to play in a browser instead, run quaymark --serve");
  }
  gdk_set_program_class(std::string(context.identity.product_name).c_str());  // after the toolkit set its own
  apply_window_style();
  const AssetTable* assets = context.assets;
  WebKitWebContext* web_context = make_web_context(
      data_dirs, [assets](WebKitURISchemeRequest* request) { answer_asset_request(request, *assets); });

  // 5. The window, on the title screen.
  const MainWindow main_window = open_main_window(context, web_context);
  g_object_unref(web_context);
  g_open_window = GTK_WINDOW(main_window.window);
  g_signal_connect(main_window.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { g_open_window = nullptr; }),
                   nullptr);
  // Closing hides the window at once and destroys it once the page's last
  // save has gone (see open_main_window); then the game ends.
  g_signal_connect(main_window.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  // 6. The event loop, until the window is closed.
  gtk_main();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--version") {
    std::printf("%s %s\n", std::string(kIdentity.executable).c_str(), std::string(kIdentity.version).c_str());
    return 0;
  }
  if (first == "--help" || first == "-h") {
    print_usage(stdout);
    return 0;
  }
  if (first == "--serve") {
    // --serve --port N, or --serve N as before.
    int port = kDefaultServePort;
    const bool named = argc == 4 && std::string_view(argv[2]) == "--port" && parse_port(argv[3], port);
    const bool bare = argc == 3 && parse_port(argv[2], port);
    if (argc > 2 && !named && !bare) {
      print_usage(stderr);
      return 2;
    }
    return serve_assets(embedded_assets(), port);
  }
  if (argc > 1) {
    print_usage(stderr);
    return 2;
  }
  return open_window(argc, argv);
}

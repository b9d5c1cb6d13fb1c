#include "main_window.hpp"

#include <cstdio>
#include <memory>
#include <string_view>

#include "asset_scheme.hpp"
#include "file_dialogs.hpp"
#include "identity.hpp"
#include "opener_bridge.hpp"
#include "page_files.hpp"

namespace quaymark::shell {
namespace {

GdkRGBA background_colour() {
  GdkRGBA colour{};
  gdk_rgba_parse(&colour, std::string(kMainWindow.background).c_str());
  return colour;
}

void serve_request(WebKitURISchemeRequest* request, gpointer data) { (*static_cast<SchemeHandler*>(data))(request); }

// The window never leaves the game: no other page, no new windows. A file
// dropped onto the window reaches the page as a drop, never as a navigation;
// a file of the page's own is always saved, never shown in the window's place.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (!uri || !(game_page(uri) || game_file(uri))) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    const char* uri = webkit_uri_request_get_uri(
        webkit_response_policy_decision_get_request(WEBKIT_RESPONSE_POLICY_DECISION(decision)));
    if (uri && game_file(uri)) {
      webkit_policy_decision_download(decision);
      return TRUE;
    }
  }
  return FALSE;
}

// A crashed page comes back by itself (the game was saved after every change),
// a few times at most, so a page that cannot run does not spin forever.
void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  constexpr int kMostReloads = 3;
  const int reloads = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(view), "quaymark-reloads"));
  if (reloads >= kMostReloads) {
    std::fprintf(stderr, "quaymark: the page stopped unexpectedly again; not reloading it\n");
    return;
  }
  g_object_set_data(G_OBJECT(view), "quaymark-reloads", GINT_TO_POINTER(reloads + 1));
  std::fprintf(stderr, "quaymark: the page stopped unexpectedly; reloading it\n");
  webkit_web_view_reload(view);
}

// Without a GPU (no render node: a virtual display, a plain virtual machine)
// composited pages would be drawn by a software GL that a virtual display does
// not show at all; the page is drawn without compositing there instead.
bool has_gpu() {
  GDir* devices = g_dir_open("/dev/dri", 0, nullptr);
  if (!devices) return false;
  bool found = false;
  while (const char* name = g_dir_read_name(devices)) found = found || g_str_has_prefix(name, "renderD");
  g_dir_close(devices);
  return found;
}

// Closing keeps the last minutes: the window goes out of sight at once, the
// page (hidden now) makes its hide-time cloud save, and the window is
// destroyed when the page says its requests are done, or after kCloseWaitMs.
constexpr int kCloseWaitMs = 5000;
constexpr const char* kClosingKey = "quaymark-closing";
constexpr std::string_view kSettleScript =
    "try { if (typeof window.quaymarkClose === 'function') await window.quaymarkClose(); } catch (e) {} return true;";

void finish_closing(GtkWidget* window) {
  if (!g_object_get_data(G_OBJECT(window), "quaymark-closed")) {
    g_object_set_data(G_OBJECT(window), "quaymark-closed", GINT_TO_POINTER(1));
    gtk_widget_destroy(window);
  }
  g_object_unref(window);  // the reference each waiter held
}

gboolean on_delete(GtkWidget* window, GdkEvent*, gpointer view) {
  if (g_object_get_data(G_OBJECT(window), kClosingKey)) return TRUE;
  g_object_set_data(G_OBJECT(window), kClosingKey, GINT_TO_POINTER(1));
  gtk_widget_hide(window);
  g_object_ref(window);
  webkit_web_view_call_async_javascript_function(
      WEBKIT_WEB_VIEW(view), kSettleScript.data(), static_cast<gssize>(kSettleScript.size()), nullptr, nullptr, nullptr,
      nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        JSCValue* value =
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (value) g_object_unref(value);
        finish_closing(GTK_WIDGET(data));
      },
      window);
  g_object_ref(window);
  g_timeout_add(
      kCloseWaitMs,
      +[](gpointer data) -> gboolean {
        finish_closing(GTK_WIDGET(data));
        return G_SOURCE_REMOVE;
      },
      window);
  return TRUE;
}

GdkPixbuf* window_icon(const AppContext& context) {
  GBytes* bytes = g_bytes_new_static(context.window_icon.data(), context.window_icon.size());
  GdkPixbuf* icon = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, kWindowIconSize, kWindowIconSize,
                                              kWindowIconSize * 4);
  g_bytes_unref(bytes);
  return icon;
}

}  // namespace

DataDirs default_data_dirs() {
  const std::string identifier(kIdentity.identifier);
  char* data = g_build_filename(g_get_user_data_dir(), identifier.c_str(), nullptr);
  char* cache = g_build_filename(g_get_user_cache_dir(), identifier.c_str(), nullptr);
  DataDirs dirs{.data = data, .cache = cache};
  g_free(data);
  g_free(cache);
  return dirs;
}

WebKitWebContext* make_web_context(const DataDirs& dirs, SchemeHandler handler) {
  // A folder that cannot be made only costs the saves, as any storage failure does.
  g_mkdir_with_parents(dirs.data.c_str(), 0700);
  g_mkdir_with_parents(dirs.cache.c_str(), 0700);
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", dirs.data.c_str(), "base-cache-directory", dirs.cache.c_str(), nullptr);
  WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  webkit_web_context_set_cache_model(web_context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  auto owned = std::make_unique<SchemeHandler>(std::move(handler));
  webkit_web_context_register_uri_scheme(web_context, std::string(kAppScheme).c_str(), serve_request, owned.release(),
                                         [](gpointer data) { delete static_cast<SchemeHandler*>(data); });
  return web_context;
}

void apply_window_style() {
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  // The title bar is drawn in the window's own brown, with the title on it.
  const std::string background(kMainWindow.background);
  const std::string css = "window, window.background, headerbar, .titlebar { background: " + background +
                          "; background-image: none; border-color: #2e1b0d; box-shadow: none; }\n"
                          "headerbar .title { color: #f3e3c3; }\n";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

MainWindow open_main_window(const AppContext& context, WebKitWebContext* web_context) {
  const WindowSettings& settings = context.windows.front();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  const std::string title(settings.title);
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());
  gtk_window_set_role(GTK_WINDOW(window), std::string(settings.label).c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  GdkPixbuf* icon = window_icon(context);
  gtk_window_set_icon(GTK_WINDOW(window), icon);
  g_object_unref(icon);

  GtkWidget* title_bar = gtk_header_bar_new();
  gtk_header_bar_set_title(GTK_HEADER_BAR(title_bar), title.c_str());
  gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(title_bar), TRUE);
  gtk_window_set_titlebar(GTK_WINDOW(window), title_bar);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  Bridge* bridge = install_opener_bridge(content, context.website_host);
  WebKitSettings* view_settings =
      webkit_settings_new_with_settings("enable-developer-extras", FALSE, "javascript-can-open-windows-automatically",
                                        FALSE, "enable-back-forward-navigation-gestures", FALSE, nullptr);
  if (!has_gpu()) {
    webkit_settings_set_hardware_acceleration_policy(view_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  WebKitWebsitePolicies* policies =
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "user-content-manager",
                                            content, "settings", view_settings, "website-policies", policies, nullptr));
  attach_bridge_view(bridge, view);
  g_object_unref(content);
  g_object_unref(view_settings);
  g_object_unref(policies);
  const GdkRGBA brown = background_colour();
  webkit_web_view_set_background_color(view, &brown);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
  g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), view);
  install_file_dialogs(view, web_context);
  // The window holds the one reference to the web context from here on.
  g_object_set_data_full(G_OBJECT(window), "quaymark-web-context", g_object_ref(web_context), g_object_unref);

  // The sizes are the page's; the title bar comes on top, as a native one would.
  gtk_widget_set_size_request(GTK_WIDGET(view), settings.min_width, settings.min_height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
  gtk_widget_grab_focus(GTK_WIDGET(view));
  const std::string address = std::string(kAppOrigin) + "/" + std::string(settings.content);
  webkit_web_view_load_uri(view, address.c_str());
  return {.window = window, .view = view};
}

}  // namespace quaymark::shell

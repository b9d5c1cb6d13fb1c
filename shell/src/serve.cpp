#include "serve.hpp"

#include <glib-unix.h>
#include <libsoup/soup.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "asset_paths.hpp"
#include "media_types.hpp"

namespace quaymark::shell {
namespace {

void answer(SoupServerMessage* message, guint status, std::string_view type, std::string body) {
  soup_server_message_set_status(message, status, nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Cache-Control", "no-cache");
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  auto owned = std::make_unique<std::string>(std::move(body));
  std::string* raw = owned.release();
  GBytes* bytes = g_bytes_new_with_free_func(
      raw->data(), raw->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, raw);
  soup_message_headers_set_content_type(headers, std::string(type).c_str(), nullptr);
  soup_message_body_append_bytes(soup_server_message_get_response_body(message), bytes);
  g_bytes_unref(bytes);
}

void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data) {
  const AssetTable& assets = *static_cast<const AssetTable*>(data);
  const std::string_view method = soup_server_message_get_method(message);
  if (method != "GET" && method != "HEAD") {
    soup_message_headers_replace(soup_server_message_get_response_headers(message), "Allow", "GET, HEAD");
    answer(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "text/plain; charset=utf-8", "Method not allowed\n");
    return;
  }
  const auto exists = [&assets](std::string_view candidate) { return assets.contains(candidate); };
  const std::optional<std::string> found = path ? resolve_asset_path(path, exists) : std::nullopt;
  const AssetEntry* entry = found ? assets.find(*found) : nullptr;
  std::optional<std::string> bytes = entry ? assets.read(*entry) : std::nullopt;
  if (!bytes) {
    answer(message, SOUP_STATUS_NOT_FOUND, "text/plain; charset=utf-8", "Not found\n");
    return;
  }
  answer(message, SOUP_STATUS_OK, media_type_for(*found), std::move(*bytes));
}

gboolean stop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

bool listen(SoupServer* server, int port, GError** error) {
  return soup_server_listen_local(server, static_cast<guint>(port), SOUP_SERVER_LISTEN_IPV4_ONLY, error);
}

}  // namespace

int serve_assets(const AssetTable& assets, int port) {
  SoupServer* server = soup_server_new("server-header", "quaymark", nullptr);
  soup_server_add_handler(server, nullptr, handle, const_cast<AssetTable*>(&assets), nullptr);
  GError* error = nullptr;
  if (!listen(server, port, &error) && port != 0 && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE)) {
    std::fprintf(stderr, "quaymark: port %d is taken; serving on a free one\n", port);
    g_clear_error(&error);
    listen(server, 0, &error);
  }
  if (error) {
    std::fprintf(stderr, "quaymark: cannot serve on 127.0.0.1: %s\n", error->message);
    g_error_free(error);
    g_object_unref(server);
    return 1;
  }
  GSList* uris = soup_server_get_uris(server);
  const int actual = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : port;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  std::printf("Quaymark: Tidewrit is served at http://127.0.0.1:%d/\n", actual);
  std::fflush(stdout);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, stop, loop);
  g_unix_signal_add(SIGTERM, stop, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  soup_server_disconnect(server);
  g_object_unref(server);
  return 0;
}

}  // namespace quaymark::shell

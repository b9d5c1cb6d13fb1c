/*
 * Serves the embedded assets over HTTP on IPv4 loopback until SIGINT or SIGTERM. A GSocketService
 * accepts each connection first; once bytes arrive, the request line is peeked without being
 * consumed, a target that climbing_request_target flags gets a 400 written directly, and any other
 * connection is handed to the SoupServer, whose handler answers GET and HEAD from the AssetTable.
 * If the port is already held by this same server, serve_assets prints its address and returns 0.
 */
#include "serve.hpp"

#include <glib-unix.h>
#include <libsoup/soup.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "asset_paths.hpp"
#include "media_types.hpp"

namespace quaymark::shell {
namespace {

// Set as the Server header of every answer, and the value ours_on looks for to recognise a running
// copy.
constexpr const char* kServerName = "quaymark";
constexpr std::size_t kLongestRequestLine = 8192;
constexpr int kLineWaitMs = 20;
constexpr int kLineWaitTries = 250;  // five seconds for a request line to arrive

// The body is moved into a heap string owned by the GBytes, whose free function deletes it when
// the last reference goes.
void answer(SoupServerMessage* message, guint status, std::string_view type, std::string body) {
  soup_server_message_set_status(message, status, nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Cache-Control", "no-cache");
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  // One request per connection: each request line is seen as it arrived.
  soup_message_headers_replace(headers, "Connection", "close");
  auto owned = std::make_unique<std::string>(std::move(body));
  std::string* raw = owned.release();
  GBytes* bytes = g_bytes_new_with_free_func(
      raw->data(), raw->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, raw);
  soup_message_headers_set_content_type(headers, std::string(type).c_str(), nullptr);
  soup_message_body_append_bytes(soup_server_message_get_response_body(message), bytes);
  g_bytes_unref(bytes);
}

// Other methods get 405 with an Allow header, and flagged targets 400 again on the path as the
// library parsed it. resolve_asset_path maps the path to a stored name using the table's contains;
// a missing entry or a failed read both give 404. The media type comes from the resolved name, not
// the requested path.
void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data) {
  const AssetTable& assets = *static_cast<const AssetTable*>(data);
  const std::string_view method = soup_server_message_get_method(message);
  if (method != "GET" && method != "HEAD") {
    soup_message_headers_replace(soup_server_message_get_response_headers(message), "Allow", "GET, HEAD");
    answer(message, SOUP_STATUS_METHOD_NOT_ALLOWED, "text/plain; charset=utf-8", "Method not allowed\n");
    return;
  }
  if (path && climbing_request_target(path)) {
    answer(message, SOUP_STATUS_BAD_REQUEST, "text/plain; charset=utf-8", "Bad request\n");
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

// A connection waiting for its request line before the HTTP library reads it.
struct Pending {
  // server is borrowed; connection holds the reference taken in on_incoming; tries counts looks
  // that found no complete line.
  SoupServer* server;
  GSocketConnection* connection;
  int tries = 0;
};

void refuse_climbing(GSocketConnection* connection) {
  // Content-Length 12 is the byte count of "Bad request\n"; the two must change together.
  static constexpr std::string_view kBadRequest =
      "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 12\r\n"
      "Connection: close\r\n\r\nBad request\n";
  // Take what the client has sent first: a socket closed with unread bytes is
  // reset, and the client may lose the answer before it reads it.
  const int fd = g_socket_get_fd(g_socket_connection_get_socket(connection));
  char unread[4096];
  while (recv(fd, unread, sizeof unread, MSG_DONTWAIT) > 0) {
  }
  GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
  g_output_stream_write_all(out, kBadRequest.data(), kBadRequest.size(), nullptr, nullptr, nullptr);
  g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
}

void hand_over(const Pending& pending) {
  GSocketAddress* local = g_socket_connection_get_local_address(pending.connection, nullptr);
  GSocketAddress* remote = g_socket_connection_get_remote_address(pending.connection, nullptr);
  // Because the line was only peeked, the library reads every byte the client sent. Either address
  // may be null, hence the guarded unrefs.
  soup_server_accept_iostream(pending.server, G_IO_STREAM(pending.connection), local, remote, nullptr);
  if (local) g_object_unref(local);
  if (remote) g_object_unref(remote);
}

// Looks at the request line without taking it; the library then reads the
// request as it came. A line that climbs out of the game is answered 400 here.
gboolean look_at_request_line(gpointer data) {
  auto* pending = static_cast<Pending*>(data);
  const int fd = g_socket_get_fd(g_socket_connection_get_socket(pending->connection));
  std::string peeked(kLongestRequestLine, '\0');
  // MSG_DONTWAIT makes an empty socket return -1 at once, which is treated as no bytes yet.
  const ssize_t got = recv(fd, peeked.data(), peeked.size(), MSG_PEEK | MSG_DONTWAIT);
  peeked.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  const std::size_t end = peeked.find('\n');
  // Waiting goes on only while no newline has come, the client has not closed (got 0) and the
  // buffer is not full; after the last try whatever arrived is judged.
  const bool waiting = end == std::string::npos && got != 0 && peeked.size() < kLongestRequestLine;
  if (waiting && ++pending->tries < kLineWaitTries) return G_SOURCE_CONTINUE;
  const std::string_view line = std::string_view(peeked).substr(0, end);
  const std::size_t start = line.find(' ');
  // The target lies between the first and second space: "GET /a/b HTTP/1.1" gives "/a/b". With no
  // second space substr takes the rest of the line; with no space the target is empty.
  const std::string_view target = start == std::string_view::npos
                                      ? std::string_view()
                                      : line.substr(start + 1, line.find(' ', start + 1) - start - 1);
  if (climbing_request_target(target))
    refuse_climbing(pending->connection);
  else
    hand_over(*pending);
  // Both paths end Pending and its connection reference here, so this look is the last;
  // G_SOURCE_REMOVE also stops the timer when it is the caller.
  g_object_unref(pending->connection);
  delete pending;
  return G_SOURCE_REMOVE;
}

// The first look as soon as bytes arrive; a line that comes in pieces is
// looked at again every few milliseconds.
gboolean on_first_bytes(GSocket*, GIOCondition, gpointer data) {
  // The socket source fires once; an incomplete line hands the same Pending to a repeating timeout
  // until look_at_request_line gives G_SOURCE_REMOVE.
  if (look_at_request_line(data) == G_SOURCE_CONTINUE) g_timeout_add(kLineWaitMs, look_at_request_line, data);
  return G_SOURCE_REMOVE;
}

gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer server) {
  auto pending = std::make_unique<Pending>(Pending{static_cast<SoupServer*>(server), connection});
  // The service drops its reference once this handler returns, so the connection is kept for the
  // looks to come; HUP and ERR wake the source too, so a closed connection is decided at once.
  g_object_ref(connection);
  GSource* arrival = g_socket_create_source(g_socket_connection_get_socket(connection),
                                            static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), nullptr);
  g_source_set_callback(arrival, G_SOURCE_FUNC(on_first_bytes), pending.release(), nullptr);
  g_source_attach(arrival, nullptr);
  g_source_unref(arrival);
  return TRUE;
}

gboolean stop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

// Whether this game's own server answers on the port.
bool ours_on(int port) {
  // Sends HEAD with a three-second timeout and compares the Server header with kServerName; a
  // failed send leaves no such header, so anything unreachable or different counts as not ours.
  SoupSession* session = soup_session_new_with_options("timeout", 3, nullptr);
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
  SoupMessage* message = soup_message_new("HEAD", address.c_str());
  GBytes* body = message ? soup_session_send_and_read(session, message, nullptr, nullptr) : nullptr;
  const char* server =
      message ? soup_message_headers_get_one(soup_message_get_response_headers(message), "Server") : nullptr;
  const bool ours = server && std::string_view(server) == kServerName;
  if (body) g_bytes_unref(body);
  if (message) g_object_unref(message);
  g_object_unref(session);
  return ours;
}

}  // namespace

int serve_assets(const AssetTable& assets, int port) {
  SoupServer* server = soup_server_new("server-header", kServerName, nullptr);
  // Added for a null path, the handler receives every request; it only reads the table.
  soup_server_add_handler(server, nullptr, handle, const_cast<AssetTable*>(&assets), nullptr);
  GSocketService* service = g_socket_service_new();
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* wanted = g_inet_socket_address_new(loopback, static_cast<guint16>(port));
  GSocketAddress* bound = nullptr;
  GError* error = nullptr;
  const bool listening = g_socket_listener_add_address(G_SOCKET_LISTENER(service), wanted, G_SOCKET_TYPE_STREAM,
                                                       G_SOCKET_PROTOCOL_TCP, nullptr, &bound, &error);
  g_object_unref(wanted);
  g_object_unref(loopback);
  int status = 0;
  if (!listening) {
    // Saves and the sign-in belong to the page's address, so the game never
    // moves to another port by itself.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE) && ours_on(port)) {
      std::printf("Quaymark: Tidewrit is served at http://127.0.0.1:%d/\n", port);
    } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE)) {
      std::fprintf(stderr, "quaymark: port %d is taken by another program; choose another with --port N\n", port);
      status = 1;
    } else {
      std::fprintf(stderr, "quaymark: cannot serve on 127.0.0.1:%d: %s\n", port, error->message);
      status = 1;
    }
    g_error_free(error);
    g_object_unref(service);
    g_object_unref(server);
    return status;
  }
  // The port is read back from the bound address, so a requested port 0 prints the port the system
  // chose.
  const int actual = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
  g_object_unref(bound);
  g_signal_connect(service, "incoming", G_CALLBACK(on_incoming), server);
  std::printf("Quaymark: Tidewrit is served at http://127.0.0.1:%d/\n", actual);
  // Flushed so a reader of piped output sees the address before the loop starts.
  std::fflush(stdout);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGINT, stop, loop);
  g_unix_signal_add(SIGTERM, stop, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  g_socket_service_stop(service);
  g_object_unref(service);
  soup_server_disconnect(server);
  g_object_unref(server);
  return 0;
}

}  // namespace quaymark::shell

#include "single_instance.hpp"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>

#include <memory>

namespace quaymark::shell {
namespace {

// An abstract socket (no file to go stale) named after the storage folder, so
// players, and tests with folders of their own, never meet.
GSocketAddress* instance_address(const std::string& data_dir) {
  char* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, data_dir.c_str(), -1);
  const std::string name = std::string("com.fernhollow.quaymark/") + digest;
  g_free(digest);
  return g_unix_socket_address_new_with_type(name.c_str(), -1, G_UNIX_SOCKET_ADDRESS_ABSTRACT);
}

gboolean on_incoming(GSocketService*, GSocketConnection*, GObject*, gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return FALSE;  // nothing to read: the connection itself is the request
}

bool ask_the_first(GSocketAddress* address) {
  GSocketClient* client = g_socket_client_new();
  GSocketConnection* connection = g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
  g_object_unref(client);
  if (!connection) return false;
  g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  g_object_unref(connection);
  return true;
}

}  // namespace

bool claim_single_instance(const std::string& data_dir, std::function<void()> on_second_start) {
  GSocketAddress* address = instance_address(data_dir);
  GSocketService* service = g_socket_service_new();
  GError* error = nullptr;
  const bool first = g_socket_listener_add_address(G_SOCKET_LISTENER(service), address, G_SOCKET_TYPE_STREAM,
                                                   G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &error);
  if (first) {
    // Held for the life of the process.
    auto handler = std::make_unique<std::function<void()>>(std::move(on_second_start));
    g_signal_connect_data(
        service, "incoming", G_CALLBACK(on_incoming), handler.release(),
        [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, GConnectFlags(0));
    g_object_unref(address);
    return true;
  }
  const bool taken = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ADDRESS_IN_USE);
  g_error_free(error);
  g_object_unref(service);
  // Taken, but the holder is gone before it could answer: this start plays.
  const bool asked = taken && ask_the_first(address);
  g_object_unref(address);
  return !asked;
}

}  // namespace quaymark::shell

#include "asset_scheme.hpp"

#include <memory>
#include <string>
#include <string_view>

#include "asset_paths.hpp"
#include "identity.hpp"
#include "media_types.hpp"

namespace quaymark::shell {
namespace {

// The GBytes takes ownership of the string: the unique_ptr releases it, and the free function
// deletes it when the last reference to the bytes goes, so the body is not copied here.
GBytes* bytes_taking(std::string text) {
  auto owned = std::make_unique<std::string>(std::move(text));
  std::string* raw = owned.release();
  return g_bytes_new_with_free_func(
      raw->data(), raw->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, raw);
}

void respond(WebKitURISchemeRequest* request, int status, const char* reason, std::string_view type, std::string body) {
  GBytes* bytes = bytes_taking(std::move(body));
  const gsize length = g_bytes_get_size(bytes);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  // The stream holds its own reference to the bytes, so the local one can be dropped.
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
  g_object_unref(stream);
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), reason);
  const std::string content_type(type);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", content_type.c_str());
  soup_message_headers_replace(headers, "Cache-Control", "no-cache");
  soup_message_headers_replace(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

// quaymark://app/<path>: the one origin the pages live under.
bool from_app_origin(std::string_view uri) {
  const std::string origin(kAppOrigin);
  return uri.starts_with(origin) && (uri.size() == origin.size() || uri[origin.size()] == '/' ||
                                     uri[origin.size()] == '?' || uri[origin.size()] == '#');
}

}  // namespace

void answer_asset_request(WebKitURISchemeRequest* request, const AssetTable& assets) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // A request with no method is treated as a GET.
  const std::string_view verb = method ? method : "GET";
  if (verb != "GET" && verb != "HEAD") {
    respond(request, 405, "Method Not Allowed", "text/plain; charset=utf-8", "Method not allowed\n");
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  const auto exists = [&assets](std::string_view candidate) { return assets.contains(candidate); };
  const std::optional<std::string> found =
      uri && path && from_app_origin(uri) ? resolve_asset_path(path, exists) : std::nullopt;
  const AssetEntry* entry = found ? assets.find(*found) : nullptr;
  std::optional<std::string> bytes = entry ? assets.read(*entry) : std::nullopt;
  if (!bytes) {
    respond(request, 404, "Not Found", "text/plain; charset=utf-8", "Not found\n");
    return;
  }
  // The type comes from the resolved path, so a screen route is served as its index.html.
  respond(request, 200, "OK", media_type_for(*found), std::move(*bytes));
}

}  // namespace quaymark::shell

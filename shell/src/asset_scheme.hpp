// Serves the embedded assets to the web view under quaymark://app/.
#pragma once

#include <webkit2/webkit2.h>

#include "asset_table.hpp"

namespace quaymark::shell {

// Answers one request of the web view: the file with its media type in the
// HTTP headers (fetch and WebAssembly streaming read it there), a route with its
// page, anything else 404.
void answer_asset_request(WebKitURISchemeRequest* request, const AssetTable& assets);

}  // namespace quaymark::shell

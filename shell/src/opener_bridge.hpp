// The page's one native command: open an address of the game's website in the
// system's default browser ("plugin:opener|open_url" with {url}).
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace quaymark::shell {

// Registers the bridge window.webkit.messageHandlers.quaymark on the page. Its
// postMessage({cmd, args: {url}}) resolves once the browser has been started
// and rejects with a reason for any other command or address.
void install_opener_bridge(WebKitUserContentManager* manager, const std::string& website_host);

}  // namespace quaymark::shell

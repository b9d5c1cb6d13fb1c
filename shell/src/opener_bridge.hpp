// The page's native commands: open an address of the game's website in the
// system's default browser ("plugin:opener|open_url" with {url}), and draw the
// page at the player's interface size ("window|set_zoom" with {percent}).
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace quaymark::shell {

struct Bridge;

// Registers the bridge window.webkit.messageHandlers.quaymark on the page. Its
// postMessage({cmd, args: {url}}) resolves once the browser has been started
// and rejects with a reason for any other command or address. The answer is
// the bridge, owned by the manager, to be given its web view.
Bridge* install_opener_bridge(WebKitUserContentManager* manager, const std::string& website_host);
// The view whose zoom set_zoom sets; until then (or once it is gone) set_zoom is refused.
void attach_bridge_view(Bridge* bridge, WebKitWebView* view);

}  // namespace quaymark::shell

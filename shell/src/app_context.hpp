// The application context: everything the window needs, assembled once at
// start-up before any window opens.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "asset_table.hpp"
#include "identity.hpp"

namespace quaymark::shell {

struct AppContext {
  Identity identity;
  std::vector<WindowSettings> windows;  // "main" is the only one
  const AssetTable* assets = nullptr;
  std::string website_host;  // the only host the page may open, over https
  std::span<const unsigned char> window_icon;
};

struct ContextAssembly {
  std::optional<AppContext> context;
  std::string error;  // why assembling failed
};

// Checks that the parts fit together: the first page is embedded, the icon has
// its 32 × 32 pixels, the link rule names a host.
ContextAssembly assemble_context(const AssetTable& assets, std::string_view website_host,
                                 std::span<const unsigned char> window_icon);

// Runs work on a thread with an 8 MiB stack and waits for it. False when the
// thread could not be started.
bool run_on_startup_thread(const std::function<void()>& work);

}  // namespace quaymark::shell

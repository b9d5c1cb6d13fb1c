/*
 * Builds the application context once, checking that its parts fit before any window uses them,
 * and runs start-up work on a thread of its own that the caller waits for. The context holds a
 * pointer to the asset table and a span over the icon bytes, so both must outlive it.
 */
#include "app_context.hpp"

#include <pthread.h>

#include "asset_paths.hpp"

namespace quaymark::shell {

ContextAssembly assemble_context(const AssetTable& assets, std::string_view website_host,
                                 std::span<const unsigned char> window_icon) {
  const auto exists = [&assets](std::string_view path) { return assets.contains(path); };
  if (!resolve_asset_path(kMainWindow.content, exists)) {
    return {.context = std::nullopt, .error = "the embedded assets hold no page for the window's content"};
  }
  // 32 × 32 × 4 = 4096 bytes of red, green, blue and alpha; any other length is refused.
  if (window_icon.size() != static_cast<std::size_t>(kWindowIconSize * kWindowIconSize * 4)) {
    return {.context = std::nullopt, .error = "the window icon is not 32 x 32 pixels of 4 bytes"};
  }
  if (website_host.empty()) return {.context = std::nullopt, .error = "the website host is empty"};
  return {.context = AppContext{.identity = kIdentity,
                                .windows = {kMainWindow},
                                .assets = &assets,
                                .website_host = std::string(website_host),
                                .window_icon = window_icon},
          .error = {}};
}

namespace {

void* run_work(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

bool run_on_startup_thread(const std::function<void()>& work) {
  constexpr std::size_t kStackSize = 8 * 1024 * 1024;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  // The caller's function is passed by address, and it stays valid because pthread_join below
  // waits for the thread before this returns.
  const bool started = pthread_attr_setstacksize(&attributes, kStackSize) == 0 &&
                       pthread_create(&thread, &attributes, run_work, const_cast<std::function<void()>*>(&work)) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) return false;
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace quaymark::shell

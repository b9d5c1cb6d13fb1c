// The web build embedded in the executable: every file there, byte for byte.
#include <gtest/gtest.h>
#include <pthread.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app_context.hpp"
#include "asset_paths.hpp"
#include "asset_table.hpp"

namespace quaymark::shell {
namespace {

namespace fs = std::filesystem;

TEST(EmbeddedAssets, HoldEveryFileOfTheWebBuildByteForByte) {
  const AssetTable& assets = embedded_assets();
  const fs::path root = QM_WEB_DIST;
  ASSERT_TRUE(fs::exists(root / "index.html")) << "build the pages first: tools/build.sh wasm web";
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string path = "/" + fs::relative(entry.path(), root).generic_string();
    const AssetEntry* found = assets.find(path);
    ASSERT_NE(found, nullptr) << path << " is not embedded; rebuild the shell";
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(assets.read(*found), expected) << path;
  }
  EXPECT_EQ(assets.entries().size(), files) << "the table holds files the web build does not";
}

TEST(EmbeddedAssets, DamagedStoredBytesReadAsNothing) {
  const unsigned char garbage[] = {0xff, 0x00, 0x13, 0x37, 0x42};
  const AssetEntry entries[] = {{"/index.html", 0, sizeof garbage, 100}, {"/x", 3, 100, 1}};
  const AssetTable table(entries, garbage);
  EXPECT_EQ(table.read(entries[0]), std::nullopt);
  EXPECT_EQ(table.read(entries[1]), std::nullopt) << "stored bytes beyond the blob";
}

TEST(AppContext, NeedsTheFirstPageAndAWholeIcon) {
  const std::span<const unsigned char> icon = window_icon_rgba();
  EXPECT_EQ(icon.size(), 4096u);
  const ContextAssembly good = assemble_context(embedded_assets(), "tidelink.example.org", icon);
  ASSERT_TRUE(good.context) << good.error;
  EXPECT_EQ(good.context->windows.size(), 1u);
  EXPECT_EQ(good.context->windows.front().label, "main");

  const AssetTable empty({}, {});
  EXPECT_FALSE(assemble_context(empty, "tidelink.example.org", icon).context);
  EXPECT_FALSE(assemble_context(embedded_assets(), "tidelink.example.org", icon.first(100)).context);
  EXPECT_FALSE(assemble_context(embedded_assets(), "", icon).context);
}

TEST(AppContext, IsAssembledOnAThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  ASSERT_TRUE(run_on_startup_thread([&stack] {
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
  }));
  EXPECT_GE(stack, 8u * 1024 * 1024);
}

}  // namespace
}  // namespace quaymark::shell

// The pages, scripts, pictures and sounds embedded in the executable, each
// stored Brotli-compressed and decompressed only when it is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quaymark::shell {

struct AssetEntry {
  std::string_view path;  // "/assets/goods/silk.png"
  std::uint32_t offset;   // of the compressed bytes in the blob
  std::uint32_t stored_size;
  std::uint32_t size;  // once decompressed
};

class AssetTable {
 public:
  // Entries sorted by path; several may share the same stored bytes.
  AssetTable(std::span<const AssetEntry> entries, std::span<const unsigned char> blob)
      : entries_(entries), blob_(blob) {}

  const AssetEntry* find(std::string_view path) const;
  bool contains(std::string_view path) const { return find(path) != nullptr; }
  std::span<const AssetEntry> entries() const { return entries_; }

  // The file's bytes, or nothing when the stored bytes are damaged.
  std::optional<std::string> read(const AssetEntry& entry) const;

 private:
  std::span<const AssetEntry> entries_;
  std::span<const unsigned char> blob_;
};

// The table built from the web build's output (generated at build time).
const AssetTable& embedded_assets();

// The default window icon: 32 × 32 pixels, red, green, blue, alpha.
inline constexpr int kWindowIconSize = 32;
std::span<const unsigned char> window_icon_rgba();

}  // namespace quaymark::shell

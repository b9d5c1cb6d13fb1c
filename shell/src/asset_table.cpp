/*
 * Looks up embedded files by path in the sorted entry table and decompresses one on demand from
 * the shared blob.
 */
#include "asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>

extern "C" {
extern const unsigned char quaymark_window_icon[];
extern const unsigned char quaymark_window_icon_end[];
}

namespace quaymark::shell {

const AssetEntry* AssetTable::find(std::string_view path) const {
  // The binary search needs the entries sorted by path; a match is confirmed by comparing the path
  // itself.
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), path,
                                   [](const AssetEntry& entry, std::string_view key) { return entry.path < key; });
  return at != entries_.end() && at->path == path ? &*at : nullptr;
}

std::optional<std::string> AssetTable::read(const AssetEntry& entry) const {
  // The range is tested as stored_size > size - offset rather than offset + stored_size, which
  // cannot overflow once offset is known to fit.
  if (entry.offset > blob_.size() || entry.stored_size > blob_.size() - entry.offset) return std::nullopt;
  std::string out(entry.size, '\0');
  std::size_t decoded = out.size();
  const BrotliDecoderResult result = BrotliDecoderDecompress(entry.stored_size, blob_.data() + entry.offset, &decoded,
                                                             reinterpret_cast<std::uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) return std::nullopt;
  return out;
}

std::span<const unsigned char> window_icon_rgba() {
  return {quaymark_window_icon, static_cast<std::size_t>(quaymark_window_icon_end - quaymark_window_icon)};
}

}  // namespace quaymark::shell

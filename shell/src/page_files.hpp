// The game's own addresses, and the files its page hands over to keep.
// Platform-free so it can be tested on its own.
#pragma once

#include <string>
#include <string_view>

namespace quaymark::shell {

// An address of the game's own pages (quaymark://app or below it).
bool game_page(std::string_view uri);

// A file the page made for the player to keep (blob:quaymark://app/...).
bool game_file(std::string_view uri);

// The page's suggested name made safe as a plain file name: the last part of
// any path, without control characters or a leading dot; `fallback` when
// nothing usable is left.
std::string safe_file_name(std::string_view suggested, std::string_view fallback);

}  // namespace quaymark::shell

// The media type a file is served with, by its extension.
#pragma once

#include <string_view>

namespace quaymark::shell {

// "text/html; charset=utf-8" for "/index.html", "image/png" for ".PNG", and
// "application/octet-stream" for anything unknown.
std::string_view media_type_for(std::string_view path);

}  // namespace quaymark::shell

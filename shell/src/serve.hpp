// quaymark --serve: the same embedded pages over HTTP on 127.0.0.1, for
// playing in a browser where there is no display.
#pragma once

#include "asset_table.hpp"

namespace quaymark::shell {

// Serves until interrupted; port 0 takes any free port, and a wanted port that
// is taken falls back to a free one. Prints the address once listening.
int serve_assets(const AssetTable& assets, int port);

}  // namespace quaymark::shell

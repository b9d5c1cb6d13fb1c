// One game at a time for each player's storage: a second start brings the
// running window forward instead of opening another that writes the same save.
#pragma once

#include <functional>
#include <string>

namespace quaymark::shell {

// Claims the game for the storage folder `data_dir`. True when this process is
// the one game: `on_second_start` then runs (on the main loop) whenever
// another start asks. False when another process holds it: that one has been
// asked to come forward. A claim that cannot be made at all lets the game run.
bool claim_single_instance(const std::string& data_dir, std::function<void()> on_second_start);

}  // namespace quaymark::shell

// reduce with arbitrary actions on games reached by real play. The first byte
// picks the game; every following line is one action (JSON). A malformed
// action is refused with a reason; a refused action leaves the game alone; a
// taken one must leave a game whose save reads back as itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "actions/reduce.hpp"
#include "state/save_format.hpp"
#include "support/lines.hpp"
#include "support/played_states.hpp"
#include "support/save_check.hpp"
#include "support/watch.hpp"

using namespace qm;
using qm::fuzz::fail;
using qm::fuzz::watched;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::playedStates();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  GameState game = fuzz::playedState(data[0]);
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  int count = 0;
  while (!rest.empty() && count < 32) {
    std::string_view line = fuzz::nextLine(rest);
    if (line.empty()) continue;
    ++count;
    ParsedAction parsed = watched("parseAction", [&] { return parseAction(parseJson(line)); });
    if (!parsed.action) {
      if (parsed.reason.empty()) fail("an action is refused without a reason");
      continue;
    }
    std::string what = "action " + std::to_string(count) + " (" + std::string(line.substr(0, 80)) + ")";
    auto next = watched("reduce " + what, [&] { return reduce(game, *parsed.action); });
    if (!next) continue;
    fuzz::requireSound(*next, what, game);
    game = std::move(*next);
  }
  return 0;
}

// loadGame on arbitrary text. A save is refused with a reason or accepted; an
// accepted game must save and read back as itself, and survive a day of play
// (every price step, an answer to whatever event waits, the daily tick) with
// a sound save after every action.
#include <cstdint>
#include <string>
#include <string_view>

#include "actions/reduce.hpp"
#include "state/save_format.hpp"
#include "support/save_check.hpp"
#include "support/watch.hpp"

using namespace qm;
using qm::fuzz::fail;
using qm::fuzz::watched;

namespace {

std::vector<Action> dayOfPlay() {
  std::vector<Action> day;
  for (double step = 1; step <= 7; ++step) day.push_back(PricesAction{step});
  day.push_back(EventAction{EventChoice::ok});
  day.push_back(EventAction{EventChoice::ride});
  day.push_back(TickAction{});
  return day;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadResult loaded = watched("loadGame", [&] { return loadGame(parseJson(text)); });
  if (!loaded.state) {
    if (loaded.reason.empty()) fail("a save is refused without a reason");
    return 0;
  }
  GameState game = std::move(*loaded.state);
  fuzz::requireSound(game, "loading");
  static const std::vector<Action> DAY = dayOfPlay();
  for (int days = 0; days < 2; ++days)
    for (std::size_t i = 0; i < DAY.size(); ++i) {
      auto next = watched("reduce", [&] { return reduce(game, DAY[i]); });
      if (!next) continue;
      fuzz::requireSound(*next, "action " + std::to_string(i) + " of day " + std::to_string(days + 1), game);
      game = std::move(*next);
    }
  return 0;
}

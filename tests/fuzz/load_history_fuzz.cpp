// loadHistory on arbitrary text, with a played game (first byte) to carry it
// on. A history is refused with a reason or read; one read writes back as
// itself, and carried on by the game through a day it still writes a text
// its loader takes (or, grown past the loader's limit, refuses with a reason).
#include <cstdint>
#include <string>
#include <string_view>

#include "actions/reduce.hpp"
#include "history/history.hpp"
#include "support/played_states.hpp"
#include "support/watch.hpp"

using namespace qm;
using qm::fuzz::fail;
using qm::fuzz::watched;

namespace {

void requireReadable(const History& history, const std::string& when) {
  const std::string text = historyText(history);
  HistoryLoad back = loadHistory(text);
  if (text.size() > HISTORY_TEXT_LIMIT) {
    if (back.history || back.reason.empty()) fail("an overlong history is not refused with a reason " + when);
    return;
  }
  if (!back.history) fail("a history written " + when + " is refused: " + back.reason);
  if (!(*back.history == history)) fail("a history written " + when + " reads back as another");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const GameState& game = fuzz::playedState(data[0]);
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  HistoryLoad loaded = watched("loadHistory", [&] { return loadHistory(text); });
  if (!loaded.history) {
    if (loaded.reason.empty()) fail("a history is refused without a reason");
    return 0;
  }
  requireReadable(*loaded.history, "after reading");
  History history = watched("continueHistory", [&] { return continueHistory(std::move(*loaded.history), game); });
  GameState before = game;
  for (Action action : {Action{PricesAction{1}}, Action{EventAction{EventChoice::ride}}, Action{TickAction{}}}) {
    RuleNotes notes;
    auto next = reduce(before, action);
    if (!next) continue;
    watched("recordAction", [&] { return recordAction(history, before, *next, notes); });
    before = std::move(*next);
  }
  requireReadable(history, "after a day of play");
  return 0;
}

// The game runtime on arbitrary stored text and inputs, as the page hosts it.
// Line 1 is the stored save ("-" for none), line 2 the stored hour, line 3
// the save kept aside earlier ("-" for none); every further line is an input:
// "h" the clock's hour, "k<key>" a key press, anything else a dispatched
// action (JSON). Storage is kept as the page keeps it, from the answers'
// save effects. The player's stored voyage is never lost: while it has not
// been opened it stays under the save key or the kept-aside key. The saved
// text is always the live game's, and a sound save.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime.hpp"
#include "support/lines.hpp"
#include "support/save_check.hpp"
#include "support/watch.hpp"

using namespace qm;
using qm::fuzz::fail;
using qm::fuzz::nextLine;
using qm::fuzz::watched;

namespace {

std::optional<std::string> stored(std::string_view line) {
  return line == "-" ? std::nullopt : std::optional<std::string>(line);
}

class Host {
 public:
  explicit Host(const StoredGame& start) : original_(start.save) {
    if (start.save) storage_[std::string(SAVE_KEY)] = *start.save;
    if (start.hour) storage_[std::string(HOUR_KEY)] = *start.hour;
    if (start.unreadable) storage_[std::string(UNREADABLE_KEY)] = *start.unreadable;
  }

  void perform(const RuntimeAnswer& answer, const Runtime& runtime, const GameState& before, const std::string& what) {
    bool saved = false;
    for (const Effect& effect : answer.effects)
      if (const auto* save = std::get_if<SaveEffect>(&effect)) {
        storage_[save->key] = save->value;
        saved = saved || save->key == SAVE_KEY;
        if (save->key == HOUR_KEY) checkHour(save->value, what);
      }
    if (saved) {
      if (storage_[std::string(SAVE_KEY)] != dumpJson(toJson(runtime.game())))
        fail("the save written after " + what + " is not the live game's");
      fuzz::requireSound(runtime.game(), what, before);
    }
    if (original_ && !opened_ && storage_[std::string(SAVE_KEY)] != *original_ &&
        storage_[std::string(UNREADABLE_KEY)] != *original_)
      fail("the stored voyage is lost after " + what);
  }

  // The stored save was read into the live game: it lives on as the game.
  void opened() { opened_ = true; }

 private:
  static void checkHour(const std::string& text, const std::string& what) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(text) > 23)
      fail("the hour saved after " + what + " is not an hour of the day: " + text);
  }

  std::optional<std::string> original_;
  bool opened_ = false;
  std::map<std::string, std::string> storage_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  StoredGame start;
  start.save = stored(nextLine(rest));
  start.hour = stored(nextLine(rest));
  start.unreadable = stored(nextLine(rest));
  Host host(start);
  Runtime runtime;
  double now = 1000;
  GameState before = runtime.game();
  RuntimeAnswer answer = watched("start", [&] { return runtime.start(start, now); });
  if (start.save && !runtime.initial()) host.opened();
  host.perform(answer, runtime, before, "start");
  for (int count = 1; !rest.empty() && count <= 32; ++count) {
    std::string_view line = nextLine(rest);
    now += 1000;
    before = runtime.game();
    std::string what = "input " + std::to_string(count) + " (" + std::string(line.substr(0, 80)) + ")";
    if (line == "h") {
      answer = watched(what, [&] { return runtime.hourElapsed(now); });
    } else if (!line.empty() && line[0] == 'k') {
      answer = watched(what, [&] { return runtime.key(KeyPress{std::string(line.substr(1))}, now); });
    } else {
      answer = watched(what, [&] { return runtime.dispatch(parseJson(line), now); });
    }
    host.perform(answer, runtime, before, what);
  }
  return 0;
}

#include "support/save_check.hpp"

#include "json/json.hpp"
#include "state/save_format.hpp"
#include "support/watch.hpp"

namespace qm::fuzz {

std::string requireSound(const GameState& state, const std::string& after) {
  std::string text = watched("saving the game after " + after, [&] { return dumpJson(toJson(state)); });
  LoadResult again = watched("loading the game saved after " + after, [&] { return loadGame(parseJson(text)); });
  if (!again.state) fail("the game after " + after + " saves as a refused save: " + again.reason);
  if (dumpJson(toJson(*again.state)) != text)
    fail("the game after " + after + " does not read back as itself:\n" + text + "\n" +
         dumpJson(toJson(*again.state)));
  return text;
}

}  // namespace qm::fuzz

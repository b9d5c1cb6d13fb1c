/*
 * Checks that a game's save loads back as the same text: check saves the game, loads that text and
 * compares the reloaded game's save with it, calling fail (which aborts) on any difference. The
 * two requireSound forms differ only in whether an earlier game is given, and requireSoundSave
 * first loads a JSON save. A refusal is excused only when its reason names a number beyond any
 * amount and the earlier game already held a magnitude above 1e12.
 */
#include "support/save_check.hpp"

#include <cmath>

#include "json/json.hpp"
#include "state/save_format.hpp"
#include "support/watch.hpp"

namespace qm::fuzz {

namespace {

// Recurses through arrays and objects for the largest absolute number; non-numbers and empty
// containers give 0, so [3, {"a": -7}] gives 7.
double largestNumber(const Json& value) {
  if (value.is_number()) return std::fabs(value.get<double>());
  double most = 0;
  if (value.is_structured())
    for (const Json& item : value) most = std::fmax(most, largestNumber(item));
  return most;
}

// Whether a refusal is the one allowed: a number played past the limit from a
// game that already held a hostile one.
bool allowed(const std::string& reason, const Json* before) {
  return reason.find("is beyond any amount of the game") != std::string::npos && before &&
         largestNumber(*before) > 1e12;
}

void check(const GameState& game, const std::string& after, const GameState* before) {
  std::string text = watched("saving the game after " + after, [&] { return dumpJson(toJson(game)); });
  LoadResult again = watched("loading the game saved after " + after, [&] { return loadGame(parseJson(text)); });
  if (!again.state) {
    // The earlier game is turned into JSON only on a refusal, so that largestNumber can search it.
    Json beforeSave = before ? toJson(*before) : Json();
    if (allowed(again.reason, before ? &beforeSave : nullptr)) return;
    fail("the game after " + after + " saves as a refused save: " + again.reason);
  }
  // Compares text rather than games, so key order and number formatting must survive the round
  // trip too.
  if (dumpJson(toJson(*again.state)) != text)
    fail("the game after " + after + " does not read back as itself:\n" + text + "\n" + dumpJson(toJson(*again.state)));
}

}  // namespace

void requireSound(const GameState& game, const std::string& after, const GameState& before) {
  check(game, after, &before);
}

void requireSound(const GameState& game, const std::string& after) { check(game, after, nullptr); }

void requireSoundSave(const Json& save, const std::string& after, const Json* before) {
  LoadResult loaded = loadGame(save);
  if (!loaded.state) {
    if (allowed(loaded.reason, before)) return;
    fail(after + " hands back a game that is a refused save: " + loaded.reason);
  }
  // No earlier game is passed here, so a refusal on this second load is never excused.
  check(*loaded.state, after, nullptr);
}

}  // namespace qm::fuzz

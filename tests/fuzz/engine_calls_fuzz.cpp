// Every method of the call table with arbitrary params, through the text door
// the pages and the command-line engine use. The first byte picks the
// session's game from games reached by real play; every following line is one
// request. Each answer must be one JSON record with the request's id and
// either a result or an error with a message; a game a call hands back, and
// the session's game after a call that may change it, must be sound saves.
#include <cstdint>
#include <string>
#include <string_view>

#include "api/engine.hpp"
#include "state/save_format.hpp"
#include "support/lines.hpp"
#include "support/played_states.hpp"
#include "support/save_check.hpp"
#include "support/watch.hpp"

using namespace qm;
using qm::fuzz::fail;
using qm::fuzz::watched;

namespace {

// "campaign" and "campaign.actions" play a whole seeded campaign by design
// (benchmark and parity calls), far beyond one call's limit; their seeds are
// covered by the parity test.
bool tooLongByDesign(const Json& request) {
  const Json* method = Params{request}.field("method");
  if (!method || !method->is_string()) return false;
  const std::string& name = method->get_ref<const std::string&>();
  return name == "campaign" || name == "campaign.actions";
}

bool changesSession(const Json& request) {
  const Json* method = Params{request}.field("method");
  if (!method || !method->is_string()) return false;
  const std::string& name = method->get_ref<const std::string&>();
  return name == "session.new" || name == "session.load" || name == "session.dispatch";
}

void checkAnswer(const Json& request, const std::string& answerText, const std::string& what,
                 const GameState& sessionBefore) {
  Json answer = parseJson(answerText);
  if (!answer.is_object()) fail(what + " answers with text that is not a JSON record: " + answerText);
  const Json* id = Params{answer}.field("id");
  const Json* result = Params{answer}.field("result");
  const Json* error = Params{answer}.field("error");
  if (!id || (result != nullptr) == (error != nullptr) || answer.size() != 2)
    fail(what + " answers without an id and one of result or error: " + answerText);
  const Json* asked = request.is_object() ? Params{request}.field("id") : nullptr;
  if (dumpJson(*id) != (asked ? dumpJson(*asked) : "null")) fail(what + " answers with another id: " + answerText);
  if (error) {
    const Json* message = Params{*error}.field("message");
    if (!message || !message->is_string() || message->get_ref<const std::string&>().empty())
      fail(what + " gives an error without a message: " + answerText);
    return;
  }
  // A changed game handed back must be a save that loads as itself.
  if (const Json* state = Params{*result}.field("state"); state && state->is_object()) {
    const Json* params = request.is_object() ? Params{request}.field("params") : nullptr;
    const Json* given = params ? Params{*params}.field("state") : nullptr;
    Json session = given ? Json() : toJson(sessionBefore);
    fuzz::requireSoundSave(*state, what, given ? given : &session);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::playedStates();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Engine engine;
  engine.setSession(GameState(fuzz::playedState(data[0])));
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  int count = 0;
  while (!rest.empty() && count < 32) {
    std::string_view line = fuzz::nextLine(rest);
    if (line.empty()) continue;
    ++count;
    Json request = parseJson(line);
    if (tooLongByDesign(request)) continue;
    std::string what = "call " + std::to_string(count) + " (" + std::string(line.substr(0, 100)) + ")";
    GameState before = engine.session();
    std::string answer = watched(what, [&] { return engine.handleText(line); });
    checkAnswer(request, answer, what, before);
    if (changesSession(request)) fuzz::requireSound(engine.session(), what, before);
  }
  return 0;
}

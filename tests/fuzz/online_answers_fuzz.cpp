// The online client on arbitrary answers from the service, through the calls
// the pages make. The first byte picks the game on the device from games
// reached by real play; line 1 is the device's stored keys (a JSON record of
// texts; anything else starts with none); every further line is one input:
//   a<status> <body>   the oldest open request answered (body as sent, any text)
//   z<status> <body>   the newest open request answered
//   u                  the oldest open request unreachable
//   i / m<code> / o    sign in / the authenticator's code / sign out
//   n / t / h / l      save now / the cloud timer / the window hides / read the ledger
//   c / d / r          choose the cloud's voyage / the device's / restart online
//   p                  the player changes the game
//   w<seconds>         time passes
// Whatever the service says: every call is answered with effects the host
// can perform (requests to the service's own address, texts to store,
// notices with words), every operation settles once, and a voyage the client
// asks the host to load is one the game takes, and a sound save.
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>

#include "api/engine.hpp"
#include "support/lines.hpp"
#include "support/played_states.hpp"
#include "support/save_check.hpp"
#include "support/watch.hpp"

using namespace qm;
using qm::fuzz::fail;
using qm::fuzz::nextLine;
using qm::fuzz::watched;

namespace {

bool isText(const Json& record, const char* key) { return record.contains(key) && record[key].is_string(); }

class Host {
 public:
  explicit Host(unsigned char pick) {
    engine_.setSession(GameState(fuzz::playedState(pick)));
    Json addresses = parseJson(engine_.handleText(R"({"id":0,"method":"online.addresses","params":{}})"));
    apiBase_ = addresses["result"]["apiBase"].get<std::string>() + "/";
  }

  // One call, checked, its effects performed; its result handed back.
  Json call(const std::string& method, Json params, const std::string& what) {
    params["now"] = now_;
    Json request = jsonObject({{"id", 1}, {"method", method}, {"params", std::move(params)}});
    std::string text = dumpJson(request);
    Json answer = parseJson(watched(what, [&] { return engine_.handleText(text); }));
    if (!answer.is_object() || !answer.contains("result"))
      fail(what + ": a well-formed call was refused: " + dumpJson(answer).substr(0, 400));
    Json result = std::move(answer["result"]);
    if (!result.is_object() || !result.contains("effects") || !result["effects"].is_array() ||
        !result.contains("view") || !result["view"].is_object())
      fail(what + ": an answer without effects and a view: " + dumpJson(result).substr(0, 400));
    if (result.contains("op")) {
      if (!result["op"].is_number_integer()) fail(what + ": an operation without a number");
      open_ops_.insert(result["op"].get<int>());
    }
    for (const Json& effect : result["effects"]) perform(effect, what);
    return result;
  }

  void answerOne(bool oldest, std::string_view line, const std::string& what) {
    if (requests_.empty()) return;
    int id = oldest ? requests_.front() : requests_.back();
    oldest ? requests_.pop_front() : requests_.pop_back();
    Json params = jsonObject({{"id", id}});
    if (line.empty()) {
      params["unreachable"] = true;
    } else {
      std::size_t space = line.find(' ');
      std::string status(line.substr(0, space));
      int code = 0;
      for (char c : status.substr(0, 3))
        if (c >= '0' && c <= '9') code = code * 10 + (c - '0');
      params["status"] = code;
      params["body"] = space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
    }
    call("online.answer", std::move(params), what);
  }

  void later(double ms) { now_ += ms; }
  Engine& engine() { return engine_; }

 private:
  void perform(const Json& effect, const std::string& what) {
    if (!effect.is_object() || !isText(effect, "type")) fail(what + ": an effect without a type");
    const std::string& type = effect["type"].get_ref<const std::string&>();
    std::string shown = what + ": " + dumpJson(effect).substr(0, 300);
    if (type == "request") {
      if (!effect.contains("id") || !effect["id"].is_number_integer()) fail(shown + " has no request number");
      int id = effect["id"].get<int>();
      if (!sent_.insert(id).second) fail(shown + " repeats a request number");
      if (!isText(effect, "url") || effect["url"].get_ref<const std::string&>().rfind(apiBase_, 0) != 0)
        fail(shown + " goes elsewhere than the service");
      if (!isText(effect, "method") || !std::set<std::string>{"GET", "POST", "PATCH"}.count(effect["method"]))
        fail(shown + " has an unknown method");
      if (!effect.contains("headers") || !effect["headers"].is_object()) fail(shown + " has no headers");
      for (const auto& [name, value] : effect["headers"].items())
        if (!value.is_string() || value.get_ref<const std::string&>().find_first_of("\r\n") != std::string::npos)
          fail(shown + " has a header that is not one line of text: " + name);
      if (effect.contains("body") && !effect["body"].is_string()) fail(shown + " has a body that is not text");
      requests_.push_back(id);
    } else if (type == "store") {
      if (!isText(effect, "key") || !isText(effect, "value")) fail(shown + " stores something other than text");
    } else if (type == "remove") {
      if (!isText(effect, "key")) fail(shown + " removes no key");
    } else if (type == "notice") {
      if (!isText(effect, "text") || effect["text"].get_ref<const std::string&>().empty())
        fail(shown + " says nothing");
    } else if (type == "timer") {
      if (!isText(effect, "name")) fail(shown + " names no timer");
    } else if (type == "settle") {
      if (!effect.contains("op") || !effect["op"].is_number_integer() || !open_ops_.erase(effect["op"].get<int>()))
        fail(shown + " settles an operation that is not waiting");
      if (effect.contains("value") == effect.contains("error")) fail(shown + " has neither or both outcomes");
    } else if (type == "dispatch") {
      load(effect, shown);
    } else {
      fail(shown + " is of an unknown type");
    }
  }

  // The host hands the action to the game, as the pages do; the game must take it.
  void load(const Json& effect, const std::string& shown) {
    if (!effect.contains("action") || !effect["action"].is_object()) fail(shown + " dispatches no action");
    GameState before = engine_.session();
    Json request = jsonObject({{"id", 2}, {"method", "session.dispatch"}, {"params", {{"action", effect["action"]}}}});
    Json answer = parseJson(engine_.handleText(dumpJson(request)));
    if (!answer.is_object() || !answer.contains("result")) fail(shown + " is refused by the game: " + dumpJson(answer));
    fuzz::requireSound(engine_.session(), shown, before);
  }

  Engine engine_;
  double now_ = 1'700'000'000'000;
  std::string apiBase_;
  std::deque<int> requests_;
  std::set<int> sent_;
  std::set<int> open_ops_;
};

// The inputs that are one call with fixed params: the input's letter, the call.
struct PlainCall {
  char key;
  const char* method;
  const char* params;
};
constexpr PlainCall PLAIN_CALLS[] = {
    {'i', "online.signIn", R"({"email":"ada@example.com","password":"secret words"})"},
    {'o', "online.signOut", "{}"},
    {'n', "online.saveNow", "{}"},
    {'t', "online.timer", R"({"name":"cloud"})"},
    {'h', "online.hidden", "{}"},
    {'l', "online.ledger", "{}"},
    {'c', "online.choose", R"({"keep":"cloud"})"},
    {'d', "online.choose", R"({"keep":"device"})"},
    {'r', "online.restart", "{}"},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::playedStates();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Host host(data[0]);
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  Json stored = parseJson(nextLine(rest));
  if (!stored.is_object()) stored = Json::object();
  host.call("online.start", jsonObject({{"storage", stored}}), "start");
  for (int count = 1; !rest.empty() && count <= 48; ++count) {
    std::string_view line = nextLine(rest);
    if (line.empty()) continue;
    host.later(1000);
    std::string what = "input " + std::to_string(count) + " (" + std::string(line.substr(0, 80)) + ")";
    std::string tail(line.substr(1));
    switch (line[0]) {
      case 'a':
      case 'z':
        host.answerOne(line[0] == 'a', tail.empty() ? "0" : tail, what);
        break;
      case 'u':
        host.answerOne(true, "", what);
        break;
      case 'm':
        host.call("online.verifyMfa", jsonObject({{"challengeToken", "challenge"}, {"code", tail}}), what);
        break;
      case 'p': {
        Json request =
            jsonObject({{"id", 3}, {"method", "session.dispatch"}, {"params", {{"action", {{"type", "prices"}}}}}});
        host.engine().handleText(dumpJson(request));
        break;
      }
      case 'w': {
        double seconds = 0;
        for (char c : tail.substr(0, 7))
          if (c >= '0' && c <= '9') seconds = seconds * 10 + (c - '0');
        host.later(seconds * 1000);
        break;
      }
      default:
        for (const PlainCall& plain : PLAIN_CALLS)
          if (plain.key == line[0]) host.call(plain.method, parseJson(plain.params), what);
        break;
    }
  }
  return 0;
}

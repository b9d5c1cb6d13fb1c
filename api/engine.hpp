#pragma once
// The engine's one boundary: JSON calls in, JSON answers out. The same table
// serves the command-line engine, the WebAssembly module and the tests.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "runtime/runtime.hpp"
#include "state/game_state.hpp"

namespace qm {

// The answer to one call: a result, or an error message for the caller.
struct CallResult {
  Json result;
  std::string error;
  // The result already written as JSON text, for answers that carry large
  // texts made elsewhere (the runtime's save); used instead of `result`.
  std::string text;
  static CallResult ok(Json value) { return {std::move(value), "", ""}; }
  static CallResult okText(std::string json) { return {nullptr, "", std::move(json)}; }
  static CallResult fail(std::string message) { return {nullptr, std::move(message), ""}; }
};

class Engine;
using CallHandler = std::function<CallResult(Engine&, const Json& params)>;
using CallTable = std::map<std::string, CallHandler, std::less<>>;

class Engine {
 public:
  Engine();

  // One request {"id", "method", "params"} to one response {"id", "result"|"error"}.
  Json handle(const Json& request);
  // The same over text: a line that is not JSON gets an error with a null id.
  std::string handleText(std::string_view line);

  // The live game held for pages that do not pass the state on every call:
  // the runtime's game, so queries see what the player plays.
  const GameState& session() const { return runtime_.game(); }
  void setSession(GameState&& state) { runtime_.replaceGame(std::move(state)); }
  // True while the session still holds the default game made at start-up,
  // which hosts show but never save.
  bool sessionInitial() const { return runtime_.initial(); }
  Runtime& runtime() { return runtime_; }

  // A long text a call set aside instead of writing it, escaped, into its
  // answer (the runtime's save); the WebAssembly host reads it as it is.
  const std::string& aside() const { return aside_; }
  void setAside(std::string text) { aside_ = std::move(text); }
  // Long-lived parts a call family keeps beside the game (the online
  // session), by name; empty until the family makes one.
  std::shared_ptr<void>& part(std::string_view name) {
    auto found = parts_.find(name);
    return found != parts_.end() ? found->second : parts_[std::string(name)];
  }

 private:
  // The result of one request, or the reason it has none.
  CallResult answer(const Json& request);

  CallTable calls_;
  Runtime runtime_;
  std::string aside_;
  std::map<std::string, std::shared_ptr<void>, std::less<>> parts_;
};

// Parameter readers for call handlers; each leaves a message in `error`.
struct Params {
  explicit Params(const Json& params) : json(params) {}
  const Json& json;
  std::string error;

  const Json* field(std::string_view key) const;
  std::optional<double> number(std::string_view key);
  std::optional<std::string> text(std::string_view key);
  std::optional<PortId> port(std::string_view key);
  std::optional<GoodId> good(std::string_view key);
  // The ship named by `shipId` (the current ship when absent) in `state`.
  const Ship* ship(const GameState& state, std::string_view key = "shipId");
  // The game a query is about: `state` when given, else the session's game.
  const GameState* state(Engine& engine, std::optional<GameState>& scratch);
};

// Each family of calls adds itself to the table.
void addCatalogueCalls(CallTable& table);
void addGameCalls(CallTable& table);
void addSessionCalls(CallTable& table);
void addStateCalls(CallTable& table);
void addCampaignCalls(CallTable& table);
void addMarketCalls(CallTable& table);
void addAdvisorCalls(CallTable& table);
void addWorldCalls(CallTable& table);
void addVoyagesCalls(CallTable& table);
void addQuarterCalls(CallTable& table);
void addFleetCalls(CallTable& table);
void addFinanceCalls(CallTable& table);
void addDecreesCalls(CallTable& table);
void addStandingCalls(CallTable& table);
void addDeskCalls(CallTable& table);
void addRuntimeCalls(CallTable& table);
void addTownCalls(CallTable& table);
void addHarbourCalls(CallTable& table);
void addOnlineCalls(CallTable& table);
void addKeptVoyageCalls(CallTable& table);

}  // namespace qm

/*
 * Routes each JSON request to a handler kept in one table keyed by method name, which the
 * constructor fills from every call family. answer checks the request's shape, finds the handler
 * and runs it, turning any thrown std::exception into an error result. handle and handleText wrap
 * that result into a response that echoes the request's id: handle builds a Json object, and
 * handleText writes the same text directly. Params gives handlers typed readers that keep only the
 * first error message, so a chain of reads reports the earliest failure.
 */
#include "api/engine.hpp"

#include "catalogue/catalogue.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/save_format.hpp"

namespace qm {

Engine::Engine() {
  // calls_ is a std::map, so each name is held once; the families shown assign with t[name] = ...,
  // so a later family's handler for a name replaces an earlier one's, and this order decides which
  // wins.
  addCatalogueCalls(calls_);
  addGameCalls(calls_);
  addSessionCalls(calls_);
  addStateCalls(calls_);
  addCampaignCalls(calls_);
  addMarketCalls(calls_);
  addAdvisorCalls(calls_);
  addWorldCalls(calls_);
  addVoyagesCalls(calls_);
  addQuarterCalls(calls_);
  addFleetCalls(calls_);
  addFinanceCalls(calls_);
  addDecreesCalls(calls_);
  addStandingCalls(calls_);
  addDeskCalls(calls_);
  addRuntimeCalls(calls_);
  addTownCalls(calls_);
  addHarbourCalls(calls_);
  addOnlineCalls(calls_);
  addKeptVoyageCalls(calls_);
}

CallResult Engine::answer(const Json& request) {
  if (!request.is_object()) return CallResult::fail("A request must be a JSON object.");
  // Params is used only for lookup here; field gives null when the key is absent.
  const Json* method = Params{request}.field("method");
  if (!method || !method->is_string()) return CallResult::fail("A request needs a method name.");
  auto call = calls_.find(method->get_ref<const std::string&>());
  if (call == calls_.end()) return CallResult::fail("Unknown method: " + method->get<std::string>() + ".");
  const Json* params = Params{request}.field("params");
  // EMPTY stands in when params is absent or null, so every handler gets an object:
  // {"method":"session.state"} with no params runs the handler on {}.
  static const Json EMPTY = Json::object();
  // An array, number or text as params is refused before any handler runs, while null counts as
  // absent.
  if (params && !params->is_object() && !params->is_null())
    return CallResult::fail("The params must be a JSON object.");
  try {
    return call->second(*this, params && params->is_object() ? *params : EMPTY);
  } catch (const std::exception& e) {
    // A fault in a handler must not cross the boundary; report it instead.
    return CallResult::fail(std::string("The engine could not answer: ") + e.what());
  }
}

namespace {

// Gives the request's id by reference, whatever JSON it is (text, number, object), or a static
// null when the request is not an object or has no id.
const Json& requestId(const Json& request) {
  static const Json NONE = nullptr;
  if (!request.is_object()) return NONE;
  auto it = request.find("id");
  return it == request.end() ? NONE : *it;
}

}  // namespace

Json Engine::handle(const Json& request) {
  CallResult result = answer(request);
  Json response = Json::object();
  response["id"] = requestId(request);
  // An answer made with okText is parsed back into Json here, while handleText splices the same
  // text in unparsed.
  if (result.error.empty())
    response["result"] = result.text.empty() ? std::move(result.result) : parseJson(result.text);
  else
    response["error"] = Json{{"message", std::move(result.error)}};
  return response;
}

std::string Engine::handleText(std::string_view line) {
  Json request = parseJson(line);
  // Text that is not JSON yields a discarded value, which is not an object, so requestId gives
  // null: {"id":null,"error":{...}}.
  CallResult result = request.is_discarded() ? CallResult::fail("The request is not valid JSON.") : answer(request);
  // Written straight out, as handle() would build it: the answer is not
  // copied into a response object first.
  std::string text;
  text.reserve(256);
  text += "{\"id\":";
  appendJson(text, requestId(request));
  if (result.error.empty()) {
    text += ",\"result\":";
    // result.text goes into the output as it stands, so it must already be valid JSON; an empty
    // text means the Json result is written instead.
    if (result.text.empty())
      appendJson(text, result.result);
    else
      text += result.text;
    text += '}';
  } else {
    text += ",\"error\":{\"message\":";
    // The message is written through appendJson so quotes and control characters in it are
    // escaped.
    appendJson(text, Json(std::move(result.error)));
    text += "}}";
  }
  return text;
}

// The pointer refers into the params object and stays valid only while that object lives; a
// non-object or a missing key gives null.
const Json* Params::field(std::string_view key) const {
  if (!json.is_object()) return nullptr;
  auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}

std::optional<double> Params::number(std::string_view key) {
  const Json* v = field(key);
  if (v && v->is_number()) return v->get<double>();
  // Only the first failure is kept: reading a missing qty and then a missing unitCost leaves just
  // the qty message.
  if (error.empty()) error = "The parameter " + std::string(key) + " must be a number.";
  return std::nullopt;
}

std::optional<std::string> Params::text(std::string_view key) {
  const Json* v = field(key);
  if (v && v->is_string()) return v->get<std::string>();
  if (error.empty()) error = "The parameter " + std::string(key) + " must be a text.";
  return std::nullopt;
}

std::optional<PortId> Params::port(std::string_view key) {
  // Fails with text's message when the value is not a string, or with its own when the id names no
  // port.
  auto id = text(key);
  if (!id) return std::nullopt;
  auto p = portById(*id);
  if (!p && error.empty()) error = "The parameter " + std::string(key) + " names no port.";
  return p;
}

std::optional<GoodId> Params::good(std::string_view key) {
  auto id = text(key);
  if (!id) return std::nullopt;
  auto g = goodById(*id);
  if (!g && error.empty()) error = "The parameter " + std::string(key) + " names no good.";
  return g;
}

// An absent or null key falls back to currentShip(state); a non-string value or an unknown id
// gives nullptr with a message.
const Ship* Params::ship(const GameState& state, std::string_view key) {
  const Json* v = field(key);
  if (!v || v->is_null()) return &currentShip(state);
  if (!v->is_string()) {
    if (error.empty()) error = "The parameter " + std::string(key) + " must be a ship id.";
    return nullptr;
  }
  const Ship* found = findShip(state, v->get_ref<const std::string&>());
  if (!found && error.empty()) error = "No ship has the id " + v->get<std::string>() + ".";
  return found;
}

// No state field, or a null one, gives the session's game; otherwise the given JSON is loaded into
// scratch, which the caller owns, so the returned pointer is good only while scratch lives.
const GameState* Params::state(Engine& engine, std::optional<GameState>& scratch) {
  const Json* v = field("state");
  if (!v || v->is_null()) return &engine.session();
  LoadResult loaded = loadGame(*v);
  if (!loaded.state) {
    if (error.empty()) error = "The parameter state is not a game: " + loaded.reason;
    return nullptr;
  }
  scratch = std::move(loaded.state);
  return &*scratch;
}

}  // namespace qm

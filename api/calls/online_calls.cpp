// The online session's calls. Each input names the host's clock (`now`, in
// milliseconds) and is answered with {effects, view}: what the host must do
// now, and what the screens show. Operations that finish later also answer
// with `op`, the number their "settle" effect will carry.
#include <memory>

#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/texts.hpp"
#include "online/payloads.hpp"
#include "online/session.hpp"

namespace qm {

namespace {

using online::Session;

Session* sessionOf(Engine& engine) { return static_cast<Session*>(engine.part("online").get()); }

// Runs fn(session, params, answer) on the started session, after setting its clock.
template <class Fn>
CallHandler onlineCall(Fn fn) {
  return [fn](Engine& engine, const Json& json) {
    Params p{json};
    std::optional<double> now = p.number("now");
    if (!now) return CallResult::fail(p.error);
    Session* session = sessionOf(engine);
    if (!session) return CallResult::fail("The online session has not started.");
    session->setNow(*now);
    Json answer = Json::object();
    if (!fn(*session, p, answer)) return CallResult::fail(p.error);
    answer["effects"] = session->takeEffects();
    answer["view"] = session->view();
    return CallResult::ok(std::move(answer));
  };
}

// A whole number in [0, limit] (a request id, an HTTP status), or nothing.
std::optional<int> smallWhole(Params& p, std::string_view key, double limit) {
  std::optional<double> value = p.number(key);
  if (value && *value >= 0 && *value <= limit && *value == static_cast<double>(static_cast<int>(*value)))
    return static_cast<int>(*value);
  if (value) p.error = "The parameter " + std::string(key) + " is out of range.";
  return std::nullopt;
}

std::string optionalText(Params& p, std::string_view key) {
  const Json* value = p.field(key);
  return value && value->is_string() ? value->get<std::string>() : "";
}

// A message operation: its body is the named text params.
CallHandler messageCall(std::string operation, std::vector<std::string> fields) {
  return onlineCall([operation, fields](Session& s, Params& p, Json& answer) {
    Json body = Json::object();
    for (const std::string& field : fields) {
      std::optional<std::string> value = p.text(field);
      if (!value) return false;
      body[field] = *value;
    }
    answer["op"] = s.message(operation, body);
    return true;
  });
}

}  // namespace

void addOnlineCalls(CallTable& t) {
  t["online.addresses"] = [](Engine& engine, const Json&) {
    Session* session = sessionOf(engine);
    online::Addresses a = session ? session->addresses() : online::builtInAddresses();
    return CallResult::ok(jsonObject(
        {{"apiBase", a.apiBase}, {"project", a.project}, {"website", a.website}, {"securityPage", a.securityPage()}}));
  };
  // Once per page: the device's stored keys as text, and optionally the
  // addresses the page was built with (each falls back to the engine's).
  t["online.start"] = [](Engine& engine, const Json& json) {
    Params p{json};
    if (!p.number("now")) return CallResult::fail(p.error);
    if (!sessionOf(engine)) {
      std::string reason;
      std::optional<online::Addresses> addresses = online::chooseAddresses(
          optionalText(p, "apiBase"), optionalText(p, "project"), optionalText(p, "website"), reason);
      if (!addresses) return CallResult::fail(reason);
      Engine* owner = &engine;
      online::GameSource game{[owner]() -> const GameState& { return owner->session(); },
                              [owner] { return owner->sessionInitial(); },
                              [owner] { return owner->runtime().cloudFollows(); }};
      engine.part("online") = std::make_shared<Session>(std::move(*addresses), std::move(game));
    }
    return onlineCall([](Session& s, Params& p, Json&) {
      const Json* stored = p.field("storage");
      s.start(stored ? *stored : Json::object());
      return true;
    })(engine, json);
  };
  // The host's answer to request `id`: {status, body} as text, or unreachable.
  t["online.answer"] = onlineCall([](Session& s, Params& p, Json&) {
    std::optional<int> id = smallWhole(p, "id", 2e9);
    if (!id) return false;
    online::Answer answer;
    const Json* unreachable = p.field("unreachable");
    answer.reached = !(unreachable && *unreachable == true);
    if (answer.reached) {
      std::optional<int> status = smallWhole(p, "status", 999);
      if (!status) return false;
      answer.status = *status;
      const Json* body = p.field("body");
      if (body && body->is_string()) {
        Json parsed = parseJson(body->get_ref<const std::string&>());
        answer.body = parsed.is_discarded() ? Json(nullptr) : std::move(parsed);
      }
    }
    s.answer(*id, answer);
    return true;
  });
  t["online.timer"] = onlineCall([](Session& s, Params& p, Json&) {
    std::optional<std::string> name = p.text("name");
    if (name) s.timer(*name);
    return name.has_value();
  });
  t["online.hidden"] = onlineCall([](Session& s, Params&, Json&) {
    s.hidden();
    return true;
  });
  t["online.view"] = onlineCall([](Session&, Params&, Json&) { return true; });
  t["online.signIn"] = onlineCall([](Session& s, Params& p, Json& answer) {
    std::optional<std::string> email = p.text("email");
    std::optional<std::string> password = p.text("password");
    if (!email || !password) return false;
    answer["op"] = s.signIn(*email, *password);
    return true;
  });
  t["online.verifyMfa"] = onlineCall([](Session& s, Params& p, Json& answer) {
    std::optional<std::string> challenge = p.text("challengeToken");
    std::optional<std::string> code = p.text("code");
    if (!challenge || !code) return false;
    answer["op"] = s.verifyMfa(*challenge, *code);
    return true;
  });
  t["online.signOut"] = onlineCall([](Session& s, Params&, Json& answer) {
    answer["op"] = s.signOut();
    return true;
  });
  t["online.saveNow"] = onlineCall([](Session& s, Params&, Json& answer) {
    answer["op"] = s.saveNow();
    return true;
  });
  t["online.restart"] = onlineCall([](Session& s, Params&, Json&) {
    s.restart();
    return true;
  });
  // The choice dialog's answer: "cloud" loads the cloud save, "device" keeps this one.
  t["online.choose"] = onlineCall([](Session& s, Params& p, Json&) {
    std::optional<std::string> keep = p.text("keep");
    if (keep && *keep != "cloud" && *keep != "device") p.error = "The parameter keep must be cloud or device.";
    if (!keep || !p.error.empty()) return false;
    s.choose(*keep == "cloud");
    return true;
  });
  t["online.ledger"] = onlineCall([](Session& s, Params&, Json& answer) {
    answer["op"] = s.readLedger();
    return true;
  });
  // What the account screen says of a voyage (the session's game unless
  // `state` is given): its date, wealth, level, and the margin online voyages use.
  t["online.voyage"] = stateQuery([](const GameState& s, Params&) {
    return CallResult::ok(jsonObject({{"online", s.online},
                                      {"date", online::dateText(s.day)},
                                      {"wealth", formatGold(online::roundedWealth(s))},
                                      {"level", std::string(level(s.level).name)},
                                      {"relaxed", s.mode == GameMode::relaxed},
                                      {"margin", percentText(ONLINE_MARGIN)}}));
  });
  t["online.register"] = messageCall("register", {"email", "password", "displayName"});
  t["online.verifyEmail"] = messageCall("verifyEmail", {"token"});
  t["online.forgotPassword"] = messageCall("forgotPassword", {"email"});
  t["online.resetPassword"] = messageCall("resetPassword", {"token", "password"});
}

}  // namespace qm

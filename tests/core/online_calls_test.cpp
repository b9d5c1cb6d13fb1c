// The online session's engine calls: the host's clock and texts in, effects
// and the view out, and clear refusals for malformed inputs.
#include <gtest/gtest.h>

#include "api/engine.hpp"

namespace qm {
namespace {

Json call(Engine& engine, const std::string& method, const Json& params) {
  return engine.handle(Json{{"id", 1}, {"method", method}, {"params", params}});
}

TEST(OnlineCalls, AHostDrivesTheSessionThroughTheEngine) {
  Engine engine;
  // Any online call before online.start is refused with that message.
  EXPECT_EQ(call(engine, "online.timer", {{"now", 1}, {"name", "cloud"}})["error"]["message"],
            "The online session has not started.");
  Json started = call(engine, "online.start",
                      {{"now", 1000},
                       {"apiBase", "http://127.0.0.1:9000/"},
                       {"storage", {{"quaymark.session.v1", R"({"refreshToken":"r"})"}}}})["result"];
  // Start-up with stored session text issues two effects, the first a refresh request built from
  // the API base and the project id.
  ASSERT_EQ(started["effects"].size(), 2u);
  EXPECT_EQ(started["effects"][0]["url"],
            "http://127.0.0.1:9000/v1/" + call(engine, "online.addresses", {})["result"]["project"].get<std::string>() +
                "/auth/refresh");
  EXPECT_EQ(started["view"]["ready"], false);
  // A body that is not JSON counts as none.
  Json answered =
      call(engine, "online.answer", {{"now", 1100}, {"id", 1}, {"status", 500}, {"body", "<html>"}})["result"];
  EXPECT_EQ(answered["view"]["ready"], true);
  // A second start call issues no new effects.
  EXPECT_TRUE(call(engine, "online.start", {{"now", 2000}})["result"]["effects"].empty()) << "start-up runs once";

  Json op =
      call(engine, "online.register",
           {{"now", 3000}, {"email", "a@example.com"}, {"password", "long enough"}, {"displayName", "Ada"}})["result"];
  // The first effect is the outgoing request; its body is a JSON text carrying the registration
  // fields.
  Json request = op["effects"][0];
  EXPECT_EQ(parseJson(request["body"].get<std::string>()),
            Json({{"email", "a@example.com"}, {"password", "long enough"}, {"displayName", "Ada"}}));
  Json settled =
      call(engine, "online.answer",
           {{"now", 3100}, {"id", request["id"]}, {"status", 201}, {"body", R"({"message":"Sent."})"}})["result"];
  // The answer matching the request's id settles the operation with the message from the body.
  EXPECT_EQ(settled["effects"][0], Json({{"type", "settle"}, {"op", op["op"]}, {"value", "Sent."}}));
}

TEST(OnlineCalls, MalformedInputsAreRefusedWithAReason) {
  Engine engine;
  EXPECT_EQ(call(engine, "online.start", {{"now", 1}, {"project", "XYZ"}})["error"]["message"],
            "The project identifier must be 24 lowercase hexadecimal digits.");
  EXPECT_EQ(call(engine, "online.start", {{"now", 1}, {"apiBase", "ftp://x"}})["error"]["message"],
            "The API base must be an http or https address.");
  // A valid start is needed first, so the cases below reach their own parameter checks instead of
  // the not-started error.
  call(engine, "online.start", {{"now", 1}});
  for (const auto& [method, params, message] : std::vector<std::tuple<std::string, Json, std::string>>{
           {"online.answer", {{"now", 1}, {"id", -1}, {"status", 200}}, "The parameter id is out of range."},
           {"online.answer", {{"now", 1}, {"id", 1}, {"status", 1e300}}, "The parameter status is out of range."},
           {"online.signIn", {{"now", 1}, {"email", "a"}}, "The parameter password must be a text."},
           {"online.choose", {{"now", 1}, {"keep", "both"}}, "The parameter keep must be cloud or device."},
           {"online.view", Json::object(), "The parameter now must be a number."},
       })
    EXPECT_EQ(call(engine, method, params)["error"]["message"], message) << method;
  // An answer for a request nobody sent changes nothing.
  EXPECT_TRUE(
      call(engine, "online.answer", {{"now", 1}, {"id", 77}, {"unreachable", true}})["result"]["effects"].empty());
}

}  // namespace
}  // namespace qm

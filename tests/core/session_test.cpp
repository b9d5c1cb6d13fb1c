// The engine's text boundary and its live game: answers keep the caller's id,
// bad requests get a reason, and the untouched start-up game is told apart.
#include <gtest/gtest.h>

#include <string>

#include "api/engine.hpp"

namespace qm {
namespace {

// Sends a session.info request and reads only its initial flag, so the id 9 plays no part.
bool initial(Engine& engine) {
  return parseJson(engine.handleText(R"({"id":9,"method":"session.info"})"))["result"]["initial"].get<bool>();
}

TEST(Session, AnswersKeepTheIdAndBadRequestsGetAReason) {
  Engine engine;
  struct Case {
    const char* request;
    const char* answer;
  };
  // The cases run in order on one engine, and each answer is compared as exact text. Requests that
  // yield no id answer with a null id; any id given, even an array, is echoed back. The
  // session.info case comes before the dispatch, which is why it still reports initial.
  for (const Case& c : {
           Case{"not json", R"({"id":null,"error":{"message":"The request is not valid JSON."}})"},
           Case{"[1]", R"({"id":null,"error":{"message":"A request must be a JSON object."}})"},
           Case{R"({"id":"a"})", R"({"id":"a","error":{"message":"A request needs a method name."}})"},
           Case{R"({"id":2,"method":"nope"})", R"({"id":2,"error":{"message":"Unknown method: nope."}})"},
           Case{R"({"id":3,"method":"session.info","params":[]})",
                R"({"id":3,"error":{"message":"The params must be a JSON object."}})"},
           Case{R"({"id":[4],"method":"session.info"})", R"({"id":[4],"result":{"initial":true}})"},
           Case{R"({"id":5,"method":"session.dispatch","params":{"action":{"type":"speed","speed":2}}})",
                R"({"id":5,"result":{"changed":true}})"},
       })
    EXPECT_EQ(engine.handleText(c.request), c.answer) << c.request;
}

TEST(Session, OnlyTheStartUpGameIsInitial) {
  Engine engine;
  EXPECT_TRUE(initial(engine));
  // Speed 7 is refused, as the message says, so the start-up game stays initial.
  engine.handleText(R"({"id":1,"method":"session.dispatch","params":{"action":{"type":"speed","speed":7}}})");
  EXPECT_TRUE(initial(engine)) << "a refused action leaves the start-up game";
  engine.handleText(R"({"id":1,"method":"session.new","params":{"seed":4}})");
  EXPECT_FALSE(initial(engine)) << "a new game is the player's, to be saved";

  Engine other;
  // A game can stop being initial either through session.new or through an accepted action.
  other.handleText(R"({"id":1,"method":"session.dispatch","params":{"action":{"type":"speed","speed":2}}})");
  EXPECT_FALSE(initial(other));
}

TEST(Session, CurrentShipFallsBackToTheFirstShip) {
  Engine engine;
  // Splices the params text into a currentShip request and returns the result id or the error
  // message as dumped JSON, so strings keep their quotes.
  auto shipId = [&](const char* params) {
    Json answer =
        parseJson(engine.handleText(std::string(R"({"id":1,"method":"currentShip","params":)") + params + "}"));
    return answer.contains("result") ? answer["result"]["id"].dump() : answer["error"]["message"].dump();
  };
  EXPECT_EQ(shipId("{}"), R"("s1")");
  EXPECT_EQ(shipId(R"({"shipId":"s99"})"), R"("s1")");  // a stale id, as after a wreck
  // A shipId that is not a string is refused instead of falling back to the first ship.
  EXPECT_EQ(shipId(R"({"shipId":7})"), R"("The parameter shipId must be a ship id.")");
}

TEST(Session, RandomIntRefusesBoundsBeyondItsRange) {
  Engine engine;
  const std::string refused = "The parameters lo and hi must be whole numbers with lo <= hi.";
  // Values outside the signed 32-bit range (1e300, -3e9 and 2147483648, which is one past the top)
  // are refused, as are a fraction and lo above hi.
  for (const char* bounds : {R"("lo":1e300,"hi":1e300)", R"("lo":-3e9,"hi":-3e9)", R"("lo":2147483648,"hi":2147483648)",
                             R"("lo":0.5,"hi":2)", R"("lo":3,"hi":2)"}) {
    Json answer =
        parseJson(engine.handleText(std::string(R"({"id":1,"method":"randomInt","params":{)") + bounds + "}}"));
    EXPECT_EQ(answer["error"]["message"], refused) << bounds;
  }
  // The lowest 32-bit value is accepted, and with lo equal to hi it is the only value that can be
  // returned.
  Json answer =
      parseJson(engine.handleText(R"({"id":1,"method":"randomInt","params":{"lo":-2147483648,"hi":-2147483648}})"));
  EXPECT_EQ(answer["result"]["value"], -2147483648);
}

}  // namespace
}  // namespace qm

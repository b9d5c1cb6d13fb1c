// The online service client: failures and their texts, the token store with
// its one shared refresh, authorised requests with one retry, the versioned
// document write and the ledger entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "online_support.hpp"

namespace qm::online::testing {
namespace {

// Each case runs one service answer through outcomeOf. An unreachable answer (a default Answer)
// gives status 0 and the connection text. 429 gets a fixed text whatever its body says. A
// non-empty string in "error" is shown as it stands. An empty, null or non-string "error", or a
// null body, falls back to "Request failed (N)" with the status.
TEST(OnlineClient, FailuresCarryTheStatusAndTheTextThePlayerSees) {
  struct Case {
    Answer answer;
    std::string message;
    int status;
  };
  for (const Case& c : {
           Case{Answer{}, "Could not reach the game server. Check your connection and try again.", 0},
           Case{Answer{true, 429, Json{{"error", "slow down"}}}, "Too many requests. Wait a moment and try again.",
                429},
           Case{Answer{true, 403, Json{{"error", "Registration is closed."}}}, "Registration is closed.", 403},
           Case{Answer{true, 500, Json{{"error", ""}}}, "Request failed (500)", 500},
           Case{Answer{true, 502, nullptr}, "Request failed (502)", 502},
           Case{Answer{true, 404, Json{{"error", 7}}}, "Request failed (404)", 404},
       }) {
    Outcome outcome = outcomeOf(c.answer);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error->message, c.message);
    EXPECT_EQ(outcome.error->status, c.status);
  }
  // A success with no body is not a failure: 204 with a null body yields an outcome whose value is
  // null.
  EXPECT_EQ(outcomeOf(Answer{true, 204, nullptr}).value, nullptr);
}

// startRaw leaves the config read open, so this is the one request a start without a stored
// refresh token sends: a GET with only the JSON content type, no Authorization, no body and
// keepAlive off.
TEST(OnlineClient, RequestsGoToTheProjectWithJsonHeadersAndNoCaching) {
  Host host;
  host.startRaw();
  ASSERT_EQ(host.open.size(), 1u) << "a first start reads only the config";
  const Json& config = host.open[0];
  EXPECT_EQ(config["method"], "GET");
  EXPECT_EQ(config["url"], builtInAddresses().apiBase + "/v1/" + builtInAddresses().project + "/auth/config");
  EXPECT_EQ(config["headers"], Json({{"Content-Type", "application/json"}}));
  EXPECT_FALSE(config.contains("body"));
  EXPECT_EQ(config["keepAlive"], false);
  // The view is ready before the config answer arrives, since there is no stored session to wait
  // for.
  EXPECT_EQ(host.view()["ready"], true);
}

// While a refresh is open, later authorised calls queue behind it instead of starting their own;
// once it answers, both ledger reads go out with the new access token.
TEST(OnlineClient, TwoCallersShareOneRefresh) {
  Host host;
  host.start("stored-refresh");
  // start answers the config read, so with a stored refresh token the one open request is the
  // refresh.
  ASSERT_EQ(host.openPaths(), std::vector<std::string>{"/auth/refresh"});
  int first = host.session.readLedger();
  int second = host.session.readLedger();
  host.collect();
  EXPECT_EQ(host.openPaths(), std::vector<std::string>{"/auth/refresh"})
      << "the two ledger reads wait for the same refresh";
  Json refresh = host.take("/auth/refresh");
  EXPECT_EQ(parseJson(refresh["body"].get<std::string>()), Json({{"refreshToken", "stored-refresh"}}));
  host.reply(refresh, 200, tokens("fresh", "rotated"));
  // The rotated refresh token replaces the stored one, kept as a JSON text holding only
  // refreshToken, without the access token.
  EXPECT_EQ(host.taken("store")[0]["value"], R"({"refreshToken":"rotated"})");
  std::vector<std::string> paths = host.openPaths();
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/actions/leaderboard"), 2);
  for (const Json& r : host.open) EXPECT_EQ(r["headers"]["Authorization"], "Bearer fresh");
  host.answer("/actions/leaderboard", 200, Json::array());
  host.answer("/actions/leaderboard", 200, Json::array());
  EXPECT_EQ(host.settled(first)["value"], Json::array());
  EXPECT_EQ(host.settled(second)["value"], Json::array());
}

// 400, 401 and 403 count as a refusal: the stored session key is removed and one notice is shown.
// 429, 503 and an unreachable service leave the stored token in place and show nothing. In every
// case no user is signed in and /auth/me is not asked.
TEST(OnlineClient, ARefusedRefreshEndsTheSessionOtherFailuresKeepTheStoredToken) {
  struct Case {
    int status;  // 0: unreachable
    bool ends;
  };
  for (const Case& c :
       {Case{401, true}, Case{400, true}, Case{403, true}, Case{429, false}, Case{503, false}, Case{0, false}}) {
    SCOPED_TRACE(c.status);
    Host host;
    host.start("stored-refresh");
    // Status 0 is played as a default Answer, the same failure that outcomeOf maps to the
    // connection text.
    if (c.status == 0)
      host.unreachable("/auth/refresh");
    else
      host.answer("/auth/refresh", c.status, Json{{"error", "no"}});
    EXPECT_EQ(host.view()["ready"], true);
    EXPECT_EQ(host.view()["user"], nullptr);
    std::vector<Json> removed = host.taken("remove");
    std::vector<Json> notices = host.taken("notice");
    EXPECT_EQ(removed.size(), c.ends ? 1u : 0u);
    if (c.ends) {
      EXPECT_EQ(removed[0]["key"], SESSION_KEY);
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0]["text"], "Your session ended. Sign in again to keep saving to the cloud.");
    } else {
      EXPECT_TRUE(notices.empty());
    }
    EXPECT_TRUE(host.open.empty()) << "no /auth/me without a token";
  }
}

// Two levels are checked: saveNow with nobody signed in settles quietly with a null value, while
// an authorised request on a bare ServiceClient fails with 401.
TEST(OnlineClient, AnAuthorisedCallWithoutAnySessionAsksToSignIn) {
  Host host;
  host.start();
  host.session.setNow(host.now);
  int op = host.session.saveNow();
  host.collect();
  EXPECT_EQ(host.settled(op)["value"], nullptr) << "nobody signed in: nothing to save";
  // An authorised request straight through the client fails without a request.
  Effects effects;
  ServiceClient client(builtInAddresses(), effects);
  std::optional<Outcome> got;
  // The callback has already run when authorised returns, which is why got is checked at once with
  // nothing collected; the empty effect list shows no request was queued.
  client.authorised(Request{"GET", "/auth/me"}, [&](Outcome o) { got = o; });
  ASSERT_TRUE(got && !got->ok());
  EXPECT_EQ(got->error->message, "Sign in to continue.");
  EXPECT_EQ(got->error->status, 401);
  EXPECT_EQ(effects.take(), Json::array());
}

TEST(OnlineClient, AnAccessTokenIsRenewedWhenLessThanAMinuteRemains) {
  Host host;
  host.start();
  host.signIn();
  host.later(838'000);  // 62 s of 900 left
  // 838 s after sign-in with expiresIn 900, 62 s remain, more than a minute, so the token from
  // sign-in is still used.
  host.session.readLedger();
  host.collect();
  EXPECT_EQ(host.take("/actions/leaderboard")["headers"]["Authorization"], "Bearer a1-token");
  host.later(3'000);  // 59 s left
  host.session.readLedger();
  host.collect();
  // At 841 s only 59 s remain: the read now waits behind a refresh, and that refresh is the only
  // open request.
  EXPECT_EQ(host.openPaths(), std::vector<std::string>{"/auth/refresh"});
  host.answer("/auth/refresh", 200, tokens("renewed", "r2"));
  EXPECT_EQ(host.take("/actions/leaderboard")["headers"]["Authorization"], "Bearer renewed");
}

// A 401 on an authorised request triggers one refresh and one resend with the new token; the
// resend's answer settles the call.
TEST(OnlineClient, ARefusedAccessTokenIsRenewedAndTheRequestSentOnceMore) {
  Host host;
  host.start();
  host.signIn();
  int op = host.session.readLedger();
  host.collect();
  host.answer("/actions/leaderboard", 401, Json{{"error", "expired"}});
  host.answer("/auth/refresh", 200, tokens("second", "r2"));
  Json retry = host.take("/actions/leaderboard");
  EXPECT_EQ(retry["headers"]["Authorization"], "Bearer second");
  host.reply(retry, 200, Json::array({Json{{"id", "e1"}, {"ownerId", "x"}, {"data", {{"house", "H"}}}}}));
  EXPECT_EQ(host.settled(op)["value"].size(), 1u);

  // A second 401 is the answer: no third attempt.
  op = host.session.readLedger();
  host.collect();
  host.answer("/actions/leaderboard", 401, Json{{"error", "expired"}});
  host.answer("/auth/refresh", 200, tokens("third", "r3"));
  // The resend's 401 is final: the call settles with that answer's text and status, and nothing
  // more is opened.
  host.answer("/actions/leaderboard", 401, Json{{"error", "Still not you."}});
  EXPECT_TRUE(host.open.empty());
  EXPECT_EQ(host.settled(op)["error"], Json({{"message", "Still not you."}, {"status", 401}}));
}

// readLedger at 900 s starts a refresh, and sign-out completes while it is open. When the late
// refresh answers, its tokens belong to no session: nothing is stored and the waiting read fails
// with the sign-in text instead of being sent.
TEST(OnlineClient, ARefreshThatOutlivesItsSessionIsDropped) {
  Host host;
  host.start();
  host.signIn();
  host.later(900'000);
  int read = host.session.readLedger();
  host.collect();
  Json refresh = host.take("/auth/refresh");
  int out = host.session.signOut();
  host.collect();
  host.answer("/auth/logout", 200);
  EXPECT_EQ(host.settled(out)["value"], nullptr);
  // Clears the store effects of sign-in and sign-out, so the check below sees only what the late
  // reply caused.
  host.taken("store");
  host.reply(refresh, 200, tokens("late", "late-refresh"));
  EXPECT_TRUE(host.taken("store").empty()) << "no token of an ended session is kept";
  EXPECT_EQ(host.settled(read)["error"]["message"], "Sign in to continue.");
  EXPECT_TRUE(host.open.empty());
}

TEST(OnlineClient, SignOutAfterTheAccessTokenExpiredStillNamesTheSession) {
  Host host;
  host.start();
  host.signIn();
  host.later(901'000);  // the access token has expired: only the refresh token names the session now
  int out = host.session.signOut();
  host.collect();
  Json logout = host.take("/auth/logout");
  // The access token is past its 900 s, yet logout goes straight out, carrying the refresh token
  // r1 from sign-in in its body.
  EXPECT_EQ(parseJson(logout["body"].get<std::string>()), Json({{"refreshToken", "r1"}}));
  EXPECT_TRUE(host.open.empty()) << "no refresh before signing out";
  // A refused logout does not keep the player signed in.
  host.reply(logout, 401, Json{{"error", "expired"}});
  EXPECT_EQ(host.settled(out)["value"], nullptr) << "signed out here whatever the service says";
}

TEST(OnlineClient, TheLedgerReadIsAnonymousWithoutASessionAndKeepsTheFirstEntryOfEachOwner) {
  Host host;
  host.start();
  int op = host.session.readLedger();
  host.collect();
  Json request = host.take("/actions/leaderboard");
  EXPECT_FALSE(request["headers"].contains("Authorization"));
  // Four entries: 2 has no data and is dropped, 3 repeats owner b after 1 and is dropped, leaving
  // 1 and 4; 4 stays second although its wealth, 950, is higher than 900.
  host.reply(request, 200,
             Json::array({Json{{"id", "1"}, {"ownerId", "b"}, {"data", {{"house", "Bo"}, {"wealth", 900}}}},
                          Json{{"id", "2"}, {"ownerId", "c"}},
                          Json{{"id", "3"}, {"ownerId", "b"}, {"data", {{"house", "Bo again"}, {"wealth", 800}}}},
                          Json{{"id", "4"}, {"ownerId", "a"}, {"data", {{"house", "Ada"}, {"wealth", 950}}}}}));
  Json ledger = host.settled(op)["value"];
  ASSERT_EQ(ledger.size(), 2u);
  EXPECT_EQ(ledger[0]["id"], "1");
  EXPECT_EQ(ledger[1]["id"], "4") << "the service's order stands";
}

TEST(OnlineClient, LedgerEntriesFloorTheWealthAndNameEveryHouse) {
  GameState state = newGame({});
  state.favour = 104.6;
  state.houses = {House{1, 0, 0}, House{2, 0, 0}, House{0, 0, 0}};
  // An empty name becomes "Unnamed house", wealth -350 is raised to 0, favour 104.6 is cut to 100,
  // and these three houses give rank 2; day 32 and status "playing" come from newGame.
  Json entry = scorePayload(state, "", -350);
  EXPECT_EQ(entry, Json({{"house", "Unnamed house"},
                         {"wealth", 0},
                         {"favour", 100},
                         {"rank", 2},
                         {"day", 32},
                         {"status", "playing"}}));
  state.favour = -3.5;
  state.houses.clear();
  // Favour -3.5 is raised to 0, no houses give rank 0, and wealth 1234 passes unchanged; Å and ö
  // each count once toward the cut of the name even though UTF-8 stores each in two bytes.
  entry = scorePayload(state, "Ångström & Söhne of the Very Long Harbour Road", 1234);
  EXPECT_EQ(entry["house"], "Ångström & Söhne of the Very Long Harbou") << "40 characters, not bytes";
  EXPECT_EQ(entry["favour"], 0);
  EXPECT_EQ(entry["rank"], 0);
  EXPECT_EQ(entry["wealth"], 1234);
}

}  // namespace
}  // namespace qm::online::testing

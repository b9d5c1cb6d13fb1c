// The online session: start-up, the check of the cloud save on sign-in, the
// cloud save with its timer, conditions and retries, the ledger entry, the
// choice between two voyages, restart and sign-out.
#include <gtest/gtest.h>

#include "catalogue/texts.hpp"
#include "online_support.hpp"

namespace qm::online::testing {
namespace {

// The device's record of the last cloud save under CLOUD_KEY; tests compare its dump() with the
// stored text, so it has to serialise exactly as the session writes it.
Json marker(double savedAt) { return jsonObject({{"playerId", ACCOUNT}, {"savedAt", jsonNumber(savedAt)}}); }

// A device voyage in progress: past the first day.
void inProgress(Host& host) {
  // initial false tells GameSource the game is no longer the untouched start-up game, and day 45
  // shows as "Spring, Year 14" in the choice.
  host.initial = false;
  host.game.day = 45;
}

// With a stored refresh token the view stays not ready until the refresh and /auth/me have
// answered; the refresh is sent before the config read.
TEST(OnlineSession, AStoredSessionSignsInAtStartUpAndStartsTheCloudTimer) {
  Host host;
  host.startRaw("stored-refresh");
  EXPECT_EQ(host.view()["ready"], false);
  EXPECT_EQ(host.openPaths(), (std::vector<std::string>{"/auth/refresh", "/auth/config"})) << "refresh before me";
  host.answer("/auth/config", 200, Json{{"allowRegistration", false}});
  // Fields missing from the config answer keep their defaults: the answer gave only
  // allowRegistration, yet the view still shows passwordMinLength 8.
  EXPECT_EQ(host.view()["config"], Json({{"passwordMinLength", 8}, {"allowRegistration", false}}));
  host.answer("/auth/refresh", 200, tokens("t", "r2"));
  host.answer("/auth/me", 200, me());
  EXPECT_EQ(host.view()["ready"], true);
  EXPECT_EQ(host.view()["user"]["displayName"], "House Ada");
  EXPECT_EQ(host.phase(), "checking");
  // Once the user is known the session checks the cloud, in phase "checking", and asks the host
  // for a "cloud" timer every 5000 ms; an empty listing ends the check in "idle".
  EXPECT_EQ(host.taken("timer"), std::vector<Json>{Json({{"type", "timer"}, {"name", "cloud"}, {"every", 5000}})});
  host.answer("/actions/loadGame", 200, Json::array());
  EXPECT_EQ(host.phase(), "idle");
}

TEST(OnlineSession, TheCheckOnSignInLoadsKeepsOrAsks) {
  GameState cloudGame = newGame({.seed = 99});
  cloudGame.day = 200;  // Summer, Year 15
  // The markers below either match this savedAt exactly or miss it by 1 ms.
  const double savedAt = 1'690'000'000'000;
  Json cloud = Json::array({savedDocument("s1", 4, cloudGame, savedAt)});

  {
    // An untouched device takes the cloud save as a "load" dispatch, names its date in a notice,
    // stores the marker and shows the cloud saved at the save's own savedAt.
    SCOPED_TRACE("an untouched device loads the cloud save without asking");
    Host host;
    host.start();
    host.signIn(cloud);
    std::vector<Json> dispatched = host.taken("dispatch");
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0]["action"]["type"], "load");
    EXPECT_EQ(dispatched[0]["action"]["state"]["seed"], cloudGame.seed);
    EXPECT_EQ(host.taken("notice")[0]["text"], "Cloud save loaded — Summer, Year 15.");
    EXPECT_EQ(host.taken("store").back()["value"], marker(savedAt).dump());
    EXPECT_EQ(host.view()["cloud"], Json({{"phase", "saved"}, {"at", savedAt}}));
  }
  {
    // The stored marker's savedAt equals the listed save's, so the device already holds this
    // voyage: nothing is loaded and no choice is offered.
    SCOPED_TRACE("the same voyage as the cloud's, by the marker");
    Host host;
    inProgress(host);
    host.start("", Json{{CLOUD_KEY, marker(savedAt).dump()}});
    host.signIn(cloud);
    EXPECT_TRUE(host.taken("dispatch").empty());
    EXPECT_EQ(host.view()["cloud"], Json({{"phase", "saved"}, {"at", savedAt}}));
    EXPECT_EQ(host.view()["choice"], nullptr);
  }
  {
    // A marker 1 ms off means a different voyage: the game is paused with a speed 0 dispatch and
    // both voyages are shown with date and wealth.
    SCOPED_TRACE("a different voyage in progress: the player chooses, paused");
    Host host;
    inProgress(host);
    host.game.tut.soldSilk = true;
    host.start("", Json{{CLOUD_KEY, marker(savedAt - 1).dump()}});
    host.signIn(cloud);
    EXPECT_EQ(host.taken("dispatch"),
              std::vector<Json>{Json({{"type", "dispatch"}, {"action", {{"type", "speed"}, {"speed", 0}}}})});
    Json choice = host.view()["choice"];
    EXPECT_EQ(choice["cloud"]["date"], "Summer, Year 15");
    EXPECT_EQ(choice["cloud"]["wealth"], formatGold(roundedWealth(cloudGame)) + " wealth");
    EXPECT_EQ(choice["device"]["date"], "Spring, Year 14");
    // Even 120 s later, well past the one-minute spacing, the timer sends nothing while the choice
    // is open.
    host.later(120'000);
    host.session.timer("cloud");
    host.collect();
    EXPECT_TRUE(host.open.empty()) << "blocked until the player chooses";

    // Keeping the device's voyage ends the check in "idle" without loading anything.
    host.session.choose(false);  // keep the device's voyage
    host.collect();
    EXPECT_EQ(host.phase(), "idle");
    EXPECT_EQ(host.view()["choice"], nullptr);
    EXPECT_TRUE(host.taken("dispatch").empty()) << "neither choice resumes the game";
    host.session.timer("cloud");
    host.collect();
    // The next timer writes over the listed document s1 instead of creating a new save.
    Json write = host.take("/db/collections/saves/documents/s1");
    EXPECT_EQ(write["method"], "PATCH");
    EXPECT_EQ(parseJson(write["body"].get<std::string>())["version"], 4) << "over the cloud save";
  }
  {
    SCOPED_TRACE("choosing the cloud save loads it");
    Host host;
    inProgress(host);
    // With a voyage in progress, no stored marker at all also counts as a different voyage, so the
    // choice is offered; taken("dispatch") clears the pause effect before choose(true).
    host.start();
    host.signIn(cloud);
    host.taken("dispatch");
    host.session.choose(true);
    host.collect();
    EXPECT_EQ(host.taken("dispatch")[0]["action"]["type"], "load");
    // Choosing the cloud loads it and leaves the cloud "saved".
    EXPECT_EQ(host.phase(), "saved");
  }
}

// A failed listing, an unreachable service and a listed save that cannot be loaded all put the
// cloud in "error" with that text and keep it blocked: even after a change and 120 s, the timer
// sends nothing.
TEST(OnlineSession, ACheckThatFailsLeavesTheCloudBlocked) {
  struct Case {
    int status;
    Json saves;
    std::string error;
  };
  GameState broken = newGame({});
  Json unloadable = savedDocument("s1", 1, broken, 5);
  // Replacing the state with nothing but a version field makes the save unloadable.
  unloadable["data"]["state"] = Json{{"version", 1}};
  for (const Case& c : {
           Case{500, Json{{"error", "Database down."}}, "Database down."},
           Case{0, nullptr, "Could not reach the game server. Check your connection and try again."},
           Case{200, Json::array({unloadable}),
                "The cloud save is from an older version of the game and cannot be opened."},
       }) {
    SCOPED_TRACE(c.error);
    Host host;
    host.start();
    host.session.setNow(host.now);
    // Signed in by hand because host.signIn answers the listing with 200 itself.
    host.session.signIn("ada@example.com", "secret words");
    host.collect();
    host.answer("/auth/login", 200, tokens("t", "r"));
    host.answer("/auth/me", 200, me());
    if (c.status == 0)
      host.unreachable("/actions/loadGame");
    else
      host.answer("/actions/loadGame", c.status, c.saves);
    EXPECT_EQ(host.view()["cloud"], Json({{"phase", "error"}, {"error", c.error}}));
    host.play();
    host.later(120'000);
    host.session.timer("cloud");
    host.collect();
    EXPECT_TRUE(host.open.empty());
    EXPECT_TRUE(host.taken("dispatch").empty()) << "the device's voyage is untouched";
  }
}

// The listing was asked for the user who then signed out; its late answer loads nothing and the
// cloud stays "off".
TEST(OnlineSession, AnAnswerForAnEarlierUserIsIgnored) {
  Host host;
  host.start();
  host.session.setNow(host.now);
  host.session.signIn("ada@example.com", "secret words");
  host.collect();
  host.answer("/auth/login", 200, tokens("t", "r"));
  host.answer("/auth/me", 200, me());
  Json listing = host.take("/actions/loadGame");
  host.session.signOut();
  host.collect();
  host.answer("/auth/logout", 200);
  host.reply(listing, 200, Json::array({savedDocument("s1", 1, newGame({}), 5)}));
  EXPECT_TRUE(host.taken("dispatch").empty());
  EXPECT_EQ(host.view()["cloud"], Json({{"phase", "off"}}));
}

TEST(OnlineSession, SavesAtMostOnceAMinuteAndNeverAnUnchangedGame) {
  Host host;
  host.start();
  host.signIn();
  host.session.timer("cloud");
  host.collect();
  EXPECT_TRUE(host.open.empty()) << "the untouched start-up game is never saved";

  // After a change the timer creates the save with a POST carrying savedAt, day, mode, status,
  // wealth and the full state; the phase is "saving" until it answers.
  host.play();
  host.session.timer("cloud");
  host.collect();
  Json create = host.take("/actions/saveGame");
  EXPECT_EQ(create["method"], "POST");
  EXPECT_EQ(create["headers"]["Authorization"], "Bearer a1-token");
  Json payload = parseJson(create["body"].get<std::string>());
  EXPECT_EQ(payload["savedAt"], host.now);
  EXPECT_EQ(payload["day"], 32);
  EXPECT_EQ(payload["mode"], "normal");
  EXPECT_EQ(payload["status"], "playing");
  EXPECT_EQ(payload["wealth"], roundedWealth(host.game));
  EXPECT_EQ(payload["state"]["gold"], host.game.gold);
  EXPECT_EQ(host.phase(), "saving");
  host.session.timer("cloud");
  host.collect();
  EXPECT_TRUE(host.open.empty()) << "one save at a time";
  // savedAt is read before the clock moves: the cloud shows the time the save was made, not the
  // time its answer came, 2 s later.
  const double savedAt = host.now;
  host.later(2'000);
  // The created document's id, s9, is adopted because its owner is this account, and the marker
  // with that savedAt is stored.
  host.reply(create, 201, Json{{"stored", {{"documentId", "s9"}, {"ownerId", ACCOUNT}}}});
  EXPECT_EQ(host.view()["cloud"], Json({{"phase", "saved"}, {"at", savedAt}}));
  EXPECT_EQ(host.taken("store").back(),
            Json({{"type", "store"}, {"key", CLOUD_KEY}, {"value", marker(savedAt).dump()}}));

  // 70 s on, neither the timer nor hiding the window sends anything while the game is unchanged.
  host.later(70'000);
  host.session.timer("cloud");
  host.session.hidden();
  host.collect();
  EXPECT_TRUE(host.open.empty()) << "nothing changed since";

  host.play();
  // After a change, 59,999 ms since the last save is too soon and 60,000 ms is enough.
  host.at(savedAt + 59'999);
  host.session.timer("cloud");
  host.collect();
  EXPECT_TRUE(host.open.empty()) << "not within a minute of the last save";
  host.at(savedAt + 60'000);
  host.session.timer("cloud");
  host.collect();
  Json update = host.take("/db/collections/saves/documents/s9");
  EXPECT_EQ(update["method"], "PATCH");
  // A created document counts as version 1, so the first PATCH names 1; the reply's version 2 is
  // named by the next one.
  EXPECT_EQ(parseJson(update["body"].get<std::string>())["version"], 1);
  host.reply(update, 200, Json{{"_id", "s9"}, {"version", 2}});

  // A failed save is shown and tried again a minute later.
  host.play();
  // This save starts at savedAt + 120,000; its failure keeps "at" at the last success, savedAt +
  // 60,000, and adds the error text.
  host.later(60'000);
  host.session.timer("cloud");
  host.collect();
  host.answer("/db/collections/saves/documents/s9", 503, Json{{"error", "Maintenance."}});
  EXPECT_EQ(host.view()["cloud"], Json({{"phase", "error"}, {"at", savedAt + 60'000}, {"error", "Maintenance."}}));
  // The retry waits a full minute from the failed attempt: 59 s is too soon, and 60 s sends it
  // with version 2.
  host.later(59'000);
  host.session.timer("cloud");
  host.collect();
  EXPECT_TRUE(host.open.empty());
  host.later(1'000);
  host.session.timer("cloud");
  host.collect();
  EXPECT_EQ(parseJson(host.take("/db/collections/saves/documents/s9")["body"].get<std::string>())["version"], 2);
}

// The marker matches the listed save s1 at savedAt 100, so the check ends "saved" without a
// choice.
TEST(OnlineSession, AnOutdatedOrDeletedCloudSaveIsLookedUpAndWrittenOnce) {
  GameState other = newGame({.seed = 3});
  Host host;
  inProgress(host);
  host.start("", Json{{CLOUD_KEY, marker(100).dump()}});
  host.signIn(Json::array({savedDocument("s1", 3, other, 100)}));
  ASSERT_EQ(host.phase(), "saved");

  // 409: the listed save, newer on the service, is written once more at its version.
  host.play();
  host.later(60'000);
  host.session.timer("cloud");
  host.collect();
  // A 409 on the write reads the listing again and writes once more at the version listed there.
  host.answer("/db/collections/saves/documents/s1", 409, Json{{"error", "Outdated."}});
  // s1 is listed at version 7; x, owned by someone else, is passed over although its version is
  // higher.
  host.answer("/actions/loadGame", 200,
              Json::array({savedDocument("s0", 1, other, 50), savedDocument("s1", 7, other, 300),
                           savedDocument("x", 9, other, 900, "someone else")}));
  Json retry = host.take("/db/collections/saves/documents/s1");
  EXPECT_EQ(parseJson(retry["body"].get<std::string>())["version"], 7);
  host.reply(retry, 200, Json{{"_id", "s1"}, {"version", 8}});
  EXPECT_EQ(host.phase(), "saved");

  // 404 with no save left: a new one, version 1.
  host.play();
  host.later(60'000);
  host.session.timer("cloud");
  host.collect();
  // A 404 followed by an empty listing creates a new save, s2, by POST; the timer after that
  // updates it at version 1.
  host.answer("/db/collections/saves/documents/s1", 404, Json{{"error", "Gone."}});
  host.answer("/actions/loadGame", 200, Json::array());
  host.answer("/actions/saveGame", 201, Json{{"stored", {{"documentId", "s2"}, {"ownerId", ACCOUNT}}}});
  host.play();
  host.later(60'000);
  host.session.timer("cloud");
  host.collect();
  Json written = host.take("/db/collections/saves/documents/s2");
  EXPECT_EQ(parseJson(written["body"].get<std::string>())["version"], 1);
  host.reply(written, 200, Json{{"_id", "s2"}, {"version", 2}});

  // The retry's failure is final.
  host.play();
  host.later(60'000);
  host.session.timer("cloud");
  host.collect();
  // A 409, a fresh listing and a second 409: the second failure ends the attempt, nothing more is
  // opened and its text is shown.
  host.answer("/db/collections/saves/documents/s2", 409, Json{{"error", "Outdated."}});
  host.answer("/actions/loadGame", 200, Json::array({savedDocument("s2", 5, other, 400)}));
  host.answer("/db/collections/saves/documents/s2", 409, Json{{"error", "Outdated again."}});
  EXPECT_TRUE(host.open.empty());
  EXPECT_EQ(host.view()["cloud"]["error"], "Outdated again.");
}

// The create answer names another owner, so the save counts as failed and automatic saving is
// held.
TEST(OnlineSession, ASaveNotStoredUnderTheAccountHoldsAutomaticSavesUntilAManualOne) {
  Host host;
  host.start();
  host.signIn();
  host.play();
  host.session.timer("cloud");
  host.collect();
  host.answer("/actions/saveGame", 201, Json{{"stored", {{"documentId", "s1"}, {"ownerId", "somebody else"}}}});
  EXPECT_EQ(host.view()["cloud"]["error"], "The server did not store this under your account.");

  host.play();
  host.later(600'000);
  host.session.timer("cloud");
  host.session.hidden();
  host.collect();
  EXPECT_TRUE(host.open.empty()) << "held: neither the timer nor hiding saves";

  // saveNow still writes, with a new POST because the earlier document was not adopted; settled
  // finds nothing while that request is open.
  int op = host.session.saveNow();
  host.collect();
  EXPECT_EQ(host.settled(op), nullptr) << "a manual save still runs";
  host.answer("/actions/saveGame", 201, Json{{"stored", {{"documentId", "s1"}, {"ownerId", ACCOUNT}}}});
  EXPECT_EQ(host.settled(op)["value"], nullptr);
  // With the save stored under the account the hold lifts, and the next timer updates s1.
  EXPECT_EQ(host.phase(), "saved");
  host.play();
  host.later(60'000);
  host.session.timer("cloud");
  host.collect();
  EXPECT_EQ(host.openPaths(), std::vector<std::string>{"/db/collections/saves/documents/s1"});
}

// Hiding saves at once, outside the one-minute spacing: the second hide, at the same clock, still
// writes. keepAlive is set only while the body is under 60,000 characters.
TEST(OnlineSession, HidingTheWindowSavesWithKeepAliveOnlyForSmallSaves) {
  Host host;
  host.start();
  host.signIn();
  host.game.online = true;
  host.play();
  host.session.hidden();
  host.collect();
  Json small = host.take("/actions/saveGame");
  EXPECT_EQ(small["keepAlive"], true);
  EXPECT_LT(small["body"].get<std::string>().size(), 60000u);
  host.reply(small, 201, Json{{"stored", {{"documentId", "s1"}, {"ownerId", ACCOUNT}}}});
  EXPECT_TRUE(host.open.empty()) << "no ledger entry while hiding";

  host.game.houses.assign(3000, House{1, 1, 1});  // a save of well over 60,000 characters
  host.session.hidden();
  host.collect();
  Json large = host.take("/db/collections/saves/documents/s1");
  EXPECT_GE(parseJson(large["body"].get<std::string>())["data"].dump().size(), 60000u);
  // The large body goes out without keepAlive.
  EXPECT_EQ(large["keepAlive"], false);
}

// For an online voyage a stored save is followed by the ledger entry: with no entry record stored,
// the ledger is read for one of this account, and an empty answer leads to a POST with the display
// name and rounded wealth.
TEST(OnlineSession, AnOnlineVoyageEntersTheLedgerWhenItsWealthChanges) {
  Host host;
  host.start();
  host.signIn();
  host.game.online = true;
  host.play();
  host.session.timer("cloud");
  host.collect();
  host.answer("/actions/saveGame", 201, Json{{"stored", {{"documentId", "s1"}, {"ownerId", ACCOUNT}}}});
  // No stored entry: the ledger is read for one of this account first.
  host.answer("/actions/leaderboard", 200, Json::array());
  Json entry = host.take("/actions/submitScore");
  EXPECT_EQ(parseJson(entry["body"].get<std::string>())["house"], "House Ada");
  EXPECT_EQ(parseJson(entry["body"].get<std::string>())["wealth"], roundedWealth(host.game));
  host.reply(entry, 201, Json{{"stored", {{"documentId", "e1"}, {"ownerId", ACCOUNT}}}});
  // The stored entry record holds its id, version 1 and the account, so later changes update that
  // entry instead of adding one.
  EXPECT_EQ(host.taken("store").back()["value"], Json({{"id", "e1"}, {"version", 1}, {"playerId", ACCOUNT}}).dump());

  host.game.day += 1;  // changed, same wealth: the save goes, the entry does not
  host.later(60'000);
  host.session.timer("cloud");
  host.collect();
  host.answer("/db/collections/saves/documents/s1", 200, Json{{"_id", "s1"}, {"version", 2}});
  EXPECT_TRUE(host.open.empty());

  host.play();  // richer: the stored entry is updated
  host.later(60'000);
  host.session.timer("cloud");
  host.collect();
  host.answer("/db/collections/saves/documents/s1", 200, Json{{"_id", "s1"}, {"version", 3}});
  // The entry is updated at its stored version, 1, once the save's PATCH has answered.
  Json update = host.take("/db/collections/scores/documents/e1");
  EXPECT_EQ(parseJson(update["body"].get<std::string>())["version"], 1);
}

// newGame({}) leaves online off, so a stored save leads to no ledger read or entry.
TEST(OnlineSession, ASinglePlayerVoyageIsSavedButNeverOnTheLedger) {
  Host host;
  host.start();
  host.signIn();
  host.play();
  host.session.timer("cloud");
  host.collect();
  host.answer("/actions/saveGame", 201, Json{{"stored", {{"documentId", "s1"}, {"ownerId", ACCOUNT}}}});
  EXPECT_TRUE(host.open.empty());
}

// A login that needs the authenticator settles with the challenge token and stores no session
// until the code is verified.
TEST(OnlineSession, AnAuthenticatorSignInAndSignOut) {
  Host host;
  host.start();
  host.session.setNow(host.now);
  int op = host.session.signIn("ada@example.com", "secret words");
  host.collect();
  host.answer("/auth/login", 200, Json{{"mfaRequired", true}, {"challengeToken", "ch1"}});
  EXPECT_EQ(host.settled(op)["value"], "ch1");
  EXPECT_TRUE(host.taken("store").empty()) << "no session before the code";
  op = host.session.verifyMfa("ch1", "123456");
  host.collect();
  Json verify = host.take("/auth/mfa/verify");
  // The verify body carries the challenge token and the code; its tokens then start the session as
  // a password login would.
  EXPECT_EQ(parseJson(verify["body"].get<std::string>()), Json({{"challengeToken", "ch1"}, {"code", "123456"}}));
  host.reply(verify, 200, tokens("t", "r"));
  host.answer("/auth/me", 200, me());
  EXPECT_EQ(host.settled(op)["value"], nullptr);
  host.answer("/actions/loadGame", 200, Json::array());

  // Sign-out saves once more, then logs out with the access and refresh tokens.
  host.play();
  op = host.session.signOut();
  host.collect();
  host.answer("/actions/saveGame", 201, Json{{"stored", {{"documentId", "s1"}, {"ownerId", ACCOUNT}}}});
  Json logout = host.take("/auth/logout");
  // The logout carries the access token as Authorization and the refresh token in its body.
  EXPECT_EQ(logout["headers"]["Authorization"], "Bearer t");
  EXPECT_EQ(parseJson(logout["body"].get<std::string>()), Json({{"refreshToken", "r"}}));
  host.taken("store");
  host.session.answer(logout["id"].get<int>(), Answer{});  // unreachable: ignored
  host.collect();
  // An unreachable logout still signs out: the session key is removed, the cloud timer is
  // cancelled with every null, and user and cloud are cleared.
  EXPECT_EQ(host.settled(op)["value"], nullptr);
  EXPECT_EQ(host.taken("remove")[0]["key"], SESSION_KEY);
  EXPECT_EQ(host.taken("timer").back(), Json({{"type", "timer"}, {"name", "cloud"}, {"every", nullptr}}));
  EXPECT_EQ(host.view()["user"], nullptr);
  EXPECT_EQ(host.view()["cloud"], Json({{"phase", "off"}}));
}

// restart with the choice open dispatches a reset seeded with the clock, in normal mode and
// online, and closes the choice.
TEST(OnlineSession, RestartDispatchesAFreshOnlineVoyageThatTheNextTimerSaves) {
  Host host;
  inProgress(host);
  host.start();
  host.signIn(Json::array({savedDocument("s1", 2, newGame({}), 10)}));
  ASSERT_NE(host.view()["choice"], nullptr);
  host.taken("dispatch");
  host.session.restart();
  host.collect();
  EXPECT_EQ(host.taken("dispatch")[0]["action"],
            Json({{"type", "reset"}, {"seed", host.now}, {"mode", "normal"}, {"online", true}}));
  EXPECT_EQ(host.view()["choice"], nullptr);
  host.game = newGame({.online = true});  // what the runtime now holds
  host.session.timer("cloud");
  host.collect();
  // The next timer writes over the listed save s1 instead of creating a new one.
  EXPECT_EQ(host.openPaths(), std::vector<std::string>{"/db/collections/saves/documents/s1"});
}

}  // namespace
}  // namespace qm::online::testing

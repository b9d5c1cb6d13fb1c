// Sound: the stored switches, no sound before the first input, and the cues
// the runtime picks for a player's action and for a change of the game.
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "runtime_host.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"

namespace qm {
namespace {

using test::FakePage;
using Cues = std::vector<std::string>;

// Founds the house at lumeth in a game seeded 7; the dereference needs both the parse and the
// reduce to succeed.
GameState founded() {
  GameState game = newGame({.seed = 7});
  return *reduce(game, *parseAction(Json{{"type", "found"}, {"home", "lumeth"}}).action);
}

Json trade(const char* holder, const char* side, double qty) {
  return {{"type", "trade"}, {"holder", holder}, {"side", side}, {"good", "grain"}, {"qty", jsonNumber(qty)}};
}

SeaEvent storm() { return {.kind = SeaEventKind::storm, .shipId = "s1", .loss = 10, .delay = 2}; }
// The toll changes the event, so two pirate events with different tolls count as different events
// in the answering test.
SeaEvent pirates(double toll) {
  return {.kind = SeaEventKind::pirates, .shipId = "s1", .loss = 20, .toll = toll, .win = 30, .guns = 0};
}

// A page on `game`, sound unlocked, nothing heard yet.
FakePage listening(const GameState& game) {
  FakePage page;
  page.startWith(game);
  page.unlock();
  // Clears whatever cues the start and the unlock produced, so each test sees only the cues from
  // its own steps.
  page.cues.clear();
  return page;
}

TEST(SoundSettings, OnlyAnExplicitFalseTurnsASwitchOff) {
  struct Case {
    std::optional<std::string_view> stored;
    bool music, sfx;
  };
  // Only a boolean false stored under a key turns that switch off; nothing stored, 0, the string
  // "false", null, an array, a bare false and unquoted keys all leave the switch on.
  for (const Case& c :
       {Case{std::nullopt, true, true}, Case{R"({"music":false})", false, true},
        Case{R"({"music":0,"sfx":false})", true, false}, Case{R"({"music":"false","sfx":null})", true, true},
        Case{"[false,false]", true, true}, Case{"false", true, true}, Case{"{music:false}", true, true}}) {
    SoundSettings s = readSoundSettings(c.stored);
    EXPECT_EQ(s.music, c.music) << c.stored.value_or("(missing)");
    EXPECT_EQ(s.sfx, c.sfx) << c.stored.value_or("(missing)");
  }
  Runtime runtime;
  EXPECT_FALSE(runtime.readSound(R"({"sfx":false})").sfx);
  // The second read passes nothing and sfx stays off, because the runtime keeps the settings from
  // its first read.
  EXPECT_FALSE(runtime.readSound(std::nullopt).sfx) << "the settings are read once";
}

TEST(SoundSettings, AChangeIsStoredWholeAndMovesTheMusic) {
  FakePage page;
  page.runtime.readSound(R"({"sfx":false})");
  // nullopt leaves that switch as it was, yet the record is stored with both switches.
  page.perform(page.runtime.setSound(true, std::nullopt));
  EXPECT_EQ(page.stored(SOUND_KEY), R"({"music":true,"sfx":false})");
  // Music is switched on but stays silent until the first input unlocks sound.
  EXPECT_EQ(page.music, false) << "no music before the first input";
  page.unlock();
  EXPECT_EQ(page.music, true);
  page.perform(page.runtime.setSound(false, std::nullopt));
  EXPECT_EQ(page.music, false);
  EXPECT_EQ(page.stored(SOUND_KEY), R"({"music":false,"sfx":false})");
}

TEST(Cues, NothingBeforeTheFirstInputNorWithEffectsOff) {
  FakePage page;
  page.startWith(founded());
  page.dispatch(trade("s1", "buy", 5));
  page.perform(page.runtime.playCue(Cue::tap));
  EXPECT_EQ(page.cues, Cues{});
  // value_or is used because music may have no value yet before the first input.
  EXPECT_FALSE(page.music.value_or(false));

  page.unlock();
  page.perform(page.runtime.playCue(Cue::tap));
  page.dispatch(trade("s1", "buy", 5));
  // Once sound is unlocked, cues are heard in order: the tap first, then the trade's coin.
  EXPECT_EQ(page.cues, (Cues{"tap", "coin"}));

  page.perform(page.runtime.setSound(std::nullopt, false));
  page.perform(page.runtime.playCue(Cue::tap));
  page.dispatch(trade("s1", "buy", 5));
  // With effects off the cue list stays as it was, while the music keeps playing.
  EXPECT_EQ(page.cues, (Cues{"tap", "coin"}));
  EXPECT_EQ(page.music, true) << "music plays on with sound effects off";
}

TEST(Cues, ForThePlayersActions) {
  GameState game = founded();
  struct Case {
    Json action;
    Cues cues;
  };
  for (const Case& c : {
           Case{trade("s1", "buy", 5), {"coin"}},
           Case{trade("kontor", "sell", 5), {"purse"}},
           Case{trade("s1", "buy", 0), {}},  // refused
           Case{{{"type", "sail"}, {"shipId", "s1"}, {"to", "varenne"}}, {"sail"}},
           Case{{{"type", "rename"}, {"shipId", "s1"}, {"name", "Gull"}}, {"parchment"}},
           Case{{{"type", "buyDock"}, {"port", "lumeth"}}, {"hammer"}},
           Case{{{"type", "borrow"}, {"port", "lumeth"}, {"amount", 500}}, {"purse"}},
           Case{{{"type", "speed"}, {"speed", 2}}, {}},
           Case{{{"type", "view"}, {"port", "varenne"}}, {}},
       }) {
    // A fresh page for each case keeps the cues from one case out of the next; the refused trade,
    // speed and view cases give no cue.
    FakePage page = listening(game);
    page.dispatch(c.action);
    EXPECT_EQ(page.cues, c.cues) << c.action.dump();
  }
  for (const char* type : {"transfer", "build", "buyShip", "arm", "insure", "repay", "claim", "deliver", "decree",
                           "route", "uninsure", "found"}) {
    static const std::map<std::string, std::string> EXPECTED = {
        {"transfer", "creak"},   {"build", "hammer"},    {"buyShip", "hammer"},     {"arm", "coin"},
        {"insure", "coin"},      {"repay", "coin"},      {"claim", "purse"},        {"deliver", "purse"},
        {"decree", "parchment"}, {"route", "parchment"}, {"uninsure", "parchment"}, {"found", "fanfare"}};
    // Only actionCue is checked here, from the action type alone, without running the action;
    // cueSound gives the name of the sound.
    EXPECT_EQ(std::string(cueSound(*actionCue(Json{{"type", type}})).name), EXPECTED.at(type)) << type;
  }
  for (auto [choice, cue] :
       {std::pair{"fight", "cannon"}, {"pay", "coin"}, {"shelter", "creak"}, {"ride", "creak"}, {"flee", "creak"}}) {
    auto got = actionCue(Json{{"type", "event"}, {"choice", choice}});
    ASSERT_TRUE(got) << choice;
    EXPECT_EQ(cueSound(*got).name, cue) << choice;
  }
  // Answering with ok, and a tick, have no cue.
  EXPECT_FALSE(actionCue(Json{{"type", "event"}, {"choice", "ok"}}));
  EXPECT_FALSE(actionCue(Json{{"type", "tick"}}));
}

TEST(Cues, AnsweringEventsPlaysTheAnswerThenANewFirstEventOnce) {
  GameState one = founded();
  one.events = {storm()};
  FakePage last = listening(one);
  last.dispatch({{"type", "event"}, {"choice", "shelter"}});
  // Answering the only event plays only the cue for the answer.
  EXPECT_EQ(last.cues, Cues{"creak"});

  GameState two = founded();
  two.gold = 5000;
  two.events = {pirates(100), pirates(120)};
  FakePage paying = listening(two);
  paying.dispatch({{"type", "event"}, {"choice", "pay"}});
  // Paying the first pirates plays coin, and the second pirates, whose toll differs, becomes the
  // new first event and plays cannon.
  EXPECT_EQ(paying.cues, (Cues{"coin", "cannon"}));

  FakePage fighting = listening(two);
  fighting.dispatch({{"type", "event"}, {"choice", "fight"}});
  // Fighting would give cannon for the answer and cannon for the new first event, but the same cue
  // sounds once.
  EXPECT_EQ(fighting.cues, Cues{"cannon"}) << "the same cue once";

  GameState same = founded();
  same.events = {pirates(100), pirates(100)};
  FakePage alike = listening(same);
  alike.dispatch({{"type", "event"}, {"choice", "flee"}});
  EXPECT_EQ(alike.cues, Cues{"creak"}) << "a first event with the same text is not new";
}

TEST(Cues, ForChangesOfTheWorld) {
  GameState before = founded();
  auto cueOf = [&](const GameState& after) {
    // stateCue compares two states; the lambda turns the cue into its sound name, or into "none"
    // when there is none.
    auto cue = stateCue(before, after);
    return cue ? std::string(cueSound(*cue).name) : std::string("none");
  };
  GameState notice = before;
  // A notice with no scene gives parchment; the scene changes the cue to fire or smash.
  notice.events = {SeaEvent{.kind = SeaEventKind::notice, .title = "Ashore", .body = "…"}};
  EXPECT_EQ(cueOf(notice), "parchment");
  notice.events[0].scene = HazardKind::fire;
  EXPECT_EQ(cueOf(notice), "fire");
  notice.events[0].scene = HazardKind::wreck;
  EXPECT_EQ(cueOf(notice), "smash");

  GameState lost = before, won = before, ended = before;
  lost.status = GameStatus::lost;
  won.status = GameStatus::won;
  ended.status = GameStatus::ended;
  EXPECT_EQ(cueOf(lost), "thunder");
  EXPECT_EQ(cueOf(won), "fanfare");
  EXPECT_EQ(cueOf(ended), "fanfare");

  GameState decree = before;
  // A decree that has arrived and is not yet seen gives fanfare; once it is seen, it gives none.
  decree.decree = PendingDecree{.id = "salt", .arrived = before.day, .seen = false};
  EXPECT_EQ(cueOf(decree), "fanfare");
  GameState seen = decree;
  seen.decree->seen = true;
  EXPECT_EQ(cueOf(seen), "none");

  // Two ships come into port in one tick: one bell.
  GameState atSea = before;
  // A copy of the first ship, given the id s2, so that two ships at sea arrive together and then
  // both dock.
  atSea.ships.push_back(atSea.ships[0]);
  atSea.ships[1].id = "s2";
  for (Ship& ship : atSea.ships) ship.voyage = Voyage{.from = PortId::lumeth, .to = PortId::varenne, .arrive = 40};
  GameState docked = atSea;
  for (Ship& ship : docked.ships) ship.voyage.reset();
  EXPECT_EQ(stateCue(atSea, docked), Cue::bell);
  // Ships are matched by id: the before state now holds s1 and s9 and the after state holds only
  // s2, so no ship at sea before is found docked.
  atSea.ships[1].id = "s9";
  docked.ships.erase(docked.ships.begin());
  EXPECT_FALSE(stateCue(atSea, docked)) << "a ship gone from the fleet did not dock";
}

TEST(Cues, NoneForLoadingOrANewVoyageAndNoneForAStaleAction) {
  GameState stormy = founded();
  stormy.events = {storm()};
  FakePage page = listening(founded());
  // Neither loading a stormy game nor a reset gives a cue, although the load brings in a storm
  // event.
  page.dispatch({{"type", "load"}, {"state", toJson(stormy)}});
  page.dispatch({{"type", "reset"}, {"seed", 9}});
  EXPECT_EQ(page.cues, Cues{});

  FakePage reloaded;
  reloaded.unlock();
  // Sound is unlocked before the start, and the start-up load is still silent.
  reloaded.startWith(stormy);
  EXPECT_EQ(reloaded.cues, Cues{}) << "the start-up load is silent";

  // A refused purchase, then the clock's price step more than a second
  // later: the old action gives no cue.
  GameState running = founded();
  running.speed = 3;
  FakePage slow = listening(running);
  // At speed 3 each advance of 1666.67 is one hour: two hours pass before the refused trade and
  // one more after it, so the clock reaches hour 3 and the first price step.
  slow.advance(2 * 1666.67);
  slow.dispatch(trade("s1", "buy", 0));
  slow.advance(1666.67);
  EXPECT_EQ(slow.runtime.hour(), 3);
  EXPECT_EQ(slow.runtime.game().step, 1);
  EXPECT_EQ(slow.cues, Cues{});
}

TEST(Cues, ARefusedActionSoundsNothingEvenWhenTheClockChangesTheGameWithinTheSecond) {
  GameState running = founded();
  running.speed = 3;
  // Both actions are refused: a quantity of 0, and a trade in amber with no quantity.
  for (const Json& refused :
       {trade("s1", "buy", 0), Json{{"type", "trade"}, {"holder", "s1"}, {"side", "buy"}, {"good", "amber"}}}) {
    FakePage page = listening(running);
    // Stops 500 short of hour 3, so the price step lands half a second after the dispatch.
    page.advance(3 * 1666.67 - 500);
    page.dispatch(refused);
    page.advance(500);  // the price step of hour 3, half a second later
    ASSERT_EQ(page.runtime.game().step, 1) << refused.dump();
    EXPECT_EQ(page.cues, Cues{}) << refused.dump();
  }
  // An accepted action still gives its cue once, and not again.
  FakePage page = listening(running);
  page.advance(3 * 1666.67 - 500);
  page.dispatch(trade("s1", "buy", 5));
  page.advance(500);
  // Only the trade's coin is heard; the price step that follows adds nothing.
  EXPECT_EQ(page.cues, Cues{"coin"});
}

TEST(Cues, AShipDockingInTheClocksTickRingsTheBell) {
  GameState game = founded();
  game = *reduce(game, *parseAction(Json{{"type", "sail"}, {"shipId", "s1"}, {"to", "varenne"}}).action);
  game = *reduce(game, SpeedAction{3});
  FakePage page = listening(game);
  // Each day answers up to five queued events, shelter for a storm, flee for pirates and ok for
  // anything else, then advances 40000. The loop stops after 20 days or once the ship's voyage is
  // over.
  for (int day = 0; day < 20 && page.runtime.game().ships[0].voyage; ++day) {
    for (int answers = 0; answers < 5 && !page.runtime.game().events.empty(); ++answers) {
      SeaEventKind kind = page.runtime.game().events.front().kind;
      page.dispatch({{"type", "event"},
                     {"choice", kind == SeaEventKind::storm     ? "shelter"
                                : kind == SeaEventKind::pirates ? "flee"
                                                                : "ok"}});
    }
    page.advance(40000);
  }
  ASSERT_FALSE(page.runtime.game().ships[0].voyage);
  EXPECT_EQ(page.cues.back(), "bell");
}

}  // namespace
}  // namespace qm

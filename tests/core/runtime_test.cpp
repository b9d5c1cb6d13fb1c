// The game runtime with simulated time and storage: the hour clock, saving,
// the start-up load and its hour, the kept-aside save, a save that storage
// refuses, the keyboard and the news notice.
#include <gtest/gtest.h>

#include "actions/reduce.hpp"
#include "api/autoplay/autoplayer.hpp"
#include "api/engine.hpp"
#include "runtime/clock_rules.hpp"
#include "runtime_host.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"

namespace qm {
namespace {

using test::FakePage;

// Applies each action with reduce, failing the test on a refusal while keeping the last accepted
// game.
GameState after(GameState game, std::initializer_list<Json> actions) {
  for (const Json& json : actions) {
    auto next = reduce(game, *parseAction(json).action);
    EXPECT_TRUE(next) << json.dump();
    if (next) game = std::move(*next);
  }
  return game;
}

// A founded house at Lumeth, running at `speed`.
GameState founded(double speed = 0) {
  // Seed 7, founded at Lumeth with a named ship, then speed set, both through reduce.
  return after(newGame({.seed = 7}), {{{"type", "found"}, {"home", "lumeth"}, {"name", "Aurelia"}},
                                      {{"type", "speed"}, {"speed", jsonNumber(speed)}}});
}

TEST(Clock, AtSpeedThreeTheTickComesWithTheTwentyFourthFiring) {
  FakePage page;
  page.startWith(founded(3));
  ASSERT_TRUE(page.interval);
  // An hour lasts HOUR_MS / speed: 5,000 / 3 ≈ 1,666.67 ms.
  EXPECT_NEAR(*page.interval, 1666.67, 0.01);
  const double day = page.runtime.game().day;
  std::vector<double> steps;
  for (int firing = 1; firing <= 23; ++firing) {
    page.advance(*page.interval);
    EXPECT_EQ(page.runtime.hour(), firing);
    EXPECT_EQ(page.stored(HOUR_KEY), std::to_string(firing));
    // Records the price step each time it changes; every third hour moves it by one, so 23 hours
    // give steps 1 to 7 and no new day.
    if (page.runtime.game().step != (steps.empty() ? 0 : steps.back())) steps.push_back(page.runtime.game().step);
  }
  EXPECT_EQ(steps, (std::vector<double>{1, 2, 3, 4, 5, 6, 7})) << "a price step every third hour";
  EXPECT_EQ(page.runtime.game().day, day);
  // The 24th firing ends the day: hour back to 0, one tick, and the hour stored as "0"; 24 ×
  // 1,666.67 ≈ 40,000 ms.
  page.advance(*page.interval);
  EXPECT_EQ(page.runtime.hour(), 0);
  EXPECT_EQ(page.runtime.game().day, day + 1);
  EXPECT_EQ(page.stored(HOUR_KEY), "0");
  EXPECT_NEAR(page.now, 40000, 0.01);
}

TEST(Clock, ASpeedChangeMidHourStartsTheHourAfresh) {
  FakePage page;
  page.startWith(founded(1));
  // 4.9 s of a 5 s hour pass without a firing.
  page.advance(4900);
  EXPECT_EQ(page.runtime.hour(), 0);
  page.dispatch({{"type", "speed"}, {"speed", 2}});
  // Speed 2 halves the hour to 2,500 ms, counted from the change at 4,900.
  EXPECT_EQ(page.interval, 2500);
  page.advance(2499);
  EXPECT_EQ(page.runtime.hour(), 0) << "the 4.9 s already gone are dropped";
  page.advance(1);
  EXPECT_EQ(page.runtime.hour(), 1);
  // 4,900 + 2,500 = 7,400 is the first firing.
  EXPECT_DOUBLE_EQ(page.now, 7400);

  // The same speed again is no change of speed: the hour runs on.
  page.advance(1000);
  // At 8,400 the same speed is asked for again; the timer keeps its 7,400 start, so 1,500 ms more
  // reaches 9,900 = 7,400 + 2,500 and hour 2.
  page.dispatch({{"type", "speed"}, {"speed", 2}});
  page.advance(1500);
  EXPECT_EQ(page.runtime.hour(), 2);
}

TEST(Clock, StandsStillWhilePausedFinishedOrAnEventWaits) {
  FakePage page;
  // Paused at speed 0 the runtime asks for no clock, so a whole minute passes and the stored hour
  // 5 stays.
  page.startWith(founded(0), "5");
  EXPECT_FALSE(page.interval);
  page.advance(60000);
  EXPECT_EQ(page.runtime.hour(), 5);
  EXPECT_EQ(page.firings, 0);

  GameState won = founded(2);
  won.status = GameStatus::won;
  FakePage finished;
  finished.startWith(won);
  // In a won game the key still changes speed but starts no clock.
  finished.press("3");
  EXPECT_EQ(finished.runtime.game().speed, 3) << "a finished game still takes the speed";
  EXPECT_FALSE(finished.interval);

  GameState stormy = founded(1);
  // A pending storm event holds the clock until it is answered.
  stormy.events.push_back(SeaEvent{.kind = SeaEventKind::storm, .shipId = "s1", .loss = 10, .delay = 2});
  FakePage waiting;
  waiting.startWith(stormy);
  EXPECT_FALSE(waiting.interval);
  waiting.dispatch({{"type", "event"}, {"choice", "shelter"}});
  EXPECT_TRUE(waiting.interval) << "answering the last event lets the clock run again";
}

TEST(Clock, AStartedNewVoyageKeepsTheHour) {
  FakePage page;
  // Hour 14 carries over a reset and a new founding.
  page.startWith(founded(1), "14");
  EXPECT_EQ(page.runtime.hour(), 14);
  page.dispatch({{"type", "reset"}, {"seed", 3}});
  page.dispatch({{"type", "found"}, {"home", "varenne"}});
  page.dispatch({{"type", "speed"}, {"speed", 1}});
  const double day = page.runtime.game().day;
  // Nine hours at 5,000 ms bring 14 to 23 without a tick; the tenth wraps to 0 and ticks.
  page.advance(9 * 5000);
  EXPECT_EQ(page.runtime.hour(), 23);
  EXPECT_EQ(page.runtime.game().day, day);
  page.advance(5000);
  EXPECT_EQ(page.runtime.game().day, day + 1) << "the first tick comes 10 hours later";
}

TEST(StartUp, TheStoredHourCountsOnlyAsAWholeNumberFrom1To23) {
  struct Case {
    std::optional<std::string> stored;
    int hour;
  };
  // Accepted texts trim white space and read as a whole number from 1 to 23, 7.0 and 0x7 included;
  // 0, 24, fractions, negatives, words and trailing text all give 0.
  for (const Case& c : {Case{"7", 7}, Case{"23", 23}, Case{"1", 1}, Case{" 7\n", 7}, Case{"7.0", 7}, Case{"0x7", 7},
                        Case{"0", 0}, Case{"24", 0}, Case{"7.5", 0}, Case{"-7", 0}, Case{"seven", 0}, Case{"", 0},
                        Case{"7 o'clock", 0}, Case{std::nullopt, 0}}) {
    FakePage page;
    page.startWith(founded(), c.stored);
    EXPECT_EQ(page.runtime.hour(), c.hour) << c.stored.value_or("(missing)");
  }
  // An hour with no saved game beside it is ignored, yet the runtime still starts ready.
  FakePage unsaved;
  unsaved.storage[std::string(HOUR_KEY)] = "7";
  unsaved.start();
  EXPECT_EQ(unsaved.runtime.hour(), 0) << "without a saved game the stored hour is not used";
  EXPECT_TRUE(unsaved.runtime.ready());
}

TEST(Saving, NeverTheStartUpGameNorAfterARefusedAction) {
  FakePage page;
  // With empty storage the new game is not saved, so start answers with no effects and initial
  // stays true.
  RuntimeAnswer started = page.start();
  EXPECT_TRUE(started.effects.empty());
  EXPECT_TRUE(page.runtime.initial());
  page.unlock();
  // Cues from unlocking are cleared so that only the refused trade's sounds would show.
  page.cues.clear();
  RuntimeAnswer refused =
      page.dispatch({{"type", "trade"}, {"holder", "s1"}, {"side", "buy"}, {"good", "grain"}, {"qty", 0}});
  EXPECT_FALSE(refused.changed);
  EXPECT_TRUE(refused.effects.empty()) << "no save, no sound";
  EXPECT_FALSE(page.stored(SAVE_KEY));

  // The first accepted action saves the whole game.
  page.dispatch({{"type", "found"}, {"home", "lumeth"}});
  EXPECT_EQ(page.stored(SAVE_KEY), dumpJson(toJson(page.runtime.game())));
  EXPECT_FALSE(page.runtime.initial());
}

TEST(Saving, ALoadedVoyageComesBackWithItsHour) {
  FakePage first;
  first.startWith(founded(3));
  // 7 × 1,666.67 ms slightly exceeds seven hours of 5,000/3 ms, so exactly seven fire and the
  // stored hour is 7.
  first.advance(7 * 1666.67);
  first.dispatch({{"type", "trade"}, {"holder", "s1"}, {"side", "buy"}, {"good", "grain"}, {"qty", 5}});
  FakePage second;
  // A second page reading the first page's storage restores both the game and the hour.
  second.storage = first.storage;
  second.start();
  EXPECT_EQ(second.runtime.hour(), 7);
  EXPECT_EQ(toJson(second.runtime.game()), toJson(first.runtime.game()));
}

TEST(Saving, TheSaveIsTheWholeGameThroughACampaign) {
  // The scripted merchant's first 1,500 actions, each dispatched through the
  // runtime of one engine and the plain session of another: the runtime's
  // save, kept up field by field, is always the other game written at once.
  Engine viaRuntime, viaSession;
  // Thrown from inside the callback to stop playCampaign once enough actions have passed.
  struct Enough {};
  const std::string dispatch = R"("method":"session.dispatch","params":{)";
  int dispatched = 0;
  try {
    playCampaign(
        [&](const std::string& request) {
          std::string answer = viaSession.handleText(request);
          // Each session dispatch is replayed on the other engine as a runtime dispatch at time 0
          // with its save kept aside for comparison.
          if (auto at = request.find(dispatch); at != std::string::npos) {
            std::string text = request;
            text.replace(at, dispatch.size(), R"("method":"runtime.dispatch","params":{"now":0,"saveAside":true,)");
            viaRuntime.handleText(text);
            // Every seventh action the kept-aside text must equal the session's game written out
            // whole.
            if (++dispatched % 7 == 0) {
              EXPECT_EQ(viaRuntime.aside(), dumpJson(toJson(viaSession.session()))) << text;
            }
            if (dispatched == 1500) throw Enough{};
          } else if (request.find("session.new") != std::string::npos) {
            viaRuntime.handleText(request);
          }
          return answer;
        },
        5);
  } catch (const Enough&) {
  }
  EXPECT_EQ(dispatched, 1500);
}

TEST(Saving, OnlyTheChangedFieldsAreSentAndTheyMakeTheSave) {
  FakePage page;
  page.startWith(founded(1));
  // Clears the changes from start-up so each step shows only that action's fields.
  page.runtime.takeChanges();
  // Every action through the runtime: the save is the whole game each time,
  // and the fields sent since the start rebuild it.
  Json known = toJson(page.runtime.game());
  GameState game = page.runtime.game();
  const char* actions[] = {
      R"({"type":"trade","holder":"s1","side":"buy","good":"grain","qty":5})",
      R"({"type":"trade","holder":"kontor","side":"sell","good":"timber","qty":2})",
      R"({"type":"prices","step":1})",
      R"({"type":"tick"})",
      R"({"type":"sail","shipId":"s1","to":"varenne"})",
      R"({"type":"speed","speed":3})",
  };
  for (const char* action : actions) {
    RuntimeAnswer answer = page.dispatch(parseJson(action));
    ASSERT_TRUE(answer.changed) << action;
    EXPECT_EQ(page.stored(SAVE_KEY), dumpJson(toJson(page.runtime.game()))) << action;
    FieldSet changes = page.runtime.takeChanges();
    // Each changed field's text is one JSON member; merging them into the known JSON must rebuild
    // the whole game.
    for (std::size_t i = 0; i < STATE_FIELD_COUNT; ++i)
      if (changes[i]) {
        Json field = parseJson("{" + page.runtime.fieldText(i) + "}");
        for (auto it = field.begin(); it != field.end(); ++it) known[it.key()] = it.value();
      }
    EXPECT_EQ(known, toJson(page.runtime.game())) << action;
    // Fewer than half of the state fields change per action.
    EXPECT_LT(changes.count(), STATE_FIELD_COUNT / 2) << action;
  }
}

TEST(KeptAside, AnUnreadableSaveIsKeptBeforeItIsOverwrittenAndToldOnce) {
  // Broken JSON, an object that can't be read as a game, and an array.
  for (const char* bad : {"{not json", R"({"v":1,"gold":5})", "[]"}) {
    FakePage page;
    page.storage[std::string(SAVE_KEY)] = bad;
    page.storage[std::string(HOUR_KEY)] = "9";
    // The unreadable text is copied to UNREADABLE_KEY, play starts from a new game at hour 0
    // despite the stored 9, and one toast says so.
    page.start();
    EXPECT_TRUE(page.runtime.initial());
    EXPECT_EQ(page.runtime.hour(), 0);
    EXPECT_EQ(page.stored(UNREADABLE_KEY), bad);
    EXPECT_EQ(page.toasts, std::vector<std::string>{"Your saved voyage could not be opened; it was kept aside."});

    // Reopened before playing: the same text is neither written again nor told again.
    FakePage reopened;
    reopened.storage = page.storage;
    // The same text is already kept aside, so a second start writes nothing and shows nothing.
    RuntimeAnswer again = reopened.start();
    EXPECT_TRUE(again.effects.empty());
    EXPECT_TRUE(reopened.toasts.empty());

    reopened.dispatch({{"type", "speed"}, {"speed", 1}});
    EXPECT_NE(reopened.stored(SAVE_KEY), bad) << "the first accepted action saves over it";
    EXPECT_EQ(reopened.stored(UNREADABLE_KEY), bad);
  }
  FakePage nothing;
  // A stored null counts as no save at all.
  nothing.storage[std::string(SAVE_KEY)] = "null";
  nothing.start();
  EXPECT_FALSE(nothing.stored(UNREADABLE_KEY)) << "no voyage to keep";
  EXPECT_TRUE(nothing.toasts.empty());
}

TEST(Saving, AVoyageThatCannotBeSavedIsToldOnceUntilASaveSucceeds) {
  FakePage page;
  page.startWith(founded());
  const std::string saved = *page.stored(SAVE_KEY);
  page.quota = 8;  // the hour still fits, the game no longer does
  // Speeding up, a minute of hours and pausing all try to save the game and fail.
  page.dispatch({{"type", "speed"}, {"speed", 3}});
  page.advance(60000);
  page.dispatch({{"type", "speed"}, {"speed", 0}});
  page.perform(page.runtime.setSound(false, std::nullopt));
  const std::vector<std::optional<std::string>> told{std::string(UNSAVED_NOTICE)};
  EXPECT_EQ(page.standing, told) << "told once, whatever else is written meanwhile";
  EXPECT_TRUE(page.runtime.unsaved());
  EXPECT_GT(page.runtime.game().day, founded().day) << "play goes on";
  // The stored save is still the one from before the quota.
  EXPECT_EQ(page.stored(SAVE_KEY), saved);

  page.quota.reset();
  // With room again the save succeeds and the notice is taken down with a nullopt entry.
  page.dispatch({{"type", "speed"}, {"speed", 1}});
  EXPECT_EQ(page.standing, (std::vector<std::optional<std::string>>{told[0], std::nullopt})) << "gone with a save";
  EXPECT_EQ(page.stored(SAVE_KEY), page.runtime.saveText());
  page.quota = 8;
  page.dispatch({{"type", "speed"}, {"speed", 2}});
  EXPECT_EQ(page.standing.size(), 3U) << "told again when saving fails again";
  page.start();
  EXPECT_EQ(page.standing.size(), 4U) << "a new start on a full device: the voyage it opens is not saved";
  page.quota.reset();
  page.start();
  EXPECT_FALSE(page.runtime.unsaved()) << "a new start with room";
}

TEST(Keys, ShortcutsAndWhenTheyAreIgnored) {
  struct Case {
    KeyPress press;
    KeyCommand::Kind kind;
    std::string_view route;
  };
  using K = KeyCommand::Kind;
  // Digits such as 2 and 3 set speed, letters navigate in either case and Space pauses; buttons,
  // links, selects, text areas and typing inputs swallow keys, while range, radio and checkbox
  // inputs pass them, with tag and type compared ignoring case; Ctrl, Meta or Alt cancels any
  // shortcut.
  for (const Case& c : {
           Case{{.key = " ", .focus = "BODY"}, K::pauseOrResume, ""},
           Case{{.key = "2", .focus = "DIV"}, K::speed, ""},
           Case{{.key = "M", .focus = "BODY"}, K::navigate, "/game/map"},  // with Shift
           Case{{.key = "b"}, K::navigate, "/game/market"},
           Case{{.key = "t"}, K::navigate, "/game/town"},
           Case{{.key = "f"}, K::navigate, "/game/fleet"},
           Case{{.key = "L"}, K::navigate, "/game/ledger"},
           Case{{.key = "d"}, K::navigate, "/game/decree"},
           Case{{.key = "x"}, K::none, ""},
           Case{{.key = "4"}, K::none, ""},
           Case{{.key = " ", .focus = "BUTTON"}, K::none, ""},
           Case{{.key = "1", .focus = "INPUT"}, K::none, ""},
           Case{{.key = "m", .focus = "INPUT", .focusType = "text"}, K::none, ""},
           Case{{.key = "m", .focus = "INPUT", .focusType = "number"}, K::none, ""},
           Case{{.key = "m", .focus = "INPUT", .focusType = "search"}, K::none, ""},
           Case{{.key = " ", .focus = "INPUT", .focusType = "submit"}, K::none, ""},
           Case{{.key = "m", .focus = "INPUT", .focusType = "range"}, K::navigate, "/game/map"},
           Case{{.key = "2", .focus = "INPUT", .focusType = "RADIO"}, K::speed, ""},
           Case{{.key = " ", .focus = "input", .focusType = "checkbox"}, K::pauseOrResume, ""},
           Case{{.key = "m", .focus = "TEXTAREA"}, K::none, ""},
           Case{{.key = "m", .focus = "SELECT"}, K::none, ""},
           Case{{.key = "m", .focus = "A"}, K::none, ""},
           Case{{.key = "m", .ctrl = true}, K::none, ""},
           Case{{.key = "m", .meta = true}, K::none, ""},
           Case{{.key = "2", .alt = true}, K::none, ""},
       }) {
    KeyCommand command = keyCommand(c.press);
    EXPECT_EQ(command.kind, c.kind) << c.press.key << " on " << c.press.focus;
    EXPECT_EQ(command.route, c.route) << c.press.key;
    // Only pause-or-resume and zoom ask for the key's default to be prevented.
    EXPECT_EQ(command.preventDefault, c.kind == K::pauseOrResume || c.kind == K::zoom) << c.press.key;
  }

  FakePage page;
  page.startWith(founded(2));
  // Space pauses and stops the clock; the second Space resumes at the remembered 2.
  page.press(" ");
  EXPECT_EQ(page.runtime.game().speed, 0);
  EXPECT_FALSE(page.interval);
  page.press(" ");
  EXPECT_EQ(page.runtime.game().speed, 2) << "Space resumes at the remembered speed";
  page.press("3");
  // 3 sets the hour to HOUR_MS / 3.
  EXPECT_EQ(page.interval.value_or(0), HOUR_MS / 3);
  page.press("m");
  EXPECT_EQ(page.routes, std::vector<std::string>{"/game/map"});
}

TEST(News, TodaysNewestAlertIsShownOnceAndAgainAfterAReload) {
  GameState game = founded(1);
  // A bad-tone alert added on the game's current day.
  addLog(game, Tone::bad, "Pirates were sighted off Tirek Hold.", true);
  FakePage page;
  page.startWith(game);
  EXPECT_EQ(page.news, std::vector<std::string>{"Pirates were sighted off Tirek Hold."});
  // An accepted action does not repeat the entry already shown.
  page.dispatch({{"type", "speed"}, {"speed", 2}});
  EXPECT_EQ(page.news.size(), 1u) << "the same entry is not shown again";

  GameState yesterday = game;
  // Moving the game a day on makes the alert's day an earlier one.
  yesterday.day += 1;
  FakePage later;
  later.startWith(yesterday);
  EXPECT_TRUE(later.news.empty()) << "an alert from an earlier day is old news";
}

}  // namespace
}  // namespace qm

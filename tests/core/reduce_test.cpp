/*
 * Checks reduce, which turns a parsed action into a new game state or refuses it, across actions
 * other than building: refusals that leave the game as it was, the small view and ship actions,
 * speed and resume, founding a house, name tidying, daily ticks, price steps, and loading or
 * resetting a game. Each action is written as JSON and passes through parseAction first, so a
 * malformed field refuses the action just as a game rule does; run returns nullopt in both cases,
 * and ticked chains accepted ticks to move a game on by whole days.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/reduce.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"
#include "state/save_format.hpp"

namespace qm {
namespace {

// nullopt when the JSON doesn't parse into an action or reduce refuses it.
std::optional<GameState> run(const GameState& s, const Json& action) {
  ParsedAction parsed = parseAction(action);
  if (!parsed.action) return std::nullopt;
  return reduce(s, *parsed.action);
}

// Takes s by value and replaces it with each day's result; every tick must be accepted.
GameState ticked(GameState s, int days) {
  for (int i = 0; i < days; ++i) s = *run(s, Json{{"type", "tick"}});
  return s;
}

TEST(Reduce, RefusesWithoutChangingTheGame) {
  GameState s = newGame();
  GameState withEvent = s;
  withEvent.events.push_back(SeaEvent{.kind = SeaEventKind::notice, .title = "t", .body = "b"});
  // A waiting sea event stops the day from advancing.
  EXPECT_FALSE(run(withEvent, {{"type", "tick"}}));
  // Price steps 0 and 8 fall outside the accepted range.
  EXPECT_FALSE(run(s, {{"type", "prices"}, {"step", 0}}));
  EXPECT_FALSE(run(s, {{"type", "prices"}, {"step", 8}}));
  EXPECT_FALSE(run(s, {{"type", "trade"}, {"holder", "s1"}, {"side", "buy"}, {"good", "silk"}, {"qty", 0}}));
  EXPECT_FALSE(run(s, {{"type", "fly"}}));
  EXPECT_FALSE(run(s, {{"type", "speed"}, {"speed", "fast"}}));
  EXPECT_FALSE(run(s, {{"type", "speed"}, {"speed", 7}}));
  EXPECT_FALSE(run(s, Json::array()));
  // A house can be founded only once.
  GameState founded = *run(s, {{"type", "found"}, {"home", "kesh"}, {"name", ""}});
  EXPECT_FALSE(run(founded, {{"type", "found"}, {"home", "lumeth"}, {"name", ""}}));
  GameState won = s;
  won.status = GameStatus::won;
  // A won game takes no more ticks but still changes speed.
  EXPECT_FALSE(run(won, {{"type", "tick"}}));
  EXPECT_TRUE(run(won, {{"type", "speed"}, {"speed", 2}}));
}

TEST(Reduce, SmallActionsAlwaysAccepted) {
  GameState s = newGame();
  EXPECT_EQ(run(s, {{"type", "view"}, {"port", "kesh"}})->view, PortId::kesh);
  // An unknown, non-string or missing ship id leaves the selection on s1 instead of refusing.
  EXPECT_EQ(run(s, {{"type", "ship"}, {"id", "nope"}})->shipId, "s1");
  EXPECT_EQ(run(s, {{"type", "ship"}, {"id", 5}})->shipId, "s1");
  EXPECT_EQ(run(s, {{"type", "ship"}})->shipId, "s1");
  // decreeSeen is accepted even with no decree pending.
  EXPECT_TRUE(run(s, {{"type", "decreeSeen"}}));
  s.decree = PendingDecree{"silk", 40, false};
  EXPECT_TRUE(run(s, {{"type", "decreeSeen"}})->decree->seen);
}

TEST(Reduce, SpeedKeepsResumeWhenPausing) {
  GameState s = newGame();
  GameState two = *run(s, {{"type", "speed"}, {"speed", 2}});
  EXPECT_EQ(two.speed, 2);
  // resume keeps the last non-zero speed, so pausing to 0 leaves 2 to resume at.
  EXPECT_EQ(two.resume, 2);
  GameState paused = *run(two, {{"type", "speed"}, {"speed", 0}});
  EXPECT_EQ(paused.speed, 0);
  EXPECT_EQ(paused.resume, 2);
}

TEST(Reduce, FoundingMovesTheFleetAndNamesTheShip) {
  GameState s = newGame();
  GameState t = *run(s, {{"type", "found"}, {"home", "thornwick"}, {"name", ""}});
  // Founding moves home, the view and the first ship to the chosen port, and an empty name gives
  // the ship its default.
  EXPECT_EQ(t.home, PortId::thornwick);
  EXPECT_EQ(t.view, PortId::thornwick);
  EXPECT_EQ(t.ships[0].port, PortId::thornwick);
  EXPECT_EQ(t.ships[0].name, "Aurelia");
  EXPECT_EQ(t.log.front().text, "House Aurel raises its Kontor in Thornwick. Aurelia lies at the quay, unarmed.");
  // Names are tidied as cleanName does; one made only of white space falls back to the default.
  EXPECT_EQ(run(s, {{"type", "found"}, {"home", "kesh"}, {"name", "  Sea   Hare "}})->ships[0].name, "Sea Hare");
  EXPECT_EQ(run(s, {{"type", "found"}, {"home", "kesh"}, {"name", "    "}})->ships[0].name, "Aurelia");
  EXPECT_FALSE(run(s, {{"type", "found"}, {"home", "atlantis"}, {"name", "x"}}));
}

TEST(CleanName, TidiesWhiteSpaceAndLength) {
  struct Case {
    std::string in, out;
  };
  // The cases fit a limit of 24 UTF-16 code units applied after tidying: the cut can leave a
  // trailing space, é counts as one unit so 1 + 23 fills the limit, and the emoji takes two, so 23
  // + 2 would exceed it and it is dropped whole rather than split.
  for (const Case& c : std::initializer_list<Case>{
           {"  Sea  Hare  ", "Sea Hare"},
           {"a\t\nb", "a b"},
           {"\u00a0Nbsp\u2003Em\u3000", "Nbsp Em"},
           {"Next\u0085Line\u2028Sep", "Next Line Sep"},
           {"\ufeffZero", "\ufeffZero"},  // a byte-order mark is not white space
           {std::string(30, 'x'), std::string(24, 'x')},
           {"abcdefghijklmnopqrstuvw yz", "abcdefghijklmnopqrstuvw "},
           {"", ""},
           {"é" + std::string(23, 'a') + "b", "é" + std::string(23, 'a')},
           {std::string(23, 'a') + "😀", std::string(23, 'a')},
       })
    EXPECT_EQ(cleanName(c.in), c.out) << c.in;
}

TEST(Tick, AnnouncesSeasons) {
  GameState s = newGame();
  // Day 61 to 62 brings Summer as an alert entry.
  s.day = 61;
  GameState t = *run(s, {{"type", "tick"}});
  EXPECT_EQ(t.day, 62);
  bool found = false;
  for (const auto& e : t.log)
    if (e.text == "Summer — calm seas, safer sailing." && e.isAlert()) found = true;
  EXPECT_TRUE(found);
  // Day 152 brings the spring festival entry, dated that day.
  s.day = 151;
  t = *run(s, {{"type", "tick"}});
  bool spring = false;
  for (const auto& e : t.log)
    if (e.text == "Spring festival — silk demand soars in Lumeth." && e.day == 152) spring = true;
  EXPECT_TRUE(spring);
}

TEST(Tick, ExpiresModifiersAndScenes) {
  GameState s = newGame();
  s.day = 48;
  // A price modifier lasting until day 50 and a scene dated day 49.
  s.mods.push_back(PriceModifier{GoodId::salt, PortId::kesh, 1.5, 50, "test"});
  s.scenes.push_back(Scene{.id = 9, .kind = HazardKind::storm, .shipId = "s1", .name = "Aurelia", .day = 49});
  auto hasTestModifier = [](const GameState& g) {
    return std::any_of(g.mods.begin(), g.mods.end(), [](const PriceModifier& m) { return m.label == "test"; });
  };
  // Both survive the tick to 49 and are gone after the tick to 50, which also resets the price
  // step to 0.
  GameState day49 = ticked(s, 1);
  EXPECT_TRUE(hasTestModifier(day49));
  EXPECT_EQ(day49.scenes.size(), 1u);
  GameState day50 = ticked(day49, 1);
  EXPECT_FALSE(hasTestModifier(day50));
  EXPECT_TRUE(day50.scenes.empty());
  EXPECT_EQ(day50.step, 0);
}

TEST(Tick, HappeningsRefreshWithNews) {
  GameState s = ticked(newGame(), 14);  // day 46: Varenne and Kesh end their spells
  // Each spell has been renewed past today rather than left expired.
  EXPECT_GT(s.activity.find(PortId::varenne)->until, 46);
  EXPECT_GT(s.activity.find(PortId::kesh)->until, 46);
}

TEST(Prices, StepIsTakenDownToAWholeNumber) {
  GameState s = newGame();
  // A fractional step is floored, 3.7 to 3, and asking again for the current step is refused.
  GameState t = *run(s, {{"type", "prices"}, {"step", 3.7}});
  EXPECT_EQ(t.step, 3);
  EXPECT_FALSE(run(t, {{"type", "prices"}, {"step", 3}}));
}

TEST(Reduce, LoadAndResetReplaceTheGame) {
  GameState s = newGame();
  // A game from another seed, marked by 12 gold, shows the load took effect.
  GameState other = newGame({.seed = 9});
  other.gold = 12;
  EXPECT_EQ(run(s, {{"type", "load"}, {"state", toJson(other)}})->gold, 12);
  // A state object that can't be read as a game refuses the load.
  EXPECT_FALSE(run(s, {{"type", "load"}, {"state", {{"v", 1}}}}));
  // Reset with seed 1404 rebuilds exactly newGame(), whatever game it replaces.
  GameState reset = *run(other, {{"type", "reset"}, {"seed", 1404}});
  EXPECT_EQ(reset, newGame());
  // Reset also takes mode and level options.
  EXPECT_EQ(run(s, {{"type", "reset"}, {"mode", "relaxed"}, {"level", "master"}})->level, LevelId::master);
}

TEST(Reduce, ActionsWithBrokenFieldsAreRefused) {
  GameState s = newGame();
  // Each has a field of the wrong type, a missing field, or a value naming nothing the game knows.
  for (const Json& bad : std::initializer_list<Json>{
           {{"type", "view"}, {"port", 3}},
           {{"type", "found"}},
           {{"type", "sail"}, {"shipId", "s1"}},
           {{"type", "trade"}, {"holder", "s1"}, {"side", "steal"}, {"good", "silk"}, {"qty", 1}},
           {{"type", "trade"}, {"holder", "s1"}, {"side", "buy"}, {"good", "gold"}, {"qty", 1}},
           {{"type", "buyShip"}, {"ship", "cog"}, {"port", "atlantis"}},
           {{"type", "event"}, {"choice", "pray"}},
           {{"type", "rename"}, {"shipId", "s9"}, {"name", "x"}},
       })
    EXPECT_FALSE(run(s, bad)) << bad.dump();
}

}  // namespace
}  // namespace qm

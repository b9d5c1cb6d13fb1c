/*
 * Drives the runtime as a page would in tests, replaying its effects against plain fields instead
 * of a browser. Every runtime call goes through perform, which walks the answer's effects in
 * order, records each in its own list or field, and returns the answer unchanged so tests can read
 * it too. A save is written only when it fits the quota, and its outcome is fed back through
 * saveWritten with that reply performed in turn, so the runtime hears of a refused save before the
 * next effect. The clock is a period and a next-firing time; advance fires it, calls hourElapsed
 * and performs the reply.
 */
#pragma once
// A page for the runtime in tests: storage as a map (with a quota, when set,
// that refuses longer values), time as a number, the clock's timer fired by
// advancing time, and every effect written down.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/runtime.hpp"
#include "state/save_format.hpp"

namespace qm::test {

struct FakePage {
  Runtime runtime;
  // std::less<> lets string_view keys look up entries without building a string.
  std::map<std::string, std::string, std::less<>> storage;
  double now = 0;
  // Set while the runtime asks for a running clock, empty while it is stopped.
  std::optional<double> interval;
  // nextFiring is the time of the next hour; firings counts the hours fired so far.
  double nextFiring = 0;
  int firings = 0;
  // Largest value length storage accepts; empty means no limit.
  std::optional<std::size_t> quota;
  std::vector<std::string> cues, news, toasts, routes, dispatched;
  // Standing notices in order, where a nullopt entry records a notice being taken down.
  std::vector<std::optional<std::string>> standing;
  std::optional<bool> music;
  std::vector<double> zooms;
  // Counts only writes of the game save, not the hour or other keys.
  int gameSaves = 0;

  std::optional<std::string> stored(std::string_view key) const {
    auto it = storage.find(key);
    return it == storage.end() ? std::nullopt : std::optional<std::string>(it->second);
  }

  RuntimeAnswer perform(RuntimeAnswer answer) {
    for (const Effect& effect : answer.effects) {
      if (auto* e = std::get_if<SaveEffect>(&effect)) {
        // A value longer than quota is refused whole, leaving the old value in place.
        bool written = !quota || e->value.size() <= *quota;
        if (written) storage[e->key] = e->value;
        if (written && e->key == SAVE_KEY) ++gameSaves;
        // The outcome goes back to the runtime, and any effects it answers with are performed now,
        // before the rest of this list.
        perform(runtime.saveWritten(e->key, written));
      } else if (auto* e = std::get_if<ClockEffect>(&effect)) {
        interval = e->intervalMs;
        // A new interval counts from now; an empty one stops the clock, and advance then fires
        // nothing.
        if (interval) nextFiring = now + *interval;
      } else if (auto* e = std::get_if<CueEffect>(&effect)) {
        cues.emplace_back(cueSound(e->cue).name);
      } else if (auto* e = std::get_if<MusicEffect>(&effect)) {
        music = e->play;
      } else if (auto* e = std::get_if<NavigateEffect>(&effect)) {
        routes.push_back(e->route);
      } else if (auto* e = std::get_if<NewsEffect>(&effect)) {
        news.push_back(e->entry.text.str());
      } else if (auto* e = std::get_if<ToastEffect>(&effect)) {
        toasts.push_back(e->text);
      } else if (auto* e = std::get_if<StandingEffect>(&effect)) {
        standing.push_back(e->text);
      } else if (auto* e = std::get_if<ZoomEffect>(&effect)) {
        zooms.push_back(e->percent);
      }
    }
    return answer;
  }

  RuntimeAnswer start() {
    // Hands the runtime the three stored values it reads at start, each empty when absent.
    return perform(runtime.start({stored(SAVE_KEY), stored(HOUR_KEY), stored(UNREADABLE_KEY)}, now));
  }
  // Starts on `game` as the stored voyage.
  RuntimeAnswer startWith(const GameState& game, std::optional<std::string> hour = std::nullopt) {
    // Stores the game as the same JSON text the runtime writes, so start reads it as a saved
    // voyage.
    storage[std::string(SAVE_KEY)] = dumpJson(toJson(game));
    if (hour) storage[std::string(HOUR_KEY)] = *hour;
    return start();
  }
  RuntimeAnswer dispatch(const Json& action) { return perform(runtime.dispatch(action, now)); }
  RuntimeAnswer press(const std::string& key, const std::string& focus = "BODY", bool ctrl = false) {
    return perform(runtime.key(KeyPress{.key = key, .ctrl = ctrl, .focus = focus}, now));
  }
  void unlock() { perform(runtime.unlock()); }

  // Lets `ms` of time pass, firing the clock's timer on time.
  void advance(double ms) {
    // Hours due within the span fire one by one at their exact times, so each hourElapsed sees the
    // right now and may change the interval before the next firing; the 1e-9 slack lets sums of a
    // fractional period such as 1666.67 still land on the target. Time then moves to the end of
    // the span.
    double until = now + ms;
    while (interval && nextFiring <= until + 1e-9) {
      now = nextFiring;
      nextFiring += *interval;
      ++firings;
      perform(runtime.hourElapsed(now));
    }
    now = until;
  }
};

}  // namespace qm::test

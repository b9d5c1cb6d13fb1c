// The game runtime and sound, for the page that hosts them: inputs (start,
// a player's action, a clock firing, a key press, a pointer press, the sound
// switches) in, effects for the page to perform out. Answers carry the game's
// changed fields as they stand in the save ("patch"), or the whole game
// ("state") when the page cannot know it yet, so the page never reads the
// whole game back after an action. With `saveAside` the game's save text is
// left in Engine::aside rather than escaped into the answer, for a host that
// reads it from there (the WebAssembly module's quaymark_aside).
#include <string>

#include "api/autoplay/autoplayer.hpp"
#include "api/calls/kept_voyages.hpp"
#include "api/calls/runtime_answer.hpp"
#include "api/engine.hpp"
#include "runtime/runtime.hpp"

namespace qm {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void appendText(std::string& out, std::string text) { appendJson(out, Json(std::move(text))); }

std::string cueFile(std::string_view name) { return std::string(AUDIO_DIR) + std::string(name) + ".mp3"; }

void appendEffect(std::string& out, Effect& effect, SaveOut save = {}) {
  std::visit(Overloaded{
                 [&](SaveEffect& e) {
                   bool aside = save.aside && e.key == SAVE_KEY;
                   out += R"({"type":"save","key":)";
                   appendText(out, std::move(e.key));
                   if (aside) {
                     out += R"(,"aside":true})";
                     save.aside->setAside(std::move(e.value));
                     return;
                   }
                   out += R"(,"value":)";
                   appendText(out, std::move(e.value));
                   out += '}';
                 },
                 [&](ClockEffect& e) {
                   out += R"({"type":"clock","intervalMs":)";
                   appendJson(out, e.intervalMs ? jsonNumber(*e.intervalMs) : Json(nullptr));
                   out += '}';
                 },
                 [&](CueEffect& e) {
                   const CueSound& sound = cueSound(e.cue);
                   appendJson(out, jsonObject({{"type", "cue"},
                                               {"name", std::string(sound.name)},
                                               {"file", cueFile(sound.name)},
                                               {"volume", sound.volume}}));
                 },
                 [&](MusicEffect& e) {
                   appendJson(out, jsonObject({{"type", "music"},
                                               {"play", e.play},
                                               {"file", cueFile(MUSIC_NAME)},
                                               {"volume", MUSIC_VOLUME}}));
                 },
                 [&](NavigateEffect& e) {
                   appendJson(out, jsonObject({{"type", "navigate"}, {"route", e.route}}));
                 },
                 [&](NewsEffect& e) {
                   appendJson(out, jsonObject({{"type", "news"},
                                               {"id", jsonNumber(e.entry.id)},
                                               {"tone", TONE_IDS[static_cast<std::size_t>(e.entry.tone)]},
                                               {"text", e.entry.text.str()}}));
                 },
                 [&](ToastEffect& e) {
                   appendJson(out, jsonObject({{"type", "toast"}, {"text", e.text}}));
                 },
                 [&](StandingEffect& e) {
                   Json text = e.text ? Json(*e.text) : Json(nullptr);
                   appendJson(out, jsonObject({{"type", "standing"}, {"text", std::move(text)}}));
                 },
                 [&](RemoveEffect& e) {
                   appendJson(out, jsonObject({{"type", "remove"}, {"key", e.key}}));
                 },
             },
             effect);
}

}  // namespace

std::string answerText(Runtime& runtime, RuntimeAnswer answer, SaveOut save, bool wholeGame, std::string_view extra) {
  std::string out;
  out.reserve(256);
  out += answer.changed ? R"({"changed":true)" : R"({"changed":false)";
  out += ",\"hour\":" + std::to_string(runtime.hour());
  out += runtime.ready() ? R"(,"ready":true)" : R"(,"ready":false)";
  if (wholeGame || runtime.allChanged()) {
    const std::string& save = runtime.saveText();
    out.reserve(out.size() + save.size() + 256);
    out += ",\"state\":";
    out += save;
    runtime.takeChanges();
  } else {
    FieldSet changes = runtime.takeChanges();
    if (changes.any()) {
      out += ",\"patch\":{";
      bool first = true;
      for (std::size_t i = 0; i < changes.size(); ++i) {
        if (!changes[i]) continue;
        if (!first) out += ',';
        first = false;
        out += runtime.fieldText(i);
      }
      out += '}';
    }
  }
  out += ",\"effects\":[";
  for (std::size_t i = 0; i < answer.effects.size(); ++i) {
    if (i > 0) out += ',';
    appendEffect(out, answer.effects[i], save);
  }
  out += ']';
  out += extra;
  out += '}';
  return out;
}

std::optional<std::string> storedText(const Json* storage, std::string_view key) {
  if (!storage || !storage->is_object()) return std::nullopt;
  auto it = storage->find(key);
  if (it == storage->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<bool> flag(Params& p, std::string_view key) {
  const Json* v = p.field(key);
  return v && v->is_boolean() ? std::optional<bool>(v->get<bool>()) : std::nullopt;
}

SaveOut saveOut(Engine& engine, Params& p) { return {flag(p, "saveAside").value_or(false) ? &engine : nullptr}; }

namespace {

Json settingsJson(const SoundSettings& s) { return jsonObject({{"music", s.music}, {"sfx", s.sfx}}); }

}  // namespace

std::string effectsText(RuntimeAnswer answer) {
  std::string out = R"({"effects":[)";
  for (std::size_t i = 0; i < answer.effects.size(); ++i) {
    if (i > 0) out += ',';
    appendEffect(out, answer.effects[i]);
  }
  return out + "]}";
}

void addRuntimeCalls(CallTable& t) {
  // The storage keys the runtime reads at start-up, for the page to read.
  t["runtime.storageKeys"] = [](Engine&, const Json&) {
    return CallResult::ok(jsonObject({{"save", std::string(SAVE_KEY)},
                                      {"hour", std::string(HOUR_KEY)},
                                      {"unreadable", std::string(UNREADABLE_KEY)},
                                      {"sound", std::string(SOUND_KEY)}}));
  };
  // {storage: {key: text | null}, now} → the whole game, the hour, effects.
  t["runtime.start"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto now = p.number("now");
    if (!now) return CallResult::fail(p.error);
    const Json* storage = p.field("storage");
    StoredGame stored{storedText(storage, SAVE_KEY), storedText(storage, HOUR_KEY),
                      storedText(storage, UNREADABLE_KEY)};
    Runtime& runtime = engine.runtime();
    RuntimeAnswer answer = runtime.start(stored, *now);
    // The voyages kept beside it, when the page read them too (the cloud save's rule).
    runtime.setOnlineKept(storage && storage->is_object() && onlineKept(storage));
    return CallResult::okText(answerText(runtime, std::move(answer), saveOut(engine, p), true));
  };
  t["runtime.dispatch"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto now = p.number("now");
    const Json* action = p.field("action");
    if (!now) return CallResult::fail(p.error);
    if (!action) return CallResult::fail("The parameter action is missing.");
    Runtime& runtime = engine.runtime();
    return CallResult::okText(answerText(runtime, runtime.dispatch(*action, *now), saveOut(engine, p)));
  };
  t["runtime.hourElapsed"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto now = p.number("now");
    if (!now) return CallResult::fail(p.error);
    Runtime& runtime = engine.runtime();
    return CallResult::okText(answerText(runtime, runtime.hourElapsed(*now), saveOut(engine, p)));
  };
  // {key, meta, ctrl, alt, focus, now} → also whether the page should cancel
  // the key's default effect.
  t["runtime.key"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto key = p.text("key");
    auto now = p.number("now");
    if (!key || !now) return CallResult::fail(p.error);
    KeyPress press{*key, flag(p, "meta").value_or(false), flag(p, "ctrl").value_or(false),
                   flag(p, "alt").value_or(false), ""};
    if (const Json* focus = p.field("focus"); focus && focus->is_string()) press.focus = focus->get<std::string>();
    if (const Json* type = p.field("focusType"); type && type->is_string()) press.focusType = type->get<std::string>();
    bool cancel = keyCommand(press).preventDefault;
    Runtime& runtime = engine.runtime();
    return CallResult::okText(answerText(runtime, runtime.key(press, *now), saveOut(engine, p), false,
                                         cancel ? R"(,"preventDefault":true)" : ""));
  };
  // {seed} → every action the scripted merchant dispatches in that campaign,
  // played on an engine of its own: a real campaign to replay through the
  // runtime (the benchmark does).
  t["campaign.actions"] = [](Engine&, const Json& json) {
    Params p{json};
    auto seed = p.number("seed");
    if (!seed) return CallResult::fail(p.error);
    Engine player;
    Json actions = Json::array();
    const std::string dispatch = R"("method":"session.dispatch","params":{"action":)";
    playCampaign(
        [&](const std::string& request) {
          if (auto at = request.find(dispatch); at != std::string::npos) {
            std::string_view action(request);
            action = action.substr(at + dispatch.size());
            action.remove_suffix(2);  // the params' and the request's closing braces
            actions.push_back(parseJson(action));
          }
          return player.handleText(request);
        },
        *seed);
    return CallResult::ok(jsonObject({{"actions", std::move(actions)}}));
  };
  // {key, written}: how the host's write of a save effect went → effects (the
  // notice that the voyage is not being saved, or its clearing).
  t["runtime.saveWritten"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto key = p.text("key");
    if (!key) return CallResult::fail(p.error);
    auto written = flag(p, "written");
    if (!written) return CallResult::fail("The parameter written must be true or false.");
    return CallResult::okText(effectsText(engine.runtime().saveWritten(*key, *written)));
  };
  t["runtime.info"] = [](Engine& engine, const Json&) {
    Runtime& r = engine.runtime();
    return CallResult::ok(jsonObject({{"ready", r.ready()},
                                      {"initial", r.initial()},
                                      {"hour", r.hour()},
                                      {"clockMs", r.clock() ? jsonNumber(*r.clock()) : Json(nullptr)}}));
  };

  // {stored: text | null} → the settings; read from the stored text only on
  // the first call.
  t["sound.start"] = [](Engine& engine, const Json& json) {
    Params p{json};
    std::optional<std::string> stored;
    if (const Json* v = p.field("stored"); v && v->is_string()) stored = v->get<std::string>();
    return CallResult::ok(settingsJson(engine.runtime().readSound(stored)));
  };
  // Every sound file, for fetching them once ahead of their first use.
  t["sound.files"] = [](Engine&, const Json&) {
    Json cues = Json::array();
    for (const CueSound& sound : CUE_SOUNDS) cues.push_back(cueFile(sound.name));
    return CallResult::ok(jsonObject({{"cues", std::move(cues)}, {"music", cueFile(MUSIC_NAME)}}));
  };
  t["sound.settings"] = [](Engine& engine, const Json&) {
    return CallResult::ok(settingsJson(engine.runtime().sound()));
  };
  t["sound.unlock"] = [](Engine& engine, const Json&) {
    return CallResult::okText(effectsText(engine.runtime().unlock()));
  };
  // {music?, sfx?} → the effects: the stored settings and the music.
  t["sound.set"] = [](Engine& engine, const Json& json) {
    Params p{json};
    return CallResult::okText(effectsText(engine.runtime().setSound(flag(p, "music"), flag(p, "sfx"))));
  };
  t["sound.cue"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto name = p.text("name");
    if (!name) return CallResult::fail(p.error);
    auto cue = cueByName(*name);
    if (!cue) return CallResult::fail("There is no sound cue " + *name + ".");
    return CallResult::okText(effectsText(engine.runtime().playCue(*cue)));
  };
}

}  // namespace qm

// Voyages kept side by side, the backups of an offline voyage, voyage files
// and replays, through the engine's calls as the page makes them: storage is
// a map the effects write, read back into every call.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "api/autoplay/autoplayer.hpp"
#include "api/engine.hpp"
#include "api/replay.hpp"
#include "runtime/kept_voyage.hpp"
#include "runtime/voyage_keys.hpp"

namespace qm {
namespace {

// The one refusal text for a ninth voyage: it is listed as newRefused and returned by both
// voyages.new and voyages.openFile while every slot is full.
constexpr const char* FULL = "Eight voyages are kept already. Delete one to start another.";

// A page on a device: storage, the engine, and every standing notice shown.
struct Device {
  Engine engine;
  std::map<std::string, std::string, std::less<>> storage;
  // Decides which writes fail; by default every write goes through, and a failed write is still
  // reported to the engine.
  std::function<bool(const std::string& key)> refuses = [](const std::string&) { return false; };
  // Each standing effect's text in order, including null, which a later effect sends to take a
  // notice down.
  std::vector<Json> standing;
  // A fixed clock value sent as playedAt with every voyages call, so listings can be checked
  // against it as lastPlayed.
  double playedAt = 1'700'000'000'000;

  // The answer's result; a refusal's reason in `error`.
  Json call(std::string_view method, Json params, std::string* error = nullptr) {
    Json answer = engine.handle(jsonObject({{"id", 1}, {"method", std::string(method)}, {"params", params}}));
    // On a refusal the message goes to the caller's error if one was given, otherwise the test
    // fails; either way no effect is performed and null comes back.
    if (answer.contains("error")) {
      if (error)
        *error = answer["error"]["message"].get<std::string>();
      else
        ADD_FAILURE() << method << ": " << answer["error"]["message"];
      return nullptr;
    }
    if (error) error->clear();
    Json result = answer["result"];
    // Effects are performed before returning, as the page would do, so the next call reads storage
    // as these effects left it.
    if (result.is_object() && result.contains("effects")) perform(result["effects"]);
    return result;
  }
  Json stored() {
    Json out = Json::object();
    // Only keys the engine lists under all are snapshotted, so an entry planted under any other
    // key stays unseen, and a listed key with nothing stored reads as null.
    const Json keys = call("voyages.keys", Json::object());
    for (const Json& key : keys["all"]) {
      auto it = storage.find(key.get<std::string>());
      out[key.get<std::string>()] = it == storage.end() ? Json(nullptr) : Json(it->second);
    }
    return out;
  }
  // A call that reads storage and may replace the voyage played.
  Json voyages(std::string_view method, Json params = Json::object(), std::string* error = nullptr) {
    // Every voyages call carries a fresh snapshot of storage, time zero and the fixed playedAt, so
    // its answer is judged on what the effects have written so far.
    params["storage"] = stored();
    params["now"] = 0;
    params["playedAt"] = playedAt;
    return call(method, params, error);
  }
  void perform(const Json& effects) {
    for (const Json& e : effects) {
      std::string type = e["type"];
      if (type == "save") {
        std::string key = e["key"];
        // A refused write leaves the old value in place, and runtime.saveWritten tells the engine
        // which way it went; that call's own effects are then performed in turn.
        bool written = !refuses(key);
        if (written) storage[key] = e["value"].get<std::string>();
        call("runtime.saveWritten", jsonObject({{"key", key}, {"written", written}}));
      } else if (type == "remove") {
        storage.erase(e["key"].get<std::string>());
      } else if (type == "standing") {
        standing.push_back(e["text"]);
      }
    }
  }
  void start() { call("runtime.start", jsonObject({{"storage", stored()}, {"now", 0}})); }
  void dispatch(Json action) { call("runtime.dispatch", jsonObject({{"action", std::move(action)}, {"now", 0}})); }
  void days(int n) {
    // Each tick is one day: founding lands on day 32, and after 130 ticks the backup test expects
    // day 162.
    for (int i = 0; i < n; ++i) dispatch({{"type", "tick"}});
  }
  // A founded voyage played for `n` days; online when asked.
  void play(const std::string& ship, int n, bool online = false) {
    dispatch({{"type", "reset"}, {"seed", 11}, {"online", online}});
    dispatch({{"type", "found"}, {"home", "lumeth"}, {"name", ship}});
    days(n);
  }
  double day() { return engine.session().day; }
  std::string save() { return storage.at(std::string(SAVE_KEY)); }
  Json list() { return voyages("voyages.list")["voyages"]; }
};

// Wraps a parts text in the voyage envelope. Parts is pasted in raw, so callers pass JSON text,
// and a version other than the current one exercises the refusals for newer and unknown files.
std::string keptWith(std::string_view parts, int version = VOYAGE_VERSION) {
  return R"({"format":"quaymark-voyage","version":)" + std::to_string(version) + R"(,"parts":)" + std::string(parts) +
         "}";
}

TEST(KeptVoyages, SwitchingKeepsEachVoyageWhole) {
  Device d;
  d.start();
  d.play("Aurelia", 5);
  const std::string first = d.save();
  const double firstDay = d.day();

  // Starting another voyage moves the one being played into slot 1 and saves a different game in
  // its place.
  d.voyages("voyages.new", {{"seed", 5}, {"mode", "relaxed"}});
  ASSERT_TRUE(d.storage.contains(slotKey(1))) << "the voyage played moves to a slot";
  EXPECT_NE(d.save(), first);
  d.dispatch({{"type", "found"}, {"home", "lumeth"}, {"name", "Marigold"}});
  d.days(2);
  const std::string second = d.save();

  Json listed = d.list();
  ASSERT_EQ(listed.size(), 2U);
  EXPECT_EQ(listed[0]["current"], true);
  EXPECT_EQ(listed[0]["ship"], "Marigold");
  EXPECT_EQ(listed[0]["mode"], "relaxed");
  EXPECT_EQ(listed[1]["slot"], 1);
  EXPECT_EQ(listed[1]["ship"], "Aurelia");
  EXPECT_EQ(listed[1]["day"], firstDay);
  EXPECT_EQ(listed[1]["lastPlayed"], d.playedAt);
  EXPECT_EQ(listed[1]["house"], "House Aurel");

  // Switching swaps the two: the kept voyage becomes current and the one played takes slot 1,
  // which is why switching to slot 1 again brings back the second.
  Json answer = d.voyages("voyages.switch", {{"slot", 1}});
  EXPECT_EQ(answer["state"]["day"], firstDay);
  EXPECT_EQ(d.save(), first) << "the kept voyage comes back byte for byte";
  EXPECT_EQ(d.day(), firstDay);
  d.voyages("voyages.switch", {{"slot", 1}});
  EXPECT_EQ(d.save(), second) << "and the other one too";
}

TEST(KeptVoyages, BrokenEntriesAreListedWithTheirReasonAndNotOpened) {
  struct Case {
    std::string text;
    std::string reason;
  };
  // One kind of damage each: unreadable text, an envelope of a newer version, a save the game
  // refuses, and parts with no save.
  const std::vector<Case> cases{
      {"not json", "This kept voyage is not a voyage of this game."},
      {R"({"format":"quaymark-voyage","version":2,"parts":{}})", "This kept voyage was written by a newer version"},
      {keptWith(R"({"save":"{\"v\":1}"})"), "This kept voyage holds a saved game that cannot be opened"},
      {keptWith(R"({"hour":"3"})"), "This kept voyage holds no saved game."},
  };
  Device d;
  d.start();
  d.play("Aurelia", 2);
  for (std::size_t i = 0; i < cases.size(); ++i) d.storage[slotKey(static_cast<int>(i) + 1)] = cases[i].text;
  const auto before = d.storage;

  Json listed = d.list();
  ASSERT_EQ(listed.size(), cases.size() + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Json& entry = listed[i + 1];
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(entry["slot"], i + 1);
    ASSERT_TRUE(entry["broken"].is_string());
    EXPECT_TRUE(entry["broken"].get<std::string>().starts_with(cases[i].reason)) << entry["broken"];
    std::string error;
    // Opening a broken slot is refused with exactly the text the list shows, and storage stays as
    // it was.
    d.voyages("voyages.switch", {{"slot", i + 1}}, &error);
    EXPECT_EQ(error, entry["broken"]);
    EXPECT_EQ(d.storage, before) << "nothing is overwritten";
  }
}

TEST(KeptVoyages, EightVoyagesAtMostAndDeletingMakesRoom) {
  Device d;
  d.start();
  d.play("Aurelia", 2);
  for (int slot = 1; slot <= SLOT_COUNT; ++slot) d.storage[slotKey(slot)] = "kept";
  EXPECT_EQ(d.voyages("voyages.list")["newRefused"], FULL);
  const auto before = d.storage;
  std::string error;
  d.voyages("voyages.new", {{"seed", 3}}, &error);
  EXPECT_EQ(error, FULL);
  // A voyage file written from the current game is also refused, since opening one needs a free
  // slot as well.
  d.voyages("voyages.openFile", {{"text", d.call("voyages.writeFile", Json::object())["text"]}}, &error);
  EXPECT_EQ(error, FULL);
  EXPECT_EQ(d.storage, before);

  // Each of these slot values is refused with a reason; the delete of slot 4 below goes through.
  for (double slot : {0.0, 8.0, 1.5}) {
    d.voyages("voyages.delete", {{"slot", slot}}, &error);
    EXPECT_FALSE(error.empty()) << slot;
  }
  d.voyages("voyages.delete", {{"slot", 4}});
  EXPECT_FALSE(d.storage.contains(slotKey(4)));
  EXPECT_TRUE(d.voyages("voyages.list")["newRefused"].is_null());
  d.voyages("voyages.new", {{"seed", 3}});
  EXPECT_TRUE(d.storage.contains(slotKey(4))) << "the voyage played took the free slot";
  EXPECT_EQ(d.day(), 32);
}

TEST(KeptVoyages, AnUntouchedVoyageIsReplacedNotKept) {
  Device d;
  d.start();
  // Neither voyage is founded or played, so the second new voyage replaces the first instead of
  // keeping it in a slot.
  d.voyages("voyages.new", {{"seed", 3}});
  d.voyages("voyages.new", {{"seed", 4}});
  EXPECT_EQ(d.list().size(), 1U);
}

TEST(KeptVoyages, TheCloudFollowsTheOnlineVoyageWhileAnOfflineOneIsPlayed) {
  Device d;
  d.start();
  d.play("Aurelia", 2, true);
  // The cloud follows when the played voyage is online, and when an offline one is played with no
  // online voyage kept; an offline voyage beside a kept online one stops it.
  EXPECT_TRUE(d.engine.runtime().cloudFollows());
  d.voyages("voyages.new", {{"seed", 3}});
  EXPECT_FALSE(d.engine.runtime().cloudFollows()) << "an offline voyage beside a kept online one";
  d.dispatch({{"type", "found"}, {"home", "lumeth"}, {"name", "Marigold"}});
  d.days(1);
  d.voyages("voyages.switch", {{"slot", 1}});
  EXPECT_TRUE(d.engine.runtime().cloudFollows());
  // After the switch, slot 1 holds Marigold, so the online voyage moves to slot 2 and the new
  // offline one is played.
  d.voyages("voyages.new", {{"seed", 5}});
  EXPECT_FALSE(d.engine.runtime().cloudFollows()) << "the online voyage went to slot 2";
  d.voyages("voyages.delete", {{"slot", 2}});
  EXPECT_TRUE(d.engine.runtime().cloudFollows()) << "an offline voyage with no online one kept";
}

TEST(KeptVoyages, AFailedSlotWriteIsToldOnceAndPlayGoesOn) {
  Device d;
  // Every slot write fails while the main save still goes through, so moving the played voyage
  // aside cannot be stored.
  d.refuses = [](const std::string& key) { return key.starts_with(SLOT_KEY_PREFIX); };
  d.start();
  d.play("Aurelia", 2);
  d.voyages("voyages.new", {{"seed", 3}});
  d.dispatch({{"type", "found"}, {"home", "lumeth"}, {"name", "Marigold"}});
  d.days(2);
  EXPECT_EQ(d.standing, Json::array({std::string(UNSAVED_NOTICE)})) << "told once";
  EXPECT_EQ(d.save(), d.engine.runtime().saveText()) << "the voyage played is saved";
  // Deleting the slot whose write failed sends a null standing, which takes the notice down.
  d.voyages("voyages.delete", {{"slot", 1}});
  EXPECT_EQ(d.standing, Json::array({std::string(UNSAVED_NOTICE), nullptr})) << "gone with the slot";
}

// Backups: the starts of the last three weeks and the last three seasons.
TEST(Backups, RollOverACampaignAndGoBack) {
  Device d;
  d.start();
  d.play("Aurelia", 130);
  ASSERT_EQ(d.day(), 162);
  Json listed = d.voyages("voyages.backups");
  EXPECT_TRUE(listed["refused"].is_null());
  // Weeks start on days 144, 151 and 158 and seasons on days 92, 122 and 152, counted from day 32;
  // the list interleaves them, newest first.
  std::vector<double> days, expected{158, 152, 151, 144, 122, 92};
  for (const Json& b : listed["backups"]) days.push_back(b["day"]);
  EXPECT_EQ(days, expected) << "weeks from day 32 every 7 days, seasons every 30";
  EXPECT_EQ(listed["backups"][1]["label"], "Start of the season");
  EXPECT_EQ(listed["backups"][1]["date"], "Spring · Year 15");

  const std::string id = listed["backups"][3]["id"];
  std::string backup = d.storage.at(backupKey(id));
  d.voyages("voyages.goBack", {{"id", id}});
  EXPECT_EQ(d.day(), 144);
  EXPECT_EQ(d.call("voyages.digest", Json::object())["digest"],
            saveDigest(parseJson(backup)["parts"]["save"].get<std::string>()));
  EXPECT_EQ(d.storage.at(std::string(HOUR_KEY)), "0") << "a day's start";
  EXPECT_EQ(d.storage.at(backupKey(id)), backup) << "the backups stay";

  // A reset made by play, not by voyages.new, leaves the new voyage with none of the old backups.
  d.dispatch({{"type", "reset"}, {"seed", 2}});
  EXPECT_TRUE(d.voyages("voyages.backups")["backups"].empty()) << "a voyage replaced by play leaves none";
}

TEST(Backups, OnlineVoyagesKeepNoneAndCannotGoBack) {
  Device d;
  d.start();
  d.play("Aurelia", 40, true);
  for (const auto& [key, text] : d.storage) EXPECT_FALSE(key.starts_with(BACKUP_KEY_PREFIX)) << key;
  // A backup planted by hand is neither listed nor opened, and goBack refuses it with the
  // listing's refused text.
  d.storage[backupKey("week1")] = keptWith(R"({"save":)" + Json(d.save()).dump() + "}");
  Json listed = d.voyages("voyages.backups");
  EXPECT_TRUE(listed["backups"].empty());
  std::string error;
  d.voyages("voyages.goBack", {{"id", "week1"}}, &error);
  EXPECT_EQ(error, listed["refused"]);
  EXPECT_TRUE(error.starts_with("A multiplayer voyage keeps no backups")) << error;
}

TEST(VoyageFiles, RoundTripOpensOfflineOnAFreshDevice) {
  Device d;
  d.start();
  d.play("Aurelia", 9, true);
  Json file = d.call("voyages.writeFile", Json::object());
  EXPECT_EQ(file["name"], "house-aurel-aurelia-year-14.quaymark.json");
  const std::string digest = d.call("voyages.digest", Json::object())["digest"];

  Device fresh;
  fresh.start();
  Json facts = fresh.call("voyages.readFile", {{"text", file["text"]}});
  EXPECT_EQ(facts["day"], d.day());
  EXPECT_EQ(facts["online"], false);
  EXPECT_TRUE(fresh.storage.empty()) << "reading checks only";
  fresh.voyages("voyages.openFile", {{"text", file["text"]}});
  EXPECT_FALSE(fresh.engine.session().online) << "an opened voyage is offline";
  GameState opened = fresh.engine.session();
  // The opened voyage is offline; setting the online flag back before taking the digest shows that
  // this flag is the only difference from the voyage that was written.
  opened.online = true;
  Engine compare;
  compare.setSession(std::move(opened));
  EXPECT_EQ(gameDigest(compare), digest) << "everything else as it was";
  EXPECT_EQ(fresh.storage.at(std::string(HOUR_KEY)), std::to_string(d.engine.runtime().hour()));
}

TEST(VoyageFiles, BrokenOrHostileFilesAreRefusedWithTheirReason) {
  Device d;
  d.start();
  d.play("Aurelia", 3);
  const std::string save = Json(d.save()).dump();
  struct Case {
    std::string text, reason;
  };
  // The cases climb from the size limit through the envelope's format, version, parts and save to
  // the hour and the history, each refused with its own reason.
  const std::vector<Case> cases{
      {std::string(VOYAGE_TEXT_LIMIT + 1, ' '), "The file is larger than any voyage (over 1024 KB)."},
      {"PK\x03\x04", "The file is not a voyage of this game."},
      {R"({"format":"quaymark-history","version":1})", "The file is not a voyage of this game."},
      {R"({"format":"quaymark-voyage","version":"1"})", "The file has no version."},
      {keptWith(R"({"save":)" + save + "}", 2), "The file was written by a newer version of the game."},
      {keptWith(R"({"save":)" + save + "}", 0), "The file has a version this game does not know."},
      {keptWith(R"({"save":{"v":2}})"), "The file is damaged: its parts are not texts."},
      {keptWith("{}"), "The file holds no saved game."},
      {keptWith(R"({"save":"{\"v\":2,\"ships\":[]}"})"), "The file holds a saved game that cannot be opened: "},
      {keptWith(R"({"save":)" + save + R"(,"hour":"25"})"), "The file is damaged: its hour of day is not one."},
      {keptWith(R"({"save":)" + save + R"(,"history":"{\"v\":1}"})"), "The file holds a history that cannot be read: "},
  };
  const auto before = d.storage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    std::string error;
    d.call("voyages.readFile", {{"text", c.text}}, &error);
    EXPECT_TRUE(error.starts_with(c.reason)) << error;
    std::string opening;
    d.voyages("voyages.openFile", {{"text", c.text}}, &opening);
    EXPECT_EQ(opening, error);
    EXPECT_EQ(d.storage, before) << "nothing is written";
  }
}

TEST(Replay, ARecordedCampaignReplaysToTheSameDigest) {
  Engine engine;
  std::ostringstream recording;
  // playCampaign sends each request through this function, which records it as one line before the
  // engine answers it.
  playCampaign(
      [&](const std::string& request) {
        recording << request << '\n';
        return engine.handleText(request);
      },
      3);
  // Replaying the recording on its own must end at the same digest with no errors; an empty
  // recording must not.
  ReplayResult result = replay(recording.str());
  EXPECT_EQ(result.digest, gameDigest(engine));
  EXPECT_EQ(result.errors, 0);
  EXPECT_GT(result.requests, 100);
  EXPECT_NE(replay("").digest, result.digest);
}

}  // namespace
}  // namespace qm

// Voyages kept on the device: listing them, switching, a new voyage beside
// the others, deleting one; the backups of an offline voyage and going back;
// voyage files. The page reads storage (every key voyages.keys lists) and
// hands it in; the answers are the runtime's, with the storage effects that
// keep the voyage put aside. A refusal changes nothing and says why.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "api/calls/kept_voyages.hpp"
#include "api/calls/runtime_answer.hpp"
#include "api/engine.hpp"
#include "api/replay.hpp"
#include "catalogue/standing_tables.hpp"
#include "catalogue/texts.hpp"
#include "runtime/kept_voyage.hpp"
#include "runtime/voyage_facts.hpp"
#include "runtime/voyage_keys.hpp"
#include "state/helpers.hpp"

namespace qm {

namespace {

constexpr std::array BACKUP_KINDS{BackupKind::week, BackupKind::season};
constexpr std::string_view FULL_REASON = "Eight voyages are kept already. Delete one to start another.";
constexpr std::string_view ONLINE_BACKUPS_REASON =
    "A multiplayer voyage keeps no backups and cannot go back: the ledger of all players stays honest.";

std::vector<std::string> allBackupIds() {
  std::vector<std::string> ids;
  for (BackupKind kind : BACKUP_KINDS)
    for (int i = 0; i < BACKUPS_PER_KIND; ++i) ids.push_back(backupId(kind, i));
  return ids;
}

// The storage the page read; a call without it sees an empty device.
const Json* storageOf(Params& p) {
  const Json* storage = p.field("storage");
  return storage && storage->is_object() ? storage : nullptr;
}

std::optional<int> slotOf(Params& p) {
  std::optional<double> slot = p.number("slot");
  if (!slot) return std::nullopt;
  if (!(*slot >= 1 && *slot <= SLOT_COUNT) || *slot != std::floor(*slot)) {
    p.error = "There is no voyage slot " + jsonNumber(*slot).dump() + ".";
    return std::nullopt;
  }
  return static_cast<int>(*slot);
}

std::optional<int> freeSlot(const Json* storage) {
  for (int slot = 1; slot <= SLOT_COUNT; ++slot)
    if (!storedText(storage, slotKey(slot))) return slot;
  return std::nullopt;
}

// The voyage being played as one text: the runtime's parts, any other part
// storage holds for it, and (for a slot) its backups.
KeptVoyage currentVoyage(Runtime& runtime, const Json* storage, std::optional<double> playedAt, bool withBackups) {
  KeptVoyage voyage;
  for (auto& [name, text] : runtime.voyageParts()) voyage.parts.emplace(name, std::move(text));
  for (const VoyagePart& part : VOYAGE_PARTS)
    if (!voyage.parts.contains(part.name))
      if (auto text = storedText(storage, part.key)) voyage.parts.emplace(part.name, std::move(*text));
  if (withBackups)
    for (const std::string& id : allBackupIds())
      if (auto text = storedText(storage, backupKey(id))) voyage.backups.emplace(id, std::move(*text));
  voyage.lastPlayed = playedAt;
  return voyage;
}

// Whether the voyage being played is kept when another replaces it: a new
// voyage not yet given its home port is simply replaced.
bool keepsCurrent(Engine& engine) {
  return !engine.sessionInitial() && (engine.session().home || voyageBegun(engine.session()));
}

// The runtime answer of a voyage replaced by `read`'s: first the voyage put
// aside (`aside` effects), then the new voyage under the runtime's keys, its
// other parts, and its backups when given (else the backups stay).
CallResult replaced(Engine& engine, Params& p, VoyageRead read, std::vector<Effect> aside, const TextMap* backups,
                    bool kept) {
  Runtime& runtime = engine.runtime();
  const KeptVoyage& voyage = *read.voyage;
  RuntimeAnswer answer = runtime.startWith(std::move(*read.game), read.hour, *p.number("now"));
  for (const VoyagePart& part : VOYAGE_PARTS) {
    if (part.key == SAVE_KEY || part.key == HOUR_KEY) continue;  // the runtime's own
    auto text = voyage.parts.find(part.name);
    if (text != voyage.parts.end())
      answer.effects.push_back(SaveEffect{std::string(part.key), text->second});
    else
      answer.effects.push_back(RemoveEffect{std::string(part.key)});
  }
  if (backups)
    for (const std::string& id : allBackupIds()) {
      auto text = backups->find(id);
      if (text != backups->end())
        answer.effects.push_back(SaveEffect{backupKey(id), text->second});
      else
        runtime.removeKey(backupKey(id), answer);
    }
  aside.insert(aside.end(), std::make_move_iterator(answer.effects.begin()),
               std::make_move_iterator(answer.effects.end()));
  answer.effects = std::move(aside);
  runtime.setOnlineKept(kept);
  return CallResult::okText(answerText(runtime, std::move(answer), saveOut(engine, p), true));
}

// Puts the voyage being played into a free slot, when it is worth keeping.
// Nothing (and the reason in p.error) when every slot is taken.
std::optional<std::vector<Effect>> putAside(Engine& engine, Params& p, const Json* storage, std::optional<int>& slot) {
  std::vector<Effect> effects;
  if (!keepsCurrent(engine)) return effects;
  slot = freeSlot(storage);
  if (!slot) {
    p.error = FULL_REASON;
    return std::nullopt;
  }
  auto playedAt = p.number("playedAt");
  if (!playedAt) return std::nullopt;
  KeptVoyage voyage = currentVoyage(engine.runtime(), storage, *playedAt, true);
  effects.push_back(SaveEffect{slotKey(*slot), keptVoyageText(voyage)});
  return effects;
}

bool online(Engine& engine) { return engine.session().online; }

Json backupEntry(const std::string& id, const GameState& game) {
  Json facts = voyageFacts(game);
  return jsonObject({{"id", id},
                     {"label", id.starts_with("week") ? "Start of the week" : "Start of the season"},
                     {"date", facts["date"]},
                     {"seasonDay", facts["seasonDay"]},
                     {"day", facts["day"]},
                     {"wealth", facts["wealth"]},
                     {"wealthText", facts["wealthText"]}});
}

// A file name to offer: house, flagship and year, in plain lower-case words.
std::string fileName(const GameState& game) {
  std::string words = std::string(PLAYER_HOUSE_NAME) + " " +
                      (game.ships.empty() ? std::string() : currentShip(game).name) + " year " +
                      std::to_string(calendarOf(game.day).year);
  std::string name;
  for (unsigned char c : words) {
    bool keep = std::isalnum(c) && c < 128;
    if (keep)
      name += static_cast<char>(std::tolower(c));
    else if (!name.empty() && name.back() != '-')
      name += '-';
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name + ".quaymark.json";
}

}  // namespace

// Whether any kept voyage is online, slot `changed` holding `text` (or
// nothing) instead of what storage holds.
bool onlineKept(const Json* storage, int changed, const std::optional<std::string>& text) {
  for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
    std::optional<std::string> stored = slot == changed ? text : storedText(storage, slotKey(slot));
    if (!stored) continue;
    VoyageRead read = readKeptVoyage(*stored, "");
    if (read.game && read.game->online) return true;
  }
  return false;
}

void addKeptVoyageCalls(CallTable& t) {
  t["voyages.keys"] = [](Engine&, const Json&) {
    Json current = Json::array(), slots = Json::array(), backups = Json::array(), all = Json::array();
    for (const VoyagePart& part : VOYAGE_PARTS) current.push_back(std::string(part.key));
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) slots.push_back(slotKey(slot));
    for (const std::string& id : allBackupIds()) backups.push_back(backupKey(id));
    for (const Json* list : {&current, &slots, &backups})
      for (const Json& key : *list) all.push_back(key);
    return CallResult::ok(jsonObject(
        {{"current", std::move(current)}, {"slots", std::move(slots)}, {"backups", std::move(backups)}, {"all", all}}));
  };

  // {storage, playedAt} → the voyage being played, then each kept one (a
  // broken one with its reason), and why a new voyage cannot start.
  t["voyages.list"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto playedAt = p.number("playedAt");
    if (!playedAt) return CallResult::fail(p.error);
    const Json* storage = storageOf(p);
    Json voyages = Json::array();
    if (!engine.sessionInitial()) {
      Json entry =
          jsonObject({{"slot", 0}, {"current", true}, {"broken", nullptr}, {"lastPlayed", jsonNumber(*playedAt)}});
      entry.update(voyageFacts(engine.session()));
      voyages.push_back(std::move(entry));
    }
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
      std::optional<std::string> text = storedText(storage, slotKey(slot));
      if (!text) continue;
      VoyageRead read = readKeptVoyage(*text, "This kept voyage");
      Json lastPlayed = read.voyage && read.voyage->lastPlayed ? jsonNumber(*read.voyage->lastPlayed) : Json(nullptr);
      Json entry = jsonObject({{"slot", slot},
                               {"current", false},
                               {"broken", read.game ? Json(nullptr) : Json(read.reason)},
                               {"lastPlayed", std::move(lastPlayed)}});
      if (read.game) entry.update(voyageFacts(*read.game));
      voyages.push_back(std::move(entry));
    }
    bool full = keepsCurrent(engine) && !freeSlot(storage);
    return CallResult::ok(jsonObject({{"voyages", std::move(voyages)},
                                      {"max", MAX_VOYAGES},
                                      {"newRefused", full ? Json(std::string(FULL_REASON)) : Json(nullptr)}}));
  };

  // {slot, storage, playedAt, now} → the kept voyage becomes the one played;
  // the one played takes its slot.
  t["voyages.switch"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto slot = slotOf(p);
    auto playedAt = p.number("playedAt");
    if (!slot || !playedAt || !p.number("now")) return CallResult::fail(p.error);
    const Json* storage = storageOf(p);
    std::optional<std::string> text = storedText(storage, slotKey(*slot));
    if (!text) return CallResult::fail("There is no voyage in slot " + std::to_string(*slot) + ".");
    VoyageRead read = readKeptVoyage(*text, "This kept voyage");
    if (!read.game) return CallResult::fail(read.reason);
    std::optional<std::string> outgoing;
    if (keepsCurrent(engine)) outgoing = keptVoyageText(currentVoyage(engine.runtime(), storage, *playedAt, true));
    std::vector<Effect> aside;
    if (outgoing)
      aside.push_back(SaveEffect{slotKey(*slot), *outgoing});
    else
      aside.push_back(RemoveEffect{slotKey(*slot)});  // an untouched voyage is not kept
    TextMap backups = read.voyage->backups;
    bool kept = onlineKept(storage, *slot, outgoing);
    return replaced(engine, p, std::move(read), std::move(aside), &backups, kept);
  };

  // {storage, playedAt, now, seed, mode?, level?} → a new voyage, as the
  // reset action makes it; the one played moves to a free slot.
  t["voyages.new"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto seed = p.number("seed");
    if (!seed || !p.number("now")) return CallResult::fail(p.error);
    const Json* storage = storageOf(p);
    std::optional<int> slot;
    std::optional<std::vector<Effect>> aside = putAside(engine, p, storage, slot);
    if (!aside) return CallResult::fail(p.error);
    Json action = jsonObject({{"type", "reset"}, {"seed", jsonNumber(*seed)}});
    for (const char* key : {"mode", "level"})
      if (const Json* value = p.field(key)) action[key] = *value;
    Runtime& runtime = engine.runtime();
    bool kept =
        onlineKept(storage, slot.value_or(0),
                   slot ? std::optional<std::string>(std::get<SaveEffect>(aside->front()).value) : std::nullopt);
    RuntimeAnswer answer = runtime.dispatch(action, *p.number("now"));
    if (!answer.changed) return CallResult::fail("The new voyage could not be started.");
    aside->insert(aside->end(), std::make_move_iterator(answer.effects.begin()),
                  std::make_move_iterator(answer.effects.end()));
    answer.effects = std::move(*aside);
    runtime.setOnlineKept(kept);
    return CallResult::okText(answerText(runtime, std::move(answer), saveOut(engine, p), true));
  };

  // {slot, storage} → the effects that delete a kept voyage.
  t["voyages.delete"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto slot = slotOf(p);
    if (!slot) return CallResult::fail(p.error);
    engine.runtime().setOnlineKept(onlineKept(storageOf(p), *slot));
    RuntimeAnswer answer;
    engine.runtime().removeKey(slotKey(*slot), answer);
    return CallResult::okText(effectsText(std::move(answer)));
  };

  // {storage} → the backups of the voyage played, newest first.
  t["voyages.backups"] = [](Engine& engine, const Json& json) {
    Params p{json};
    const Json* storage = storageOf(p);
    Json backups = Json::array();
    if (online(engine))
      return CallResult::ok(jsonObject({{"backups", backups}, {"refused", std::string(ONLINE_BACKUPS_REASON)}}));
    std::vector<std::pair<double, Json>> found;
    for (const std::string& id : allBackupIds()) {
      std::optional<std::string> text = storedText(storage, backupKey(id));
      if (!text) continue;
      VoyageRead read = readKeptVoyage(*text, "");
      if (!read.game) continue;  // a damaged backup is not offered
      // A day both a week and a season began is offered once.
      double day = read.game->day;
      bool seen = std::any_of(found.begin(), found.end(), [day](const auto& f) { return f.first == day; });
      if (!seen) found.emplace_back(day, backupEntry(id, *read.game));
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [day, entry] : found) backups.push_back(std::move(entry));
    return CallResult::ok(jsonObject({{"backups", std::move(backups)}, {"refused", nullptr}}));
  };

  // {id, storage, now} → the voyage played goes back to the backup.
  t["voyages.goBack"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto id = p.text("id");
    if (!id || !p.number("now")) return CallResult::fail(p.error);
    if (online(engine)) return CallResult::fail(std::string(ONLINE_BACKUPS_REASON));
    std::vector<std::string> ids = allBackupIds();
    if (std::find(ids.begin(), ids.end(), *id) == ids.end()) return CallResult::fail("There is no such backup.");
    std::optional<std::string> text = storedText(storageOf(p), backupKey(*id));
    if (!text) return CallResult::fail("That backup is no longer kept.");
    VoyageRead read = readKeptVoyage(*text, "The backup");
    if (!read.game) return CallResult::fail(read.reason);
    bool kept = onlineKept(storageOf(p));
    return replaced(engine, p, std::move(read), {}, nullptr, kept);
  };

  // {storage} → the voyage played as a file's text, and a name for the file.
  t["voyages.writeFile"] = [](Engine& engine, const Json& json) {
    Params p{json};
    if (engine.sessionInitial()) return CallResult::fail("There is no voyage to save yet.");
    KeptVoyage voyage = currentVoyage(engine.runtime(), storageOf(p), std::nullopt, false);
    return CallResult::ok(jsonObject({{"text", keptVoyageText(voyage)}, {"name", fileName(engine.session())}}));
  };

  // {text} → what the file holds, as an opened voyage would be; or the reason
  // it is refused.
  t["voyages.readFile"] = [](Engine&, const Json& json) {
    Params p{json};
    auto text = p.text("text");
    if (!text) return CallResult::fail(p.error);
    VoyageRead read = readKeptVoyage(*text, "The file");
    if (!read.game) return CallResult::fail(read.reason);
    read.game->online = false;
    return CallResult::ok(voyageFacts(*read.game));
  };

  // {text, storage, playedAt, now} → the file's voyage is played, offline;
  // the one played moves to a free slot.
  t["voyages.openFile"] = [](Engine& engine, const Json& json) {
    Params p{json};
    auto text = p.text("text");
    if (!text || !p.number("now")) return CallResult::fail(p.error);
    VoyageRead read = readKeptVoyage(*text, "The file");
    if (!read.game) return CallResult::fail(read.reason);
    // An opened voyage was not played under the shared ledger's eye here.
    read.game->online = false;
    const Json* storage = storageOf(p);
    std::optional<int> slot;
    std::optional<std::vector<Effect>> aside = putAside(engine, p, storage, slot);
    if (!aside) return CallResult::fail(p.error);
    bool kept =
        onlineKept(storage, slot.value_or(0),
                   slot ? std::optional<std::string>(std::get<SaveEffect>(aside->front()).value) : std::nullopt);
    TextMap none;
    return replaced(engine, p, std::move(read), std::move(*aside), &none, kept);
  };

  t["voyages.digest"] = [](Engine& engine, const Json&) {
    return CallResult::ok(jsonObject({{"digest", gameDigest(engine)}}));
  };
}

}  // namespace qm

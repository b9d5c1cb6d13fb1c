/*
 * Reads and writes the account's documents on the service, using versions so one copy is not
 * silently overwritten by another. writeDocument sends a PATCH carrying the known version, or
 * calls the create action when no reference is known. A 409 or 404 runs the write's own lookup and
 * then one further update, or a create when the lookup finds nothing. listSaves picks the newest
 * save owned by the account, and readEntries reduces the ledger to the first entry of each owner.
 * readLedger drops entries it cannot show, and submitScore reuses the reference kept under
 * SCORE_KEY before searching the ledger.
 */
#include "online/documents.hpp"

#include <set>

#include "online/payloads.hpp"

namespace qm::online {

namespace {

using SharedWrite = std::shared_ptr<const DocumentWrite>;

const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// A missing or non-string value reads as empty text.
std::string textOf(const Json* value) { return value && value->is_string() ? value->get<std::string>() : ""; }

void update(ServiceClient& client, const SharedWrite& write, const DocumentRef& ref, Then then) {
  // {version, data} around the payload's text, which is not written again.
  Body body = std::make_shared<const std::string>("{\"version\":" + dumpJson(jsonNumber(ref.version)) +
                                                  ",\"data\":" + *write->payload + "}");
  // The id is percent-encoded so that any character in it stays within one path segment.
  Request request{"PATCH", "/db/collections/" + write->collection + "/documents/" + encodePathSegment(ref.id),
                  std::move(body), write->keepAlive};
  client.authorised(request, [ref, then = std::move(then)](Outcome outcome) {
    if (!outcome.ok()) return then(std::move(outcome));
    // The service names the new version; an answer without one still wrote
    // the document, so the next version is assumed.
    const Json* id = member(outcome.value, "_id");
    const Json* version = member(outcome.value, "version");
    DocumentRef written{id && id->is_string() ? id->get<std::string>() : ref.id,
                        version && version->is_number() ? version->get<double>() : ref.version + 1};
    then(Outcome::success(toJson(written)));
  });
}

void create(ServiceClient& client, const SharedWrite& write, Then then) {
  Request request{"POST", "/actions/" + write->createAction, write->payload, write->keepAlive};
  client.authorised(request, [accountId = write->accountId, then = std::move(then)](Outcome outcome) {
    if (!outcome.ok()) return then(std::move(outcome));
    // A null value lets member() look into a missing "stored" and return nullptr.
    static const Json NONE;
    const Json* stored = member(outcome.value, "stored");
    const Json* owner = member(stored ? *stored : NONE, "ownerId");
    // The owner may come inside "stored" or at the top level of the answer.
    if (!owner) owner = member(outcome.value, "ownerId");
    std::string documentId = textOf(member(stored ? *stored : NONE, "documentId"));
    // An answer that does not show the document stored under this account, with an id, becomes the
    // 520 failure.
    if (!stored || textOf(owner) != accountId || documentId.empty())
      return then(Outcome::failure({NOT_STORED_TEXT, NOT_STORED_STATUS}));
    // A newly created document starts at version 1.
    then(Outcome::success(toJson(DocumentRef{documentId, 1})));
  });
}

}  // namespace

std::optional<DocumentRef> refOf(const Json& document) {
  std::string id = textOf(member(document, "id"));
  if (id.empty()) return std::nullopt;
  const Json* version = member(document, "version");
  // A document without a numeric version counts as version 1.
  return DocumentRef{id, version && version->is_number() ? version->get<double>() : 1};
}

Json toJson(const DocumentRef& ref) { return jsonObject({{"id", ref.id}, {"version", jsonNumber(ref.version)}}); }

void writeDocument(ServiceClient& client, DocumentWrite write, Then then) {
  // The write is shared so it survives into the nested callbacks; the client is captured by
  // reference and must outlive them.
  auto shared = std::make_shared<const DocumentWrite>(std::move(write));
  if (!shared->ref) return create(client, shared, std::move(then));
  update(client, shared, *shared->ref, [&client, shared, then](Outcome outcome) {
    // Only a conflict (409) or a missing document (404) leads to the lookup; success and every
    // other failure go straight to the caller.
    if (outcome.ok() || (outcome.error->status != 409 && outcome.error->status != 404)) return then(std::move(outcome));
    // Outdated or gone: find the current one and try once more, or create it.
    shared->lookup([&client, shared, then](Outcome found) {
      if (!found.ok()) return then(std::move(found));
      std::optional<DocumentRef> current = refOf(found.value);
      // This second attempt calls update directly, so a further conflict is reported to the
      // caller, not retried.
      if (current) return update(client, shared, *current, then);
      // A lookup giving null, or a record without an id, creates a new document.
      create(client, shared, then);
    });
  });
}

void listSaves(ServiceClient& client, const std::string& accountId, Then then) {
  client.authorised(Request{"GET", "/actions/loadGame"}, [accountId, then = std::move(then)](Outcome outcome) {
    if (!outcome.ok()) return then(std::move(outcome));
    const Json* newest = nullptr;
    double newestAt = 0;
    if (outcome.value.is_array()) {
      for (const Json& document : outcome.value) {
        const Json* data = member(document, "data");
        // Documents of another owner, or without data.state, are skipped.
        if (textOf(member(document, "ownerId")) != accountId || !data || !member(*data, "state")) continue;
        const Json* savedAt = member(*data, "savedAt");
        double at = savedAt && savedAt->is_number() ? savedAt->get<double>() : 0;
        // A later savedAt replaces the newest and a tie keeps the one listed first; a missing
        // savedAt counts as 0, so saves at 100 and 250 give the 250 one.
        if (!newest || at > newestAt) newest = &document, newestAt = at;
      }
    }
    then(Outcome::success(newest ? *newest : Json(nullptr)));
  });
}

namespace {

// The ledger as the service lists it: entries with data, the first of each owner.
void readEntries(ServiceClient& client, Then then) {
  // Entries without a string ownerId are never recorded in owners, so all of them are kept.
  auto keepFirstOfEachOwner = [then = std::move(then)](Outcome outcome) {
    if (!outcome.ok()) return then(std::move(outcome));
    Json entries = Json::array();
    std::set<std::string> owners;
    if (outcome.value.is_array()) {
      for (Json& entry : outcome.value) {
        const Json* data = member(entry, "data");
        if (!data || !data->is_object()) continue;
        const Json* owner = member(entry, "ownerId");
        // insert fails for an owner already seen, which drops that owner's later entries.
        if (owner && owner->is_string() && !owners.insert(owner->get<std::string>()).second) continue;
        entries.push_back(std::move(entry));
      }
    }
    then(Outcome::success(std::move(entries)));
  };
  Request request{"GET", "/actions/leaderboard"};
  // A stored refresh token is enough to take the authorised path, which refreshes first.
  if (client.hasSession() || client.hasStoredRefreshToken())
    client.authorised(request, std::move(keepFirstOfEachOwner));
  else
    client.plain(request, std::move(keepFirstOfEachOwner));
}

bool isNumber(const Json& data, const char* key) {
  const Json* value = member(data, key);
  return value && value->is_number();
}

// Anyone can write an entry, so one may lack what the ledger shows. The
// wealth, day and favour are shown as they stand: without them the entry is
// dropped. The rank only names the quarter, and a house its owner: those fall
// back to the lowest rank and the unnamed house.
bool cleanEntry(Json& entry) {
  Json& data = entry["data"];
  if (!isNumber(data, "wealth") || !isNumber(data, "day") || !isNumber(data, "favour")) return false;
  if (!isNumber(data, "rank")) data["rank"] = 0;
  const Json* house = member(data, "house");
  if (!house || !house->is_string()) data["house"] = std::string(UNNAMED_HOUSE);
  return true;
}

}  // namespace

void readLedger(ServiceClient& client, Then then) {
  readEntries(client, [then = std::move(then)](Outcome outcome) {
    if (!outcome.ok()) return then(std::move(outcome));
    Json shown = Json::array();
    for (Json& entry : outcome.value)
      if (cleanEntry(entry)) shown.push_back(std::move(entry));
    then(Outcome::success(std::move(shown)));
  });
}

void submitScore(ServiceClient& client, const std::string& accountId, const Json& payload, Then then) {
  // The account's own entry is found whatever it holds, so it is updated
  // rather than entered twice.
  Lookup lookup = [&client, accountId](Then found) {
    // The search runs over the deduplicated ledger, so it finds this account's first entry.
    readEntries(client, [accountId, found](Outcome outcome) {
      if (!outcome.ok()) return found(std::move(outcome));
      for (const Json& entry : outcome.value)
        if (textOf(member(entry, "ownerId")) == accountId) return found(Outcome::success(entry));
      found(Outcome::success(nullptr));
    });
  };
  auto write = [&client, accountId, body = bodyOf(payload), lookup, then](std::optional<DocumentRef> ref) {
    DocumentWrite doc{"scores", "submitScore", body, std::move(ref), accountId, lookup, false};
    writeDocument(client, std::move(doc), [&client, accountId, then](Outcome outcome) {
      if (outcome.ok())
        client.write(
            SCORE_KEY,
            jsonObject({{"id", outcome.value["id"]}, {"version", outcome.value["version"]}, {"playerId", accountId}}));
      then(std::move(outcome));
    });
  };
  std::optional<Json> stored = client.read(SCORE_KEY);
  // A stored reference is used only when it belongs to this account and has an id; otherwise the
  // ledger is searched.
  if (stored && textOf(member(*stored, "playerId")) == accountId && refOf(*stored)) return write(refOf(*stored));
  lookup([write, then](Outcome found) {
    if (!found.ok()) return then(std::move(found));
    // A null lookup result gives no reference, so writeDocument creates the entry.
    write(refOf(found.value));
  });
}

}  // namespace qm::online

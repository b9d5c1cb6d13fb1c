#pragma once
// Documents the player keeps on the service: the cloud save and the entry on
// the shared ledger, written with their version so two devices cannot
// silently overwrite each other's newer copy.
#include <optional>
#include <string>

#include "online/service_client.hpp"

namespace qm::online {

struct DocumentRef {
  std::string id;
  double version = 1;
};

// Finds the account's current document on the service: a record {id, version,
// ...} or null for none.
using Lookup = std::function<void(Then)>;

struct DocumentWrite {
  std::string collection;    // "saves" or "scores"
  std::string createAction;  // "saveGame" or "submitScore"
  Body payload;              // the payload's JSON text
  std::optional<DocumentRef> ref;
  std::string accountId;
  Lookup lookup;
  bool keepAlive = false;
};

// Updates the known document, looks it up again once when it is outdated or
// gone, and creates it when there is none. The outcome's value is the new
// reference as {id, version}.
void writeDocument(ServiceClient& client, DocumentWrite write, Then then);

// The account's newest cloud save ({id, version, ownerId, data}) or null.
void listSaves(ServiceClient& client, const std::string& accountId, Then then);

// The shared ledger in the service's order: entries with data, the first of
// each owner, each one the ledger can show (numbers where it shows numbers).
// Authorised when a session exists, anonymous otherwise.
void readLedger(ServiceClient& client, Then then);

// Enters (or updates) the account's house on the shared ledger and remembers
// its reference on the device.
void submitScore(ServiceClient& client, const std::string& accountId, const Json& payload, Then then);

// A reference from a listed document; nothing when it has no id.
std::optional<DocumentRef> refOf(const Json& document);
Json toJson(const DocumentRef& ref);

}  // namespace qm::online

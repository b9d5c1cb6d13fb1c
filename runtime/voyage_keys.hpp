#pragma once
// Which storage keys make up a voyage. The voyage being played lives under
// the runtime's own keys; the others are kept whole, one key per slot, and an
// offline voyage's backups under keys of their own. A voyage part added
// later (another key beside the save) is one more row of VOYAGE_PARTS.
#include <array>
#include <string>
#include <string_view>

#include "runtime/runtime.hpp"

namespace qm {

// A part of a voyage: its name inside a kept voyage or a file, and its key.
struct VoyagePart {
  std::string_view name;
  std::string_view key;
};
inline constexpr std::array VOYAGE_PARTS{VoyagePart{"save", SAVE_KEY}, VoyagePart{"hour", HOUR_KEY}};

// Voyages on a device, the one being played included; the others sit in
// slots 1..MAX_VOYAGES-1.
inline constexpr int MAX_VOYAGES = 8;
inline constexpr int SLOT_COUNT = MAX_VOYAGES - 1;
inline constexpr std::string_view SLOT_KEY_PREFIX = "quaymark.voyage.v1.";
inline std::string slotKey(int slot) { return std::string(SLOT_KEY_PREFIX) + std::to_string(slot); }

// Rolling backups: the starts of the last three weeks and of the last three
// seasons, each kind written round-robin over its keys.
inline constexpr int BACKUPS_PER_KIND = 3;
inline constexpr int WEEK_DAYS = 7;
inline constexpr std::string_view BACKUP_KEY_PREFIX = "quaymark.backup.v1.";
enum class BackupKind { week, season };
inline std::string backupId(BackupKind kind, int index) {
  return std::string(kind == BackupKind::week ? "week" : "season") + std::to_string(index + 1);
}
inline std::string backupKey(std::string_view id) { return std::string(BACKUP_KEY_PREFIX) + std::string(id); }

}  // namespace qm

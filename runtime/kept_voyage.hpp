#pragma once
// A voyage kept whole as one text: in a slot beside the voyage being played,
// as a backup, or as a file the player carries to another machine.
//   {"format":"quaymark-voyage","version":1,"lastPlayed":ms,
//    "parts":{"save":text,"hour":text,…},"backups":{"week1":text,…}}
// Each part is the text its storage key holds. Reading one checks the format,
// the version, the size and every part through its loader, and refuses the
// rest with a reason a player can read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "state/game_state.hpp"

namespace qm {

inline constexpr std::string_view VOYAGE_FORMAT = "quaymark-voyage";
inline constexpr int VOYAGE_VERSION = 1;
// Far above a voyage with its backups (a save is at most 4 KB), far below
// what could trouble the page.
inline constexpr std::size_t VOYAGE_TEXT_LIMIT = 256 * 1024;

using TextMap = std::map<std::string, std::string, std::less<>>;

struct KeptVoyage {
  TextMap parts;    // by voyage part name (VOYAGE_PARTS)
  TextMap backups;  // by backup id, each itself a kept voyage's text
  std::optional<double> lastPlayed;
};

std::string keptVoyageText(const KeptVoyage& voyage);

struct VoyageRead {
  std::optional<KeptVoyage> voyage;
  std::optional<GameState> game;  // the save as the loader accepted it
  int hour = 0;
  std::string reason;  // why it was refused; empty when accepted
};
// `what` names the text in a refusal: "The file", "The kept voyage".
VoyageRead readKeptVoyage(std::string_view text, std::string_view what);

// The digest of a game: FNV-1a (64-bit) of its save text, in hex. Replays
// compare games by it.
std::string saveDigest(std::string_view saveText);

}  // namespace qm

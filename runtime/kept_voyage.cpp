/*
 * Writes and reads the single-text form of a kept voyage, and computes a save's digest. Writing
 * emits the format, the version, lastPlayed when known, the parts, and backups only when there are
 * any. Reading checks size, format, version, parts, backups, the save's loadability and the hour,
 * in that order. The first failure returns a VoyageRead that carries only a reason.
 */
#include "runtime/kept_voyage.hpp"

#include <cmath>

#include "runtime/voyage_keys.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

Json textMapJson(const TextMap& texts) {
  Json out = Json::object();
  for (const auto& [name, text] : texts) out[name] = text;
  return out;
}

bool isPartName(std::string_view name) {
  for (const VoyagePart& part : VOYAGE_PARTS)
    if (part.name == name) return true;
  return false;
}

// The hour as the runtime stores it: a whole number 0..23.
std::optional<int> hourOf(std::string_view text) {
  Json value = parseJson(text);
  if (!value.is_number()) return std::nullopt;
  double n = value.get<double>();
  if (!(n >= 0 && n <= 23) || n != std::floor(n)) return std::nullopt;
  return static_cast<int>(n);
}

// Reads {name: text} members; anything else in it is refused.
bool readTextMap(const Json& value, TextMap& out, bool partsOnly) {
  if (!value.is_object()) return false;
  for (const auto& [name, text] : value.items()) {
    if (!text.is_string()) return false;
    // A part this game does not know (a later version's) is left out.
    if (partsOnly && !isPartName(name)) continue;
    out[name] = text.get<std::string>();
  }
  return true;
}

VoyageRead refused(std::string reason) {
  VoyageRead out;
  out.reason = std::move(reason);
  return out;
}

}  // namespace

std::string keptVoyageText(const KeptVoyage& voyage) {
  Json out = jsonObject({{"format", std::string(VOYAGE_FORMAT)}, {"version", VOYAGE_VERSION}});
  if (voyage.lastPlayed) out["lastPlayed"] = jsonNumber(*voyage.lastPlayed);
  out["parts"] = textMapJson(voyage.parts);
  if (!voyage.backups.empty()) out["backups"] = textMapJson(voyage.backups);
  return dumpJson(out);
}

VoyageRead readKeptVoyage(std::string_view text, std::string_view what) {
  std::string subject(what);
  // The size is checked in bytes before parsing, so oversized text is never parsed.
  if (text.size() > VOYAGE_TEXT_LIMIT)
    return refused(subject + " is larger than any voyage (over " + std::to_string(VOYAGE_TEXT_LIMIT / 1024) + " KB).");
  Json value = parseJson(text);
  if (!value.is_object() || value.value("format", Json()) != VOYAGE_FORMAT)
    return refused(subject + " is not a voyage of this game.");
  const Json& version = value["version"];
  if (!version.is_number()) return refused(subject + " has no version.");
  // Version 2 is reported as newer, and 0.5 as unknown.
  if (version.get<double>() > VOYAGE_VERSION) return refused(subject + " was written by a newer version of the game.");
  if (version.get<double>() != VOYAGE_VERSION) return refused(subject + " has a version this game does not know.");

  KeptVoyage voyage;
  // A missing "parts" member reaches readTextMap as null, which is not an object, so it is refused
  // as damaged.
  if (!readTextMap(value.value("parts", Json()), voyage.parts, true))
    return refused(subject + " is damaged: its parts are not texts.");
  if (value.contains("backups") && !readTextMap(value["backups"], voyage.backups, false))
    return refused(subject + " is damaged: its backups are not texts.");
  // A lastPlayed that is not a number, or is not finite, is dropped silently rather than refused.
  if (const Json& at = value.value("lastPlayed", Json()); at.is_number() && std::isfinite(at.get<double>()))
    voyage.lastPlayed = at.get<double>();

  VoyageRead out;
  auto save = voyage.parts.find("save");
  if (save == voyage.parts.end()) return refused(subject + " holds no saved game.");
  LoadResult loaded = loadGameText(save->second);
  if (!loaded.state) return refused(subject + " holds a saved game that cannot be opened: " + loaded.reason);
  // The hour part is optional; without it the read keeps the default hour 0.
  if (auto hour = voyage.parts.find("hour"); hour != voyage.parts.end()) {
    std::optional<int> h = hourOf(hour->second);
    if (!h) return refused(subject + " is damaged: its hour of day is not one.");
    out.hour = *h;
  }
  out.game = std::move(loaded.state);
  out.voyage = std::move(voyage);
  return out;
}

// Fills 16 lowercase hex digits from the right, lowest nibble last, so a small hash keeps its
// leading zeros.
std::string saveDigest(std::string_view saveText) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : saveText) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = HEX[hash & 15];
  return out;
}

}  // namespace qm

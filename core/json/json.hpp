#pragma once
// The JSON library and the number rule of the save: whole numbers are written
// as integers, every other number in a form that reads back exactly.
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace qm {

using Json = nlohmann::ordered_json;

inline Json jsonNumber(double value) {
  if (!std::isfinite(value)) return nullptr;
  if (value == std::floor(value) && std::fabs(value) <= 9007199254740992.0) return static_cast<std::int64_t>(value);
  return value;
}

// Parses text without throwing; a discarded value means the text was not JSON.
inline Json parseJson(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

// Serialises without throwing: invalid UTF-8 in a string is replaced.
inline std::string dumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace qm

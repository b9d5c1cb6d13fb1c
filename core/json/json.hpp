#pragma once
// The JSON library and the number rule of the save: whole numbers are written
// as integers, every other number in a form that reads back exactly.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace qm {

using Json = nlohmann::ordered_json;

inline Json jsonNumber(double value) {
  if (!std::isfinite(value)) return nullptr;
  if (value == std::floor(value) && std::fabs(value) <= 9007199254740992.0) return static_cast<std::int64_t>(value);
  return value;
}

// An object with these members in this order, built in place: the library's
// nested initialiser lists build and copy every member as a small array first,
// which hot calls cannot afford.
inline Json jsonObject(std::initializer_list<std::pair<std::string_view, Json>> members) {
  Json out = Json::object();
  auto& object = out.get_ref<Json::object_t&>();
  object.reserve(members.size());
  for (const auto& [key, value] : members) object.emplace_back(std::string(key), value);
  return out;
}

// Parses strict JSON text without throwing; a discarded value means the text
// was not JSON (or nested deeper than any game could).
Json parseJson(std::string_view text);

// Serialises compactly without throwing: invalid UTF-8 in a string is replaced.
std::string dumpJson(const Json& value);
// The same, written at the end of `out`.
void appendJson(std::string& out, const Json& value);

}  // namespace qm

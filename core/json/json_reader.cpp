/*
 * Reads typed fields from parsed JSON objects. Each failed check records a reason made of a dotted
 * path, such as "ships[2].cargo", plus the problem. Only the first failure is kept, so later
 * checks may still run but never replace it. The id readers reuse text, and the optional readers
 * call the required ones only when field finds the key.
 */
#include "json/json_reader.hpp"

#include <cmath>

namespace qm {

std::string joinPath(const std::string& path, std::string_view key) {
  // Cut on a character boundary, so the reason stays valid UTF-8.
  constexpr std::size_t SHOWN = 40;
  std::string shown(key.substr(0, SHOWN));
  if (key.size() > SHOWN) {
    while (!shown.empty() && (static_cast<unsigned char>(key[shown.size()]) & 0xC0) == 0x80) shown.pop_back();
    shown += "…";
  }
  return path.empty() ? shown : path + "." + shown;
}

std::string indexPath(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

void JsonReader::fail(const std::string& path, std::string_view problem) {
  // For example, path "ship" and problem "is missing" give "ship is missing".
  if (error_.empty()) error_ = path + " " + std::string(problem);
}

const Json* JsonReader::field(const Json& obj, std::string_view key) {
  // An array or null reads as if the key were absent, so callers report "is missing".
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

bool JsonReader::number(const Json& obj, const std::string& path, std::string_view key, double& out) {
  const Json* v = field(obj, key);
  if (!v) return fail(joinPath(path, key), "is missing"), false;
  if (!v->is_number()) return fail(joinPath(path, key), "is not a number"), false;
  double d = v->get<double>();
  if (!std::isfinite(d)) return fail(joinPath(path, key), "is not a finite number"), false;
  // maxMagnitude defaults to the largest finite double, so this refuses nothing until a caller
  // lowers it.
  if (std::fabs(d) > maxMagnitude) return fail(joinPath(path, key), "is beyond any amount of the game"), false;
  out = d;
  return true;
}

bool JsonReader::integer(const Json& obj, const std::string& path, std::string_view key, double& out) {
  double d = 0;
  if (!number(obj, path, key, d)) return false;
  // For example, 2.5 is refused and 3.0 passes; out stays a double either way.
  if (d != std::floor(d)) return fail(joinPath(path, key), "is not a whole number"), false;
  out = d;
  return true;
}

bool JsonReader::boolean(const Json& obj, const std::string& path, std::string_view key, bool& out) {
  const Json* v = field(obj, key);
  if (!v) return fail(joinPath(path, key), "is missing"), false;
  if (!v->is_boolean()) return fail(joinPath(path, key), "is not true or false"), false;
  out = v->get<bool>();
  return true;
}

bool JsonReader::text(const Json& obj, const std::string& path, std::string_view key, std::string& out) {
  const Json* v = field(obj, key);
  if (!v) return fail(joinPath(path, key), "is missing"), false;
  if (!v->is_string()) return fail(joinPath(path, key), "is not a text"), false;
  if (v->get_ref<const std::string&>().size() > maxText)
    return fail(joinPath(path, key), "is longer than " + std::to_string(maxText) + " bytes"), false;
  out = v->get<std::string>();
  return true;
}

bool JsonReader::portId(const Json& obj, const std::string& path, std::string_view key, PortId& out) {
  std::string id;
  if (!text(obj, path, key, id)) return false;
  auto p = portById(id);
  if (!p) return fail(joinPath(path, key), "names no port"), false;
  out = *p;
  return true;
}

bool JsonReader::goodId(const Json& obj, const std::string& path, std::string_view key, GoodId& out) {
  std::string id;
  if (!text(obj, path, key, id)) return false;
  auto g = goodById(id);
  if (!g) return fail(joinPath(path, key), "names no good"), false;
  out = *g;
  return true;
}

bool JsonReader::numberIfPresent(const Json& obj, const std::string& path, std::string_view key, double& out) {
  // A key holding null counts as present, so it fails here as "is not a number".
  return field(obj, key) ? number(obj, path, key, out) : true;
}

bool JsonReader::boolIfPresent(const Json& obj, const std::string& path, std::string_view key, bool& out) {
  return field(obj, key) ? boolean(obj, path, key, out) : true;
}

}  // namespace qm

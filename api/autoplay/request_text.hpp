#pragma once
// Requests the scripted merchants write as text directly, as a page would.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "json/json.hpp"

namespace qm {

// One member of a request: a catalogue or ship id, or a number.
struct Arg {
  Arg(const char* text) : text(text), isText(true) {}
  Arg(const std::string& text) : text(text), isText(true) {}
  Arg(std::string_view text) : text(text), isText(true) {}
  Arg(double number) : number(number) {}
  Arg(int number) : number(number) {}
  Arg(const Json& value)
      : text(value.is_string() ? std::string_view(value.get_ref<const std::string&>()) : std::string_view()),
        number(value.is_number() ? value.get<double>() : 0),
        isText(value.is_string()) {}
  std::string_view text;
  double number = 0;
  bool isText = false;
};

inline std::string requestText(std::initializer_list<std::pair<const char*, Arg>> members) {
  std::string out = "{";
  for (const auto& [key, arg] : members) {
    if (out.size() > 1) out += ',';
    out.append("\"").append(key).append("\":");
    out += arg.isText ? dumpJson(std::string(arg.text)) : dumpJson(jsonNumber(arg.number));
  }
  return out + "}";
}

// FNV-1a over a text, as 16 hexadecimal digits.
inline std::string fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
  return out;
}

}  // namespace qm

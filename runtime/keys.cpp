#include "runtime/keys.hpp"

#include <array>
#include <utility>

namespace qm {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Elements that take keys themselves: text fields, lists, buttons, links.
bool focusTakesKeys(std::string_view focus) {
  static constexpr std::array<std::string_view, 5> TAKERS = {"input", "select", "textarea", "button", "a"};
  std::string tag = lower(focus);
  for (std::string_view taker : TAKERS)
    if (tag == taker) return true;
  return false;
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> SCREEN_KEYS = {{
    {"m", "/game/map"},
    {"b", "/game/market"},
    {"t", "/game/town"},
    {"f", "/game/fleet"},
    {"l", "/game/ledger"},
    {"d", "/game/decree"},
}};

}  // namespace

KeyCommand keyCommand(const KeyPress& press) {
  if (press.meta || press.ctrl || press.alt || focusTakesKeys(press.focus)) return {};
  std::string key = lower(press.key);
  if (key == " ") return {.kind = KeyCommand::Kind::pauseOrResume, .preventDefault = true};
  if (key == "1" || key == "2" || key == "3") return {.kind = KeyCommand::Kind::speed, .speed = double(key[0] - '0')};
  for (const auto& [letter, route] : SCREEN_KEYS)
    if (key == letter) return {.kind = KeyCommand::Kind::navigate, .route = route};
  return {};
}

}  // namespace qm

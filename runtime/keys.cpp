#include "runtime/keys.hpp"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace qm {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool oneOf(std::string_view value, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (value == name) return true;
  return false;
}

// Elements that take keys themselves: text-like fields, lists, multi-line
// fields, buttons and links. Of the inputs only a slider, a radio button and a
// checkbox leave the letters and digits alone; every other type is typed into
// or pressed like a button.
bool focusTakesKeys(const KeyPress& press) {
  std::string tag = lower(press.focus);
  if (tag == "input") return !oneOf(lower(press.focusType), {"range", "radio", "checkbox"});
  return oneOf(tag, {"select", "textarea", "button", "a"});
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> SCREEN_KEYS = {{
    {"m", "/game/map"},
    {"b", "/game/market"},
    {"t", "/game/town"},
    {"f", "/game/fleet"},
    {"l", "/game/ledger"},
    {"d", "/game/decree"},
}};

// Ctrl (Cmd on a Mac) with = or + (Shift+= on many layouts, the keypad's +),
// - or _ (the keypad's -), or 0; Alt leaves the key to the system.
std::optional<int> zoomKey(const KeyPress& press) {
  if (!(press.ctrl || press.meta) || press.alt) return std::nullopt;
  if (oneOf(press.key, {"=", "+"})) return 1;
  if (oneOf(press.key, {"-", "_"})) return -1;
  if (press.key == "0") return 0;
  return std::nullopt;
}

}  // namespace

KeyCommand keyCommand(const KeyPress& press) {
  if (auto by = zoomKey(press)) return {.kind = KeyCommand::Kind::zoom, .zoomBy = *by, .preventDefault = true};
  if (press.meta || press.ctrl || press.alt || focusTakesKeys(press)) return {};
  std::string key = lower(press.key);
  if (key == " ") return {.kind = KeyCommand::Kind::pauseOrResume, .preventDefault = true};
  if (key == "1" || key == "2" || key == "3") return {.kind = KeyCommand::Kind::speed, .speed = double(key[0] - '0')};
  for (const auto& [letter, route] : SCREEN_KEYS)
    if (key == letter) return {.kind = KeyCommand::Kind::navigate, .route = route};
  return {};
}

}  // namespace qm

#pragma once
// The keyboard shortcuts: Space pauses and resumes, 1 to 3 set the speed, a
// letter opens a screen, and Ctrl (or Cmd) with =, + or − makes the interface
// larger or smaller, with 0 back to actual size.
#include <string>
#include <string_view>

namespace qm {

struct KeyPress {
  std::string key;  // the key's value as the page reports it (" " for Space)
  bool meta = false;
  bool ctrl = false;
  bool alt = false;
  std::string focus;      // tag name of the focused element, any case ("input", "button", ...)
  std::string focusType;  // the focused input's type ("text", "range", ...); empty reads as text
};

struct KeyCommand {
  enum class Kind { none, pauseOrResume, speed, navigate, zoom };
  Kind kind = Kind::none;
  double speed = 0;             // for speed
  std::string_view route;       // for navigate
  int zoomBy = 0;               // for zoom: a step up (1) or down (-1), or actual size (0)
  bool preventDefault = false;  // Space must not scroll the page, nor the browser zoom on its own
};

// What a key press does. The zoom keys work wherever the focus is; the others
// do nothing while a modifier other than Shift is held or a text-like field,
// list, multi-line field, button or link has the focus. A slider, radio button
// or checkbox lets the shortcuts through.
KeyCommand keyCommand(const KeyPress& press);

}  // namespace qm

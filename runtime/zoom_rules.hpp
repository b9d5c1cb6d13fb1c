#pragma once
// How large the interface is drawn: a percentage from a fixed ladder of steps,
// changed a step at a time (Ctrl+= and Ctrl+−) or back to actual size (Ctrl+0).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

inline constexpr std::array<double, 8> ZOOM_STEPS = {80, 90, 100, 110, 125, 150, 175, 200};
inline constexpr double ZOOM_DEFAULT = 100;

// Reads the stored setting ({"percent":125}); nothing, text that is not JSON
// or a percentage that is not one of the steps leaves actual size.
double readZoom(std::optional<std::string_view> stored);
// The text stored for the setting: {"percent":125}.
std::string zoomText(double percent);

// One step up (by > 0) or down (by < 0) from `percent`, held at the ends of
// the ladder; by 0 goes back to actual size.
double zoomStep(double percent, int by);
// A requested percentage if it is one of the steps.
std::optional<double> zoomPercent(double requested);

}  // namespace qm

/*
 * Keeps the zoom percentage on the fixed ladder in ZOOM_STEPS: stored settings are parsed and
 * checked against the ladder, written back as a one-field JSON object, and moved one rung at a
 * time.
 */
#include "runtime/zoom_rules.hpp"

#include <algorithm>

#include "json/json.hpp"

namespace qm {

std::optional<double> zoomPercent(double requested) {
  // Only an exact match counts, so 105 is refused even though it lies between 100 and 110.
  if (std::find(ZOOM_STEPS.begin(), ZOOM_STEPS.end(), requested) == ZOOM_STEPS.end()) return std::nullopt;
  return requested;
}

double readZoom(std::optional<std::string_view> stored) {
  if (!stored) return ZOOM_DEFAULT;
  Json value = parseJson(*stored);
  if (value.is_discarded() || !value.is_object()) return ZOOM_DEFAULT;
  auto it = value.find("percent");
  if (it == value.end() || !it->is_number()) return ZOOM_DEFAULT;
  return zoomPercent(it->get<double>()).value_or(ZOOM_DEFAULT);
}

std::string zoomText(double percent) { return "{\"percent\":" + dumpJson(jsonNumber(percent)) + "}"; }

double zoomStep(double percent, int by) {
  if (by == 0) return ZOOM_DEFAULT;
  if (by > 0) {
    // upper_bound finds the first step strictly above, so 105 up gives 110, and 200 up stays at
    // 200.
    auto next = std::upper_bound(ZOOM_STEPS.begin(), ZOOM_STEPS.end(), percent);
    return next == ZOOM_STEPS.end() ? ZOOM_STEPS.back() : *next;
  }
  // lower_bound minus one finds the last step strictly below, so 105 down gives 100, and 80 down
  // stays at 80.
  auto below = std::lower_bound(ZOOM_STEPS.begin(), ZOOM_STEPS.end(), percent);
  return below == ZOOM_STEPS.begin() ? ZOOM_STEPS.front() : *(below - 1);
}

}  // namespace qm

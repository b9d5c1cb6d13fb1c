#pragma once
// What the runtime's start-up needs to know of the voyages kept beside the
// one played (api/calls/kept_voyage_calls.cpp).
#include <optional>
#include <string>

#include "json/json.hpp"

namespace qm {

// Whether any kept voyage in `storage` is online, slot `changed` holding
// `text` (or nothing) instead of what storage holds.
bool onlineKept(const Json* storage, int changed = 0, const std::optional<std::string>& text = std::nullopt);

}  // namespace qm

#pragma once
// Imperial decrees, favour and contracts.
#include <optional>
#include <string>
#include <string_view>

#include "actions/action.hpp"
#include "catalogue/decrees_tables.hpp"

namespace qm {

// Why the waiting decree cannot be answered with this choice now, or nothing.
std::optional<std::string> decreeCheck(const GameState& state, std::string_view choice);
// Applies the choice to the waiting decree and closes it; a forced answer
// (the throne chose) costs favour and wins a rival the throne's ear.
void sealDecree(GameState& state, std::string_view choice, bool forced);
// Why the current ship cannot deliver the contract now, or nothing.
std::optional<std::string> deliveryCheck(const GameState& state, const Contract& contract);

bool applyDecree(GameState& state, const DecreeAction& action);
bool applyDeliver(GameState& state, const DeliverAction& action);
void contractsDay(GameState& state);  // daily: lapses, then perhaps an offer
void decreesDay(GameState& state);    // daily: an arrival or a forced answer

}  // namespace qm

#pragma once
// What the client sends about a game: the cloud save and the ledger entry,
// and the few facts about a game the online session decides by.
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "state/game_state.hpp"

namespace qm::online {

// The ledger's name for a house whose player has no name.
inline constexpr std::string_view UNNAMED_HOUSE = "Unnamed house";

// The valuation total, rounded: the wealth a save and a ledger entry carry.
double roundedWealth(const GameState& state);

// {state, day, wealth, mode, status, savedAt}
Json savePayload(const GameState& state, double wealth, double savedAt);

// {house, wealth, favour, rank, day, status}: the house is the player's name cut
// to 40 characters ("Unnamed house" when empty); wealth is never below 0.
Json scorePayload(const GameState& state, const std::string& displayName, double wealth);

// A voyage the player has begun: past the first day, or the first silk sold.
bool inProgress(const GameState& state, bool initial);

// "{season}, Year {year}" of a day.
std::string dateText(double day);
// "{wealth} wealth", the amount by formatGold.
std::string wealthText(double wealth);

// The first `count` characters (code points) of UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count);

}  // namespace qm::online

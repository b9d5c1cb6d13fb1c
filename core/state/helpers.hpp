#pragma once
// Small helpers every rule uses. They change the state or map passed in.
#include <string>
#include <string_view>

#include "catalogue/catalogue.hpp"
#include "state/game_state.hpp"

namespace qm {

void addLog(GameState& state, Tone tone, std::string text, bool alert = false);
void pauseGame(GameState& state);
void changeFavour(GameState& state, double delta);

double heldQty(const CargoMap& cargo, GoodId good);
double cargoWeight(const CargoMap& cargo);
double cargoValue(const CargoMap& cargo);
void addToLot(CargoMap& cargo, GoodId good, double qty, double unitCost, std::optional<PortId> at = std::nullopt);
void removeFromLot(CargoMap& cargo, GoodId good, double qty);

Ship* findShip(GameState& state, std::string_view id);
const Ship* findShip(const GameState& state, std::string_view id);
// The ship with that id, else the first ship.
const Ship& currentShip(const GameState& state, std::optional<std::string_view> id = std::nullopt);
Ship& currentShip(GameState& state, std::optional<std::string_view> id = std::nullopt);
bool shipAvailable(const Ship& ship);
// Sailing with the Admiral's fleet until her `lentUntil` day.
bool shipLent(const Ship& ship);
double holdCapacity(const Ship& ship);
double holdUsed(const Ship& ship);
PortId homePort(const GameState& state);
// A voyage under way: past its first day, or its first silk sold.
bool voyageBegun(const GameState& state);

// The next id from the shared counter (log entries, claims, scenes, ...).
double takeLogId(GameState& state);

}  // namespace qm

#pragma once
// Fleet purchase, names and arms.
#include <optional>
#include <string>

#include "actions/action.hpp"

namespace qm {

// What an armourer would ask for one item for a ship, and how many she could
// take now (`max` is 0 whenever there is a reason).
struct ArmsQuote {
  double price = 0;
  double have = 0;
  double cap = 0;
  double max = 0;
  std::optional<std::string> reason;
};

inline constexpr std::size_t FLEET_LIMIT = 8;  // one ship per name in SHIP_NAMES

double shipyardFactor(PortId port);
double shipPrice(PortId port, ShipClassId cls);
// The house's own demand for a class (Kontor level, Burghers, Patricians and
// favour) while unmet, or nothing: what the shipyard marks ✓ or ✕.
std::optional<std::string> shipClassLock(const GameState& state, ShipClassId cls);
// Why a ship of that class cannot be bought at the port (default: the home
// port), or nothing.
std::optional<std::string> shipPurchaseCheck(const GameState& state, ShipClassId cls,
                                             std::optional<PortId> port = std::nullopt);
// Nothing when the port is home or one of the fleet's available ships lies there.
std::optional<std::string> dockedShipCheck(const GameState& state, PortId port);

double armsCapacity(const Ship& ship, ArmsId item);
double readyGuns(const Ship& ship);
double firepower(const Ship& ship);
double winChance(const Ship& ship);
ArmsQuote armsQuote(const GameState& state, const Ship& ship, ArmsId item);
// One draw: true when the ship (one of the state's own ships) beats the
// pirates. Every cannon that could fire burns a keg, win or lose.
bool fightPirates(GameState& state, Ship& ship);
// The ship that would sail with the Admiral, or nothing.
const Ship* admiralShip(const GameState& state);

bool applyBuyShip(GameState& state, const BuyShipAction& action);
bool applyRename(GameState& state, const RenameAction& action);
bool applyArm(GameState& state, const ArmAction& action);

}  // namespace qm

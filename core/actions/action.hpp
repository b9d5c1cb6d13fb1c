#pragma once
// Every change to a game is one of these actions, handed to `reduce`.
#include <optional>
#include <string>
#include <variant>

#include "json/json.hpp"
#include "state/game_state.hpp"

namespace qm {

struct LoadAction {
  GameState state;
};
struct ResetAction {
  std::optional<double> seed;
  std::optional<GameMode> mode;
  std::optional<std::string> level;
  std::optional<bool> online;
};
struct TickAction {};
struct PricesAction {
  double step = 0;
};
struct SpeedAction {
  double speed = 0;
};
struct FoundAction {
  PortId home{};
  std::string name;
};
struct RenameAction {
  std::string shipId;
  std::string name;
};
struct ArmAction {
  std::string shipId;
  ArmsId arm{};
  double qty = 0;
};
struct ViewAction {
  PortId port{};
};
struct ShipAction {
  std::optional<std::string> id;  // nothing when the action named no ship id
};
struct TradeAction {
  std::string holder;
  bool buy = true;
  GoodId good{};
  double qty = 0;
};
struct TransferAction {
  bool store = true;
  GoodId good{};
  double qty = 0;
};
struct SailAction {
  std::string shipId;
  PortId to{};
};
enum class EventChoice { shelter, ride, pay, fight, flee, ok };
struct EventAction {
  EventChoice choice{};
};
struct RouteAction {
  std::string shipId;
  std::optional<Route> route;
};
struct BuildAction {
  BuildingId id{};
};
struct BuyShipAction {
  ShipClassId ship{};
  PortId port{};
};
struct BorrowAction {
  PortId port{};
  double amount = 0;
};
struct RepayAction {
  double id = 0;
  double amount = 0;
};
struct InsureAction {
  std::string shipId;
  double cover = 0;
};
struct UninsureAction {
  std::string shipId;
};
struct ClaimAction {
  double id = 0;
};
struct BuyDockAction {
  PortId port{};
};
struct DecreeSeenAction {};
struct DecreeAction {
  std::string choice;
};
struct DeliverAction {
  double id = 0;
};
struct EndlessAction {};

using Action =
    std::variant<LoadAction, ResetAction, TickAction, PricesAction, SpeedAction, FoundAction, RenameAction, ArmAction,
                 ViewAction, ShipAction, TradeAction, TransferAction, SailAction, EventAction, RouteAction, BuildAction,
                 BuyShipAction, BorrowAction, RepayAction, InsureAction, UninsureAction, ClaimAction, BuyDockAction,
                 DecreeSeenAction, DecreeAction, DeliverAction, EndlessAction>;

struct ParsedAction {
  std::optional<Action> action;
  std::string reason;  // why the JSON is not an action the game knows
};

// Reads an action from JSON. Unknown types, missing fields, wrong types and
// unknown catalogue ids give no action (the reducer then refuses it).
ParsedAction parseAction(const Json& value);

}  // namespace qm

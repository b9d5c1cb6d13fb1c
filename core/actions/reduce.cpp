/*
 * Computes the next game from the current one and an action, without changing the state passed in.
 * Load and reset replace the game outright and never look at the current state. Every other action
 * is applied to a copy by applyAction, which uses std::visit over a set of lambdas. Each lambda
 * first checks its guards: the game is playing, no event is pending, or the named ship or record
 * exists. Only then does it call the rule itself. A refused action throws the copy away, and the
 * caller receives nothing.
 */
#include "actions/reduce.hpp"

#include <cmath>

#include "catalogue/catalogue.hpp"
#include "rules/decrees.hpp"
#include "rules/finance.hpp"
#include "rules/fleet.hpp"
#include "rules/market.hpp"
#include "rules/quarter.hpp"
#include "rules/standing.hpp"
#include "rules/voyages.hpp"
#include "state/helpers.hpp"
#include "state/new_game.hpp"

namespace qm {

namespace {

// Merges several lambdas into one visitor whose call operator is overloaded per action type, so
// std::visit picks the lambda for the held alternative.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// The deduction guide lets Overloaded{...} take its base types from the lambdas passed to it.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

bool hasShip(const GameState& s, const std::string& id) { return findShip(s, id) != nullptr; }

template <class Records>
bool hasRecord(const Records& records, double id) {
  for (const auto& r : records)
    if (r.id == id) return true;
  return false;
}

// resume keeps the last non-zero speed. For example, speed 2 followed by speed 0 leaves speed 0
// and resume 2.
bool applySpeed(GameState& s, const SpeedAction& a) {
  // Only the clock's four settings are meaningful; anything else would stall
  // or race the clock, so it is refused.
  if (a.speed != 0 && a.speed != 1 && a.speed != 2 && a.speed != 3) return false;
  s.speed = a.speed;
  if (a.speed != 0) s.resume = a.speed;
  return true;
}

// Founding is refused once a home is set. Every ship is moved to the new home, and only the first
// ship takes the cleaned name, and only when that name is non-empty.
bool applyFound(GameState& s, const FoundAction& a) {
  if (s.home) return false;
  s.home = a.home;
  s.view = a.home;
  for (Ship& ship : s.ships) ship.port = a.home;
  std::string name = cleanName(a.name);
  if (!name.empty()) s.ships.front().name = name;
  addLog(s, Tone::neutral,
         "House Aurel raises its Kontor in " + std::string(port(a.home).name) + ". " + s.ships.front().name +
             " lies at the quay, unarmed.");
  return true;
}

// The step is floored, so 3.7 becomes 3. It must lie in 1..7 and differ from the current step. NaN
// fails the range test and is refused.
bool applyPrices(GameState& s, const PricesAction& a) {
  double step = std::floor(a.step);
  if (!(step >= 1 && step <= 7) || step == s.step) return false;
  s.step = step;
  decayDepth(s);
  return true;
}

// Runs the rule of one action on the working copy; false refuses it.
bool applyAction(GameState& s, const Action& action) {
  // Both flags are taken from the state as it was before the rule runs, so a rule that starts or
  // ends an event does not change its own guard.
  const bool playing = s.status == GameStatus::playing;
  const bool calm = s.events.empty();
  return std::visit(
      Overloaded{
          [](const LoadAction&) { return true; },
          [](const ResetAction&) { return true; },
          [&](const TickAction&) {
            if (!playing || !calm) return false;
            dailyTick(s);
            return true;
          },
          [&](const PricesAction& a) { return playing && calm && applyPrices(s, a); },
          [&](const SpeedAction& a) { return applySpeed(s, a); },
          [&](const FoundAction& a) { return applyFound(s, a); },
          [&](const RenameAction& a) { return hasShip(s, a.shipId) && applyRename(s, a); },
          [&](const ArmAction& a) { return playing && hasShip(s, a.shipId) && applyArm(s, a); },
          [&](const ViewAction& a) {
            s.view = a.port;
            return true;
          },
          [&](const ShipAction& a) {
            // Always accepted: an id that names no ship leaves the selected ship unchanged.
            if (a.id && hasShip(s, *a.id)) s.shipId = *a.id;
            return true;
          },
          [&](const TradeAction& a) { return playing && applyTrade(s, a); },
          [&](const TransferAction& a) { return playing && applyTransfer(s, a); },
          [&](const SailAction& a) { return playing && hasShip(s, a.shipId) && applySail(s, a); },
          [&](const EventAction& a) { return !calm && applyEvent(s, a); },
          [&](const RouteAction& a) { return hasShip(s, a.shipId) && applyRoute(s, a); },
          [&](const BuildAction& a) { return playing && applyBuild(s, a); },
          [&](const BuyShipAction& a) { return playing && applyBuyShip(s, a); },
          [&](const BorrowAction& a) { return playing && applyBorrow(s, a); },
          [&](const RepayAction& a) { return hasRecord(s.loans, a.id) && applyRepay(s, a); },
          [&](const InsureAction& a) { return playing && hasShip(s, a.shipId) && applyInsure(s, a); },
          [&](const UninsureAction& a) { return hasShip(s, a.shipId) && applyUninsure(s, a); },
          [&](const ClaimAction& a) { return hasRecord(s.claims, a.id) && applyClaim(s, a); },
          [&](const BuyDockAction& a) { return playing && applyBuyDock(s, a); },
          [&](const DecreeSeenAction&) {
            if (s.decree) s.decree->seen = true;
            return true;
          },
          [&](const DecreeAction& a) { return playing && applyDecree(s, a); },
          [&](const DeliverAction& a) { return playing && hasRecord(s.contracts, a.id) && applyDeliver(s, a); },
          [&](const EndlessAction& a) {
            // Endless play opens only after the game has been won or has ended.
            if (s.status != GameStatus::won && s.status != GameStatus::ended) return false;
            return applyEndless(s, a);
          },
      },
      action);
}

}  // namespace

std::optional<GameState> reduce(const GameState& state, const Action& action) {
  // A load returns the parsed state as the whole new game, whatever the current one is.
  if (const auto* load = std::get_if<LoadAction>(&action)) return load->state;
  if (const auto* reset = std::get_if<ResetAction>(&action)) {
    NewGameOptions options;
    if (reset->seed) options.seed = *reset->seed;
    if (reset->mode) options.mode = *reset->mode;
    if (reset->level) options.level = *reset->level;
    if (reset->online) options.online = *reset->online;
    return newGame(options);
  }
  // The rule changes only this copy. If the action is refused, any partial changes are discarded
  // with it.
  GameState working = state;
  if (!applyAction(working, action)) return std::nullopt;
  return working;
}

}  // namespace qm

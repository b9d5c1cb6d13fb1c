// The player's answers to sea events, first queued first answered. The clock
// waits for them and starts again with the last one.
#include "catalogue/texts.hpp"
#include "catalogue/voyages_tables.hpp"
#include "rules/fleet.hpp"
#include "rules/voyages.hpp"
#include "rules/voyages/sea_draws.hpp"
#include "state/helpers.hpp"

namespace qm {

namespace {

// Sheltering costs only time, added to the arrival day if she is still at sea. Riding the storm
// out removes e.loss percent of every good through loseCargo, which may also file an insurance
// claim.
void answerStorm(GameState& state, Ship& ship, const SeaEvent& e, EventChoice choice) {
  if (choice == EventChoice::shelter) {
    if (ship.voyage) ship.voyage->arrive += e.delay;
    addLog(state, Tone::neutral, ship.name + " sheltered from the storm and lost " + numberText(e.delay) + " days.");
    return;
  }
  CargoLoss lost = loseCargo(state, ship, HazardKind::storm, e.loss);
  addLog(state, Tone::bad,
         ship.name + " rode out the thunderstorm and lost " + numberText(lost.units) + " units of cargo." + lost.note);
}

void answerPirates(GameState& state, Ship& ship, const SeaEvent& e, EventChoice choice) {
  if (choice == EventChoice::pay) {
    // The toll leaves the treasury, and loseCargo with 0 percent takes no goods; it only books the
    // toll as an insurable loss.
    state.gold -= e.toll;
    CargoLoss lost = loseCargo(state, ship, HazardKind::pirates, 0, e.toll);
    addLog(state, Tone::neutral,
           ship.name + " paid the pirates a toll of " + formatGold(e.toll) + " gold." + lost.note);
  } else if (choice == EventChoice::fight) {
    if (fightPirates(state, ship)) {
      // The prize is a whole number drawn from PRIZE_MIN to PRIZE_MAX inclusive.
      double prize = randomDay(state, PRIZE_MIN, PRIZE_MAX);
      state.gold += prize;
      addLog(state, Tone::good,
             ship.name + " beat off the pirates and took " + formatGold(prize) + " gold from their sloop.", true);
    } else {
      CargoLoss lost = loseCargo(state, ship, HazardKind::pirates, e.loss);
      addLog(state, Tone::bad,
             ship.name + " lost the fight. The pirates took " + numberText(lost.units) + " units of cargo." + lost.note,
             true);
    }
  } else {
    // Any choice other than pay or fight counts as flight and costs FLEE_LOSS percent of the
    // cargo.
    CargoLoss lost = loseCargo(state, ship, HazardKind::pirates, FLEE_LOSS);
    addLog(state, Tone::bad,
           ship.name + " threw " + numberText(lost.units) + " units of cargo overboard and outran the pirates." +
               lost.note);
  }
}

}  // namespace

bool applyEvent(GameState& state, const EventAction& action) {
  if (state.events.empty()) return false;
  // The event is copied because the queue's front is erased below.
  const SeaEvent e = state.events.front();
  if (e.kind != SeaEventKind::notice) {
    // A ship lost since the event was queued leaves nothing to answer for.
    if (Ship* ship = findShip(state, e.shipId)) {
      if (e.kind == SeaEventKind::storm) {
        answerStorm(state, *ship, e, action.choice);
      } else {
        // A toll the player cannot afford is refused, and the event stays at the front of the
        // queue to be answered again.
        if (action.choice == EventChoice::pay && state.gold < e.toll) return false;
        answerPirates(state, *ship, e, action.choice);
      }
    }
  }
  state.events.erase(state.events.begin());
  // The clock starts again only when the last event is answered, the game is still playing and no
  // decree is waiting.
  if (state.events.empty() && state.status == GameStatus::playing && !state.decree) state.speed = state.resume;
  return true;
}

}  // namespace qm

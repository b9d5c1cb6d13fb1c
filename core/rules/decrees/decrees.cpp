// Imperial decrees: their arrival, the checks on each answer, what each
// answer does, and the throne's own answer to a decree left waiting.
#include <cmath>

#include "catalogue/texts.hpp"
#include "rules/decrees.hpp"
#include "rules/fleet.hpp"
#include "state/helpers.hpp"
#include "state/random.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

std::string needsGold(double gold) { return "Needs " + formatGold(gold) + " gold"; }

// The modifier runs until the day `days` after today. The port is passed through as given, and
// silk.refuse passes none.
void pushModifier(GameState& state, GoodId good, std::optional<PortId> port, double mult, double days,
                  std::string label) {
  PriceModifier m;
  m.good = good;
  m.port = port;
  m.mult = mult;
  m.until = state.day + days;
  m.label = std::move(label);
  state.mods.push_back(std::move(m));
}

// Lends the ship that admiralShip picks, the one with the largest empty hold. She is away for 30
// days and loses her route, the charter flag runs for 120 days, and favour rises by 8. admiralShip
// needs at least two ships, so there is always another ship to become the current one.
void lendToAdmiral(GameState& state) {
  const Ship* best = admiralShip(state);
  if (!best) return;
  const std::string id = best->id;
  // The ship is looked up again by id because admiralShip returns a const pointer. The id came
  // from state.ships, so findShip finds it.
  Ship& ship = *findShip(state, id);
  ship.lentUntil = state.day + 30;
  ship.route.reset();
  state.flags.charter = state.day + 120;
  changeFavour(state, 8);
  // The current ship is the named one, or the first when the name is stale.
  if (currentShip(state).id == id)
    for (const Ship& other : state.ships)
      if (other.id != id) {
        state.shipId = other.id;
        break;
      }
}

// Sets fixed terms: 150 grain to Tirek within 45 days at 24 gold each, which is 3600 gold.
// Delivery earns favour +12 and a lapse costs favour −10.
void famineContract(GameState& state) {
  Contract c;
  c.id = takeLogId(state);
  c.title = "Famine relief for Tirek Hold";
  c.good = GoodId::grain;
  c.qty = 150;
  c.port = PortId::tirek;
  c.deadline = state.day + 45;
  c.pay = 24;
  c.favour = 12;
  c.fail = 10;
  state.contracts.push_back(std::move(c));
}

// What each answer does; the display rows in the tables describe the same.
void applyChoice(GameState& state, std::string_view decree, std::string_view choice) {
  // Answers are matched as "decree.choice", and a key with no match changes nothing. Nothing here
  // checks gold, silk or favour. applyDecree runs decreeCheck first, but a forced answer comes
  // straight from sealDecree.
  const std::string key = std::string(decree) + "." + std::string(choice);
  using G = GoodId;
  using P = PortId;
  if (key == "silk.buy") {
    state.gold -= 4000;
    pushModifier(state, G::silk, P::kesh, 0.7, 30, "Silk licence");
    changeFavour(state, 10);
  } else if (key == "silk.refuse") {
    pushModifier(state, G::silk, std::nullopt, 1.18, 30, "Silk monopoly");
    changeFavour(state, -5);
  } else if (key == "silk.smuggle") {
    state.flags.smuggle = state.day + 30;
    pushModifier(state, G::silk, P::ostrava, 0.6, 30, "Contraband silk");
  } else if (key == "salt.pay") {
    state.flags.saltTax = state.day + 30;
    changeFavour(state, 4);
  } else if (key == "salt.ostrava") {
    state.flags.saltTax = state.day + 30;
    pushModifier(state, G::salt, P::ostrava, 2.6, 30, "Ilsa buys salt");
    changeFavour(state, -6);
  } else if (key == "salt.exempt") {
    state.gold -= 1500;  // a tax still running from an earlier decree runs on
    changeFavour(state, 2);
  } else if (key == "birthday.donate") {
    // decreeCheck requires 100 silk in the Kontor before this choice is offered to the player.
    removeFromLot(state.kontor, G::silk, 100);
    changeFavour(state, 15);
  } else if (key == "birthday.gold") {
    state.gold -= 2500;
    changeFavour(state, 6);
  } else if (key == "birthday.sell") {
    pushModifier(state, G::silk, P::kesh, 1.35, 12, "Birthday festival");
    pushModifier(state, G::silk, P::lumeth, 1.35, 12, "Birthday festival");
    changeFavour(state, -4);
  } else if (key == "famine.cost") {
    famineContract(state);
  } else if (key == "famine.gouge") {
    pushModifier(state, G::grain, P::tirek, 1.6, 30, "Famine at Tirek");
    changeFavour(state, -8);
  } else if (key == "famine.ignore") {
    changeFavour(state, -3);
  } else if (key == "admiral.lend") {
    lendToAdmiral(state);
  } else if (key == "admiral.gold") {
    state.gold -= 3000;
    changeFavour(state, 4);
  } else if (key == "admiral.decline") {
    changeFavour(state, -6);
  }
}

}  // namespace

// The requirement of a known key is checked before the catalogue lookup, so its message wins over
// "Unknown choice". For example, silk.buy with favour 25 and 5000 gold reports distrust, not gold.
// Keys with no requirement are checked only against the catalogue.
std::optional<std::string> decreeCheck(const GameState& state, std::string_view choice) {
  if (!state.decree) return "No decree is waiting";
  const std::string key = state.decree->id + "." + std::string(choice);
  if (key == "silk.buy") {
    if (state.favour < 30) return "Distrusted houses are offered no licences";
    if (state.gold < 4000) return needsGold(4000);
  } else if (key == "salt.exempt") {
    if (state.gold < 1500) return needsGold(1500);
  } else if (key == "birthday.donate") {
    double silk = heldQty(state.kontor, GoodId::silk);
    if (silk < 100) return "Needs 100 silk in the Kontor (you have " + numberText(silk) + ")";
  } else if (key == "birthday.gold") {
    if (state.gold < 2500) return needsGold(2500);
  } else if (key == "admiral.lend") {
    if (!admiralShip(state)) return "Needs a second ship, and one docked with an empty hold";
  } else if (key == "admiral.gold") {
    if (state.gold < 3000) return needsGold(3000);
  }
  const DecreeDef* decree = decreeById(state.decree->id);
  if (!decree || !choiceOf(*decree, choice)) return "Unknown choice";
  return std::nullopt;
}

// Does nothing when no decree is waiting or the choice is not one of its answers. Otherwise it
// applies the answer, logs it, records it first in the history, clears the decree and schedules
// the next one from today.
void sealDecree(GameState& state, std::string_view choice, bool forced) {
  if (!state.decree) return;
  const DecreeDef* decree = decreeById(state.decree->id);
  const DecreeChoiceDef* answer = decree ? choiceOf(*decree, choice) : nullptr;
  if (!answer) return;
  applyChoice(state, decree->id, answer->id);

  const std::string title(decree->title), choiceTitle(answer->title);
  if (forced) {
    changeFavour(state, -FORCED_FAVOUR);
    std::string text = "You left “" + title + "” unanswered. The throne chose for you (" + choiceTitle + ")";
    if (!state.rivals.empty()) {
      // A rival is drawn only when rivals exist, so the random stream advances only in that case.
      double pick = randomInt(state, 0, static_cast<int>(state.rivals.size()) - 1);
      RivalState& rival = state.rivals[static_cast<std::size_t>(pick)];
      rival.favour = clamp(rival.favour + RIVAL_EAR, 0, 100);
      text += " and " + rival.name + " won its ear";
    }
    addLog(state, Tone::bad, text + ".", true);
  } else {
    addLog(state, Tone::neutral, "Decree sealed: " + title + " — " + choiceTitle + ".");
  }

  DecreeAnswer record;
  record.id = std::string(decree->id);
  record.choice = std::string(answer->id);
  record.day = state.day;
  record.forced = forced;
  std::vector<DecreeAnswer>& history = state.history.edit();
  // The newest answer goes first, so the history reads from the latest answer back.
  history.insert(history.begin(), std::move(record));
  state.decree.reset();
  state.decreeCount += 1;
  state.nextDecree = state.day + randomInt(state, DECREE_GAP_MIN, DECREE_GAP_MAX);
  state.tut.decree = true;
}

// Play resumes at the saved speed only when the game stands paused at speed 0 and no events are
// waiting. Otherwise the speed is left as it is.
bool applyDecree(GameState& state, const DecreeAction& action) {
  if (!state.decree || decreeCheck(state, action.choice)) return false;
  sealDecree(state, action.choice, false);
  if (state.events.empty() && state.speed == 0) state.speed = state.resume;
  return true;
}

// At most one of two things happens each day. A new decree arrives when none is waiting and
// nextDecree has come, or a decree left DECREE_ANSWER_DAYS after its arrival is answered with its
// worst choice.
void decreesDay(GameState& state) {
  if (!state.decree && state.day >= state.nextDecree) {
    // The first five come in their fixed order, every later one at random.
    std::size_t which = state.decreeCount < FIRST_DECREES
                            ? static_cast<std::size_t>(std::fmax(0, std::floor(state.decreeCount)))
                            : static_cast<std::size_t>(randomInt(state, 0, DECREE_COUNT - 1));
    // While decreeCount is below FIRST_DECREES the count itself is the index, so a count of 2
    // takes DECREES[2].
    const DecreeDef& decree = DECREES[which];
    // The arrival day stored here is what the forced-answer test in decreesDay counts from.
    state.decree = PendingDecree{std::string(decree.id), state.day, false};
    addLog(state, Tone::neutral, "An imperial decree has arrived: " + std::string(decree.title) + ".");
    pauseGame(state);
  } else if (state.decree && state.day >= state.decree->arrived + DECREE_ANSWER_DAYS) {
    // A decree whose id is no longer in the catalogue stays waiting.
    if (const DecreeDef* decree = decreeById(state.decree->id)) sealDecree(state, decree->worst, true);
  }
}

}  // namespace qm

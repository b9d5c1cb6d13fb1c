/*
 * Runs the home quarter, where each house carries a rank from 0 to 2, a satisfaction and a streak
 * of days its rank's needs were met, and other buildings are counted in `built`. buildCheck gates
 * applyBuild, which spends gold and Kontor materials, then adds a house or one level of a
 * building. quarterDay runs in a fixed order. It judges every rank's needs against the Kontor,
 * feeds the houses from it, adjusts satisfaction and ranks, logs rises and falls, then settles
 * taxes and wages through the purse.
 */
#include "rules/quarter.hpp"

#include <cmath>

#include "catalogue/quarter_tables.hpp"
#include "catalogue/texts.hpp"
#include "state/helpers.hpp"

namespace qm {

namespace {

double builtCount(const GameState& state, BuildingId id) {
  const double* count = state.built.find(id);
  return count ? *count : 0;
}

// Burghers for the building rules: Patricians count too.
double burghersAndAbove(const GameState& state) {
  std::array<double, 3> people = population(state);
  return people[1] + people[2];
}

// Every part a need sets must hold: a standing building, some of a good in the Kontor, a favour
// minimum. A need that sets none of them is met.
bool needMet(const GameState& state, const NeedDef& need) {
  if (need.building && !isBuilt(state, *need.building)) return false;
  if (need.good && !(heldQty(state.kontor, *need.good) > 0)) return false;
  if (need.favour && !(state.favour >= *need.favour)) return false;
  return true;
}

bool allNeedsMet(const GameState& state, std::size_t rank) {
  for (const NeedDef& need : RANK_NEEDS[rank])
    if (!needMet(state, need)) return false;
  return true;
}

std::string reasonForCount(BuildingId id, const Building& b) {
  if (id == BuildingId::kontor) return "Kontor is at its highest level";
  if (b.max > 1) return "No room for more than " + std::to_string(b.max);
  return "Already built";
}

std::string houseNoun(double n) { return n == 1 ? "house has" : "houses have"; }

// Taxes and wages settle through the purse, so only whole gold reaches the
// treasury and the purse stays in [0, 1).
void settlePurse(GameState& state) {
  state.purse += taxIncome(state) - wageBill(state);
  double whole = std::floor(state.purse);
  state.purse -= whole;
  state.gold += whole;
}

// Goods the Burgher and Patrician houses eat accrue as fractional arrears and
// are taken from the Kontor a whole unit at a time. A shortfall is forgiven.
void eat(GameState& state, const std::array<double, 3>& counts) {
  // Only ranks 1 and 2 eat: each good's arrears grow by its factor times that rank's house count.
  for (std::size_t rank = 1; rank < 3; ++rank)
    for (const GoodFactor& gf : RANK_CONSUMPTION[rank]) {
      double* owed = state.debt.find(gf.good);
      double before = owed ? *owed : 0;
      state.debt[gf.good] = before + gf.factor * counts[rank];
    }
  // Once arrears reach a whole unit, up to that many whole units leave the Kontor. A full payment
  // keeps the fraction; a short one clears the whole debt. Example: owing 2.6 with 5 held takes 2
  // and leaves 0.6; with 1 held, it takes 1 and leaves 0.
  for (GoodId g : ALL_GOODS) {
    double* owed = state.debt.find(g);
    if (!owed) continue;
    double whole = std::floor(*owed);
    if (whole < 1) continue;
    double held = heldQty(state.kontor, g);
    double taken = std::fmin(whole, held);
    removeFromLot(state.kontor, g, taken);
    if (taken >= whole)
      *owed -= taken;
    else
      *owed = 0;
  }
}

}  // namespace

double kontorLevel(const GameState& state) { return builtCount(state, BuildingId::kontor); }

std::array<double, 3> houseCounts(const GameState& state) {
  std::array<double, 3> counts{0, 0, 0};
  for (const House& h : state.houses)
    if (h.rank >= 0 && h.rank <= 2 && h.rank == std::floor(h.rank)) counts[static_cast<std::size_t>(h.rank)] += 1;
  return counts;
}

std::array<double, 3> population(const GameState& state) {
  std::array<double, 3> counts = houseCounts(state);
  for (double& c : counts) c *= HOUSE_SIZE;
  return counts;
}

bool isBuilt(const GameState& state, BuildingId id) {
  // Houses live in their own list rather than in `built`.
  if (id == BuildingId::house) return !state.houses.empty();
  return builtCount(state, id) >= 1;
}

std::array<std::vector<QuarterNeed>, 3> quarterNeeds(const GameState& state) {
  std::array<std::vector<QuarterNeed>, 3> out;
  for (std::size_t rank = 0; rank < 3; ++rank)
    for (const NeedDef& need : RANK_NEEDS[rank]) out[rank].push_back({std::string(need.label), needMet(state, need)});
  return out;
}

// Any rank other than 0 or 1, negatives included, is reported as the highest.
std::optional<std::string> riseBlocker(const GameState& state, int rank) {
  if (rank == 0)
    return isBuilt(state, BuildingId::market) ? std::nullopt : std::optional<std::string>("Needs a Market Hall");
  if (rank == 1) {
    if (!isBuilt(state, BuildingId::cathedral)) return "Needs a Cathedral";
    if (state.favour < PATRICIAN_FAVOUR) return "Needs Favour 70+";
    return std::nullopt;
  }
  return "Highest rank";
}

// Missing materials are listed even when an earlier reason wins. Only the first failing reason is
// kept: count at its maximum, then the Kontor's Burgher needs for levels 2 and 3, then the
// Cathedral's, then gold, then materials.
BuildCheck buildCheck(const GameState& state, BuildingId id) {
  const Building& b = building(id);
  BuildCheck check;
  for (std::size_t i = 0; i < b.matCount; ++i) {
    const GoodFactor& mat = b.mats[i];
    double held = heldQty(state.kontor, mat.good);
    if (held < mat.factor) check.missing.emplace_back(mat.good, mat.factor - held);
  }
  // The house count is the list's length, so houses with odd ranks still fill the limit.
  double count = id == BuildingId::house ? static_cast<double>(state.houses.size()) : builtCount(state, id);
  // These are people, not houses, and Patricians count.
  double burghers = burghersAndAbove(state);
  double level = kontorLevel(state);
  if (count >= b.max) {
    check.reason = reasonForCount(id, b);
  } else if (id == BuildingId::kontor && level == 1 && burghers == 0) {
    check.reason = "Level 2 needs Burghers in your quarter";
  } else if (id == BuildingId::kontor && level == 2 && burghers < KONTOR_3_BURGHERS) {
    check.reason = "Level 3 needs 80 Burghers";
  } else if (id == BuildingId::cathedral && burghers < CATHEDRAL_BURGHERS) {
    check.reason = "Needs 16 Burghers";
  } else if (state.gold < b.gold) {
    check.reason = "Needs " + formatGold(b.gold) + " gold";
  } else if (!check.missing.empty()) {
    std::string list;
    for (const auto& [g, units] : check.missing) {
      if (!list.empty()) list += " and ";
      list += numberText(units) + " " + lowerCase(good(g).name);
    }
    check.reason = "Kontor is short of " + list;
  }
  return check;
}

double taxIncome(const GameState& state) {
  double sum = 0;
  // Only houses with some satisfaction pay tax.
  for (const House& h : state.houses)
    if (h.sat > 0 && h.rank >= 0 && h.rank <= 2) sum += HOUSE_SIZE * RANK_TAX[static_cast<std::size_t>(h.rank)];
  return sum;
}

double wageBill(const GameState& state) {
  double sum = 0;
  // Every ship in the list draws wages wherever she is.
  for (const Ship& ship : state.ships) sum += shipClass(ship.type).crew / WAGE_DIVISOR;
  return sum;
}

bool applyBuild(GameState& state, const BuildAction& action) {
  // The check runs again here, so a refused build changes nothing.
  if (buildCheck(state, action.id).reason) return false;
  const Building& b = building(action.id);
  state.gold -= b.gold;
  for (std::size_t i = 0; i < b.matCount; ++i) removeFromLot(state.kontor, b.mats[i].good, b.mats[i].factor);
  if (action.id == BuildingId::house)
    state.houses.push_back(House{0, 0, NEW_HOUSE_SAT});
  else
    state.built[action.id] = builtCount(state, action.id) + 1;
  if (action.id == BuildingId::cathedral) changeFavour(state, 5);
  return true;
}

void quarterDay(GameState& state) {
  // Needs are judged on the Kontor and buildings as they stand before today's meal.
  std::array<bool, 3> content{};
  // Needs are fixed before eating, so taking food from the Kontor cannot change today's verdict
  // for any rank.
  for (std::size_t rank = 0; rank < 3; ++rank) content[rank] = allNeedsMet(state, rank);
  eat(state, houseCounts(state));

  const double gain = isBuilt(state, BuildingId::market) ? SAT_GAIN_MARKET : SAT_GAIN;
  std::array<double, 3> risesTo{0, 0, 0};
  double falls = 0;
  for (House& h : state.houses) {
    if (!(h.rank >= 0 && h.rank <= 2 && h.rank == std::floor(h.rank))) continue;  // not a rank: left alone
    int rank = static_cast<int>(h.rank);
    if (content[static_cast<std::size_t>(rank)]) {
      h.sat = std::fmin(100, h.sat + gain);
      h.met += 1;
      // A house that rises is not handled again today; the rise needs DAYS_TO_RISE content days in
      // a row and no blocker for its current rank.
      if (h.met >= DAYS_TO_RISE && rank < 2 && !riseBlocker(state, rank)) {
        h.rank = rank + 1;
        h.met = 0;
        h.sat = SAT_AFTER_RISE;
        risesTo[static_cast<std::size_t>(rank + 1)] += 1;
      }
    } else {
      // An unmet day breaks the streak. At zero satisfaction a Peasant house stays at rank 0 with
      // satisfaction 0.
      h.met = 0;
      h.sat = std::fmax(0, h.sat - SAT_LOSS);
      if (h.sat == 0 && rank > 0) {
        h.rank = rank - 1;
        h.sat = SAT_AFTER_FALL;
        falls += 1;
      }
    }
  }

  // One house reads "1 house has"; any other count reads "houses have".
  auto count = [](double n) { return numberText(n) + " " + houseNoun(n); };
  if (risesTo[1] > 0) addLog(state, Tone::good, count(risesTo[1]) + " risen to Burgher rank.", true);
  if (risesTo[2] > 0) addLog(state, Tone::good, count(risesTo[2]) + " risen to Patrician rank.", true);
  if (falls > 0) addLog(state, Tone::bad, count(falls) + " dropped a rank \u2014 their needs went unmet.", true);

  // Taxes are settled last, so they follow today's new ranks and satisfaction.
  settlePurse(state);
}

}  // namespace qm

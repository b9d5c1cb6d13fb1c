// Recording the voyage: a sample each day, thinned as it ages, moments read
// from the change an action made, and the records of ships and goods from
// what the rules noted.
#include <algorithm>
#include <cmath>

#include "catalogue/catalogue.hpp"
#include "catalogue/decrees_tables.hpp"
#include "catalogue/standing_tables.hpp"
#include "catalogue/texts.hpp"
#include "history/history.hpp"
#include "rules/quarter.hpp"
#include "rules/standing.hpp"
#include "state/helpers.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

// The player's house name as a std::string, for joining into moment texts.
const std::string HOUSE = std::string(PLAYER_HOUSE_NAME);

// Rank is the highest houseCounts index with a nonzero count, else 0, on the scale History::rank
// uses.
double houseRank(const GameState& game) {
  std::array<double, 3> counts = houseCounts(game);
  return counts[2] > 0 ? 2 : counts[1] > 0 ? 1 : 0;
}

DaySample takeSample(const History& history, const GameState& game) {
  DaySample s;
  s.day = game.day;
  s.wealth.reserve(history.houses.size());
  // The player's figure is the valuation total. Rivals follow in the order of history.houses,
  // matched by id, and a rival no longer in the game reads 0.
  s.wealth.push_back(roundHalfUp(valuation(game).total));
  for (std::size_t i = 1; i < history.houses.size(); ++i) {
    auto rival = std::find_if(game.rivals.begin(), game.rivals.end(),
                              [&](const RivalState& r) { return r.id == history.houses[i].id; });
    s.wealth.push_back(rival == game.rivals.end() ? 0 : roundHalfUp(rival->wealth));
  }
  s.gold = roundHalfUp(game.gold);
  s.fleet = static_cast<double>(game.ships.size());
  // Favour keeps one decimal: 42.37 becomes 423.7, rounds to 424, and is stored as 42.4.
  s.favour = roundHalfUp(game.favour * 10) / 10;
  std::array<double, 3> people = population(game);
  s.population = people[0] + people[1] + people[2];
  return s;
}

// The house's place on the ledger by the day's sample: a rival of equal
// wealth stands below it, as on the ledger itself.
double placeOf(const DaySample& s) {
  // Place is one plus the number of rivals strictly richer, so wealth [100, 120, 100, 90] gives 2.
  double place = 1;
  for (std::size_t i = 1; i < s.wealth.size(); ++i)
    if (s.wealth[i] > s.wealth[0]) ++place;
  return place;
}

// Drops the samples their age no longer keeps; the first and newest stay.
void thin(std::vector<DaySample>& days) {
  if (days.size() < 3) return;
  const double today = days.back().day;
  // A sample stays when its day is a multiple of the stride for its age. The strides 1, 3, 15 and
  // 60 each divide the next, so a sample kept at a coarse stride was also kept at every finer one.
  auto keep = [&](const DaySample& s) { return std::fmod(s.day, sampleStride(today - s.day)) == 0; };
  auto end = std::remove_if(days.begin() + 1, days.end() - 1, [&](const DaySample& s) { return !keep(s); });
  days.erase(end, days.end() - 1);
}

ShipRecord* shipRecord(History& history, std::string_view id) {
  auto it = std::find_if(history.ships.begin(), history.ships.end(),
                         [&](const ShipRecord& r) { return r.id == id && !r.lost; });
  return it == history.ships.end() ? nullptr : &*it;
}

bool hasShip(const GameState& game, std::string_view id) {
  return std::any_of(game.ships.begin(), game.ships.end(), [&](const Ship& s) { return s.id == id; });
}

bool hasScene(const GameState& game, double id) {
  return std::any_of(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return s.id == id; });
}

std::string holderName(const GameState& game, const SaleNote& sale) {
  // An empty ship id is the Kontor or a dock; a ship no longer in after reads A ship.
  if (sale.shipId.empty()) return "The Kontor";
  const Ship* ship = findShip(game, sale.shipId);
  return ship ? ship->name : "A ship";
}

std::string decreeText(const DecreeAnswer& answer) {
  const DecreeDef* decree = decreeById(answer.id);
  if (!decree) return "A decree of the Jade Throne was sealed.";
  // The choice falls back to its raw id when no choice of the decree has that id. An unknown
  // decree gets a generic line.
  std::string choice = answer.choice;
  for (const DecreeChoiceDef& c : decree->choices)
    if (c.id == answer.choice) choice = std::string(c.title);
  const std::string title = "\u201c" + std::string(decree->title) + "\u201d";
  return answer.forced ? "The decree " + title + " was sealed unanswered: " + choice + "."
                       : "Sealed the decree " + title + ": " + choice + ".";
}

std::string endText(const GameState& game) {
  switch (game.status) {
    case GameStatus::won:
      return HOUSE + " met every goal and won the voyage.";
    case GameStatus::lost:
      return "The voyage was lost. " + game.lossReason;
    case GameStatus::ended:
      return "Year " + std::to_string(END_YEAR) + " closed, and the voyage came to its end.";
    case GameStatus::playing:
      break;
  }
  return {};
}

// Collects one action's changes into h_. It holds references to the history and the after state,
// so it must not outlive either.
class Recorder {
 public:
  Recorder(History& history, const GameState& after) : h_(history), after_(after) {}

  void moment(std::string_view kind, std::string text) {
    h_.moments.push_back(Moment{after_.day, std::string(kind), std::move(text)});
    grew_ = true;
  }

  // Every ship in before that is missing from after is marked lost, and only once, since only a
  // live record matches.
  void fleet(const GameState& before) {
    for (const Ship& ship : before.ships)
      if (!hasShip(after_, ship.id))
        if (ShipRecord* r = shipRecord(h_, ship.id)) {
          r->lost = true;
          moment("shipLost", ship.name + " was lost at sea, and all her cargo with her.");
        }
    for (const Ship& ship : after_.ships) {
      ShipRecord* r = shipRecord(h_, ship.id);
      // A ship without a live record is new: it gets a record and a shipBought moment.
      if (!r) {
        h_.ships.push_back(ShipRecord{ship.id, ship.name, 0, 0, false});
        moment("shipBought", "The " + std::string(shipClass(ship.type).name) + " " + ship.name +
                                 " joined the fleet at " + std::string(port(ship.port).name) + ".");
        continue;
      }
      r->name = ship.name;
      const Ship* was = findShip(before, ship.id);
      // A voyage counts when the ship was at sea before and is now either in port or on a voyage
      // with a different departure.
      if (was && was->voyage && (!ship.voyage || ship.voyage->depart != was->voyage->depart)) ++r->voyages;
    }
  }

  void sales(const std::vector<SaleNote>& notes) {
    for (const SaleNote& sale : notes) {
      // Profit is proceeds less cost, rounded: net 1,250 on a cost of 900 adds 350 to the good's
      // total and to the selling ship's record.
      const double profit = roundHalfUp(sale.net - sale.cost);
      h_.goods[sale.good] += profit;
      if (ShipRecord* r = sale.shipId.empty() ? nullptr : shipRecord(h_, sale.shipId)) r->profit += profit;
      const std::string what = numberText(sale.qty) + " " + std::string(good(sale.good).name) + " at " +
                               std::string(port(sale.port).name) + " for " + formatGold(sale.net) + " gold";
      // Only a positive profit can be the best trade, and a tie keeps the earlier one.
      if (profit > 0 && (!h_.bestTrade || profit > h_.bestTrade->amount))
        h_.bestTrade =
            Feat{after_.day,
                 holderName(after_, sale) + " sold " + what + ", " + formatGold(profit) + " gold more than they cost.",
                 profit};
      if (sale.net > 0 && (!h_.largestSale || sale.net > h_.largestSale->amount)) {
        h_.largestSale = Feat{after_.day, "The largest sale yet: " + what + ".", sale.net};
        // Only the largest stands among the moments.
        std::erase_if(h_.moments, [](const Moment& m) { return m.kind == "sale"; });
        moment("sale", h_.largestSale->text);
      }
    }
  }

  // Only storms with a positive loss count toward the worst storm; other hazards are ignored here.
  void losses(const std::vector<LossNote>& notes) {
    for (const LossNote& loss : notes)
      if (loss.kind == HazardKind::storm && loss.loss > 0 && (!h_.worstStorm || loss.loss > h_.worstStorm->amount))
        h_.worstStorm = Feat{after_.day,
                             loss.shipName + " lost " + numberText(loss.units) + " units of cargo to a storm, worth " +
                                 formatGold(loss.loss) + " gold.",
                             loss.loss};
  }

  void hazards(const GameState& before) {
    for (const Scene& scene : after_.scenes) {
      // A scene counts once, in the action that added it, and a sunk ship's scene tells of no
      // survival.
      if (hasScene(before, scene.id) || scene.sunk) continue;
      if (scene.kind == HazardKind::storm) moment("storm", scene.name + " rode out a storm at sea.");
      if (scene.kind == HazardKind::pirates) moment("pirates", scene.name + " met pirates and came through.");
    }
  }

  void decrees(const GameState& before) {
    // An answered decree shows as a longer game.history. The front entry is taken as the newest.
    if (after_.history.size() > before.history.size()) moment("decree", decreeText(after_.history.front()));
  }

  void day() {
    h_.days.push_back(takeSample(h_, after_));
    thin(h_.days);
    grew_ = true;
    standing(true);
  }

  // Ranks, places and goals reached since the last day; at the start of a
  // history they are only taken down.
  void standing(bool tell) {
    const double rank = houseRank(after_);
    if (rank > h_.rank) {
      h_.rank = rank;
      if (tell) moment("rank", HOUSE + " rose to the " + std::string(RANKS[static_cast<std::size_t>(rank)]) + ".");
    }
    const double place = placeOf(h_.days.back());
    // Place 0 means none yet, so the first place is taken down silently. After that, only a better
    // place, such as 3rd to 2nd, makes a moment.
    if (h_.place == 0 || place < h_.place) {
      const bool first = h_.place == 0;
      h_.place = place;
      if (tell && !first)
        moment("place", HOUSE + " rose to " + std::string(PLACE_NAMES[static_cast<std::size_t>(place) - 1]) +
                            " place on the ledger.");
    }
    const std::array<Goal, 4> goals = goalList(after_);
    for (std::size_t i = 0; i < goals.size(); ++i)
      if (goals[i].ok && !h_.goals[i]) {
        h_.goals[i] = true;
        if (tell) moment("goal", "Goal met: " + goals[i].label + ".");
      }
  }

  bool grew() const { return grew_; }

 private:
  History& h_;
  const GameState& after_;
  bool grew_ = false;
};

}  // namespace

std::string voyageIdentity(const GameState& game) {
  return std::to_string(game.seed) + "/" + std::string(level(game.level).id) + "/" +
         (game.mode == GameMode::normal ? "normal" : "relaxed");
}

double sampleStride(double age) {
  if (age <= SEASON_DAYS) return 1;
  if (age <= YEAR_DAYS) return 3;
  if (age <= 4 * YEAR_DAYS) return 15;
  return 60;
}

History beginHistory(const GameState& game) {
  History h;
  h.voyage = voyageIdentity(game);
  h.houses.push_back(HouseName{std::string(PLAYER_HOUSE_ID), HOUSE});
  for (const RivalState& r : game.rivals) h.houses.push_back(HouseName{r.id, r.name});
  // Ships the game starts with get records but no shipBought moment.
  for (const Ship& ship : game.ships) h.ships.push_back(ShipRecord{ship.id, ship.name, 0, 0, false});
  Recorder recorder(h, game);
  // The first sample must come before standing, which reads days.back(). With tell false, the
  // starting rank, place and goals are recorded without moments.
  h.days.push_back(takeSample(h, game));
  recorder.standing(false);
  return h;
}

History continueHistory(History history, const GameState& game) {
  // Another voyage, an empty history, or a game older than the first sample starts a fresh
  // history.
  if (history.voyage != voyageIdentity(game) || history.days.empty() || game.day < history.days.front().day)
    return beginHistory(game);
  // A game on or after the newest sample keeps everything, gaining one sample if its day is later.
  if (game.day >= history.days.back().day) {
    if (game.day > history.days.back().day) {
      history.days.push_back(takeSample(history, game));
      thin(history.days);
    }
    return history;
  }
  // An older game of this voyage: its later days and moments never happened.
  std::erase_if(history.days, [&](const DaySample& s) { return s.day > game.day; });
  std::erase_if(history.moments, [&](const Moment& m) { return m.day > game.day; });
  // Ship records, profit by good, rank, place and goals are left as they were; only days, moments
  // and feats are cut back.
  for (std::optional<Feat>* feat : {&history.bestTrade, &history.largestSale, &history.worstStorm})
    if (*feat && (*feat)->day > game.day) feat->reset();
  return history;
}

bool recordAction(History& history, const GameState& before, const GameState& after, const RuleNotes& notes) {
  Recorder r(history, after);
  // Only a first Kontor makes a moment; moving one from port to port does not.
  if (before.home != after.home && !before.home && after.home)
    r.moment("home", HOUSE + " raised its Kontor at " + std::string(port(*after.home).name) + ".");
  // fleet runs before sales, so a ship bought in this action already has a record to credit.
  r.fleet(before);
  r.sales(notes.sales);
  r.losses(notes.losses);
  r.hazards(before);
  r.decrees(before);
  if (after.day != before.day) r.day();
  if (before.status == GameStatus::playing && after.status != GameStatus::playing) r.moment("end", endText(after));
  return r.grew();
}

}  // namespace qm

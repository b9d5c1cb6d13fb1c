#pragma once
// The voyage's history: the house's fortunes day by day, its notable moments
// and its records. It lives beside the game, not in it (the save keeps its
// fields and its size limit), and is kept by whoever holds the live game: the
// runtime records every action it applies.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/notes.hpp"
#include "state/game_state.hpp"

namespace qm {

// Which voyage a history belongs to, from what a new game is made of.
std::string voyageIdentity(const GameState& game);

// One day's figures. `wealth` is the player's valuation total first, then each
// rival's wealth in the order of `History::houses`.
struct DaySample {
  double day = 0;
  std::vector<double> wealth;
  double gold = 0;
  double fleet = 0;
  double favour = 0;
  double population = 0;
  bool operator==(const DaySample&) const = default;
};

struct Moment {
  double day = 0;
  std::string kind;  // one of MOMENT_KINDS
  std::string text;
  bool operator==(const Moment&) const = default;
};
inline constexpr std::array<std::string_view, 11> MOMENT_KINDS = {
    "home", "shipBought", "shipLost", "sale", "storm", "pirates", "decree", "rank", "place", "goal", "end"};

struct ShipRecord {
  std::string id;
  std::string name;
  double profit = 0;  // sale proceeds less what the goods sold cost to buy
  double voyages = 0;
  bool lost = false;
  bool operator==(const ShipRecord&) const = default;
};

// A single trade or storm worth remembering.
struct Feat {
  double day = 0;
  std::string text;
  double amount = 0;
  bool operator==(const Feat&) const = default;
};

struct HouseName {
  std::string id;
  std::string name;
  bool operator==(const HouseName&) const = default;
};

struct History {
  std::string voyage;
  std::vector<HouseName> houses;            // the player first
  std::vector<DaySample> days;              // oldest first, coarser as they age
  std::vector<Moment> moments;              // oldest first
  std::vector<ShipRecord> ships;            // in the order they joined the fleet
  IdMap<GoodId, double, GOOD_COUNT> goods;  // profit by good, for goods ever sold
  std::optional<Feat> bestTrade;            // the sale with the largest profit
  std::optional<Feat> largestSale;          // the sale that brought the most gold
  std::optional<Feat> worstStorm;           // the storm that cost the most
  // What has been reached, so a moment is told once.
  double rank = 0;   // the house's best rank: 0 Peasants, 1 Burghers, 2 Patricians
  double place = 0;  // its best place on the ledger, 0 before the first day
  std::array<bool, 4> goals{};
  bool operator==(const History&) const = default;
};

// A history begun on this game: its houses and its first day.
History beginHistory(const GameState& game);

// The history carried on from `history` for `game` (a voyage loaded or
// started): the same voyage keeps it, cut back to the game's day if the game
// is older; another voyage's history is replaced by a fresh one.
History continueHistory(History history, const GameState& game);

// Records one applied action (not a load or a reset, which begin or continue
// a history): `before` and `after` are the game around it,
// `notes` what the rules noted while it ran. True when the history gained a
// day or a moment (worth writing down now).
bool recordAction(History& history, const GameState& before, const GameState& after, const RuleNotes& notes);

// Which samples a day keeps as it ages: every day for a season, every third
// day for a year, then one in fifteen, then one in sixty.
double sampleStride(double age);

// The history as text (compact JSON) and back. A text that is not a sound
// history is refused with a reason.
std::string historyText(const History& history);
struct HistoryLoad {
  std::optional<History> history;
  std::string reason;
};
HistoryLoad loadHistory(std::string_view text);

// The longest history text the loader takes.
inline constexpr std::size_t HISTORY_TEXT_LIMIT = 65536;

}  // namespace qm

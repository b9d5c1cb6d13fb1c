// What the town screen shows of a port and of the home quarter: the goods a
// market pays well for or sells cheap, and each rank's houses, needs and
// prospects.
#include <algorithm>
#include <cmath>
#include <vector>

#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue/quarter_tables.hpp"
#include "catalogue/texts.hpp"
#include "rules/market.hpp"
#include "rules/quarter.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// A market counts as paying well above this multiplier and as cheap below the
// other; three goods of each are named at most.
constexpr double DEAR_ABOVE = 1.05;
constexpr double CHEAP_BELOW = 0.95;
constexpr std::size_t HIGHLIGHTS = 3;

// The goods that are not building materials whose multiplier passes `keep`,
// ordered by `before` (equal multipliers keep catalogue order), with the
// price a merchant meets: what the market pays, or what it asks.
template <class Keep, class Before>
Json highlights(const GameState& s, PortId port, Keep keep, Before before, bool selling) {
  std::vector<std::pair<GoodId, double>> picked;
  for (GoodId g : ALL_GOODS) {
    if (good(g).material) continue;
    double mult = priceMultiplier(s, port, g);
    if (keep(mult)) picked.emplace_back(g, mult);
  }
  std::stable_sort(picked.begin(), picked.end(),
                   [&](const auto& a, const auto& b) { return before(a.second, b.second); });
  if (picked.size() > HIGHLIGHTS) picked.resize(HIGHLIGHTS);
  Json out = Json::array();
  for (const auto& [g, mult] : picked) {
    MarketPrice price = marketPrice(s, port, g);
    out.push_back(Json{{"good", std::string(good(g).id)},
                       {"name", std::string(good(g).name)},
                       {"mult", jsonNumber(mult)},
                       {"price", formatGold(selling ? price.sell : price.buy)}});
  }
  return out;
}

// The line under a rank's needs: why it stands still, or when it rises.
std::string rankStatus(const GameState& s, int rank, double houses, const std::vector<QuarterNeed>& needs) {
  if (houses == 0) return "None yet";
  if (std::any_of(needs.begin(), needs.end(), [](const QuarterNeed& n) { return !n.ok; }))
    return "Needs unmet — satisfaction is falling";
  if (rank == 2) return "Content";
  if (auto blocker = riseBlocker(s, rank)) return *blocker;
  double fewest = DAYS_TO_RISE;
  for (const House& h : s.houses)
    if (h.rank == rank) fewest = std::min(fewest, h.met);
  double days = std::max(1.0, DAYS_TO_RISE - fewest);
  return "Rising to " + std::string(RANKS[static_cast<std::size_t>(rank) + 1]) + " in " + numberText(days) +
         (days == 1 ? " day" : " days");
}

}  // namespace

void addTownCalls(CallTable& t) {
  // {dear, cheap}: up to three goods each, dearest and cheapest first.
  t["tradeHighlights"] = stateQuery([](const GameState& s, Params& p) {
    auto port = p.port("port");
    if (!port) return CallResult::fail(p.error);
    return CallResult::ok(Json{{"dear", highlights(
                                            s, *port, [](double m) { return m > DEAR_ABOVE; },
                                            [](double a, double b) { return a > b; }, true)},
                               {"cheap", highlights(
                                             s, *port, [](double m) { return m < CHEAP_BELOW; },
                                             [](double a, double b) { return a < b; }, false)}});
  });
  // One entry per rank: its name, houses, people, needs and status line.
  t["quarterRanks"] = stateQuery([](const GameState& s, Params&) {
    auto counts = houseCounts(s);
    auto needs = quarterNeeds(s);
    Json out = Json::array();
    for (int rank = 0; rank < 3; ++rank) {
      auto r = static_cast<std::size_t>(rank);
      Json list = Json::array();
      for (const QuarterNeed& need : needs[r]) list.push_back(Json{{"label", need.label}, {"ok", need.ok}});
      out.push_back(Json{{"rank", std::string(RANKS[r])},
                         {"houses", jsonNumber(counts[r])},
                         {"people", jsonNumber(counts[r] * HOUSE_SIZE)},
                         {"needs", list},
                         {"status", rankStatus(s, rank, counts[r], needs[r])}});
    }
    return CallResult::ok(out);
  });
}

}  // namespace qm

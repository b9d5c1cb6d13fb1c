#include "api/autoplay/goal_merchant.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "api/autoplay/request_text.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "catalogue/constants.hpp"
#include "catalogue/texts.hpp"
#include "rules/decrees.hpp"
#include "rules/finance.hpp"
#include "rules/fleet.hpp"
#include "rules/market.hpp"
#include "rules/quarter.hpp"
#include "rules/standing.hpp"
#include "rules/voyages.hpp"
#include "state/helpers.hpp"
#include "util/portable_log.hpp"
#include "util/portable_pow.hpp"

namespace qm {

namespace {

// What a decree's choice does for the house: favour now, gold it costs, and
// how much the merchant dislikes what else it brings (a ship away, a
// promise to keep, a risk), in gold.
struct ChoiceValue {
  std::string_view decree, choice;
  double favour = 0;
  double gold = 0;
  double burden = 0;
};

constexpr std::array<ChoiceValue, 15> CHOICES = {{
    {"silk", "buy", 10, 4000, 0},
    {"silk", "refuse", -5, 0, 0},
    {"silk", "smuggle", 0, 0, 6000},  // a seizure costs 30 favour
    {"salt", "pay", 4, 0, 300},
    {"salt", "ostrava", -6, 0, 0},
    {"salt", "exempt", 2, 1500, 0},
    {"birthday", "donate", 15, 0, 0},
    {"birthday", "gold", 6, 2500, 0},
    {"birthday", "sell", -4, 0, 0},
    {"famine", "cost", 12, 0, 2500},  // paid on delivery; a lapse costs 10
    {"famine", "gouge", -8, 0, 0},
    {"famine", "ignore", -3, 0, 0},
    {"admiral", "lend", 8, 0, 2500},
    {"admiral", "gold", 4, 3000, 0},
    {"admiral", "decline", -6, 0, 0},
}};

// Buying q units raises the price a half step a unit, selling lowers it a
// whole step: the cost and the proceeds of a lot, before tariffs.
double lotCost(double unit, double step, double q) {
  return unit * (portablePowWhole(1 + step / 2, q) - 1) / (step / 2);
}
double lotProceeds(double unit, double step, double q) { return unit * (1 - portablePowWhole(1 - step, q)) / step; }

double materialWeight(const BuildCheck& check) {
  double weight = 0;
  for (const auto& [good, units] : check.missing) weight += units * qm::good(good).weight;
  return weight;
}

struct Cargo {
  GoodId good{};
  double qty = 0;
  double profit = 0;
};

class GoalMerchant {
 public:
  explicit GoalMerchant(const GoalVoyage& voyage) : trace_(voyage.trace) {
    result_.seed = voyage.seed;
    start(voyage);
  }

  GoalVoyageResult play() {
    for (int guard = 0; guard < 2000 && game().status == GameStatus::playing; ++guard) {
      answerEvents();
      answerDecree();
      deliverContracts();
      tendQuarter();
      tendHouse();
      std::vector<std::string> ids;
      for (const Ship& ship : game().ships) ids.push_back(ship.id);
      for (const std::string& id : ids) sailOrTrade(id);
      for (int step = 1; step <= 7; ++step) act(requestText({{"type", "prices"}, {"step", step}}));
      if (!game().events.empty()) answerEvents();
      act(R"({"type":"tick"})");
      noteGoals();
    }
    finish();
    return result_;
  }

 private:
  const GameState& game() const { return engine_.session(); }

  void start(const GoalVoyage& voyage) {
    engine_.handleText(R"({"id":1,"method":"session.new","params":)" +
                       requestText({{"seed", voyage.seed}, {"level", voyage.level}, {"mode", voyage.mode}}) + "}");
    act(requestText({{"type", "found"}, {"home", "lumeth"}, {"name", "Aurelia"}}));
    home_ = homePort(game());
    if (!dockCheck(game(), home_)) act(requestText({{"type", "buyDock"}, {"port", port(home_).id}}));
    if (!creditQuote(game(), home_).reason)
      act(requestText({{"type", "borrow"}, {"port", port(home_).id}, {"amount", 1000}}));
  }

  // Dispatches one action as a player's click would; false when refused.
  bool act(const std::string& action) {
    ++result_.actions;
    std::string answer =
        engine_.handleText(R"({"id":1,"method":"session.dispatch","params":{"action":)" + action + "}}");
    bool changed = answer.find(R"("changed":true)") != std::string::npos;
    if (!changed) ++result_.refused;
    if (trace_)
      trace_("day " + numberText(game().day) + " gold " + numberText(game().gold) + " favour " +
             numberText(game().favour) + (changed ? " did " : " refused ") + action);
    return changed;
  }

  // Storms are ridden out unless they would take much; pirates are fought
  // when the odds are good and paid off when the toll can be met.
  void answerEvents() {
    while (!game().events.empty()) {
      const SeaEvent& e = game().events.front();
      const char* choice = "ok";
      if (e.kind == SeaEventKind::storm) choice = e.loss > 25 ? "shelter" : "ride";
      if (e.kind == SeaEventKind::pirates) choice = e.win >= 55 || game().gold < e.toll ? "fight" : "pay";
      if (!act(requestText({{"type", "event"}, {"choice", choice}}))) return;
    }
  }

  // The choice worth most: favour is dear until the goal is safely held.
  // When the best one only lacks gold, the answer waits for the ships to
  // bring it in, as long as the throne still waits.
  void answerDecree() {
    if (!game().decree) return;
    const PendingDecree decree = *game().decree;
    const double favour = game().favour;
    const double pricePerPoint = favour < 90 ? 1000 : 150;
    std::optional<ChoiceValue> best, bestAtAll;
    double bestScore = 0, bestAtAllScore = 0;
    for (const ChoiceValue& c : CHOICES) {
      if (c.decree != decree.id) continue;
      double gain = std::fmin(c.favour, 100 - favour);
      double score = gain * pricePerPoint - c.gold - c.burden;
      // A promise nobody can keep only costs favour later.
      if (c.choice == "cost" && game().ships.size() < 2 && favour - 10 < FAVOUR_GOAL) score -= 20000;
      auto reason = decreeCheck(game(), c.choice);
      bool affordable = !reason && game().gold - c.gold >= 300;
      if (affordable && (!best || score > bestScore)) best = c, bestScore = score;
      bool onlyGold = c.gold > 0 && (!reason || (reason->starts_with("Needs ") && reason->ends_with(" gold")));
      if ((affordable || onlyGold) && (!bestAtAll || score > bestAtAllScore)) bestAtAll = c, bestAtAllScore = score;
    }
    bool canWait = game().day < decree.arrived + DECREE_ANSWER_DAYS - 1;
    if (best && (!canWait || bestAtAll->choice == best->choice))
      act(requestText({{"type", "decree"}, {"choice", best->choice}}));
  }

  // Gold kept back from trade: a purse once the house can afford one, and
  // the price of the favour a waiting or coming decree offers.
  double purseKept() const {
    static constexpr std::array<std::pair<std::string_view, double>, 5> PRICE = {
        {{"silk", 4000}, {"salt", 0}, {"birthday", 2500}, {"famine", 0}, {"admiral", 3000}}};
    const double gold = game().gold;
    double keep = gold > 8000 ? 4000 : 0;
    if (auto next = nextBuilding()) keep += building(*next).gold + 600;
    if (game().favour >= 90) return keep;
    std::string_view next;
    if (game().decree)
      next = game().decree->id;
    else if (game().nextDecree - game().day <= 6)
      next = game().decreeCount < 5 ? PRICE[static_cast<std::size_t>(game().decreeCount)].first : "silk";
    for (const auto& [id, price] : PRICE)
      if (id == next) keep += price + 300;
    return keep;
  }

  // --- contracts: one ship is given each open contract ----------------

  std::optional<Contract> contractOf(const std::string& shipId) const {
    for (const Contract& c : game().contracts)
      if (auto it = carriers_.find(c.id); it != carriers_.end() && it->second == shipId) return c;
    return std::nullopt;
  }

  void deliverContracts() {
    std::erase_if(carriers_, [&](const auto& entry) {
      return std::none_of(game().contracts.begin(), game().contracts.end(),
                          [&](const Contract& c) { return c.id == entry.first; });
    });
    std::vector<std::pair<double, std::string>> ready;
    for (const Contract& c : game().contracts) {
      auto it = carriers_.find(c.id);
      if (it == carriers_.end()) continue;
      const Ship* ship = findShip(game(), it->second);
      if (ship && shipAvailable(*ship) && ship->port == c.port && heldQty(ship->cargo, c.good) >= c.qty)
        ready.emplace_back(c.id, ship->id);
    }
    for (const auto& [contractId, shipId] : ready) {
      // Delivery is made from the current ship, so she is chosen first.
      if (game().shipId != shipId) act(requestText({{"type", "ship"}, {"id", shipId}}));
      const double id = contractId;
      auto c = std::find_if(game().contracts.begin(), game().contracts.end(),
                            [id](const Contract& x) { return x.id == id; });
      if (c != game().contracts.end() && !deliveryCheck(game(), *c))
        act(requestText({{"type", "deliver"}, {"id", id}}));
    }
  }

  // Takes on an open contract with this docked ship when she can make it in
  // time; true when she now works for one.
  bool takeContract(const Ship& ship) {
    for (const Contract& c : game().contracts) {
      if (carriers_.count(c.id)) continue;
      double room = std::floor((holdCapacity(ship) - holdUsed(ship)) / good(c.good).weight);
      double aboard = heldQty(ship.cargo, c.good);
      auto source = sourceFor(ship, c);
      if (aboard + room < c.qty || !source) continue;
      // Only with the gold for the whole lot, or she would trade it away again.
      if ((c.qty - aboard) * marketPrice(game(), *source, c.good).buy * 1.3 > game().gold - purseKept()) continue;
      carriers_[c.id] = ship.id;
      return true;
    }
    return false;
  }

  // The port to load a contract's goods at (here counts, with no sailing),
  // the cheapest of those from which she can still deliver in time.
  std::optional<PortId> sourceFor(const Ship& ship, const Contract& c) const {
    std::optional<PortId> best;
    double bestPrice = 0;
    const double left = c.deadline - game().day;
    for (PortId p : ALL_PORTS) {
      double toSource = p == ship.port ? 0 : travelDays(ship.port, p) + 1;
      double toPort = p == c.port ? 0 : travelDays(p, c.port) + 2;
      if (toSource + toPort > left) continue;
      double price = marketPrice(game(), p, c.good).buy;
      if (c.fail == 0 && price * 1.1 > c.pay) continue;  // an order that would lose gold
      if (!best || price < bestPrice) best = p, bestPrice = price;
    }
    return best;
  }

  // A contract's ship loads where the goods are cheapest and sails to deliver.
  void workContract(const std::string& id, const Contract& c) {
    const PortId at = findShip(game(), id)->port;
    sellAll(id, c.good);
    double need = c.qty - heldQty(findShip(game(), id)->cargo, c.good);
    if (need > 0) {
      auto source = sourceFor(*findShip(game(), id), c);
      if (!source) {
        carriers_.erase(c.id);
        return;
      }
      if (*source == at) {
        TradeQuote q = quoteTrade(game(), id, TradeSide::buy, c.good, need);
        if (!q.reason && q.qty >= 1) buy(id, c.good, q.qty);
        need = c.qty - heldQty(findShip(game(), id)->cargo, c.good);
      } else if (sail(id, *source)) {
        return;
      }
    }
    if (need <= 0 && at != c.port && sail(id, c.port)) return;
    // Short of gold for the rest, she waits for it where she is.
  }

  // --- the quarter ---------------------------------------------------

  // Raises the quarter step by step: faith, market, bread, then the
  // cathedral once two houses are Burghers, and keeps the Kontor stocked.
  void tendQuarter() {
    if (dockCheck(game(), home_) == std::nullopt && !game().docks->has(home_) && game().gold > 3000)
      act(requestText({{"type", "buyDock"}, {"port", port(home_).id}}));
    if (auto next = nextBuilding()) build(*next);
    stock(GoodId::grain, isBuilt(game(), BuildingId::windmill), 3, 15);
    stock(GoodId::silk, isBuilt(game(), BuildingId::market), 2, 6);
    stock(GoodId::wine, isBuilt(game(), BuildingId::cathedral), 3, 20);
  }

  // The next building of the plan, once the house is worth enough that its
  // price no longer starves the trade; its gold is then kept back for it.
  std::optional<BuildingId> nextBuilding() const {
    auto counts = houseCounts(game());
    struct Step {
      BuildingId id;
      double worth;
      bool wanted;
    };
    const std::array<Step, 5> plan = {{
        {BuildingId::chapel, 10000, true},
        {BuildingId::market, 12000, true},
        {BuildingId::windmill, 14000, true},
        {BuildingId::cathedral, 20000, counts[1] + counts[2] >= 2},
        {BuildingId::house, 80000, game().houses.size() < 12 && isBuilt(game(), BuildingId::cathedral)},
    }};
    const double worth = valuation(game()).total;
    for (const Step& s : plan) {
      if (!s.wanted || (s.id != BuildingId::house && isBuilt(game(), s.id))) continue;
      if (worth < s.worth) return std::nullopt;
      return s.id;
    }
    return std::nullopt;
  }

  void build(BuildingId id) {
    const std::string_view name = building(id).id;
    // Materials are bought only when the gold and the Kontor's room for all
    // of them are there, and nothing but materials stands in the way.
    BuildCheck check = buildCheck(game(), id);
    if (check.reason && check.missing.empty()) return;
    double cost = building(id).gold;
    for (const auto& [good, units] : check.missing) {
      TradeQuote q = quoteTrade(game(), "kontor", TradeSide::buy, good, units);
      if (q.reason) return;
      cost += q.qty >= units ? q.total : marketPrice(game(), home_, good).buy * units * 1.2;
    }
    if (cost > game().gold) return;
    // A Kontor too small for the materials gets a dock shop's room first.
    if (storageAt(game(), home_)->cap - storageAt(game(), home_)->used < materialWeight(check)) {
      if (id != BuildingId::shop && game().gold >= cost + building(BuildingId::shop).gold + 300)
        build(BuildingId::shop);
      return;
    }
    for (const auto& [good, units] : check.missing) {
      act(requestText(
          {{"type", "trade"}, {"holder", "kontor"}, {"side", "buy"}, {"good", qm::good(good).id}, {"qty", units}}));
    }
    if (!buildCheck(game(), id).reason) act(requestText({{"type", "build"}, {"id", name}}));
  }

  // Keeps at least `low` units of a need in the Kontor, buying `lot` at a time.
  void stock(GoodId good, bool needed, double low, double lot) {
    if (!needed || heldQty(game().kontor, good) >= low) return;
    TradeQuote q = quoteTrade(game(), "kontor", TradeSide::buy, good, lot);
    if (q.reason || q.qty < 1 || q.total > game().gold - 200) return;
    act(requestText(
        {{"type", "trade"}, {"holder", "kontor"}, {"side", "buy"}, {"good", qm::good(good).id}, {"qty", q.qty}}));
  }

  // Claims collected, loans repaid once the house is comfortable, more
  // ships as it grows.
  void tendHouse() {
    for (const Claim& claim : std::vector<Claim>(game().claims))
      act(requestText({{"type", "claim"}, {"id", claim.id}}));
    const double gold = game().gold;
    if (gold > 12000)
      for (const Loan& loan : std::vector<Loan>(game().loans))
        act(requestText({{"type", "repay"}, {"id", loan.id}, {"amount", loan.owed}}));
    if (game().ships.size() >= 7) return;
    for (ShipClassId cls : {ShipClassId::hulk, ShipClassId::cog}) {
      if (shipPurchaseCheck(game(), cls) || game().gold - purseKept() < shipPrice(home_, cls) + 6000) continue;
      act(requestText({{"type", "buyShip"}, {"ship", shipClass(cls).id}, {"port", port(home_).id}}));
      return;
    }
  }

  // --- trade ---------------------------------------------------------

  bool sail(const std::string& id, PortId to) {
    const Ship* ship = findShip(game(), id);
    if (!ship || voyageQuote(game(), *ship, to).blocked) return false;
    return act(requestText({{"type", "sail"}, {"shipId", id}, {"to", port(to).id}}));
  }

  void buy(const std::string& id, GoodId good, double qty) {
    act(requestText({{"type", "trade"}, {"holder", id}, {"side", "buy"}, {"good", qm::good(good).id}, {"qty", qty}}));
  }

  // Sells everything aboard but the goods of a contract.
  void sellAll(const std::string& id, std::optional<GoodId> keep = std::nullopt) {
    for (GoodId good : ALL_GOODS) {
      if (good == keep) continue;
      const Ship* ship = findShip(game(), id);
      double held = std::floor(heldQty(ship->cargo, good));
      if (held < 1 || quoteTrade(game(), id, TradeSide::sell, good, held).reason) continue;
      act(requestText(
          {{"type", "trade"}, {"holder", id}, {"side", "sell"}, {"good", qm::good(good).id}, {"qty", held}}));
    }
  }

  // The most profitable lot of a good from here to there: buying pushes the
  // price up and selling pushes it down, so the lot stops where the last
  // unit would no longer pay. Room in the hold and gold bound it too.
  Cargo bestLot(const Ship& ship, PortId to, GoodId good, double room, double gold) const {
    const MarketPrice here = marketPrice(game(), ship.port, good);
    const MarketPrice there = marketPrice(game(), to, good);
    const double step = depthStep(good);
    const double in = 1 + tariffRate(game(), ship.port), out = 1 - tariffRate(game(), to);
    const double buyAt = here.buy * in, sellAt = there.sell * out;
    if (sellAt <= buyAt * 1.05) return {good, 0, 0};
    double q = std::floor(portableLog(sellAt / buyAt / 1.05) / portableLog((1 + step / 2) / (1 - step)));
    q = std::fmin(q, std::floor(room / qm::good(good).weight));
    while (q >= 1 && lotCost(buyAt, step, q) > gold) q = std::floor(q * 0.8);
    if (q < 1) return {good, 0, 0};
    return {good, q, lotProceeds(sellAt, step, q) - lotCost(buyAt, step, q)};
  }

  void sailOrTrade(const std::string& id) {
    const Ship* ship = findShip(game(), id);
    if (!ship || !shipAvailable(*ship) || ship->route) return;
    if (auto c = contractOf(id)) return workContract(id, *c);
    sellAll(id);
    ship = findShip(game(), id);
    // A house short of gold after a loss borrows where the ship lies.
    if (CreditQuote credit = creditQuote(game(), ship->port); game().gold < 1500 && !credit.reason)
      act(requestText({{"type", "borrow"}, {"port", port(ship->port).id}, {"amount", std::fmin(credit.avail, 3000)}}));
    // Every action leaves a new game behind, so the ship is looked up again.
    ship = findShip(game(), id);
    InsuranceQuote cover = insuranceQuote(game(), *ship, 1, ship->port);
    // Every hull sails insured: one uninsured loss early can sink the house.
    if (!cover.reason) act(requestText({{"type", "insure"}, {"shipId", id}, {"cover", 1}}));
    if (takeContract(*findShip(game(), id))) return workContract(id, *contractOf(id));
    ship = findShip(game(), id);
    // The destination whose best lot earns most per day at sea.
    const double room = holdCapacity(*ship) - holdUsed(*ship);
    const double gold = game().gold - purseKept();
    std::optional<PortId> bestTo;
    double bestPerDay = 0;
    for (PortId to : ALL_PORTS) {
      if (to == ship->port) continue;
      VoyageQuote v = voyageQuote(game(), *ship, to);
      if (v.blocked) continue;
      double best = 0;
      for (GoodId good : ALL_GOODS) best = std::fmax(best, bestLot(*ship, to, good, room, gold).profit);
      double perDay = best * (1 - v.storm * 0.15 - v.pirates * 0.3 - v.wreck) / (v.days + 1);
      if (perDay > bestPerDay) bestTo = to, bestPerDay = perDay;
    }
    if (!bestTo) {
      sail(id, ship->port == home_ ? PortId::thornwick : home_);
      return;
    }
    // Fill the hold for that port, the best lot first.
    for (int n = 0; n < 3; ++n) {
      ship = findShip(game(), id);
      double left = holdCapacity(*ship) - holdUsed(*ship);
      double purse = game().gold - purseKept();
      Cargo pick;
      for (GoodId good : ALL_GOODS) {
        Cargo lot = bestLot(*ship, *bestTo, good, left, purse);
        if (lot.profit > pick.profit) pick = lot;
      }
      if (pick.qty < 1 || pick.profit < 50) break;
      TradeQuote q = quoteTrade(game(), id, TradeSide::buy, pick.good, pick.qty);
      if (q.reason || q.qty < 1) break;
      buy(id, pick.good, q.qty);
    }
    sail(id, *bestTo);
  }

  // --- the goals -----------------------------------------------------

  void noteGoals() {
    auto goals = goalList(game());
    for (std::size_t i = 0; i < goals.size(); ++i) {
      if (goals[i].ok && !result_.met[i]) result_.metSince[i] = game().day;
      result_.met[i] = goals[i].ok;
      if (!goals[i].ok) result_.metSince[i] = 0;
    }
  }

  void finish() {
    noteGoals();
    result_.day = game().day;
    result_.status = STATUS_IDS[static_cast<std::size_t>(game().status)];
    result_.lossReason = game().lossReason;
    result_.wealth = valuation(game()).total;
  }

  Engine engine_;
  std::function<void(const std::string&)> trace_;
  GoalVoyageResult result_;
  PortId home_ = PortId::lumeth;
  std::map<double, std::string> carriers_;  // contract id -> the ship that carries it
};

}  // namespace

GoalVoyageResult playForGoals(const GoalVoyage& voyage) { return GoalMerchant(voyage).play(); }

}  // namespace qm

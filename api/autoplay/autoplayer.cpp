/*
 * Plays a whole campaign as a scripted merchant that talks to the engine only through JSON request
 * text passed to an EngineCall, and never reads game state directly. play() first reads the
 * catalogue and plans each port's best runs. It then starts a seeded session, founds the house and
 * loops one day at a time: read the day's fields into game_, answer events and the decree, manage
 * the house, trade with each ship, step prices seven times and tick. game_ is refreshed only by
 * read(), and prices_ caches marketPrice answers until the day's tick clears it. The free
 * functions run the merchant on a fresh Engine, or record its dispatched actions so they can be
 * replayed through reduce, and format the summary.
 */
#include "api/autoplay/autoplayer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "actions/reduce.hpp"
#include "api/autoplay/request_text.hpp"
#include "api/engine.hpp"
#include "state/new_game.hpp"

namespace qm {

namespace {

// A candidate run: buy `good` here, sell it at `to`, `days` away.
struct Run {
  // good and to index goods_ and ports_, which follow the catalogue's order; -1 marks an unset
  // run.
  int good = -1;
  int to = -1;
  int days = 1;
  // Catalogue margin per unit of weight per (days + 1); learnTheWorld keeps only positive scores.
  double score = 0;
};

class Merchant {
 public:
  // Both are held by reference, so the call and the trace must outlive the Merchant.
  Merchant(const EngineCall& call, const CampaignTrace& trace) : call_(call), trace_(trace) {}

  CampaignSummary play(double seed) {
    summary_.seed = seed;
    learnTheWorld();
    ask("session.new", {{"seed", seed}});
    dispatch({{"type", "found"}, {"home", "lumeth"}, {"name", "Aurelia"}});
    dispatch({{"type", "buyDock"}, {"port", "lumeth"}});
    dispatch({{"type", "borrow"}, {"port", "lumeth"}, {"amount", 1000}});
    // The guard caps the campaign at 2000 days in case the status never leaves "playing".
    for (int guard = 0; guard < 2000; ++guard) {
      read();
      if (game_["status"] != "playing") break;
      answerEvents();
      answerDecree();
      // Checked again because answering an event or a decree can end the game.
      if (game_["status"] != "playing") break;
      manageHouse();
      // The ships come from this morning's read, so later actions the same day do not change what
      // is seen here.
      for (const Json& ship : game_["ships"]) tradeWith(ship);
      for (int step = 1; step <= 7; ++step) dispatchText(PRICE_STEPS[step - 1]);
      dispatchText(R"({"type":"tick"})");
      // Prices change with the steps and the tick, so tomorrow's runs ask again.
      prices_.clear();
    }
    read();
    finish();
    return summary_;
  }

 private:
  static constexpr std::array<const char*, 7> PRICE_STEPS = {
      R"({"type":"prices","step":1})", R"({"type":"prices","step":2})", R"({"type":"prices","step":3})",
      R"({"type":"prices","step":4})", R"({"type":"prices","step":5})", R"({"type":"prices","step":6})",
      R"({"type":"prices","step":7})"};

  // Sends one request; params already written as JSON text.
  std::string send(std::string_view method, std::string_view params) {
    // The call count also serves as the request id, so ids rise 1, 2, 3 and summary_.calls ends
    // equal to the number of requests sent.
    ++summary_.calls;
    std::string request = "{\"id\":" + std::to_string(summary_.calls) + ",\"method\":\"";
    request.append(method).append("\",\"params\":").append(params).append("}");
    return call_(request);
  }

  Json ask(std::string_view method, std::initializer_list<std::pair<const char*, Arg>> params) {
    return askText(method, requestText(params));
  }

  Json askText(std::string_view method, std::string_view params) {
    Json answer = parseJson(send(method, params));
    // An unparsable answer or one without "result" (an error answer) gives null, which callers
    // screen with is_object or is_array.
    if (answer.is_discarded() || !answer.contains("result")) return nullptr;
    return std::move(answer["result"]);
  }

  // Sends an action written as JSON text; true when the game took it.
  bool dispatchText(const std::string& action) {
    // Acceptance is found by searching the raw answer text for "changed":true rather than by
    // parsing it.
    bool changed =
        send("session.dispatch", "{\"action\":" + action + "}").find(R"("changed":true)") != std::string::npos;
    if (trace_)
      trace_("day " + (game_.is_object() ? game_["day"].dump() + " gold " + game_["gold"].dump() : std::string("-")) +
             (changed ? " did " : " refused ") + action);
    return changed;
  }

  bool dispatch(std::initializer_list<std::pair<const char*, Arg>> action) { return dispatchText(requestText(action)); }

  // Today's price of a good at a port, asked once a day.
  const Json& priceOf(int port, int good) {
    // Port 2 and good 5 give key 133; keys stay distinct while there are fewer than 64 goods.
    auto key = port * 64 + good;
    auto it = prices_.find(key);
    // A failed ask caches null too, so a bad price is not asked again that day.
    if (it == prices_.end())
      it = prices_
               .emplace(key, ask("marketPrice", {{"port", ports_[static_cast<std::size_t>(port)]},
                                                 {"good", goods_[static_cast<std::size_t>(good)]}}))
               .first;
    return it->second;
  }

  void read() {
    // Only these eight fields exist in game_; anything else, such as lossReason, is asked for
    // separately.
    game_ = parseJson(
        send("session.fields",
             R"({"fields":["day","status","gold","events","decree","ships","contracts","loans"]})"))["result"];
  }

  void learnTheWorld() {
    Json cat = ask("catalogue", {});
    for (const Json& p : cat["ports"]) ports_.push_back(p["id"].get<std::string>());
    for (const Json& g : cat["goods"]) goods_.push_back(g["id"].get<std::string>());
    // Each decree's choices are ranked once, ahead of the campaign, by rankedChoices.
    for (const Json& d : cat["decrees"]) decreeChoices_[d["id"].get<std::string>()] = rankedChoices(d);
    // Plan, once, the best run out of every port from the catalogue's standing
    // prices: the margin per unit of hold per sailing day.
    const Json& goods = cat["goods"];
    const Json& ports = cat["ports"];
    const Json& days = cat["travelDays"];
    // One list of runs per origin port, in the same order as ports_.
    runs_.assign(ports.size(), {});
    for (std::size_t a = 0; a < ports.size(); ++a) {
      std::vector<Run>& runs = runs_[a];
      for (std::size_t b = 0; b < ports.size(); ++b) {
        int d = days[a][b].get<int>();
        // Same-port pairs and lanes longer than 8 days are skipped; days[a][b] is read first, so
        // the diagonal entry must exist.
        if (a == b || d > 8) continue;
        for (std::size_t g = 0; g < goods.size(); ++g) {
          const std::string& id = goods[g]["id"].get_ref<const std::string&>();
          double buy = goods[g]["buy"].get<double>() * ports[a]["mods"].value(id, 1.0);
          double sell = goods[g]["sell"].get<double>() * ports[b]["mods"].value(id, 1.0);
          // A port without a modifier for the good uses 1.0. Buy 10, sell 16, weight 2 and 3 days
          // give 6 / 2 / 4 = 0.75 per day.
          double perDay = (sell - buy) / goods[g]["weight"].get<double>() / (d + 1);
          if (perDay > 0) runs.push_back(Run{static_cast<int>(g), static_cast<int>(b), d, perDay});
        }
      }
      // Stable, so equal scores keep catalogue order on every platform.
      std::stable_sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) { return x.score > y.score; });
      // Only the six best runs out of each port are kept.
      if (runs.size() > 6) runs.resize(6);
    }
  }

  // Answers waiting sea events, first the ones already read with the day.
  void answerEvents() {
    Json events = game_["events"];
    for (int i = 0; i < 20; ++i) {
      // After the first event the list is asked for again, because answering one changes it; at
      // most 20 events are answered a day.
      if (i > 0) events = askText("session.fields", R"({"fields":["events"]})")["events"];
      if (!events.is_array() || events.empty()) return;
      const Json& e = events[0];
      std::string kind = e.value("kind", "notice");
      bool done = false;
      if (kind == "storm")
        done = dispatch({{"type", "event"}, {"choice", e.value("loss", 0.0) > 25 ? "shelter" : "ride"}});
      if (kind == "pirates") {
        bool fight = e.value("win", 0.0) >= 55;
        // Pirates are fought at a win chance of 55 or more and paid otherwise; a refused answer is
        // retried as "fight".
        done = dispatch({{"type", "event"}, {"choice", fight ? "fight" : "pay"}}) ||
               dispatch({{"type", "event"}, {"choice", "fight"}});
      }
      // Any other kind, or a refused answer, is tried as "ok".
      if (!done) done = dispatch({{"type", "event"}, {"choice", "ok"}});
      // If even "ok" is refused, the loop stops so the same event is not tried again and again.
      if (!done) return;
    }
  }

  // The choices of a decree, most favour first: the favour the throne gives
  // on the spot counts, a promise to deliver counts as a risk.
  static std::vector<std::string> rankedChoices(const Json& decree) {
    std::vector<std::pair<double, std::string>> scored;
    for (const Json& choice : decree["choices"]) {
      double score = 0;
      // Each fx row is a [label, value] pair of text.
      for (const Json& row : choice["fx"]) {
        const std::string label = row[0].get<std::string>();
        const std::string value = row[1].get<std::string>();
        double amount = 0;
        // All the digits of the value are joined, whatever lies between them: "▲ 1,500" gives
        // 1500.
        for (char c : value)
          if (c >= '0' && c <= '9') amount = amount * 10 + (c - '0');
        // Only a value starting with "▲" raises favour; any other favour row counts against the
        // choice.
        bool up = value.rfind("▲", 0) == 0;
        if (label == "Imperial favour") score += up ? amount : -amount;
        if (label.rfind("Contract", 0) == 0) score -= 5;
        if (label.rfind("If seized", 0) == 0) score -= 8;
        // amount is never negative, so any nonzero Treasury row costs amount / 1000: a value of
        // 4000 takes off 4.
        if (label == "Treasury" && amount > 0) score -= amount / 1000;
      }
      scored.emplace_back(score, choice["id"].get<std::string>());
    }
    // Stable, so equal scores keep the catalogue's order.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> ids;
    for (auto& [score, id] : scored) ids.push_back(id);
    return ids;
  }

  void answerDecree() {
    const Json& decree = game_["decree"];
    if (!decree.is_object()) return;
    dispatch({{"type", "decreeSeen"}});
    // An unknown decree id yields an empty list through operator[], so only decreeSeen is sent.
    // Otherwise choices are tried in rank order until one is taken.
    for (const std::string& choice : decreeChoices_[decree["id"].get<std::string>()])
      if (dispatch({{"type", "decree"}, {"choice", choice}})) return;
  }

  void manageHouse() {
    double gold = game_["gold"].get<double>();
    int day = game_["day"].get<int>();
    // Delivery is tried daily for every open contract; a refusal only shows in the trace.
    for (const Json& c : game_["contracts"]) dispatch({{"type", "deliver"}, {"id", c["id"]}});
    // Repaying, building and buying ships happen only on every fifth day.
    if (day % 5 != 0) return;
    // The thresholds use the gold read this morning, not what is left after the day's spending;
    // loans are repaid in full.
    if (gold > 12000)
      for (const Json& loan : game_["loans"])
        dispatch({{"type", "repay"}, {"id", loan["id"]}, {"amount", loan["owed"]}});
    if (gold > 8000) {
      // Materials for the quarter go into the Kontor at home.
      for (const char* good : {"timber", "bricks", "stone"})
        dispatch({{"type", "trade"}, {"holder", "kontor"}, {"side", "buy"}, {"good", good}, {"qty", 10}});
      // Buildings are tried in this order and the first one taken ends the list, so at most one is
      // built per fifth day.
      for (const char* building :
           {"market", "house", "chapel", "kontor", "shop", "windmill", "crane", "house", "cathedral"})
        if (dispatch({{"type", "build"}, {"id", building}})) break;
    }
    // A hulk is bought above 30000 gold, a cog otherwise; a refused hulk falls back to a cog. The
    // fleet stops growing at 6 ships.
    if (gold > 14000 && game_["ships"].size() < 6)
      dispatch({{"type", "buyShip"}, {"ship", gold > 30000 ? "hulk" : "cog"}, {"port", "lumeth"}}) ||
          dispatch({{"type", "buyShip"}, {"ship", "cog"}, {"port", "lumeth"}});
  }

  int portIndex(const std::string& id) const {
    auto it = std::find(ports_.begin(), ports_.end(), id);
    // -1 when the id is not a catalogue port.
    return it == ports_.end() ? -1 : static_cast<int>(it - ports_.begin());
  }

  void tradeWith(const Json& ship) {
    // Ships at sea or lent out are left alone.
    if (!ship["voyage"].is_null() || ship.value("lentUntil", 0.0) != 0) return;
    const std::string& id = ship["id"].get_ref<const std::string&>();
    int here = portIndex(ship["port"].get<std::string>());
    if (here < 0) return;
    // Sell everything aboard, then fill the hold with this port's best run.
    for (const auto& [good, lot] : ship["cargo"].items())
      dispatch({{"type", "trade"}, {"holder", id}, {"side", "sell"}, {"good", good}, {"qty", lot["qty"]}});
    // Ships without a policy are insured once the morning's gold is above 3000.
    if (game_["gold"].get<double>() > 3000 && !ship.contains("policy"))
      dispatch({{"type", "insure"}, {"shipId", id}, {"cover", 1}});
    // Of the runs the catalogue suggests, take the best margin per day at
    // today's prices; buy no more than keeps a fair margin.
    const Run* best = nullptr;
    double bestPerDay = 0, bestSell = 0;
    for (const Run& run : runs_[static_cast<std::size_t>(here)]) {
      const Json& buy = priceOf(here, run.good);
      const Json& sell = priceOf(run.to, run.good);
      if (!buy.is_object() || !sell.is_object()) continue;
      // The buy price is raised by 15% for costs. Buy 20, sell 30 and 3 days give (30 - 23) / 4 =
      // 1.75; only a positive figure can win.
      double margin = sell["sell"].get<double>() - buy["buy"].get<double>() * 1.15;
      double perDay = margin / (run.days + 1);
      if (perDay > bestPerDay) best = &run, bestPerDay = perDay, bestSell = sell["sell"].get<double>();
    }
    if (best) {
      const std::string& good = goods_[static_cast<std::size_t>(best->good)];
      // A one-unit quote gives the most the ship can take, as "max".
      Json quote = ask("quoteTrade", {{"holder", id}, {"side", "buy"}, {"good", good}, {"qty", 1}});
      double qty = quote.is_object() ? std::floor(quote.value("max", 0.0)) : 0;
      // Keep a purse for decrees and tolls once the house can afford one.
      double gold = game_["gold"].get<double>();
      // With 10000 gold, 6000 may be spent; with 7000 gold, all 7000.
      double spendable = gold > 8000 ? gold - 4000 : gold;
      // The quantity halves (40, 20, 10, …) until the lot is affordable, has no reason against it
      // and still sells at a margin. If it reaches 0, nothing is bought.
      while (qty >= 1) {
        Json q = ask("quoteTrade", {{"holder", id}, {"side", "buy"}, {"good", good}, {"qty", qty}});
        bool affordable = q.is_object() && q.value("total", 1e18) <= spendable;
        if (affordable && q["reason"].is_null() && q.value("unit", 1e9) * 1.15 < bestSell) break;
        qty = std::floor(qty / 2);
      }
      if (qty >= 1) dispatch({{"type", "trade"}, {"holder", id}, {"side", "buy"}, {"good", good}, {"qty", qty}});
      // A refused sail falls through to the sail home below.
      if (dispatch({{"type", "sail"}, {"shipId", id}, {"to", ports_[static_cast<std::size_t>(best->to)]}})) return;
    }
    // Nothing worth carrying: head home to look again.
    dispatch({{"type", "sail"}, {"shipId", id}, {"to", here == portIndex("lumeth") ? "thornwick" : "lumeth"}});
  }

  void finish() {
    // Day, status and ships come from the last read made after the loop.
    summary_.day = game_["day"].get<double>();
    summary_.status = game_["status"].get<std::string>();
    // lossReason is not among the daily fields, so it is asked for here; get<std::string> needs it
    // to be a string.
    summary_.lossReason = askText("session.fields", R"({"fields":["lossReason"]})")["lossReason"].get<std::string>();
    summary_.ships = static_cast<int>(game_["ships"].size());
    summary_.checksum = fnv1a(send("session.state", "{}"));
    // In two statements: the operands of + may be evaluated in either order, and each answer carries its id.
    std::string history = send("history.chronicle", "{}");
    history += send("history.records", "{}");
    summary_.historyChecksum = fnv1a(history);
    Json value = ask("valuation", {});
    if (value.is_object()) summary_.wealth = value.value("total", 0.0);
    Json ledger = ask("rivalRanking", {});
    // rank is the 1-based place of the entry marked "you" and stays 0 when none is.
    if (ledger.is_array())
      for (std::size_t i = 0; i < ledger.size(); ++i)
        if (ledger[i].value("you", false)) summary_.rank = static_cast<int>(i) + 1;
  }

  const EngineCall& call_;
  const CampaignTrace& trace_;
  CampaignSummary summary_;
  Json game_;
  std::vector<std::string> ports_, goods_;
  std::map<std::string, std::vector<std::string>> decreeChoices_;
  // Keyed port * 64 + good; cleared after every tick.
  std::map<int, Json> prices_;
  std::vector<std::vector<Run>> runs_;
};

}  // namespace

CampaignSummary playCampaign(const EngineCall& call, double seed, const CampaignTrace& trace) {
  // The temporary Merchant lives until play returns, so the references it holds stay valid.
  return Merchant(call, trace).play(seed);
}

CampaignSummary playCampaign(double seed, const CampaignTrace& trace) {
  Engine engine;
  return playCampaign([&engine](const std::string& request) { return engine.handleText(request); }, seed, trace);
}

std::vector<Action> campaignActions(double seed) {
  std::vector<Action> actions;
  Engine engine;
  playCampaign(
      [&](const std::string& request) {
        // Every dispatch that parses is recorded, whether or not the engine then accepts it.
        Json json = parseJson(request);
        if (json.value("method", "") == "session.dispatch") {
          ParsedAction parsed = parseAction(json["params"]["action"]);
          if (parsed.action) actions.push_back(std::move(*parsed.action));
        }
        return engine.handleText(request);
      },
      seed);
  return actions;
}

GameState replayCampaign(double seed, const std::vector<Action>& actions) {
  // A new game from the seed alone, as session.new was given only the seed.
  GameState game = newGame({.seed = seed});
  for (const Action& action : actions)
    if (auto next = reduce(game, action)) game = std::move(*next);
  return game;
}

Json toJson(const CampaignSummary& s) {
  return Json{{"seed", jsonNumber(s.seed)},
              {"day", jsonNumber(s.day)},
              {"status", s.status},
              {"lossReason", s.lossReason},
              {"wealth", jsonNumber(s.wealth)},
              {"rank", s.rank},
              {"ships", s.ships},
              {"calls", s.calls},
              {"checksum", s.checksum},
              {"historyChecksum", s.historyChecksum}};
}

std::string summaryLine(const CampaignSummary& s) {
  char line[160];
  // Text beyond the 160-byte buffer is cut off by snprintf.
  std::snprintf(line, sizeof line, "seed %.0f: day %.0f, %s, wealth %.0f, rank %d, %d ships, %d calls", s.seed, s.day,
                s.status.c_str(), s.wealth, s.rank, s.ships, s.calls);
  return s.lossReason.empty() ? std::string(line) : std::string(line) + " (" + s.lossReason + ")";
}

}  // namespace qm

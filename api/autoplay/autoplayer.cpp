#include "api/autoplay/autoplayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "api/engine.hpp"

namespace qm {

namespace {

// A planned run: buy `good` here, sell it at `to`.
struct Run {
  int good = -1;
  int to = -1;
};

class Merchant {
 public:
  explicit Merchant(const EngineCall& call) : call_(call) {}

  CampaignSummary play(double seed) {
    summary_.seed = seed;
    learnTheWorld();
    ask("session.new", {{"seed", seed}});
    dispatch({{"type", "found"}, {"home", "lumeth"}, {"name", "Aurelia"}});
    dispatch({{"type", "buyDock"}, {"port", "lumeth"}});
    dispatch({{"type", "borrow"}, {"port", "lumeth"}, {"amount", 1000}});
    for (int guard = 0; guard < 2000; ++guard) {
      read();
      if (game_["status"] != "playing") break;
      answerEvents();
      answerDecree();
      if (game_["status"] != "playing") break;
      manageHouse();
      for (const Json& ship : Json(game_["ships"])) tradeWith(ship);
      for (int step = 1; step <= 7; ++step) dispatch({{"type", "prices"}, {"step", step}});
      dispatch({{"type", "tick"}});
    }
    read();
    finish();
    return summary_;
  }

 private:
  Json ask(const std::string& method, Json params) {
    ++summary_.calls;
    Json request{{"id", summary_.calls}, {"method", method}, {"params", std::move(params)}};
    Json answer = parseJson(call_(dumpJson(request)));
    if (answer.is_discarded() || !answer.contains("result")) return nullptr;
    return answer["result"];
  }

  bool dispatch(Json action) {
    Json r = ask("session.dispatch", {{"action", std::move(action)}});
    return r.is_object() && r.value("changed", false);
  }

  void read() {
    game_ = ask("session.fields",
                {{"fields", {"day", "status", "gold", "events", "decree", "ships", "contracts", "loans", "home"}}});
  }

  void learnTheWorld() {
    Json cat = ask("catalogue", Json::object());
    for (const Json& p : cat["ports"]) ports_.push_back(p["id"].get<std::string>());
    for (const Json& g : cat["goods"]) goods_.push_back(g["id"].get<std::string>());
    for (const Json& d : cat["decrees"]) {
      std::vector<std::string> choices;
      for (const Json& c : d["choices"]) choices.push_back(c["id"].get<std::string>());
      decreeChoices_.push_back(choices);
    }
    // Plan, once, the best run out of every port from the catalogue's standing
    // prices: the margin per unit of hold per sailing day.
    const Json& goods = cat["goods"];
    const Json& ports = cat["ports"];
    const Json& days = cat["travelDays"];
    runs_.assign(ports.size(), Run{});
    for (std::size_t a = 0; a < ports.size(); ++a) {
      double best = 0;
      for (std::size_t b = 0; b < ports.size(); ++b) {
        int d = days[a][b].get<int>();
        if (a == b || d > 8) continue;
        for (std::size_t g = 0; g < goods.size(); ++g) {
          const std::string& id = goods[g]["id"].get_ref<const std::string&>();
          double buy = goods[g]["buy"].get<double>() * ports[a]["mods"].value(id, 1.0);
          double sell = goods[g]["sell"].get<double>() * ports[b]["mods"].value(id, 1.0);
          double perDay = (sell - buy) / goods[g]["weight"].get<double>() / (d + 1);
          if (perDay > best) best = perDay, runs_[a] = Run{static_cast<int>(g), static_cast<int>(b)};
        }
      }
    }
  }

  // Answers waiting sea events, first the ones already read with the day.
  void answerEvents() {
    Json events = game_["events"];
    for (int i = 0; i < 20; ++i) {
      if (i > 0) events = ask("session.fields", {{"fields", {"events"}}})["events"];
      if (!events.is_array() || events.empty()) return;
      const Json& e = events[0];
      std::string kind = e.value("kind", "notice");
      bool done = false;
      if (kind == "storm")
        done = dispatch({{"type", "event"}, {"choice", e.value("loss", 0.0) > 25 ? "shelter" : "ride"}});
      if (kind == "pirates") {
        bool fight = e.value("win", 0.0) >= 55;
        done = dispatch({{"type", "event"}, {"choice", fight ? "fight" : "pay"}}) ||
               dispatch({{"type", "event"}, {"choice", "fight"}});
      }
      if (!done) done = dispatch({{"type", "event"}, {"choice", "ok"}});
      if (!done) return;
    }
  }

  void answerDecree() {
    const Json& decree = game_["decree"];
    if (!decree.is_object()) return;
    dispatch({{"type", "decreeSeen"}});
    for (const auto& choices : decreeChoices_)
      for (const std::string& choice : choices)
        if (dispatch({{"type", "decree"}, {"choice", choice}})) return;
  }

  void manageHouse() {
    double gold = game_["gold"].get<double>();
    int day = game_["day"].get<int>();
    for (const Json& c : Json(game_["contracts"])) dispatch({{"type", "deliver"}, {"id", c["id"]}});
    if (day % 5 != 0) return;
    if (gold > 12000)
      for (const Json& loan : Json(game_["loans"]))
        dispatch({{"type", "repay"}, {"id", loan["id"]}, {"amount", loan["owed"]}});
    if (gold > 4000) {
      // Materials for the quarter go into the Kontor at home.
      for (const char* good : {"timber", "bricks", "stone"})
        dispatch({{"type", "trade"}, {"holder", "kontor"}, {"side", "buy"}, {"good", good}, {"qty", 10}});
      for (const char* building :
           {"market", "house", "chapel", "kontor", "shop", "windmill", "crane", "house", "cathedral"})
        if (dispatch({{"type", "build"}, {"id", building}})) break;
    }
    if (gold > 14000 && game_["ships"].size() < 6)
      dispatch({{"type", "buyShip"}, {"ship", gold > 30000 ? "hulk" : "cog"}, {"port", "lumeth"}}) ||
          dispatch({{"type", "buyShip"}, {"ship", "cog"}, {"port", "lumeth"}});
  }

  int portIndex(const std::string& id) const {
    auto it = std::find(ports_.begin(), ports_.end(), id);
    return it == ports_.end() ? -1 : static_cast<int>(it - ports_.begin());
  }

  void tradeWith(const Json& ship) {
    if (!ship["voyage"].is_null() || ship.value("lentUntil", 0.0) != 0) return;
    const std::string& id = ship["id"].get_ref<const std::string&>();
    int here = portIndex(ship["port"].get<std::string>());
    if (here < 0) return;
    // Sell everything aboard, then fill the hold with this port's best run.
    for (const auto& [good, lot] : ship["cargo"].items())
      dispatch({{"type", "trade"}, {"holder", id}, {"side", "sell"}, {"good", good}, {"qty", lot["qty"]}});
    if (game_["gold"].get<double>() > 3000 && !ship.contains("policy"))
      dispatch({{"type", "insure"}, {"shipId", id}, {"cover", 1}});
    Run run = runs_[static_cast<std::size_t>(here)];
    if (run.good < 0) run = Run{8, portIndex("lumeth") == here ? 0 : portIndex("lumeth")};
    const std::string& good = goods_[static_cast<std::size_t>(run.good)];
    Json quote = ask("quoteTrade", {{"holder", id}, {"side", "buy"}, {"good", good}, {"qty", 1}});
    double most = quote.is_object() ? quote.value("max", 0.0) : 0;
    if (most >= 1)
      dispatch({{"type", "trade"}, {"holder", id}, {"side", "buy"}, {"good", good}, {"qty", std::floor(most * 0.8)}});
    const std::string& to = ports_[static_cast<std::size_t>(run.to)];
    if (!dispatch({{"type", "sail"}, {"shipId", id}, {"to", to}}))
      dispatch({{"type", "sail"}, {"shipId", id}, {"to", here == portIndex("lumeth") ? "thornwick" : "lumeth"}});
  }

  void finish() {
    summary_.day = game_["day"].get<double>();
    summary_.status = game_["status"].get<std::string>();
    summary_.ships = static_cast<int>(game_["ships"].size());
    Json value = ask("valuation", Json::object());
    if (value.is_object()) summary_.wealth = value.value("total", 0.0);
    Json ledger = ask("rivalRanking", Json::object());
    if (ledger.is_array())
      for (std::size_t i = 0; i < ledger.size(); ++i)
        if (ledger[i].value("you", false)) summary_.rank = static_cast<int>(i) + 1;
  }

  const EngineCall& call_;
  CampaignSummary summary_;
  Json game_;
  std::vector<std::string> ports_, goods_;
  std::vector<std::vector<std::string>> decreeChoices_;
  std::vector<Run> runs_;
};

}  // namespace

CampaignSummary playCampaign(const EngineCall& call, double seed) { return Merchant(call).play(seed); }

CampaignSummary playCampaign(double seed) {
  Engine engine;
  return playCampaign([&engine](const std::string& request) { return engine.handleText(request); }, seed);
}

Json toJson(const CampaignSummary& s) {
  return Json{{"seed", jsonNumber(s.seed)},
              {"day", jsonNumber(s.day)},
              {"status", s.status},
              {"wealth", jsonNumber(s.wealth)},
              {"rank", s.rank},
              {"ships", s.ships},
              {"calls", s.calls}};
}

std::string summaryLine(const CampaignSummary& s) {
  char line[160];
  std::snprintf(line, sizeof line, "seed %.0f: day %.0f, %s, wealth %.0f, rank %d, %d ships, %d calls", s.seed, s.day,
                s.status.c_str(), s.wealth, s.rank, s.ships, s.calls);
  return line;
}

}  // namespace qm

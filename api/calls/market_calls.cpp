// The market's queries: prices, depth, tariffs, storages and trade quotes.
// Calls that change a game answer with the changed copy under "state" and
// leave the game they were given alone.
#include "api/call_helpers.hpp"
#include "api/engine.hpp"
#include "catalogue/catalogue.hpp"
#include "rules/market.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// A query about one good at one port of the game.
template <class Fn>
CallHandler marketQuery(Fn fn) {
  // The port is read first and the good only when the port parsed, so p.error carries the message
  // of the first parameter that failed.
  return stateQuery([fn](const GameState& s, Params& p) {
    auto port = p.port("port");
    auto good = port ? p.good("good") : std::nullopt;
    if (!good) return CallResult::fail(p.error);
    return CallResult::ok(fn(s, *port, *good));
  });
}

// Only a side that is present but is neither "buy" nor "sell" sets its own message, and only when
// no earlier message is set. A missing side keeps the message from p.text.
std::optional<TradeSide> sideParam(Params& p) {
  auto side = p.text("side");
  if (!side) return std::nullopt;
  if (*side == "buy") return TradeSide::buy;
  if (*side == "sell") return TradeSide::sell;
  if (p.error.empty()) p.error = "The parameter side must be \"buy\" or \"sell\".";
  return std::nullopt;
}

// Same rule as sideParam: an earlier error message is never overwritten, and only "store" or
// "load" pass.
std::optional<TransferDir> directionParam(Params& p) {
  auto dir = p.text("direction");
  if (!dir) return std::nullopt;
  if (*dir == "store") return TransferDir::store;
  if (*dir == "load") return TransferDir::load;
  if (p.error.empty()) p.error = "The parameter direction must be \"store\" or \"load\".";
  return std::nullopt;
}

// An optional number: absent or null gives the fallback.
std::optional<double> numberOr(Params& p, std::string_view key, double fallback) {
  // A present, non-null value that p.number rejects gives nothing, so the caller fails with
  // p.number's message.
  const Json* v = p.field(key);
  if (!v || v->is_null()) return fallback;
  return p.number(key);
}

// "at" is left out entirely when the lot has no port, rather than written as null.
Json lotJson(const CargoLot& lot) {
  Json j = jsonObject({{"qty", jsonNumber(lot.qty)}, {"avg", jsonNumber(lot.avg)}});
  if (lot.at) j["at"] = std::string(port(*lot.at).id);
  return j;
}

// Null when the port or holder has no storage. A record's cargo is dereferenced, so a record must
// carry one.
Json storageJson(const std::optional<StorageRecord>& s) {
  if (!s) return nullptr;
  return Json{{"holder", s->holder},
              {"port", std::string(port(s->port).id)},
              {"cargo", toJson(*s->cargo)},
              {"cap", jsonNumber(s->cap)},
              {"used", jsonNumber(s->used)}};
}

// "reason" is null when the quote gives none.
Json quoteJson(const TradeQuote& q) {
  return jsonObject({{"port", std::string(port(q.port).id)},
                     {"qty", jsonNumber(q.qty)},
                     {"max", jsonNumber(q.max)},
                     {"unit", jsonNumber(q.unit)},
                     {"sub", jsonNumber(q.sub)},
                     {"tariff", jsonNumber(q.tariff)},
                     {"tax", jsonNumber(q.tax)},
                     {"backed", jsonNumber(q.backed)},
                     {"total", jsonNumber(q.total)},
                     {"rate", jsonNumber(q.rate)},
                     {"held", lotJson(q.held)},
                     {"used", jsonNumber(q.used)},
                     {"cap", jsonNumber(q.cap)},
                     {"after", jsonNumber(q.after)},
                     {"reason", q.reason ? Json(*q.reason) : Json(nullptr)}});
}

// The trade named by holder, side, good and qty.
struct TradeParams {
  std::string holder;
  TradeSide side{};
  GoodId good{};
  double qty = 0;
};

// Holder, side and good are read in that order, each only after the one before succeeded, so the
// first failure is the one reported.
std::optional<TradeParams> tradeParams(Params& p) {
  auto holder = p.text("holder");
  auto side = holder ? sideParam(p) : std::nullopt;
  auto good = side ? p.good("good") : std::nullopt;
  if (!good) return std::nullopt;
  // A quantity that is not a number asks for none: the quote then offers 0 units.
  const Json* qty = p.field("qty");
  return TradeParams{*holder, *side, *good, qty && qty->is_number() ? qty->get<double>() : 0};
}

// Runs `fn` on a copy of the game and answers with the copy.

}  // namespace

void addMarketCalls(CallTable& t) {
  t["priceMultiplier"] = marketQuery(
      [](const GameState& s, PortId port, GoodId good) { return jsonNumber(priceMultiplier(s, port, good)); });
  t["marketPrice"] = marketQuery([](const GameState& s, PortId port, GoodId good) {
    MarketPrice m = marketPrice(s, port, good);
    return jsonObject({{"buy", jsonNumber(m.buy)},
                       {"sell", jsonNumber(m.sell)},
                       {"trend", jsonNumber(m.trend)},
                       {"mult", jsonNumber(m.mult)}});
  });
  t["marketDepth"] =
      marketQuery([](const GameState& s, PortId port, GoodId good) { return jsonNumber(marketDepth(s, port, good)); });
  // Needs no game, only a time and a good index, so it reads the raw parameters instead of going
  // through stateQuery.
  t["priceWave"] = [](Engine&, const Json& json) {
    Params p{json};
    auto time = p.number("time");
    if (!time) return CallResult::fail(p.error);
    // The good by its index ("goodIndex", or a number under "good") or by its id.
    std::optional<double> index;
    const Json* good = p.field("good");
    // "goodIndex" wins whenever it is present. With neither key given, p.number("goodIndex") fails
    // and reports that key. For example, {good:"…", goodIndex:3} uses 3, and {good:2} uses 2. A
    // good given by id becomes its catalogue index through idx.
    if (p.field("goodIndex") || !good) {
      index = p.number("goodIndex");
    } else if (good->is_number()) {
      index = good->get<double>();
    } else if (auto id = p.good("good")) {
      index = static_cast<double>(idx(*id));
    }
    // Reached empty only after a failed read, which has already set p.error.
    if (!index) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(priceWave(*time, *index)));
  };
  // Depth decay runs on the copy. It cannot fail, so it always answers with the changed copy.
  t["decayDepth"] = onCopy([](Params&, GameState& s, Json&) {
    decayDepth(s);
    return true;
  });
  t["tariffRate"] = stateQuery([](const GameState& s, Params& p) {
    auto port = p.port("port");
    if (!port) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(tariffRate(s, *port)));
  });
  // Depends only on the good, so no game is read.
  t["depthStep"] = [](Engine&, const Json& json) {
    Params p{json};
    auto good = p.good("good");
    if (!good) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(depthStep(*good)));
  };
  t["guaranteedMargin"] =
      stateQuery([](const GameState& s, Params&) { return CallResult::ok(jsonNumber(guaranteedMargin(s))); });
  t["storageCapacity"] =
      stateQuery([](const GameState& s, Params&) { return CallResult::ok(jsonNumber(storageCapacity(s))); });
  // Answers null when the port has no storage (see storageJson).
  t["storageAt"] = stateQuery([](const GameState& s, Params& p) {
    auto port = p.port("port");
    if (!port) return CallResult::fail(p.error);
    return CallResult::ok(storageJson(storageAt(s, *port)));
  });
  t["storageOf"] = stateQuery([](const GameState& s, Params& p) {
    auto holder = p.text("holder");
    if (!holder) return CallResult::fail(p.error);
    return CallResult::ok(storageJson(storageOf(s, *holder)));
  });
  t["allStorageCargo"] = stateQuery([](const GameState& s, Params&) {
    Json out = Json::array();
    for (const CargoMap* cargo : allStorageCargo(s)) out.push_back(toJson(*cargo));
    return CallResult::ok(std::move(out));
  });
  // "port" is optional: absent or null lets quoteTrade choose. Any other value must name a port,
  // or the call fails.
  t["quoteTrade"] = stateQuery([](const GameState& s, Params& p) {
    auto trade = tradeParams(p);
    if (!trade) return CallResult::fail(p.error);
    std::optional<PortId> port;
    if (const Json* v = p.field("port"); v && !v->is_null()) {
      port = p.port("port");
      if (!port) return CallResult::fail(p.error);
    }
    return CallResult::ok(quoteJson(quoteTrade(s, trade->holder, trade->side, trade->good, trade->qty, port)));
  });
  // The discount defaults to 0. A trade that executeTrade declines still succeeds as a call, with
  // value null. A done trade answers with the quote's fields plus "net".
  t["executeTrade"] = onCopy([](Params& p, GameState& s, Json& answer) {
    auto trade = tradeParams(p);
    auto discount = trade ? numberOr(p, "discount", 0) : std::nullopt;
    if (!discount) return false;
    auto done = executeTrade(s, trade->holder, trade->side, trade->good, trade->qty, *discount);
    if (done) {
      answer["value"] = quoteJson(*done);
      answer["value"]["net"] = jsonNumber(done->net);
    } else {
      answer["value"] = nullptr;
    }
    return true;
  });
  // The direction is read first and the good only after it, so the error names the first bad
  // parameter.
  t["transferMax"] = stateQuery([](const GameState& s, Params& p) {
    auto dir = directionParam(p);
    auto good = dir ? p.good("good") : std::nullopt;
    if (!good) return CallResult::fail(p.error);
    return CallResult::ok(jsonNumber(transferMax(s, *dir, *good)));
  });
}

}  // namespace qm

#pragma once
// Market pricing and trading: prices computed on demand, the depth each trade
// leaves behind, the Kontor and dock storages as trade holders, and moving
// goods between a docked ship and the storage at her port.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/action.hpp"

namespace qm {

enum class TradeSide { buy, sell };
enum class TransferDir { store, load };  // store: ship to storage; load: storage to ship

struct MarketPrice {
  double buy = 0;    // whole gold
  double sell = 0;   // whole gold
  double trend = 0;  // whole percent against a week before
  double mult = 1;   // the demand multiplier
};

// The Kontor (at home) or a dock storage (elsewhere) as a trade holder. The
// cargo points into the state it was read from.
struct StorageRecord {
  std::string holder;  // "kontor" or "dock:{port}"
  PortId port{};
  const CargoMap* cargo = nullptr;
  double cap = 0;
  double used = 0;
};

struct TradeQuote {
  PortId port{};
  double qty = 0;
  double max = 0;
  double unit = 0;
  double sub = 0;
  double tariff = 0;
  double tax = 0;
  double backed = 0;
  double total = 0;
  double rate = 0;
  CargoLot held;
  double used = 0;
  double cap = 0;
  double after = 0;
  std::optional<std::string> reason;
};

// The price part of a quote: what some units cost or fetch, tariff and tax
// included.
struct TradeCost {
  double sub = 0, tariff = 0, tax = 0, backed = 0, total = 0;
};

struct ExecutedTrade : TradeQuote {
  double net = 0;  // gold actually paid or received
};

double priceMultiplier(const GameState& state, PortId port, GoodId good);
double priceWave(double time, double goodIndex);
MarketPrice marketPrice(const GameState& state, PortId port, GoodId good);
// Markets recover one step towards their usual depth (each price step and day).
void decayDepth(GameState& state);

double tariffRate(const GameState& state, PortId port);
double marketDepth(const GameState& state, PortId port, GoodId good);
double depthStep(GoodId good);
double guaranteedMargin(const GameState& state);
double storageCapacity(const GameState& state);

std::optional<StorageRecord> storageAt(const GameState& state, PortId port);
// "kontor" and "dock:{port}" name storages; anything else is a ship (nothing).
std::optional<StorageRecord> storageOf(const GameState& state, std::string_view holder);
// The cargo map behind a storage record, for changing it.
CargoMap& storageCargo(GameState& state, const StorageRecord& storage);
// The Kontor's cargo, then every dock's in port order.
std::vector<const CargoMap*> allStorageCargo(const GameState& state);

TradeQuote quoteTrade(const GameState& state, std::string_view holder, TradeSide side, GoodId good, double qty,
                      std::optional<PortId> port = std::nullopt);
// What `qty` units cost or fetch at a port for a holder whose lot of the good
// is `held`, priced as a trade there would be, whoever is there now.
TradeCost priceUnits(const GameState& state, PortId port, TradeSide side, GoodId good, const CargoLot& held,
                     double qty);
// Nothing when refused. Automated routes sell with a discount.
std::optional<ExecutedTrade> executeTrade(GameState& state, std::string_view holder, TradeSide side, GoodId good,
                                          double qty, double discount = 0);
// Units that can move now; negative when the receiving side is over capacity.
double transferMax(const GameState& state, TransferDir dir, GoodId good);

bool applyTrade(GameState& state, const TradeAction& action);
bool applyTransfer(GameState& state, const TransferAction& action);

}  // namespace qm

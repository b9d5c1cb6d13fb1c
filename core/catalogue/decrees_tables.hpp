#pragma once
// The Jade Throne's five decrees with their answers, and the imperial orders
// offered to honoured houses. The display rows only describe an answer to the
// player; the rules behind them live with the decree rules.
#include <array>
#include <string_view>

#include "catalogue/ids.hpp"

namespace qm {

// One line under an answer: label, value and the tone that colours it.
struct DecreeRow {
  std::string_view label, value, tone;
};

struct DecreeChoiceDef {
  std::string_view id, title, body;
  std::array<DecreeRow, 3> fx{};
  std::size_t fxCount = 0;
  constexpr const DecreeRow* begin() const { return fx.data(); }
  constexpr const DecreeRow* end() const { return fx.data() + fxCount; }
};

struct DecreeDef {
  std::string_view id, title, worst, body;
  std::array<DecreeChoiceDef, 3> choices{};
};

inline constexpr std::size_t DECREE_COUNT = 5;
// In their fixed order of first arrival.
extern const std::array<DecreeDef, DECREE_COUNT> DECREES;

const DecreeDef* decreeById(std::string_view id);
const DecreeChoiceDef* choiceOf(const DecreeDef& decree, std::string_view choice);

struct ImperialOrder {
  GoodId good;
  PortId port;
};
inline constexpr std::size_t IMPERIAL_ORDER_COUNT = 9;
extern const std::array<ImperialOrder, IMPERIAL_ORDER_COUNT> IMPERIAL_ORDER_POOL;
inline constexpr double IMPERIAL_ORDER_PREMIUM = 1.6;
// Gold per unit: the good's sell price times the port's standing factor, times the premium, rounded.
double imperialOrderPay(const ImperialOrder& order);

// The throne's timing and the price of silence.
inline constexpr double FIRST_DECREES = 5;  // arrive in their fixed order, later ones at random
inline constexpr int DECREE_GAP_MIN = 20, DECREE_GAP_MAX = 40;
inline constexpr double FORCED_FAVOUR = 5;  // lost when the throne answers for you
inline constexpr double RIVAL_EAR = 6;      // favour a rival wins then

// Imperial orders for honoured houses.
inline constexpr double ORDER_FAVOUR = 80;
inline constexpr double ORDERS_OPEN_MAX = 2;  // no new order while this many contracts are open
inline constexpr int ORDER_GAP_MIN = 25, ORDER_GAP_MAX = 40;
inline constexpr int ORDER_LOTS_MIN = 4, ORDER_LOTS_MAX = 12;  // lots of ten units
inline constexpr double ORDER_DAYS = 40;
inline constexpr double ORDER_REWARD = 4;  // favour on delivery

}  // namespace qm

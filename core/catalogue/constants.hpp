/*
 * Gathers the fixed numbers of the rules as inline constexpr values, so every file that includes
 * the header shares one definition of each. All are int except ONLINE_MARGIN, the one double.
 * Changing a value changes every rule and screen that reads it.
 */
#pragma once
// Named numbers of the rules, shared by rules and screens.

namespace qm {

inline constexpr int START_DAY = 32;
inline constexpr int FIRST_YEAR = 14;
inline constexpr int YEAR_DAYS = 120;
inline constexpr int SEASON_DAYS = 30;
inline constexpr int END_DAY = 872;
inline constexpr int END_YEAR = 20;
inline constexpr int DECREE_ANSWER_DAYS = 3;
inline constexpr int HOUSE_SIZE = 8;
inline constexpr int PROVISIONS = 120;
inline constexpr int KONTOR_STORAGE = 120;
inline constexpr int SHOP_STORAGE = 80;
inline constexpr int WEALTH_GOAL = 100000;
inline constexpr int FAVOUR_GOAL = 80;
inline constexpr int DOCK_LOT = 100;
inline constexpr int DOCK_MAX = 1000;
inline constexpr int LOAN_DAYS = 120;
inline constexpr int LOAN_MIN = 100;
inline constexpr int PAYMENT_DAYS = 30;
inline constexpr int POLICY_DAYS = 120;
inline constexpr double ONLINE_MARGIN = 0.06;
inline constexpr int PRICE_STEP_HOURS = 3;
inline constexpr int START_GOLD = 2500;
inline constexpr int LOG_LIMIT = 40;
inline constexpr int MAX_NAME_LENGTH = 24;

}  // namespace qm

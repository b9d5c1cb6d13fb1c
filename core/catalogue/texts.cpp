/*
 * Turns game values into display text: a day count into year, season and day of the season, gold
 * with thousands commas, rates as percents, days as hours, and short catalogue summaries of
 * happenings and armourers. numberText underlies daysAsHours and percentText.
 */
#include "catalogue/texts.hpp"

#include <cmath>
#include <cstdio>

#include "json/json.hpp"
#include "util/rounding.hpp"

namespace qm {

CalendarDate calendarOf(double day) {
  // Days before START_DAY count as day 0 and fractions drop; infinite input becomes 0, and the cap
  // keeps the cast in range. With n = YEAR_DAYS + SEASON_DAYS + 2 the date is year FIRST_YEAR + 1,
  // season 1, day 3.
  double a = std::fmax(std::floor(day) - START_DAY, 0);
  if (!std::isfinite(a)) a = 0;
  long long n = static_cast<long long>(std::fmin(a, 9e15));
  return {FIRST_YEAR + static_cast<int>(n / YEAR_DAYS), static_cast<int>((n % YEAR_DAYS) / SEASON_DAYS),
          static_cast<int>(n % SEASON_DAYS) + 1};
}

std::string numberText(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == std::floor(value) && std::fabs(value) < 9e15) {
    return std::to_string(static_cast<long long>(value));
  }
  // The shortest form that reads back exactly ("136.7", not 17 digits).
  char buf[64];
  return std::string(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, value));
}

std::string formatGold(double amount) {
  double r = roundHalfUp(amount);
  if (!std::isfinite(r) || std::fabs(r) >= 9e15) r = 0;
  long long n = static_cast<long long>(r);
  bool negative = n < 0;
  std::string digits = std::to_string(negative ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it, so 1234567
    // becomes 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string daysAsHours(double days) { return numberText(24 * days) + " hours"; }

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string happeningSummary(HappeningId id) {
  std::string demand, cheap;
  for (const auto& gf : happening(id).fx) {
    std::string& list = gf.factor > 1 ? demand : cheap;
    if (gf.factor == 1) continue;
    if (!list.empty()) list += ", ";
    list += lowerCase(good(gf.good).name);
  }
  std::string summary;
  if (!demand.empty()) {
    demand[0] = static_cast<char>(demand[0] - 'a' + 'A');
    summary = demand + " in demand";
  }
  if (!cheap.empty()) summary += (summary.empty() ? "" : " · ") + cheap + " cheap";
  return summary.empty() ? "Usual prices" : summary;
}

std::string armsSoldAt(ArmsId item) {
  std::string names;
  for (PortId p : ALL_PORTS) {
    const Armourer* a = armourerAt(p);
    if (!a || !a->factorOf(item)) continue;
    if (!names.empty()) names += ", ";
    names += port(p).name;
  }
  return names;
}

// Takes the first row in table order whose min is at or below favour, so the rows must run from
// the highest min down; favour below every min gets the last row.
const FavourTierRow& favourTier(double favour) {
  for (const auto& tier : FAVOUR_TIERS)
    if (tier.min <= favour) return tier;
  return FAVOUR_TIERS.back();
}

// 0.125 becomes 12.5, rounds half up to 13, and reads 13%.
std::string percentText(double rate) { return numberText(roundHalfUp(100 * rate)) + "%"; }

}  // namespace qm

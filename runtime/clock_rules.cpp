/*
 * Implements the hour clock's rules and a text-to-number reader that follows JavaScript's
 * Number(), which the stored hour goes through. clockInterval and hourAction decide when the clock
 * ticks and what each hour dispatches. storedHour passes text to numberFromText, which trims white
 * space in JavaScript's sense, tries the 0x, 0o and 0b prefixes, and then requires strict decimal
 * syntax before handing the text to strtod.
 */
#include "runtime/clock_rules.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace qm {

// At speed 2 an hour lasts 5000 / 2 = 2500 ms. The negated test `!(speed > 0)` also stops the
// clock when the speed is NaN.
std::optional<double> clockInterval(const GameState& game) {
  if (!(game.speed > 0) || game.status != GameStatus::playing || !game.events.empty()) return std::nullopt;
  return HOUR_MS / game.speed;
}

// Hour 6 gives PricesAction{2} and hour 9 gives PricesAction{3}; hours 1, 2, 4 and 5 dispatch
// nothing.
std::optional<Action> hourAction(int hour) {
  if (hour == 0) return TickAction{};
  if (hour % 3 == 0) return PricesAction{static_cast<double>(hour / 3)};
  return std::nullopt;
}

// Because blank text reads as 0, an empty or all-space value is refused by the range test. NaN
// fails both comparisons, and "0x7" reads as 7 and counts.
std::optional<int> storedHour(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  double n = numberFromText(*text);
  if (!(n >= 1 && n <= 23) || n != std::floor(n)) return std::nullopt;
  return static_cast<int>(n);
}

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Length of the white space or line end starting at `at` (JavaScript's
// definition, which includes a few characters beyond ASCII), 0 when none.
std::size_t spaceAt(std::string_view s, std::size_t at) {
  // The caller must pass `at` below s.size(), because s[at] is read unchecked. Inside `is`, substr
  // clips at the end, so a short tail never matches a longer sequence.
  unsigned char c = static_cast<unsigned char>(s[at]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  auto is = [&](std::string_view seq) { return s.substr(at, seq.size()) == seq; };
  if (is("\xC2\xA0")) return 2;                            // no-break space
  if (is("\xEF\xBB\xBF") || is("\xE1\x9A\x80")) return 3;  // byte-order mark, ogham space
  if (is("\xE2\x80\xA8") || is("\xE2\x80\xA9")) return 3;  // line and paragraph separators
  if (is("\xE2\x80\xAF") || is("\xE2\x81\x9F") || is("\xE3\x80\x80")) return 3;
  // The size test comes first so that s[at + 1] and s[at + 2] are in range.
  if (s.size() - at >= 3 && c == 0xE2 && static_cast<unsigned char>(s[at + 1]) == 0x80 &&
      static_cast<unsigned char>(s[at + 2]) >= 0x80 && static_cast<unsigned char>(s[at + 2]) <= 0x8A)
    return 3;  // the en quad to the hair space
  return 0;
}

std::string_view trim(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t n = spaceAt(s, start);
    if (n == 0) break;
    start += n;
  }
  s.remove_prefix(start);
  // From the end: try each possible length of a trailing space.
  for (bool trimmed = true; trimmed && !s.empty();) {
    trimmed = false;
    for (std::size_t n = 1; n <= 3 && n <= s.size(); ++n)
      if (spaceAt(s, s.size() - n) == n) {
        s.remove_suffix(n);
        trimmed = true;
        break;
      }
  }
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Any character that is not a digit or a letter maps to 99, so it and any digit at or above the
// radix give NaN. For example, "0b12" gives NaN at the 2. No sign is allowed after a prefix.
double radixNumber(std::string_view digits, int radix) {
  if (digits.empty()) return NOT_A_NUMBER;
  double value = 0;
  for (char c : digits) {
    int d = isDigit(c) ? c - '0' : (c >= 'a' && c <= 'z') ? c - 'a' + 10 : (c >= 'A' && c <= 'Z') ? c - 'A' + 10 : 99;
    if (d >= radix) return NOT_A_NUMBER;
    value = value * radix + d;
  }
  return value;
}

// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits], or [+-]Infinity.
bool isDecimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (s.substr(i) == "Infinity") return true;
  std::size_t whole = 0, fraction = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++whole;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++fraction;
  }
  if (whole + fraction == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == s.size();
}

}  // namespace

// "0x" alone is too short for the prefix branch, so it fails isDecimal and gives NaN. "-0x10" also
// ends in NaN. The isDecimal gate keeps out the hex, "inf" and "nan" forms strtod would otherwise
// accept. The copy is needed because a string_view is not null-terminated.
double numberFromText(std::string_view text) {
  std::string_view s = trim(text);
  if (s.empty()) return 0;
  if (s.size() > 2 && s[0] == '0') {
    char p = s[1];
    if (p == 'x' || p == 'X') return radixNumber(s.substr(2), 16);
    if (p == 'o' || p == 'O') return radixNumber(s.substr(2), 8);
    if (p == 'b' || p == 'B') return radixNumber(s.substr(2), 2);
  }
  if (!isDecimal(s)) return NOT_A_NUMBER;
  std::size_t sign = s[0] == '+' || s[0] == '-';
  if (s.substr(sign) == "Infinity")
    return s[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  std::string copy(s);
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace qm

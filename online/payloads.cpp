/*
 * Builds the cloud save and ledger entry payloads from a game state, along with the small texts
 * and facts the online session relies on. Wealth is rounded once by the caller, so the save and
 * the entry carry the same number.
 */
#include "online/payloads.hpp"

#include <algorithm>
#include <cmath>

#include "catalogue/texts.hpp"
#include "rules/standing.hpp"
#include "state/helpers.hpp"
#include "state/save_format.hpp"
#include "util/rounding.hpp"

namespace qm::online {

// Halves round up: a total of 12.5 gives 13, and -2.5 gives -2.
double roundedWealth(const GameState& state) { return roundHalfUp(valuation(state).total); }

Json savePayload(const GameState& state, double wealth, double savedAt) {
  return jsonObject({{"state", toJson(state)},
                     {"day", jsonNumber(state.day)},
                     {"wealth", jsonNumber(wealth)},
                     {"mode", state.mode == GameMode::normal ? "normal" : "relaxed"},
                     {"status", STATUS_IDS[static_cast<std::size_t>(state.status)]},
                     {"savedAt", jsonNumber(savedAt)}});
}

std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    // A byte whose top two bits are not 10 begins a code point.
    bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    // The loop stops at the start of code point count+1: "héllo" with count 2 ends at byte 3,
    // giving "hé", and count 0 gives empty text.
    if (starts && seen++ == count) break;
  }
  return text.substr(0, end);
}

Json scorePayload(const GameState& state, const std::string& displayName, double wealth) {
  std::string house = firstCharacters(displayName, 40);
  double rank = 0;
  // The highest rank over all houses, or 0 when there are none.
  for (const House& h : state.houses) rank = std::max(rank, h.rank);
  // Rounded, then clamped, so 100.6 becomes 100 and -3 becomes 0.
  double favour = qm::clamp(roundHalfUp(state.favour), 0, 100);
  return jsonObject({{"house", house.empty() ? std::string(UNNAMED_HOUSE) : house},
                     {"wealth", jsonNumber(std::max(0.0, wealth))},
                     {"favour", jsonNumber(favour)},
                     {"rank", jsonNumber(rank)},
                     {"day", jsonNumber(state.day)},
                     {"status", STATUS_IDS[static_cast<std::size_t>(state.status)]}});
}

bool inProgress(const GameState& state, bool initial) { return !initial && voyageBegun(state); }

std::string dateText(double day) {
  CalendarDate date = calendarOf(day);
  return std::string(SEASONS[static_cast<std::size_t>(date.season)]) + ", Year " + std::to_string(date.year);
}

std::string wealthText(double wealth) { return formatGold(wealth) + " wealth"; }

}  // namespace qm::online

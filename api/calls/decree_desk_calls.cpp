// The decree screen's desk: today's date, the waiting decree with every
// choice's check, or the decrees answered so far with their dates.
#include <cmath>
#include <string>

#include "api/call_helpers.hpp"
#include "api/calls/desk_calls.hpp"
#include "catalogue/texts.hpp"
#include "rules/decrees.hpp"
#include "state/save_format.hpp"

namespace qm {

namespace {

// Catalogue texts are string views; they are copied into owned strings before going into the
// answer.
Json str(std::string_view s) { return std::string(s); }

// A date is shown only as its season name and year, SEASONS being indexed by the season's number.
Json dateJson(double day) {
  const CalendarDate d = calendarOf(day);
  return Json{{"season", str(SEASONS[static_cast<std::size_t>(d.season)])}, {"year", d.year}};
}

// Each choice's reason is decreeCheck's answer for the current game, null when the check gives no
// text.
Json choiceJson(const GameState& s, const DecreeChoiceDef& c) {
  Json fx = Json::array();
  for (const DecreeRow& row : c)
    fx.push_back(Json{{"label", str(row.label)}, {"value", str(row.value)}, {"tone", str(row.tone)}});
  return Json{{"id", str(c.id)},
              {"title", str(c.title)},
              {"body", str(c.body)},
              {"fx", fx},
              {"reason", textOrNull(decreeCheck(s, c.id))}};
}

Json pendingJson(const GameState& s, const DecreeDef& d, double arrived) {
  Json choices = Json::array();
  for (const DecreeChoiceDef& c : d.choices) choices.push_back(choiceJson(s, c));
  // worst is named by its choice's title when choiceOf finds it, else by the raw d.worst id.
  const DecreeChoiceDef* worst = choiceOf(d, d.worst);
  // daysLeft counts down from DECREE_ANSWER_DAYS since arrival, floored at 0: with 30 answer days,
  // a decree arriving on day 100 shows 18 on day 112.
  return Json{{"id", str(d.id)},
              {"title", str(d.title)},
              {"body", str(d.body)},
              {"worst", str(worst ? worst->title : d.worst)},
              {"daysLeft", jsonNumber(std::fmax(0, DECREE_ANSWER_DAYS - (s.day - arrived)))},
              {"choices", choices}};
}

// When the decree or choice id is not found in the catalogue, the raw id is shown in place of a
// title, so the entry still lists.
Json answerJson(const DecreeAnswer& a) {
  const DecreeDef* d = decreeById(a.id);
  const DecreeChoiceDef* c = d ? choiceOf(*d, a.choice) : nullptr;
  Json out = dateJson(a.day);
  out["decree"] = d ? str(d->title) : Json(a.id);
  out["choice"] = c ? str(c->title) : Json(a.choice);
  out["forced"] = a.forced;
  return out;
}

}  // namespace

void addDecreeDeskCalls(CallTable& t) {
  t["decreeDesk"] = stateQuery([](const GameState& s, Params&) {
    // A waiting decree whose id the catalogue does not know is shown as no pending decree.
    const DecreeDef* pending = s.decree ? decreeById(s.decree->id) : nullptr;
    Json history = Json::array();
    for (const DecreeAnswer& a : s.history) history.push_back(answerJson(a));
    return CallResult::ok(Json{{"today", dateJson(s.day)},
                               {"answerDays", DECREE_ANSWER_DAYS},
                               {"pending", pending ? pendingJson(s, *pending, s.decree->arrived) : Json(nullptr)},
                               {"history", history}});
  });
}

}  // namespace qm

// The bank screen's desk: this port's credit quote with what the chosen amount
// would borrow and cost, every open loan as the bank shows it, and the terms of
// every bank.
#include <cmath>
#include <string>

#include "api/call_helpers.hpp"
#include "api/calls/desk_calls.hpp"
#include "catalogue/texts.hpp"
#include "rules/finance.hpp"
#include "state/save_format.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

// The chosen amount: 0 or absent stands for all that is available.
std::optional<double> chosenAmount(Params& p) {
  // Absent and null both give 0, which borrowJson reads as all that is available.
  const Json* v = p.field("amount");
  if (!v || v->is_null()) return 0.0;
  // Each failing branch leaves its message in p.error, which the caller answers with.
  auto amount = p.number("amount");
  if (!amount) return std::nullopt;
  if (!std::isfinite(*amount) || *amount < 0) {
    p.error = "The parameter amount must be a number of gold, 0 or more.";
    return std::nullopt;
  }
  // Fractions of gold are dropped, so 250.7 asks for 250.
  return std::floor(*amount);
}

Json borrowJson(const CreditQuote& q, double chosen) {
  // A chosen amount is capped at what is available: chosen 5000 with avail 3000 gives 3000, and
  // chosen 0 also gives 3000.
  const double amount = chosen > 0 ? std::fmin(chosen, q.avail) : q.avail;
  std::optional<std::string> reason = q.reason;
  // The quote's own refusal wins; only when the bank would lend does an amount below LOAN_MIN get
  // this reason.
  if (!reason && amount < LOAN_MIN) reason = "The smallest loan is " + formatGold(LOAN_MIN) + " gold";
  // Quick amounts: a quarter, a half and all of what is available, never below the smallest loan.
  Json quick = Json::array({jsonNumber(std::fmax(LOAN_MIN, std::floor(q.avail * 0.25))),
                            jsonNumber(std::fmax(LOAN_MIN, std::floor(q.avail * 0.5))),
                            jsonNumber(std::fmax(LOAN_MIN, q.avail))});
  // interest is the amount times the rate rounded half up, so 3000 at 0.05 shows 150; step is a
  // hundredth of avail rounded, at least 1, so avail 3000 steps by 30 and avail 40 by 1.
  return Json{{"amount", jsonNumber(amount)},
              {"interest", jsonNumber(roundHalfUp(amount * q.rate))},
              {"min", LOAN_MIN},
              {"step", jsonNumber(std::fmax(1, roundHalfUp(q.avail / 100)))},
              {"quick", quick},
              {"reason", textOrNull(reason)}};
}

Json loanJson(const GameState& s, const Loan& loan) {
  // Repayment is limited by the treasury: the lesser of owed and gold, negative gold counted as 0,
  // floored; owed 800 with gold 512.6 gives 512 and full false.
  const double repay = std::floor(std::fmin(loan.owed, std::fmax(0, s.gold)));
  // nextIn never shows below 1 day even once the payment day has passed, dueIn never below 0, and
  // reason is set only when less than 1 gold can be repaid.
  return Json{{"id", jsonNumber(loan.id)},
              {"port", portJson(loan.port)},
              {"owed", jsonNumber(loan.owed)},
              {"rate", percentText(loan.rate)},
              {"interest", jsonNumber(roundHalfUp(loan.owed * loan.rate))},
              {"nextIn", jsonNumber(std::fmax(1, loan.next - s.day))},
              {"dueIn", jsonNumber(std::fmax(0, loan.due - s.day))},
              {"repay", jsonNumber(repay)},
              {"full", repay >= loan.owed},
              {"reason", repay >= 1 ? Json(nullptr) : Json("The treasury is empty.")}};
}

}  // namespace

void addBankDeskCalls(CallTable& t) {
  t["bankDesk"] = stateQuery([](const GameState& s, Params& p) {
    // If the port parameter fails, chosenAmount is skipped and chosen stays empty, so one check
    // answers both failures with whichever error was left.
    auto at = p.port("port");
    auto chosen = at ? chosenAmount(p) : std::nullopt;
    if (!chosen) return CallResult::fail(p.error);
    const CreditQuote q = creditQuote(s, *at);
    Json loans = Json::array(), banks = Json::array();
    // Every open loan is listed, whichever port lent it, not only this port's.
    for (const Loan& loan : s.loans) loans.push_back(loanJson(s, loan));
    // Each bank's terms are listed, with here marking the port the call asked about.
    for (PortId other : ALL_PORTS) {
      const BankTerms terms = bankTerms(other);
      banks.push_back(Json{{"port", portJson(other)},
                           {"rate", percentText(terms.rate)},
                           {"share", percentText(terms.share)},
                           {"here", other == *at}});
    }
    return CallResult::ok(Json{{"port", portJson(*at)},
                               {"gold", jsonNumber(s.gold)},
                               {"rate", percentText(q.rate)},
                               {"share", percentText(q.share)},
                               {"period", PAYMENT_DAYS},
                               {"term", LOAN_DAYS},
                               {"valuation", jsonNumber(q.valuation)},
                               {"limit", jsonNumber(q.limit)},
                               {"avail", jsonNumber(q.avail)},
                               {"owed", jsonNumber(totalOwed(s))},
                               {"reason", textOrNull(q.reason)},
                               {"borrow", borrowJson(q, *chosen)},
                               {"loans", loans},
                               {"banks", banks}});
  });
}

}  // namespace qm

// Port banks: what they lend, borrowing, repaying and the daily interest.
#include <cmath>
#include <cstddef>

#include "catalogue/texts.hpp"
#include "rules/finance.hpp"
#include "rules/standing.hpp"
#include "state/helpers.hpp"
#include "util/rounding.hpp"

namespace qm {

namespace {

std::string bankOf(PortId at) { return "the bank of " + std::string(port(at).name); }

// The pointer points into state.loans and is invalid after any insertion or erasure there.
Loan* findLoan(GameState& state, double id) {
  for (Loan& loan : state.loans)
    if (loan.id == id) return &loan;
  return nullptr;
}

// A bank lends where the house can sign: at home or beside one of its ships.
bool canSignAt(const GameState& state, PortId at) {
  if (at == homePort(state)) return true;
  for (const Ship& ship : state.ships)
    if (shipAvailable(ship) && ship.port == at) return true;
  return false;
}

// Interest is owed × rate, rounded half up; for example, 10000 owed at 0.04 gives 400. The next
// payment day moves on whether or not the interest is paid. Unpaid interest is added to the debt
// and bears interest itself from then on.
void chargeInterest(GameState& state, Loan& loan) {
  const double interest = roundHalfUp(loan.owed * loan.rate);
  loan.next += PAYMENT_DAYS;
  if (state.gold >= interest) {
    state.gold -= interest;
    addLog(state, Tone::neutral, "Interest paid to " + bankOf(loan.port) + ": " + formatGold(interest) + " gold.");
  } else {
    loan.owed += interest;
    addLog(state, Tone::bad,
           "The treasury could not pay " + formatGold(interest) + " gold of interest to " + bankOf(loan.port) +
               ". It is added to the loan.",
           true);
  }
}

}  // namespace

// The port's index times BANK_STRIDE, wrapped by the table size, picks the terms, so two ports can
// share the same terms.
BankTerms bankTerms(PortId port) { return BANK_TERMS[(BANK_STRIDE * idx(port)) % BANK_TERMS.size()]; }

double totalOwed(const GameState& state) {
  double sum = 0;
  for (const Loan& loan : state.loans) sum += loan.owed;
  return sum;
}

// The limit is floor(valuation × share), with the valuation held at 0 or above. What is owed to
// every bank is then subtracted. For example, a valuation of 20000 at share 0.3 gives a limit of
// 6000; owing 2500 leaves 3500. The reasons are checked in order: an open loan here, then a place
// to sign, then the minimum.
CreditQuote creditQuote(const GameState& state, PortId at) {
  const BankTerms terms = bankTerms(at);
  const double owed = totalOwed(state);
  CreditQuote q;
  q.rate = terms.rate;
  q.share = terms.share;
  q.valuation = std::fmax(0, valuation(state).total);
  q.limit = std::floor(q.valuation * q.share);
  // The debt counts against the limit once more, so all loans together stay
  // within the share of the net valuation.
  q.avail = std::fmax(0, q.limit - owed);
  // Each bank has at most one open loan with the house.
  bool openHere = false;
  for (const Loan& loan : state.loans) openHere = openHere || loan.port == at;
  if (openHere) {
    q.reason = "Repay your loan here first";
  } else if (canSignAt(state, at)) {
    if (q.avail < LOAN_MIN)
      q.reason = owed > 0 ? "Your valuation carries no more debt" : "Your valuation is too small for a loan";
  } else {
    q.reason = "None of your ships is docked at " + std::string(port(at).name);
  }
  return q;
}

// The request is rounded down and capped at what is available. For example, asking 5000.7 with
// 3500 available lends 3500. A request below LOAN_MIN fails even when the quote itself has no
// reason.
bool applyBorrow(GameState& state, const BorrowAction& action) {
  const CreditQuote q = creditQuote(state, action.port);
  const double amount = std::fmin(std::floor(action.amount), q.avail);
  if (q.reason || !(amount >= LOAN_MIN)) return false;
  state.gold += amount;
  Loan loan;
  loan.id = takeLogId(state);
  loan.port = action.port;
  loan.owed = amount;
  loan.rate = q.rate;
  loan.due = state.day + LOAN_DAYS;
  // The first interest falls due PAYMENT_DAYS from today, and the whole loan falls due after
  // LOAN_DAYS.
  loan.next = state.day + PAYMENT_DAYS;
  state.loans.push_back(loan);
  addLog(state, Tone::neutral,
         "The bank of " + std::string(port(action.port).name) + " lent " + formatGold(amount) + " gold at " +
             percentText(q.rate) + " every 30 days, to be repaid within a year.");
  return true;
}

bool applyRepay(GameState& state, const RepayAction& action) {
  Loan* loan = findLoan(state, action.id);
  if (!loan) return false;
  // Pays the smallest of the request rounded down, the debt and the treasury, with the treasury
  // counted as 0 when negative. For example, asking 900.5 with 600 owed and 400 gold pays 400.
  const double amount = std::fmin(std::fmin(std::floor(action.amount), loan->owed), std::fmax(0, state.gold));
  if (!(amount >= 1)) return false;
  state.gold -= amount;
  loan->owed -= amount;
  const PortId at = loan->port;
  const double owed = loan->owed;
  if (owed <= 0) {
    // The index comes from the loan's place in the vector. The port and remaining debt were copied
    // above because the loan is gone after the erase.
    state.loans.erase(state.loans.begin() + (loan - state.loans.data()));
    addLog(state, Tone::good, "The loan from " + bankOf(at) + " is repaid in full.");
  } else {
    addLog(state, Tone::good,
           "Repaid " + formatGold(amount) + " gold to " + bankOf(at) + "; " + formatGold(owed) + " still owed.");
  }
  return true;
}

// Interest is charged before the due test, so a loan that falls due on a payment day pays both.
// The whole debt is then taken even if the treasury goes negative. After an erase, i stays put
// because the next loan has moved into its place.
void loansDay(GameState& state) {
  // Loans in list order; one that falls due leaves the list on the way.
  for (std::size_t i = 0; i < state.loans.size();) {
    Loan& loan = state.loans[i];
    if (state.day >= loan.next) chargeInterest(state, loan);
    if (state.day < loan.due) {
      ++i;
      continue;
    }
    const Loan due = loan;
    state.loans.erase(state.loans.begin() + static_cast<std::ptrdiff_t>(i));
    state.gold -= due.owed;
    const bool inDebt = state.gold < 0;
    addLog(state, inDebt ? Tone::bad : Tone::neutral,
           "The loan from " + bankOf(due.port) + " fell due: " + formatGold(due.owed) +
               " gold taken from the treasury" + (inDebt ? ", which is now in debt" : "") + ".",
           true);
  }
}

}  // namespace qm

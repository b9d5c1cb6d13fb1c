#pragma once
// Bank, insurer and dock storage.
#include <optional>
#include <string>

#include "actions/action.hpp"
#include "catalogue/finance_tables.hpp"

namespace qm {

// What a port's bank asks and how much of the valuation it lends.
struct CreditQuote {
  double rate = 0;
  double share = 0;
  double valuation = 0;  // never below 0
  double limit = 0;
  double avail = 0;
  std::optional<std::string> reason;
};

// An insurer's promotion on the current day.
struct InsurerOffer {
  bool free = false;  // the first 30 days cost nothing
  double off = 0;     // share taken off every premium
  std::string text;
};

struct InsuranceQuote {
  double insured = 0;
  double premium = 0;
  double first = 0;  // paid at signing
  bool free = false;
  std::optional<std::string> reason;
};

BankTerms bankTerms(PortId port);
double totalOwed(const GameState& state);
CreditQuote creditQuote(const GameState& state, PortId port);
InsurerOffer insurerOffer(const GameState& state, PortId port);
// An unknown cover id is quoted as the first cover.
InsuranceQuote insuranceQuote(const GameState& state, const Ship& ship, double cover, PortId port);
double dockLotPrice(PortId port);
double dockCapacity(const GameState& state, PortId port);
// Why a lot of dock storage cannot be bought at the port, or nothing.
std::optional<std::string> dockCheck(const GameState& state, PortId port);

bool applyBorrow(GameState& state, const BorrowAction& action);
bool applyRepay(GameState& state, const RepayAction& action);
bool applyInsure(GameState& state, const InsureAction& action);
bool applyUninsure(GameState& state, const UninsureAction& action);
bool applyClaim(GameState& state, const ClaimAction& action);
bool applyBuyDock(GameState& state, const BuyDockAction& action);
void loansDay(GameState& state);      // daily interest and due loans
void insuranceDay(GameState& state);  // daily premiums and ending plans

}  // namespace qm

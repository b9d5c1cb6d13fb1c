// One family for the screens' desks.
#include "api/calls/desk_calls.hpp"

namespace qm {

void addDeskCalls(CallTable& t) {
  addBankDeskCalls(t);
  addInsurerDeskCalls(t);
  addDecreeDeskCalls(t);
  addLedgerDeskCalls(t);
}

}  // namespace qm

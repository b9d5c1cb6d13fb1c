#include "api/engine.hpp"

namespace qm {

void addFinanceCalls(CallTable&) {}

}  // namespace qm

#include "api/engine.hpp"

namespace qm {

void addQuarterCalls(CallTable&) {}

}  // namespace qm

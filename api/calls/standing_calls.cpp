#include "api/engine.hpp"

namespace qm {

void addStandingCalls(CallTable&) {}

}  // namespace qm

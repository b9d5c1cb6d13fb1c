#include "api/engine.hpp"

namespace qm {

void addFleetCalls(CallTable&) {}

}  // namespace qm

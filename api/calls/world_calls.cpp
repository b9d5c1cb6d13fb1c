#include "api/engine.hpp"

namespace qm {

void addWorldCalls(CallTable&) {}

}  // namespace qm

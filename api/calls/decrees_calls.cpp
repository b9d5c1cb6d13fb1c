#include "api/engine.hpp"

namespace qm {

void addDecreesCalls(CallTable&) {}

}  // namespace qm

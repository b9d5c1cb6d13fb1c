#include "api/engine.hpp"

namespace qm {

void addVoyagesCalls(CallTable&) {}

}  // namespace qm

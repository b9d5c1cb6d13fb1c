#include "api/engine.hpp"

namespace qm {

void addMarketCalls(CallTable&) {}

}  // namespace qm

// The WebAssembly face of the engine: the same JSON calls, one string in and
// one string out, with the live game kept between calls.
#include <string>

#include "api/engine.hpp"

namespace {
qm::Engine& engine() {
  static qm::Engine instance;
  return instance;
}
std::string lastResponse;
}  // namespace

extern "C" {

// The returned text stays valid until the next call.
const char* quaymark_call(const char* request) {
  lastResponse = engine().handleText(request ? request : "");
  return lastResponse.c_str();
}
}

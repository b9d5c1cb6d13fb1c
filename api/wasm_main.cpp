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

// The length in bytes of the last answer, so the host can decode it without
// searching for its end.
std::size_t quaymark_length() { return lastResponse.size(); }

// The text the last call set aside (the runtime's save when asked for with
// `saveAside`), valid until the next call, and its length in bytes.
const char* quaymark_aside() { return engine().aside().c_str(); }
std::size_t quaymark_aside_length() { return engine().aside().size(); }
}

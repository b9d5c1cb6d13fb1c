#pragma once
// Replays for bug reports: every request of a recorded session, one per line,
// played back on a fresh engine, and the digest of the game it ends with.
#include <istream>
#include <string>

#include "api/engine.hpp"

namespace qm {

// The digest of the engine's live game (saveDigest of its save text).
std::string gameDigest(Engine& engine);

struct ReplayResult {
  std::string digest;
  long requests = 0;
  long errors = 0;  // requests the engine answered with an error
};
// Plays every non-blank line of `recording` on a fresh engine.
ReplayResult replay(std::istream& recording);

}  // namespace qm

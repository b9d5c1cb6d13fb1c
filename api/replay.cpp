/*
 * Plays a recording line by line on a fresh engine, skipping blank lines and trailing carriage
 * returns, and counts the requests and those answered with an error. It ends with the digest of
 * the runtime's save text.
 */
#include "api/replay.hpp"

#include "runtime/kept_voyage.hpp"

namespace qm {

std::string gameDigest(Engine& engine) { return saveDigest(engine.runtime().saveText()); }

ReplayResult replay(std::istream& recording) {
  Engine engine;
  ReplayResult out;
  std::string line;
  while (std::getline(recording, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    ++out.requests;
    Json answer = parseJson(engine.handleText(line));
    if (answer.is_object() && answer.contains("error")) ++out.errors;
  }
  out.digest = gameDigest(engine);
  return out;
}

}  // namespace qm

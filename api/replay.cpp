#include "api/replay.hpp"

#include "runtime/kept_voyage.hpp"

namespace qm {

std::string gameDigest(Engine& engine) { return saveDigest(engine.runtime().saveText()); }

ReplayResult replay(std::string_view recording) {
  Engine engine;
  ReplayResult out;
  while (!recording.empty()) {
    std::size_t end = recording.find('\n');
    std::string_view line = recording.substr(0, end);
    recording.remove_prefix(end == std::string_view::npos ? recording.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    ++out.requests;
    Json answer = parseJson(engine.handleText(line));
    if (answer.is_object() && answer.contains("error")) ++out.errors;
  }
  out.digest = gameDigest(engine);
  return out;
}

}  // namespace qm

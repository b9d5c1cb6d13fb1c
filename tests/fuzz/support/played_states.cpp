#include "support/played_states.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "state/save_format.hpp"
#include "support/watch.hpp"

namespace qm::fuzz {

namespace {

// The committed saves of tests/fuzz/played/ (written by
// tools/fuzz/seed-corpus.mjs from a recorded campaign and the parity games),
// in name order so a pick means the same game on every run.
std::vector<GameState> load() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(QM_FUZZ_PLAYED_DIR)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<GameState> states;
  for (const auto& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    LoadResult loaded = loadGame(parseJson(text.str()));
    if (!loaded.state) fail("the played game " + file.string() + " is refused: " + loaded.reason);
    states.push_back(std::move(*loaded.state));
  }
  if (states.empty()) fail("no played games in " QM_FUZZ_PLAYED_DIR);
  return states;
}

}  // namespace

const std::vector<GameState>& playedStates() {
  static const std::vector<GameState> states = load();
  return states;
}

const GameState& playedState(unsigned char pick) {
  const auto& states = playedStates();
  return states[pick % states.size()];
}

}  // namespace qm::fuzz

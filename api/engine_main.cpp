// quaymark-engine: one JSON request per line on standard input, one JSON
// response line per request on standard output.
#include <iostream>
#include <string>

#include "api/engine.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  qm::Engine engine;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::cout << engine.handleText(line) << '\n' << std::flush;
  }
  return 0;
}

// quaymark-engine: one JSON request per line on standard input, one JSON
// response line per request on standard output.
//   quaymark-engine --campaigns N [--seed S]   plays N scripted campaigns from
//   seed S on and prints one summary line per seed (--trace: every action
//   the merchant takes, on standard error; --record FILE: every request, one
//   per line, for replaying the campaigns through another build, and the
//   final game's digest on the last line).
//   quaymark-engine --replay FILE   plays a recording (one request per line,
//   as --record writes them or the page's test recorder keeps them) on a
//   fresh engine and prints the final game's digest: "digest <16 hex>", the
//   FNV-1a hash of its save text.
//   quaymark-engine --campaigns N --report [--level L] [--mode M] [--seed S]
//   [--threads T]   the goal merchant plays N voyages from seed S at level L
//   (apprentice, merchant or master) in mode M (normal or relaxed) on T
//   threads, and prints the balance report.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "api/autoplay/autoplayer.hpp"
#include "api/autoplay/balance_report.hpp"
#include "api/engine.hpp"
#include "api/replay.hpp"

namespace {

int serve() {
  qm::Engine engine;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::cout << engine.handleText(line) << '\n' << std::flush;
  }
  return 0;
}

int campaigns(long count, double firstSeed, bool trace, const char* recordPath) {
  qm::CampaignTrace tracer;
  if (trace) tracer = [](const std::string& line) { std::cerr << line << '\n'; };
  std::ofstream record;
  if (recordPath) record.open(recordPath);
  std::string digest;
  for (long i = 0; i < count; ++i) {
    // Each campaign on a fresh engine; with --record every request is kept so
    // the same game can be replayed through another build of the engine.
    qm::Engine engine;
    auto call = [&](const std::string& request) {
      if (record.is_open()) record << request << '\n';
      return engine.handleText(request);
    };
    std::cout << qm::summaryLine(qm::playCampaign(call, firstSeed + i, tracer)) << '\n' << std::flush;
    digest = qm::gameDigest(engine);
  }
  // A replay of the recording ends on the last campaign's game.
  if (recordPath) std::cout << "digest " << digest << '\n' << std::flush;
  return 0;
}

int replayFile(const char* path) {
  std::ifstream recording(path);
  if (!recording) {
    std::cerr << "quaymark-engine: cannot read " << path << '\n';
    return 1;
  }
  qm::ReplayResult result = qm::replay(recording);
  if (result.errors > 0)
    std::cerr << "quaymark-engine: " << result.errors << " of " << result.requests << " requests were refused\n";
  std::cout << "digest " << result.digest << '\n' << std::flush;
  return 0;
}

constexpr const char* USAGE =
    "usage: quaymark-engine [--campaigns N [--seed S] [--trace] [--record FILE]]\n"
    "       quaymark-engine --replay FILE\n"
    "       quaymark-engine --campaigns N --report [--level apprentice|merchant|master] [--mode normal|relaxed]\n"
    "                       [--seed S] [--threads T]\n";

int report(qm::BalanceRun run) {
  if (run.level != "apprentice" && run.level != "merchant" && run.level != "master") {
    std::cerr << "quaymark-engine: --level must be apprentice, merchant or master\n" << USAGE;
    return 2;
  }
  if (run.mode != "normal" && run.mode != "relaxed") {
    std::cerr << "quaymark-engine: --mode must be normal or relaxed\n" << USAGE;
    return 2;
  }
  std::cout << qm::balanceReport(run, qm::balanceFigures(qm::playVoyages(run))) << std::flush;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  long count = 0;
  double seed = 1;
  bool trace = false;
  const char* recordPath = nullptr;
  const char* replayPath = nullptr;
  bool balance = false;
  std::string reportOnly;  // an option of the report given without it
  qm::BalanceRun run;
  run.threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--campaigns" && i + 1 < argc) {
      count = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--record" && i + 1 < argc) {
      recordPath = argv[++i];
    } else if (arg == "--replay" && i + 1 < argc) {
      replayPath = argv[++i];
    } else if (arg == "--trace") {
      trace = true;
    } else if (arg == "--report") {
      balance = true;
    } else if (arg == "--level" && i + 1 < argc) {
      reportOnly = arg;
      run.level = argv[++i];
    } else if (arg == "--mode" && i + 1 < argc) {
      reportOnly = arg;
      run.mode = argv[++i];
    } else if (arg == "--threads" && i + 1 < argc) {
      reportOnly = arg;
      long threads = std::strtol(argv[++i], nullptr, 10);
      run.threads = static_cast<unsigned>(std::clamp(threads, 1L, 64L));
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtod(argv[++i], nullptr);
    } else {
      std::cerr << USAGE;
      return 2;
    }
  }
  if (replayPath) {
    if (count > 0 || balance || recordPath || !reportOnly.empty()) {
      std::cerr << USAGE;
      return 2;
    }
    return replayFile(replayPath);
  }
  if (!balance && !reportOnly.empty()) {
    std::cerr << "quaymark-engine: " << reportOnly << " goes with --report\n" << USAGE;
    return 2;
  }
  if (balance) {
    // Every voyage keeps a line of figures until the report is written.
    if (count <= 0 || count > 1000000 || recordPath) {
      std::cerr << USAGE;
      return 2;
    }
    run.count = count;
    run.firstSeed = seed;
    if (trace) run.trace = [](const std::string& line) { std::cerr << line << '\n'; };
    return report(run);
  }
  return count > 0 ? campaigns(count, seed, trace, recordPath) : serve();
}

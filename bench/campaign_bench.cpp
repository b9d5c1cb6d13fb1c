// The engine's benchmark: the scripted merchant plays a whole campaign, day 32
// to its end, through the JSON call API, as the pages' own calls would.
#include <benchmark/benchmark.h>

#include "actions/reduce.hpp"
#include "api/autoplay/autoplayer.hpp"
#include "state/new_game.hpp"

namespace {

void FullCampaign(benchmark::State& state) {
  const double seed = static_cast<double>(state.range(0));
  int calls = 0;
  for (auto _ : state) {
    qm::CampaignSummary summary = qm::playCampaign(seed);
    calls = summary.calls;
    benchmark::DoNotOptimize(summary);
  }
  state.counters["calls"] = calls;
}
BENCHMARK(FullCampaign)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// One action's cost on its own: the copy of the game and a day's tick.
void DailyTick(benchmark::State& state) {
  qm::GameState game = qm::newGame();
  qm::Action tick = qm::TickAction{};
  for (auto _ : state) {
    auto next = qm::reduce(game, tick);
    benchmark::DoNotOptimize(next);
  }
}
BENCHMARK(DailyTick)->Unit(benchmark::kMicrosecond);

}  // namespace

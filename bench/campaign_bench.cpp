// The engine's benchmarks. A whole campaign, day 32 to its end, played by the
// scripted merchant through the JSON call API as the pages' own calls would
// go; and the same campaign's actions replayed straight through the reducer,
// which is the rules' own share of the work (a deep copy and a rule per action).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "actions/reduce.hpp"
#include "api/autoplay/autoplayer.hpp"
#include "api/engine.hpp"
#include "state/new_game.hpp"

namespace {

void CampaignThroughJsonCalls(benchmark::State& state) {
  const double seed = static_cast<double>(state.range(0));
  int calls = 0;
  for (auto _ : state) {
    qm::CampaignSummary summary = qm::playCampaign(seed);
    calls = summary.calls;
    benchmark::DoNotOptimize(summary);
  }
  state.counters["calls"] = calls;
}
BENCHMARK(CampaignThroughJsonCalls)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void CampaignThroughReducer(benchmark::State& state) {
  const double seed = static_cast<double>(state.range(0));
  const std::vector<qm::Action> actions = qm::campaignActions(seed);
  double day = 0;
  for (auto _ : state) {
    qm::GameState game = qm::replayCampaign(seed, actions);
    day = game.day;
    benchmark::DoNotOptimize(game);
  }
  state.counters["actions"] = static_cast<double>(actions.size());
  state.counters["day"] = day;
}
BENCHMARK(CampaignThroughReducer)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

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

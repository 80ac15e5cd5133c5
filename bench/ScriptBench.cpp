// BM_ScriptManyTaps: a script of N taps with no waits between them, played
// to its end. All N go down in one step and are let go in the next, so the
// time should grow with N, not with N squared (the reported complexity).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Script.h"

namespace {

void BM_ScriptManyTaps(benchmark::State& state) {
  const auto taps = static_cast<int>(state.range(0));
  std::string text;
  for (int i = 0; i < taps; ++i) text += "tap 0.25 0.25\n";
  engine::Script script;
  std::string error;
  if (!engine::ParseScript(text, "bench", script, error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine e(engine::EngineConfig{}, nullptr);
    e.SetHeadlessScreen({1000, 500});
    engine::ScriptPlayer player(script);
    state.ResumeTiming();
    for (int step = 0; step < 4 && !player.finished(); ++step) {
      player.Advance(e);
      e.Step();
    }
    if (!player.finished()) state.SkipWithError("the script did not end");
  }
  state.SetComplexityN(taps);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * taps);
}
BENCHMARK(BM_ScriptManyTaps)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

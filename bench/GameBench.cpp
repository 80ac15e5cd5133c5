// The game's own figures, headless:
//  BM_SimulateLevel     a full run of a level (a planned run replayed, no
//                       rendering); items/s is game frames per second on one
//                       core, which is also what bounds the level bot.
//  BM_LevelLoad         parsing a 30 × 150 level text, laying out its mesh and
//                       placing its tokens, as the game scene does on load.
//  BM_LevelFrameDrawList the CPU side of drawing a level frame; its counters
//                       give the draw calls and vertices of a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Script.h"
#include "engine/render/DrawList.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/LevelSetup.h"
#include "game/world/Tile.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kLevel = 12;  // a full-length career level with rails, gaps and five tokens
const std::string kRun = std::string(VANDRO_SOURCE_DIR) + "/tools/levelgen/runs/Level12.txt";

// A game scene of the level in the manual scheme, as `--level 12 --mode
// levelselect --scheme manual` starts it.
struct LevelRun {
  explicit LevelRun(bool decode) : engine(EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, decode}, nullptr) {
    GlobalSettings::ResetState();
    Tile::grindDepth = Tile::normalGrindDepth;
    DirectStart& r = DirectStartRequest();
    r = DirectStart{};
    r.level = kLevel;
    r.mode = "levelselect";
    r.scheme = "manual";
    RegisterScenes(engine, Options{});
    ApplyDirectStart(engine);
  }
  ~LevelRun() { DirectStartRequest() = DirectStart{}; }
  Engine engine;
};

Script LoadRun(benchmark::State& state) {
  Script script;
  std::string error;
  if (!LoadScriptFile(kRun, script, error)) state.SkipWithError(error.c_str());
  return script;
}

void BM_SimulateLevel(benchmark::State& state) {
  Script script = LoadRun(state);
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<LevelRun>(false);
    ScriptPlayer player(script);
    state.ResumeTiming();
    int n = 0;
    while (!run->engine.HasRaised("finish") && n < 12000) {
      player.Advance(run->engine);
      run->engine.Step();
      ++n;
    }
    frames += n;
    state.PauseTiming();
    if (!run->engine.HasRaised("finish")) state.SkipWithError("the planned run no longer finishes the level");
    run.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(frames);
  state.counters["frames_per_run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimulateLevel)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_LevelLoad(benchmark::State& state) {
  LevelRun run(false);
  run.engine.Step();  // the scene is built and its behaviours started
  LevelSetup* setup = run.engine.FindBehaviour<LevelSetup>();
  if (!setup) {
    state.SkipWithError("the game scene has no LevelSetup");
    return;
  }
  World& w = run.engine.world();
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& [key, token] : setup->tokenHash) w.Destroy(token);
    setup->Initialise();
    state.ResumeTiming();
    bool ok = setup->LoadMap();
    benchmark::DoNotOptimize(ok);
  }
  state.counters["columns"] = setup->levelMap.columns();
  state.counters["rows"] = setup->levelMap.rows();
  state.counters["tokens"] = static_cast<double>(setup->tokenHash.size());
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameDrawList(benchmark::State& state) {
  Script script = LoadRun(state);
  LevelRun run(false);
  ScriptPlayer player(script);
  // Into the run: past the ready state, rolling with the HUD up.
  for (int i = 0; i < 700; ++i) {
    player.Advance(run.engine);
    run.engine.Step();
  }
  Fonts fonts;
  fonts.Load(run.engine.resources(), true);
  FrameDrawList list;
  for (auto _ : state) {
    BuildDrawList(run.engine.world(), run.engine.resources(), fonts, {1280, 720}, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["draw_calls"] = static_cast<double>(list.batchCount());
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_LevelFrameDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

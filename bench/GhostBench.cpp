// What a ghost costs, headless, on level 12 with its designer's ghost:
//  BM_GhostDrawList/0|1  the CPU side of drawing a level frame with the ghost
//                        hidden (0) or racing (1); the difference is the
//                        ghost's share, its counters the draw calls.
//  BM_GhostRun/0|1       the whole planned run with the ghost's behaviour
//                        switched off (0) or recording and racing (1).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Script.h"
#include "engine/render/DrawList.h"
#include "game/run/GhostControl.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/Tile.h"

using namespace engine;
using namespace game;

namespace {

const std::string kGhostRun = std::string(VANDRO_SOURCE_DIR) + "/tools/levelgen/runs/Level12.txt";

struct GhostLevel {
  GhostLevel() : engine(EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr) {
    GlobalSettings::ResetState();
    Tile::grindDepth = Tile::normalGrindDepth;
    DirectStart& r = DirectStartRequest();
    r = DirectStart{};
    r.level = 12;
    r.mode = "levelselect";
    r.scheme = "manual";
    RegisterScenes(engine, Options{});
    ApplyDirectStart(engine);
  }
  ~GhostLevel() { DirectStartRequest() = DirectStart{}; }
  Engine engine;
};

Script LoadGhostRun(benchmark::State& state) {
  Script script;
  std::string error;
  if (!LoadScriptFile(kGhostRun, script, error)) state.SkipWithError(error.c_str());
  return script;
}

void BM_GhostDrawList(benchmark::State& state) {
  Script script = LoadGhostRun(state);
  GhostLevel level;
  ScriptPlayer player(script);
  // A late start: the ghost is a little ahead of the skater, both on screen.
  for (int i = 0; i < 20; ++i) level.engine.Step();
  for (int i = 0; i < 680; ++i) {
    player.Advance(level.engine);
    level.engine.Step();
  }
  GhostControl* g = level.engine.FindBehaviour<GhostControl>();
  if (!g || !g->race) {
    state.SkipWithError("level 12 has no designer's ghost (build the designer_ghosts target)");
    return;
  }
  level.engine.world().Get(g->ghostSkater).active = state.range(0) != 0;
  Fonts fonts;
  fonts.Load(level.engine.resources(), true);
  FrameDrawList list;
  for (auto _ : state) {
    BuildDrawList(level.engine.world(), level.engine.resources(), fonts, {1280, 720}, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["draw_calls"] = static_cast<double>(list.batchCount());
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_GhostDrawList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GhostRun(benchmark::State& state) {
  Script script = LoadGhostRun(state);
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<GhostLevel>();
    if (GhostControl* g = level->engine.FindBehaviour<GhostControl>()) g->enabled = state.range(0) != 0;
    ScriptPlayer player(script);
    state.ResumeTiming();
    int n = 0;
    while (!level->engine.HasRaised("finish") && n < 12000) {
      player.Advance(level->engine);
      level->engine.Step();
      ++n;
    }
    frames += n;
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_GhostRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace

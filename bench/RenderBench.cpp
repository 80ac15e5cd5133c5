// One frame of a level-sized scene: a 150 × 30 map mesh and 200 sprites.
// BM_BuildDrawList is the CPU side only; BM_RenderFrameOffscreen adds the
// GL upload and draw through SDL's offscreen driver (Mesa llvmpipe here, so
// its figure is mostly the software rasteriser).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

void BuildScene(Engine& e) {
  World& w = e.world();
  ObjectId cam = w.Create("MainCamera");
  // The view is 41.6 units high and, at 1920 × 1080, about 74 wide: x from 43 to 117, so most of
  // the 1500-unit-wide map lies outside it.
  w.Get(cam).localPosition = {80, -60, -10};
  Camera c;
  c.orthographicSize = 20.8f;
  w.Get(cam).camera = c;

  // Every byte is 200, alpha included, so under the material's default alpha blending both map and
  // sprites are translucent.
  std::vector<uint8_t> px(256 * 256 * 4, 200);
  TextureId atlas = e.resources().CreateTexture("bench:atlas", 256, 256, px);
  Material m;
  m.mainTexture = atlas;
  MaterialId mat = w.CreateMaterial(m);

  MeshData map;
  for (int r = 0; r < 30; ++r)
    for (int col = 0; col < 150; ++col) {
      // Taken before the insert, so the indices point at this tile's own corners: row 1, column 0
      // starts at 600. The corners begin bottom-left, not in the order disjointQuads requires, so
      // that flag stays false.
      auto base = static_cast<uint32_t>(map.vertices.size());
      float x = col * 10.0f, y = -r * 10.0f;
      map.vertices.insert(map.vertices.end(), {{x - 5, y - 5, 0}, {x + 5, y - 5, 0}, {x + 5, y + 5, 0}, {x - 5, y + 5, 0}});
      map.uv.insert(map.uv.end(), {{0, 0}, {0.1f, 0}, {0.1f, 0.1f}, {0, 0.1f}});
      map.triangles.insert(map.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
  ObjectId mapObj = w.Create("map");
  w.Get(mapObj).renderer = MeshRenderer{true, w.CreateMesh(std::move(map)), mat, 0};

  // Twenty to a row and 4 apart, the 3-unit quads never overlap: sprite 25 sits at x 60, y -44.
  for (int i = 0; i < 200; ++i) {
    ObjectId s = w.Create("sprite");
    w.Get(s).localPosition = {static_cast<float>(i % 20) * 4 + 40, -static_cast<float>(i / 20) * 4 - 40, -1};
    w.Get(s).localScale = {3, 3, 1};
    w.Get(s).renderer = MeshRenderer{true, {}, mat, 0};
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  Engine e(EngineConfig{}, nullptr);
  BuildScene(e);
  // No object here carries text, so the fonts stay unloaded.
  Fonts fonts;
  FrameDrawList list;
  for (auto _ : state) {
    BuildDrawList(e.world(), e.resources(), fonts, {1920, 1080}, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["batches"] = static_cast<double>(list.batchCount());
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameOffscreen(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment; SDL must find the variable when it
  // starts up.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Options o;
  o.width = 1920;
  o.height = 1080;
  std::string error;
  auto platform = CreateSdlPlatform(o, "bench", ScreenSize{1280, 720}, error);
  if (!platform) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Declared after the platform it points to, so it is destroyed first.
  Engine e(EngineConfig{}, platform.get());
  BuildScene(e);
  platform->PollEvents(e);
  for (auto _ : state) platform->Render(e);
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

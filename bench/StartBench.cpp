// The pieces of a cold start that run before the first frame, headless:
// baking the two fonts' glyph atlases, decoding the menu's backdrop, and
// building the menu scene (which reads only the headers of its pictures).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/Text.h"
#include "game/scenes/Scenes.h"

using namespace engine;

namespace {

void BM_BakeFonts(benchmark::State& state) {
  for (auto _ : state) {
    Resources r(VANDRO_ASSETS);
    Fonts fonts;
    fonts.Load(r, true);
    benchmark::DoNotOptimize(fonts.Get(FontId::UI).loaded() && fonts.Get(FontId::Heading).loaded());
  }
}
BENCHMARK(BM_BakeFonts)->Unit(benchmark::kMillisecond);

void BM_DecodeBackdrop(benchmark::State& state) {
  Resources r(VANDRO_ASSETS);
  TextureId t = r.LoadTexture("Menu/main_background");
  for (auto _ : state) {
    bool ok = r.UsePixels(t, [](const uint8_t* px) { benchmark::DoNotOptimize(px[0]); });
    if (!ok) state.SkipWithError("no pixels");
  }
}
BENCHMARK(BM_DecodeBackdrop)->Unit(benchmark::kMillisecond);

// The same picture a band of 64 rows at a time, as the renderer uploads it.
void BM_DecodeBackdropInBands(benchmark::State& state) {
  Resources r(VANDRO_ASSETS);
  TextureId t = r.LoadTexture("Menu/main_background");
  for (auto _ : state) {
    bool ok = r.UseRows(t, 64, [](const uint8_t* px, int, int) { benchmark::DoNotOptimize(px[0]); });
    if (!ok) state.SkipWithError("no pixels");
  }
}
BENCHMARK(BM_DecodeBackdropInBands)->Unit(benchmark::kMillisecond);

void BM_BuildMenuScene(benchmark::State& state) {
  for (auto _ : state) {
    Engine e(EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, true}, nullptr);
    game::RegisterScenes(e, Options{});
    e.LoadScene("SceneMenu");
    e.Step();
    benchmark::DoNotOptimize(e.world().ObjectCount());
  }
}
BENCHMARK(BM_BuildMenuScene)->Unit(benchmark::kMillisecond);

}  // namespace

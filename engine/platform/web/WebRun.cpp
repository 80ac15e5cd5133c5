#ifdef __EMSCRIPTEN__

#include "engine/platform/web/WebRun.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <random>
#include <string>

#include "engine/audio/OpenAlBackend.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/platform/web/LazyAssets.h"
#include "engine/platform/web/WebPlatform.h"

namespace engine {
namespace {

// The save folder: an IndexedDB-backed folder the page mounts and loads
// before main runs.
constexpr const char* kSaveFolder = "/save";
constexpr const char* kAssetRoot = "/assets";
// What the build left out of the first download, one "<bytes> <path>" a line.
constexpr const char* kLazyList = "/lazy-files.txt";
// The background fetches are reconsidered this often (frames).
constexpr uint64_t kPrefetchEvery = 30;

EM_JS(void, engine_sync_saves, (), {
  if (Module.engineSyncSaves) Module.engineSyncSaves();
});

EM_JS(void, engine_fatal, (const char* text), {
  var t = UTF8ToString(text);
  if (Module.engineFatal) Module.engineFatal(t);
  else console.error(t);
});

EM_JS(void, engine_fetch_asset, (const char* path), {
  Module.engineFetchAsset(UTF8ToString(path));
});

// While a scene waits for its files: the page's loading bar, with the part
// in place (on = 0 hides it), and whether a download failed or stalled.
EM_JS(void, engine_waiting, (int on, double part, int failed), {
  if (Module.engineWaiting) Module.engineWaiting(!!on, part, !!failed);
});

#ifdef ENGINE_WEB_TEST
// The test build shows every log line on the console.
EM_JS(void, engine_console_all, (), { Module.engineConsoleAll = true; });
#endif

EM_JS(int, engine_app_active_at_start, (), {
  return Module.engineAppActiveAtStart ? (Module.engineAppActiveAtStart() ? 1 : 0) : 1;
});

EM_JS(void, engine_audio_pause, (int paused), {
  if (Module.engineAudioPause) Module.engineAudioPause(!!paused);
});

// Everything the page's life needs: the loop returns to the browser after
// each frame, so nothing may live on main's stack.
struct WebGame {
  GameDefinition game;
  Options options;
  std::unique_ptr<WebPlatform> platform;
  std::unique_ptr<Engine> engine;
  WebAssetPlan plan;
  LazyAssets lazy{[](const std::string& path) { engine_fetch_asset(path.c_str()); }};
  bool waiting = false;
  uint64_t waitBase = 0;  // bytes in place when the wait began: its bar starts at 0
  uint64_t frameCalls = 0;
  FixedStepClock clock{1.0 / 60.0, 0};
  bool quitLogged = false;
  std::string reportText;
  std::string storeText;
};

WebGame* gGame = nullptr;

void WarnDesktopOnlyFlags(const Options& o) {
  const struct {
    bool given;
    const char* flag;
  } flags[] = {
      {o.headless, "--headless"},         {o.frames.has_value(), "--frames"},   {o.dt.has_value(), "--dt"},
      {!o.saveDir.empty(), "--save-dir"}, {!o.scriptFile.empty(), "--script"},  {!o.dataDir.empty(), "--data"},
      {o.width > 0, "--size"},            {o.fullscreen, "--fullscreen"},       {!o.screenshot.empty(), "--screenshot"},
      {o.screenshotEvery > 0, "--screenshot-every"}, {!o.report.empty(), "--report"}, {!o.until.empty(), "--until"},
  };
  for (const auto& f : flags)
    if (f.given) Log::Warning(std::string(f.flag) + " has no effect in the browser");
}

// True when the scene about to load (if any) has its files; until then the
// game holds still on its last frame and the page shows how far it is.
bool SceneFilesReady(WebGame& g, double now) {
  Engine& engine = *g.engine;
  const int next = engine.pendingSceneIndex();
  bool ready = true;
  if (next >= 0 && g.plan.sceneNeeds && !g.lazy.empty()) ready = g.lazy.Ready(g.plan.sceneNeeds(engine, next), now);
  if (!ready || g.waiting) {
    if (!g.waiting) g.waitBase = g.lazy.waitedBytesPresent();
    const uint64_t base = std::min(g.waitBase, g.lazy.waitedBytesPresent());
    const uint64_t total = g.lazy.waitedBytesTotal() - base;
    const uint64_t present = g.lazy.waitedBytesPresent() - base;
    engine_waiting(ready ? 0 : 1, total ? static_cast<double>(present) / total : 0, g.lazy.waitFailed() ? 1 : 0);
  }
  g.waiting = !ready;
  return ready;
}

// One displayed frame, as the desktop loop does it: up to three fixed steps
// from a clock accumulator, then sound and one render.
void Frame() {
  WebGame& g = *gGame;
  Engine& engine = *g.engine;
  g.platform->PollEvents(engine);
  double now = g.platform->Now();
  // Background fetches begin after the first frame that shows a scene, so
  // nothing competes with it.
  const uint64_t call = g.platform->presentedScene() ? g.frameCalls++ : 0;
  if (g.plan.prefetch && !g.lazy.empty() && call % kPrefetchEvery == 1) g.lazy.Prefetch(g.plan.prefetch(engine));
  g.lazy.Pump(now);
  // Away: no steps and no drawing until the game is in front again (the
  // clock starts afresh then, see engine_app_active).
  if (!g.platform->appActive()) return;
  const int steps = g.clock.Advance(now).steps;
  // A step may ask for a scene that the next step builds: each step first
  // checks that the scene's files are in.
  int ran = 0;
  while (ran < steps && SceneFilesReady(g, now)) {
    engine.Step();
    ++ran;
  }
  // No burst of steps after a wait.
  if (ran < steps || (steps == 0 && g.waiting)) g.clock.Reset(now);
  if (ran == 0 && !g.platform->needsRedraw()) return;  // the canvas keeps the last frame
  if (engine.quitRequested() && !g.quitLogged) {
    // A page cannot close itself; what the game has is kept and it goes on.
    g.quitLogged = true;
    engine.store().Save();
    Log::Info("the game asked to quit; in a browser the tab stays open");
  }
  engine.audio().Sync();
  g.platform->Render(engine);
}

// A shared link must not change how the game is built or played: the page
// players get takes no flags; the test build takes them and logs everything.
int FlagsThePageTakes(int argc, const char* const* argv) {
#ifdef ENGINE_WEB_TEST
  (void)argv;
  engine_console_all();
  return argc;
#else
  if (argc <= 1) return argc;
  std::string given;
  for (int i = 1; i < argc; ++i) given += std::string(" ") + argv[i];
  Log::Warning("this page takes no game flags from its address; ignored:" + given);
  return 1;
#endif
}

// The page's flags: kGoOn, or the exit code.
constexpr int kGoOn = -1;
int CheckWebOptions(int argc, const char* const* argv, const GameDefinition& game, Options& o) {
  std::string error;
  if (!ParseOptions(FlagsThePageTakes(argc, argv), argv, game.extraFlags, o, error)) {
    Log::Error(game.program + ": " + error);
    return 2;
  }
  if (PrintHelpOrVersion(o, game)) return 0;
  Log::SetQuiet(o.quiet);
  // No log file in the browser: the console is the whole log.
  Log::SetVerbose(true);
  WarnDesktopOnlyFlags(o);
  return kGoOn;
}

EngineConfig MakeWebEngineConfig(const GameDefinition& game, const Options& o) {
  EngineConfig cfg;
  cfg.assetRoot = kAssetRoot;
  cfg.storePath = std::string(kSaveFolder) + "/settings.json";
  if (o.seedGiven) {
    cfg.seed = o.seed;
  } else {
    std::random_device rd;  // the browser's crypto source; its clock starts near zero on every load
    cfg.seed = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  }
  cfg.fixedStep = 1.0 / 60.0;
  cfg.decodeAssets = true;
  Log::Info(game.name + " " + game.version + ": assets in " + cfg.assetRoot + ", saves in " + kSaveFolder);
  return cfg;
}

// The engine on the page's platform, with sound and the game's scenes, its
// first scene loading: 0, or the exit code.
int StartEngine(WebGame& g, const GameDefinition& game, const EngineConfig& cfg) {
  g.engine = std::make_unique<Engine>(cfg, g.platform.get());
  Engine& engine = *g.engine;
  g.platform->Attach(&engine);
  if (!engine_app_active_at_start()) g.platform->SetAppActive(false);
  if (auto backend = MakeOpenAlBackend()) {
    Log::Info("audio: " + backend->name());
    engine.audio().SetBackend(std::move(backend));
  }
  game.registerScenes(engine, g.options);
  int start = 0;
  if (!ResolveStartScene(engine, g.options.scene, start)) {
    std::string line = "bad value for --scene: no scene \"" + g.options.scene + "\"";
    Log::Error(line);
    engine_fatal(line.c_str());
    return 2;
  }
  engine.LoadScene(start);
  g.clock = FixedStepClock(cfg.fixedStep, g.platform->Now());
  return 0;
}

}  // namespace

int RunWebGame(int argc, const char* const* argv, const GameDefinition& game, WebAssetPlan assets) {
  auto g = std::make_unique<WebGame>();
  g->game = game;
  g->plan = std::move(assets);
  int exitCode = CheckWebOptions(argc, argv, game, g->options);
  if (exitCode != kGoOn) return exitCode;

  std::string error;
  g->platform = std::make_unique<WebPlatform>();
  if (!g->platform->Init(error)) {
    Log::Error(error);
    engine_fatal(error.c_str());
    return 1;
  }
  const EngineConfig cfg = MakeWebEngineConfig(game, g->options);
  // Every flushed save goes on to IndexedDB at once, so a reload or a
  // closed tab keeps it.
  Store::SetAfterSaveHook([] { engine_sync_saves(); });
  if (std::ifstream list{kLazyList}) {
    std::ostringstream text;
    text << list.rdbuf();
    g->lazy.Load(text.str(), cfg.assetRoot);
  }
  exitCode = StartEngine(*g, game, cfg);
  if (exitCode != 0) return exitCode;

  gGame = g.release();  // lives as long as the page
  // 0 frames per second: the browser's animation frames pace the loop.
  // Returns at once; the runtime stays alive for the callbacks.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}

}  // namespace engine

// Called by the page (see engine_pre.js and index.html).
extern "C" {

// The same JSON as the desktop's --report: scene, frames, the game's fields
// and the visible labels.
EMSCRIPTEN_KEEPALIVE const char* engine_report() {
  using namespace engine;
  if (!gGame) return "";
  gGame->reportText = RunReportJson(*gGame->engine, gGame->game);
  return gGame->reportText.c_str();
}

// Where a player would touch the named object (its collider's centre, as
// the scripts' tap-item does), as {"x","y"} fractions of the canvas from its
// top-left; "" when no object of that name is on screen. For the test, which
// then taps there with real touches.
EMSCRIPTEN_KEEPALIVE const char* engine_item_point(const char* name) {
  using namespace engine;
  if (!gGame || !name) return "";
  Engine& engine = *gGame->engine;
  ObjectId id = engine.world().Find(name);
  Vec2 p;
  ScreenSize s = engine.screen();
  gGame->reportText.clear();
  if (id && engine.world().ActiveInHierarchy(id) && engine.ScreenPointOfObject(id, p) && s.width > 0 && s.height > 0) {
    RunReport point;
    point.Add("x", static_cast<double>(p.x) / s.width);
    point.Add("y", 1.0 - static_cast<double>(p.y) / s.height);  // the engine's screen has its origin at the bottom
    gGame->reportText = point.ToJson();
  }
  return gGame->reportText.c_str();
}

// A fetch the game asked for (engine_fetch_asset) ended; on success the
// file is already in the asset folder.
EMSCRIPTEN_KEEPALIVE void engine_asset_fetched(const char* path, int ok) {
  if (!engine::gGame || !path) return;
  engine::gGame->lazy.Finished(path, ok != 0, engine::gGame->platform->Now());
}

// The player's answer to a download that failed while a scene waits:
// retry = 1 tries again at once; 0 goes back, to the scene that was showing,
// started afresh (its files are in place).
EMSCRIPTEN_KEEPALIVE void engine_wait_choice(int retry) {
  using namespace engine;
  if (!gGame) return;
  if (retry) {
    gGame->lazy.RetryNow();
    return;
  }
  Engine& engine = *gGame->engine;
  if (engine.pendingSceneIndex() >= 0 && engine.activeSceneIndex() >= 0) engine.LoadScene(engine.activeSceneIndex());
}

#ifdef ENGINE_WEB_TEST
// The key-value store as its file holds it.
EMSCRIPTEN_KEEPALIVE const char* engine_store() {
  if (!engine::gGame) return "";
  engine::gGame->storeText = engine::gGame->engine->store().ToJson();
  return engine::gGame->storeText.c_str();
}

// Sets a text value, and saves at once as the game's own flushes do unless
// save is 0; for tests of the save path.
EMSCRIPTEN_KEEPALIVE int engine_store_set(const char* key, const char* value, int save) {
  if (!engine::gGame || !key || !value) return 0;
  engine::Store& s = engine::gGame->engine->store();
  s.SetString(key, value);
  return !save || s.Save() ? 1 : 0;
}
#endif  // ENGINE_WEB_TEST

// The game went away (a hidden page, a phone held upright, a lost focus) or
// came back: the game's pause and resume. What the game holds is saved when
// it goes, as the desktop saves on exit.
EMSCRIPTEN_KEEPALIVE void engine_app_active(int active) {
  using namespace engine;
  if (!gGame) return;
  gGame->platform->SetAppActive(active != 0);
  engine_audio_pause(active ? 0 : 1);
  if (!active) gGame->engine->store().Save();
  // No catch-up burst for the time the game was away.
  gGame->clock.Reset(gGame->platform->Now());
}

}  // extern "C"

#endif  // __EMSCRIPTEN__

#include "engine/platform/Run.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Json.h"
#include "engine/input/Script.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {
namespace {

bool MakeDirs(const std::string& path) {
  std::string cur;
  for (size_t i = 0; i < path.size(); ++i) {
    cur += path[i];
    if ((path[i] == '/' || i + 1 == path.size()) && cur != "/") {
      if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

std::string WithSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

bool ResolveScene(const Engine& engine, const std::string& s, int& index) {
  if (s.empty()) {
    index = 0;
    return engine.SceneCount() > 0;
  }
  char* end = nullptr;
  long n = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() + s.size()) {
    index = static_cast<int>(n);
    return n >= 0 && n < engine.SceneCount();
  }
  index = engine.SceneIndex(s);
  return index >= 0;
}

std::string NumberText(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

}  // namespace

void RunReport::Add(const std::string& key, const std::string& text) { members_.emplace_back(key, JsonQuote(text)); }
void RunReport::Add(const std::string& key, double number) { members_.emplace_back(key, NumberText(number)); }
void RunReport::Add(const std::string& key, bool flag) { members_.emplace_back(key, flag ? "true" : "false"); }
void RunReport::AddRaw(const std::string& key, const std::string& json) { members_.emplace_back(key, json); }

std::string RunReport::ToJson() const {
  std::string out = "{";
  for (size_t i = 0; i < members_.size(); ++i)
    out += (i ? ",\n  " : "\n  ") + JsonQuote(members_[i].first) + ": " + members_[i].second;
  return out + "\n}\n";
}

std::string VisibleLabelsJson(const Engine& engine) {
  const World& w = engine.world();
  std::vector<std::pair<std::string, std::string>> labels;
  auto cams = CameraMath::CamerasInOrder(w);
  for (ObjectId id : w.AllObjects()) {
    const SceneObject& o = w.Get(id);
    if (!o.text || !o.text->enabled || o.text->text.empty() || !w.ActiveInHierarchy(id)) continue;
    bool seen = false;
    Vec3 p = w.Position(id);
    for (ObjectId c : cams) {
      ScreenSize s = engine.screen();
      Vec3 sp = CameraMath::WorldToScreenPoint(w, c, s, p);
      const Camera& cam = *w.Get(c).camera;
      if ((cam.cullingMask & (1u << (o.layer & 31))) && CameraMath::InDepthRange(w, c, p) && sp.x >= -s.width &&
          sp.x <= 2 * s.width && sp.y >= -s.height && sp.y <= 2 * s.height)
        seen = true;
    }
    if (seen) labels.emplace_back(o.name, o.text->text);
  }
  std::string out = "{";
  for (size_t i = 0; i < labels.size(); ++i)
    out += (i ? ", " : "") + JsonQuote(labels[i].first) + ": " + JsonQuote(labels[i].second);
  return out + "}";
}


int RunGame(int argc, const char* const* argv, const GameDefinition& game) {
  const std::string program = "vandro";
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, game.extraFlags, o, error)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(OptionsHelp(program, game.extraFlags).c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("%s %s\n", game.name.c_str(), game.version.c_str());
    return 0;
  }
  if (!o.until.empty() && o.until != "scene-change" &&
      std::find(game.untilEvents.begin(), game.untilEvents.end(), o.until) == game.untilEvents.end()) {
    std::string known = "scene-change";
    for (const std::string& e : game.untilEvents) known += ", " + e;
    std::fprintf(stderr, "%s: bad value for --until: \"%s\" is not an event (%s)\n", program.c_str(), o.until.c_str(),
                 known.c_str());
    return 2;
  }
  if (o.headless && (!o.screenshot.empty() || o.screenshotEvery > 0)) {
    std::fprintf(stderr, "%s: screenshots need a display; run with SDL_VIDEODRIVER=offscreen instead of --headless\n",
                 program.c_str());
    return 2;
  }

  Script script;
  bool haveScript = !o.scriptFile.empty();
  if (haveScript && !LoadScriptFile(o.scriptFile, script, error)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    return 2;
  }

  if (o.screenshotEvery > 0 && !MakeDirs(o.screenshotDir)) {
    std::fprintf(stderr, "%s: cannot create the screenshot folder %s\n", program.c_str(), o.screenshotDir.c_str());
    return 1;
  }
  std::string folderWarning;
  std::string saveDir = WithSlash(o.saveDir.empty() ? ChooseSaveFolder(game.saveFolderName, folderWarning) : o.saveDir);
  // One run owns a save folder: a second one would overwrite the first one's
  // progress with its own older copy at its next save.
  SaveFolderLock folderLock;
  switch (folderLock.Acquire(saveDir, error)) {
    case SaveFolderLock::Result::Owned: break;
    case SaveFolderLock::Result::HeldByAnother:
      std::fprintf(stderr, "%s: %s is already running with this save folder (%s)\n", program.c_str(),
                   game.name.c_str(), saveDir.c_str());
      return 1;
    case SaveFolderLock::Result::Failed:
      std::fprintf(stderr, "%s: cannot use the save folder %s: %s\n", program.c_str(), saveDir.c_str(), error.c_str());
      return 1;
  }
  if (!folderWarning.empty()) std::fprintf(stderr, "%s: %s\n", program.c_str(), folderWarning.c_str());
  Log::SetQuiet(o.quiet);
  Log::SetVerbose(o.verbose);
  Log::OpenFile(saveDir.substr(0, saveDir.size() - 1));
  if (!folderWarning.empty()) Log::Warning(folderWarning);

  // The window as the player left it last time, unless the command line says otherwise.
  constexpr const char* kWindowWidth = "vandro.window.width";
  constexpr const char* kWindowHeight = "vandro.window.height";
  constexpr const char* kWindowFullscreen = "vandro.window.fullscreen";
  if (!o.headless) {
    Store saved(saveDir + "settings.json");
    if (o.width == 0 && o.height == 0 && saved.HasKey(kWindowWidth)) {
      o.width = std::clamp(saved.GetInt(kWindowWidth, 1280), 320, 16384);
      o.height = std::clamp(saved.GetInt(kWindowHeight, 720), 240, 16384);
      o.sizeRemembered = true;  // the window opens no larger than the display can show
    }
    if (!o.fullscreen) o.fullscreen = saved.GetInt(kWindowFullscreen, 0) == 1;
  }

  std::unique_ptr<Platform> platform;
  if (o.headless) {
    platform = std::make_unique<HeadlessPlatform>(
        ScreenSize{o.width > 0 ? o.width : 1280, o.height > 0 ? o.height : 720});
  } else {
    platform = CreateSdlPlatform(o, game.name, error);
    if (!platform) {
      std::fprintf(stderr, "%s: %s (try --headless, or SDL_VIDEODRIVER=offscreen)\n", program.c_str(), error.c_str());
      Log::CloseFile();
      return 1;
    }
  }

  EngineConfig cfg;
  cfg.assetRoot = FindAssetRoot(o.dataDir, argc > 0 ? argv[0] : "");
  ShowSdlSplash(*platform, cfg.assetRoot + "/Icon/vandro.png", game.splashBackground);
  cfg.storePath = saveDir + "settings.json";
  bool fixedStepping = o.headless || o.dt.has_value() || SdlPlatformIsOffscreen(*platform);
  cfg.seed = o.seedGiven ? o.seed
                         : (fixedStepping ? 1u
                                          : static_cast<uint64_t>(
                                                std::chrono::steady_clock::now().time_since_epoch().count()));
  cfg.fixedStep = o.dt.value_or(1.0 / 60.0);
  cfg.decodeAssets = !o.headless;
  Log::Info(game.name + " " + game.version + ": assets in " + cfg.assetRoot + ", saves in " + saveDir);

  int exitCode = 0;
  {
    Engine engine(cfg, platform.get());
    AttachSdlAudio(*platform, engine);
    game.registerScenes(engine, o);
    if (game.runTool && game.runTool(engine, o, exitCode)) {
      Log::CloseFile();
      return exitCode;
    }
    int start = 0;
    if (!ResolveScene(engine, o.scene, start)) {
      std::fprintf(stderr, "%s: bad value for --scene: no scene \"%s\" (there are %d)\n", program.c_str(),
                   o.scene.c_str(), engine.SceneCount());
      Log::CloseFile();
      return 2;
    }
    // A tool may already have chosen the first scene (a direct start); --scene wins.
    if (engine.pendingSceneIndex() < 0 || !o.scene.empty()) engine.LoadScene(start);

    std::unique_ptr<ScriptPlayer> player;
    if (haveScript) {
      const ScreenSize screen = engine.screen();
      const std::string mismatch = ScriptScreenMismatch(script, screen.width, screen.height);
      if (!mismatch.empty()) Log::Warning(mismatch);
      player = std::make_unique<ScriptPlayer>(script);
    }

    FixedStepClock clock(cfg.fixedStep, platform->Now());
    int64_t frames = 0;
    double lastPresent = 0;
    double suspendedAt = -1;
    int devScreenshots = 0;
    bool devScreenshotWanted = false;
    bool running = true;
    int firstScene = -1;
    auto untilReached = [&] {
      if (o.until.empty()) return false;
      if (o.until == "scene-change") {
        if (firstScene < 0) firstScene = engine.activeSceneIndex();
        return engine.activeSceneIndex() != firstScene || engine.pendingSceneIndex() >= 0;
      }
      return engine.HasRaised(o.until);
    };
    while (running) {
      if (!platform->PollEvents(engine)) break;
      if (platform->suspended()) {
        // Away like a backgrounded phone app: no steps, no frames, little CPU.
        if (suspendedAt < 0) {
          suspendedAt = platform->Now();
          Log::Info("suspended at step " + std::to_string(engine.time().frameCount));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        clock.Reset(platform->Now());
        continue;
      }
      if (suspendedAt >= 0) {
        char line[96];
        std::snprintf(line, sizeof line, "resumed at step %lld after %.1f s away",
                      static_cast<long long>(engine.time().frameCount), platform->Now() - suspendedAt);
        Log::Info(line);
        suspendedAt = -1;
      }
      int steps = 1;
      if (!fixedStepping) {
        steps = clock.Advance(platform->Now()).steps;
        if (steps == 0 && frames == 0) steps = 1;  // the first frame is drawn at once, not after a wait
        if (steps == 0) {
          std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(clock.UntilNextStep() * 1e6 * 0.9)));
          continue;
        }
      }
      for (int s = 0; s < steps && running; ++s) {
        if (player) player->Advance(engine);
        engine.Step();
        if (o.dev && engine.input().GetKeyDown(Key::F12)) devScreenshotWanted = true;
        if (engine.quitRequested() || untilReached()) running = false;
      }
      engine.audio().Sync();
      platform->Render(engine);
      ++frames;
      // The icon waits for the first frame: decoding it is time the player would wait.
      if (frames == 1) SetSdlWindowIcon(*platform, cfg.assetRoot + "/Icon/vandro.png");
      {
        const double now = platform->Now();
        Engine::FrameStats& stats = engine.frameStats();
        if (lastPresent > 0) {
          stats.frameMs = (now - lastPresent) * 1000;
          const double fps = stats.frameMs > 0 ? 1000 / stats.frameMs : 0;
          stats.fps = stats.fps > 0 ? stats.fps * 0.9 + fps * 0.1 : fps;
        }
        stats.drawCalls = platform->lastDrawCalls();
        lastPresent = now;
      }
      // Developers' screenshot key: a picture named by the time, in the save folder.
      if (devScreenshotWanted) {
        devScreenshotWanted = false;
        const std::time_t t = std::time(nullptr);
        char stamp[32] = "";
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
        char name[64];
        std::snprintf(name, sizeof name, "screenshot-%s-%d.png", stamp, ++devScreenshots);
        platform->SaveScreenshot(saveDir + name);
      }
      if (o.screenshotEvery > 0 && frames % o.screenshotEvery == 0) {
        char name[64];
        std::snprintf(name, sizeof name, "/frame%06lld.png", static_cast<long long>(frames));
        platform->SaveScreenshot(o.screenshotDir + name);
      }
      if (o.frames && frames >= *o.frames) running = false;
      if (!o.frames && player && player->finished() && o.headless) running = false;
    }
    if (!o.screenshot.empty() && !platform->SaveScreenshot(o.screenshot)) {
      std::fprintf(stderr, "%s: could not write the screenshot %s\n", program.c_str(), o.screenshot.c_str());
      exitCode = 1;
    }
    Platform::WindowState window;
    if (platform->windowState(window)) {
      engine.store().SetInt(kWindowWidth, window.width);
      engine.store().SetInt(kWindowHeight, window.height);
      engine.store().SetInt(kWindowFullscreen, window.fullscreen ? 1 : 0);
    }
    engine.store().Save();
    if (player && !player->error().empty()) exitCode = 1;
    if (!o.report.empty()) {
      RunReport report;
      report.Add("scene", engine.activeSceneName());
      report.Add("frames", static_cast<double>(engine.time().frameCount));
      if (game.report) game.report(engine, report);
      report.AddRaw("labels", VisibleLabelsJson(engine));
      std::string why;
      if (!WriteWholeFile(o.report, report.ToJson(), why)) {
        std::fprintf(stderr, "%s: could not write the report %s: %s\n", program.c_str(), o.report.c_str(), why.c_str());
        exitCode = 1;
      }
    }
  }
  Log::CloseFile();
  return exitCode;
}

}  // namespace engine

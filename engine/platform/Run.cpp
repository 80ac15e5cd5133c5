/*
 * Takes one desktop run from the command line to its exit code, and builds the JSON summary a run
 * can leave behind. RunGame hands one DesktopRun through the stages: check the options, claim the
 * save folder and open the log, restore the window, open a platform, run the engine, finish. Each
 * stage relies on what earlier ones stored there, so their order matters: the save folder must be
 * settled before the settings in it are read. The first two stages return kGoOn or the code to
 * exit with: 0 after help or version, 2 for a bad command line, 1 for a folder that cannot be
 * used.
 */
#include "engine/platform/Run.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Json.h"
#include "engine/input/Script.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {
namespace {

// Makes each missing parent in turn: "a/b" tries "a/", then "a/b". A part that already exists is
// no failure, so the call can be repeated; an empty path makes nothing and succeeds.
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

// An empty path stays empty; a slash added to it would name the root folder.
std::string WithSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

std::string NumberText(double v) {
  // JSON has no NaN or infinity, so they are written as null and the report stays parseable.
  if (!std::isfinite(v)) return "null";
  char buf[40];
  // Nine significant digits: whole numbers up to 999999999 come out digit for digit, while
  // 1234567890 becomes 1.23456789e+09.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

}  // namespace

// Every Add stores a value already encoded as JSON, so ToJson can join the members without knowing
// their types.
void RunReport::Add(const std::string& key, const std::string& text) { members_.emplace_back(key, JsonQuote(text)); }
void RunReport::Add(const std::string& key, double number) { members_.emplace_back(key, NumberText(number)); }
void RunReport::Add(const std::string& key, bool flag) { members_.emplace_back(key, flag ? "true" : "false"); }
// The caller vouches for the text: it goes into the report unquoted and unchecked, and malformed
// JSON here spoils the whole report.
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
    // Disabled labels, empty ones and those under an inactive parent are left out before any
    // camera is asked.
    if (!o.text || !o.text->enabled || o.text->text.empty() || !w.ActiveInHierarchy(id)) continue;
    bool seen = false;
    Vec3 p = w.Position(id);
    for (ObjectId c : cams) {
      ScreenSize s = engine.screen();
      Vec3 sp = CameraMath::WorldToScreenPoint(w, c, s, p);
      const Camera& cam = *w.Get(c).camera;
      // The layer is cut to 0..31 to keep the shift within the 32-bit mask. The position may lie
      // up to one screen outside on each side: at 1280 wide, x from -1280 to 2560 still counts.
      // Only the object's position is tested, not how far its text reaches. One camera that sees
      // it is enough.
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


bool PrintHelpOrVersion(const Options& o, const GameDefinition& game) {
  // Help wins when both flags are given.
  if (o.help) {
    std::fputs(OptionsHelp(game.program, game.extraFlags).c_str(), stdout);
    return true;
  }
  if (o.version) {
    std::printf("%s %s\n", game.name.c_str(), game.version.c_str());
    return true;
  }
  return false;
}

bool ResolveStartScene(const Engine& engine, const std::string& s, int& index) {
  if (s.empty()) {
    index = 0;
    return engine.SceneCount() > 0;
  }
  char* end = nullptr;
  // Text that is a number to its last character is an index, so "2" means the third scene even if
  // some scene is named "2". "2b" leaves end short of the end and is looked up as a name.
  long n = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() + s.size()) {
    index = static_cast<int>(n);
    // The range is checked on the long, before narrowing could turn a huge number into a valid
    // index.
    return n >= 0 && n < engine.SceneCount();
  }
  index = engine.SceneIndex(s);
  return index >= 0;
}

std::string RunReportJson(Engine& engine, const GameDefinition& game) {
  RunReport report;
  report.Add("scene", engine.activeSceneName());
  report.Add("frames", static_cast<double>(engine.time().frameCount));
  if (game.report) game.report(engine, report);
  report.AddRaw("labels", VisibleLabelsJson(engine));
  return report.ToJson();
}

namespace {

// What a desktop run carries from one stage to the next.
struct DesktopRun {
  // A reference: the definition given to RunGame has to outlive the run.
  const GameDefinition& game;
  Options o;
  Script script;
  bool haveScript = false;
  std::string saveDir;  // ends with '/'
  bool fixedStepping = false;
};

// Outside the codes the stages return (0, 1 and 2), so it cannot be mistaken for an exit code.
constexpr int kGoOn = -1;

void PrintError(const GameDefinition& game, const std::string& line) {
  std::fprintf(stderr, "%s: %s\n", game.program.c_str(), line.c_str());
}

std::string WindowKey(const GameDefinition& game, const char* what) { return game.windowKeyPrefix + what; }

// --until names scene-change or one of the game's events.
bool UntilEventKnown(const GameDefinition& game, const std::string& until, std::string& error) {
  // No --until at all passes too. With events "win" and "lose", a wrong name is answered with the
  // list (scene-change, win, lose).
  if (until.empty() || until == "scene-change" ||
      std::find(game.untilEvents.begin(), game.untilEvents.end(), until) != game.untilEvents.end())
    return true;
  std::string known = "scene-change";
  for (const std::string& e : game.untilEvents) known += ", " + e;
  error = "bad value for --until: \"" + until + "\" is not an event (" + known + ")";
  return false;
}

void ReadEnvironmentSwitches(const GameDefinition& game, Options& o) {
  // With the default prefix, GAME_DRAW_WHOLE=0 leaves the switch off, but GAME_NO_OPEN_URL=0 still
  // turns links off, because that one is tested for presence and not for its value.
  const char* whole = std::getenv((game.environmentPrefix + "DRAW_WHOLE").c_str());
  o.drawWhole = whole && *whole && std::strcmp(whole, "0") != 0;
  o.noOpenUrl = std::getenv((game.environmentPrefix + "NO_OPEN_URL").c_str()) != nullptr;
}

// The command line, checked before anything opens: kGoOn, or the exit code.
int CheckOptions(int argc, const char* const* argv, DesktopRun& run) {
  Options& o = run.o;
  std::string error;
  if (!ParseOptions(argc, argv, run.game.extraFlags, o, error)) {
    PrintError(run.game, error);
    return 2;
  }
  // Help and version are answered before the remaining checks, so they work beside a bad --until
  // or a missing script file.
  if (PrintHelpOrVersion(o, run.game)) return 0;
  ReadEnvironmentSwitches(run.game, o);
  if (!UntilEventKnown(run.game, o.until, error)) {
    PrintError(run.game, error);
    return 2;
  }
  if (o.headless && (!o.screenshot.empty() || o.screenshotEvery > 0)) {
    PrintError(run.game, "screenshots need a display; run with SDL_VIDEODRIVER=offscreen instead of --headless");
    return 2;
  }
  run.haveScript = !o.scriptFile.empty();
  if (run.haveScript && !LoadScriptFile(o.scriptFile, run.script, error)) {
    PrintError(run.game, error);
    return 2;
  }
  return kGoOn;
}

// The screenshot and save folders, the save folder's lock and the log file:
// kGoOn, or the exit code.
int OpenFolders(DesktopRun& run, SaveFolderLock& lock) {
  const Options& o = run.o;
  const GameDefinition& game = run.game;
  if (o.screenshotEvery > 0 && !MakeDirs(o.screenshotDir)) {
    PrintError(game, "cannot create the screenshot folder " + o.screenshotDir);
    return 1;
  }
  std::string folderWarning;
  run.saveDir = WithSlash(o.saveDir.empty() ? ChooseSaveFolder(game.saveFolderName, folderWarning) : o.saveDir);
  // One run owns a save folder: a second one would overwrite the first one's
  // progress with its own older copy at its next save.
  std::string error;
  // The lock comes before the log and the settings, which live in the same folder: a second run
  // must stop here without having touched the first one's files. The lock object belongs to
  // RunGame, so it stays held after this function returns.
  switch (lock.Acquire(run.saveDir, error)) {
    case SaveFolderLock::Result::Owned: break;
    case SaveFolderLock::Result::HeldByAnother:
      PrintError(game, game.name + " is already running with this save folder (" + run.saveDir + ")");
      return 1;
    case SaveFolderLock::Result::Failed:
      PrintError(game, "cannot use the save folder " + run.saveDir + ": " + error);
      return 1;
  }
  if (!folderWarning.empty()) PrintError(game, folderWarning);
  Log::SetQuiet(o.quiet);
  Log::SetVerbose(o.verbose);
  Log::OpenFile(run.saveDir + game.logFileName);
  // Given a second time because the first went out before there was a log file to hold it.
  if (!folderWarning.empty()) Log::Warning(folderWarning);
  return kGoOn;
}

// The window as the player left it last time, unless the command line says otherwise.
void ApplyRememberedWindow(DesktopRun& run) {
  Options& o = run.o;
  if (o.headless) return;
  const GameDefinition& game = run.game;
  Store saved(run.saveDir + "settings.json");
  // Either number from --size switches the remembered size off. A stored size is clamped, so a
  // saved 100 x 100 opens as 320 x 240.
  if (o.width == 0 && o.height == 0 && saved.HasKey(WindowKey(game, "width"))) {
    o.width = std::clamp(saved.GetInt(WindowKey(game, "width"), game.windowSize.width), 320, 16384);
    o.height = std::clamp(saved.GetInt(WindowKey(game, "height"), game.windowSize.height), 240, 16384);
    o.sizeRemembered = true;  // the window opens no larger than the display can show
  }
  // --fullscreen wins over the stored mode; without it, a stored 1 brings the full screen back.
  if (!o.fullscreen) o.fullscreen = saved.GetInt(WindowKey(game, "fullscreen"), 0) == 1;
}

std::unique_ptr<Platform> OpenPlatform(const DesktopRun& run) {
  const Options& o = run.o;
  const ScreenSize fallback = run.game.windowSize;
  // Each side falls back by itself: a width without a height keeps the width and takes the game's
  // height.
  if (o.headless)
    return std::make_unique<HeadlessPlatform>(
        ScreenSize{o.width > 0 ? o.width : fallback.width, o.height > 0 ? o.height : fallback.height});
  std::string error;
  std::unique_ptr<Platform> platform = CreateSdlPlatform(o, run.game.name, fallback, error);
  if (!platform) PrintError(run.game, error + " (try --headless, or SDL_VIDEODRIVER=offscreen)");
  return platform;
}

// Without an icon the result is empty, not the bare asset folder.
std::string IconFile(const DesktopRun& run, const EngineConfig& cfg) {
  return run.game.iconPath.empty() ? std::string() : cfg.assetRoot + "/" + run.game.iconPath;
}

EngineConfig MakeEngineConfig(DesktopRun& run, Platform& platform, const char* argv0) {
  const Options& o = run.o;
  EngineConfig cfg;
  cfg.assetRoot = FindAssetRoot(o.dataDir, argv0, run.game.installFolderName);
  // The splash needs the asset root for its icon and comes before the engine exists, so the player
  // has a picture while the scenes load.
  ShowSdlSplash(platform, IconFile(run, cfg), run.game.splashBackground);
  cfg.storePath = run.saveDir + "settings.json";
  // Stored in the run because RunEngine hands it to the loop later. A fixed-step run also gets
  // seed 1 unless --seed is given, so that it can be repeated; a run in real time takes its seed
  // from the clock.
  run.fixedStepping = o.headless || o.dt.has_value() || SdlPlatformIsOffscreen(platform);
  cfg.seed = o.seedGiven ? o.seed
                         : (run.fixedStepping ? 1u
                                              : static_cast<uint64_t>(
                                                    std::chrono::steady_clock::now().time_since_epoch().count()));
  cfg.fixedStep = o.dt.value_or(1.0 / 60.0);
  // A headless run has no GPU to draw with, so its assets are not decoded.
  cfg.decodeAssets = !o.headless;
  Log::Info(run.game.name + " " + run.game.version + ": assets in " + cfg.assetRoot + ", saves in " + run.saveDir);
  return cfg;
}

// After the loop: the final screenshot, the window for next time, the save
// and the report. The run's exit code.
int FinishRun(const DesktopRun& run, Engine& engine, Platform& platform, const ScriptPlayer* player) {
  const Options& o = run.o;
  const GameDefinition& game = run.game;
  int exitCode = 0;
  // A failed screenshot, script or report sets the exit code and carries on, so the progress is
  // still saved and the remaining output still written.
  if (!o.screenshot.empty() && !platform.SaveScreenshot(o.screenshot)) {
    PrintError(game, "could not write the screenshot " + o.screenshot);
    exitCode = 1;
  }
  Platform::WindowState window;
  // False means there is no real window to remember, as with SDL's offscreen driver; the stored
  // size then stays as it was.
  if (platform.windowState(window)) {
    engine.store().SetInt(WindowKey(game, "width"), window.width);
    engine.store().SetInt(WindowKey(game, "height"), window.height);
    engine.store().SetInt(WindowKey(game, "fullscreen"), window.fullscreen ? 1 : 0);
  }
  engine.store().Save();
  if (player && !player->error().empty()) exitCode = 1;
  std::string why;
  if (!o.report.empty() && !WriteWholeFile(o.report, RunReportJson(engine, game), why)) {
    PrintError(game, "could not write the report " + o.report + ": " + why);
    exitCode = 1;
  }
  return exitCode;
}

// The engine's life: scenes, a developer tool or the first scene, the loop
// and what follows it. The run's exit code.
int RunEngine(DesktopRun& run, Platform& platform, const EngineConfig& cfg) {
  const Options& o = run.o;
  // The engine is local here and the platform belongs to RunGame, so the engine is gone before the
  // platform it points to.
  Engine engine(cfg, &platform);
  AttachSdlAudio(platform, engine);
  run.game.registerScenes(engine, o);
  int exitCode = 0;
  // A tool that ran ends the run here: no loop, and none of FinishRun's window settings,
  // screenshot or report.
  if (run.game.runTool && run.game.runTool(engine, o, exitCode)) return exitCode;
  int start = 0;
  // Checked even when a tool has already picked a scene, so a wrong --scene is still refused. A
  // game without any scenes also stops here.
  if (!ResolveStartScene(engine, o.scene, start)) {
    PrintError(run.game, "bad value for --scene: no scene \"" + o.scene + "\" (there are " +
                             std::to_string(engine.SceneCount()) + ")");
    return 2;
  }
  // A tool may already have chosen the first scene (a direct start); --scene wins.
  if (engine.pendingSceneIndex() < 0 || !o.scene.empty()) engine.LoadScene(start);

  std::unique_ptr<ScriptPlayer> player;
  if (run.haveScript) {
    const ScreenSize screen = engine.screen();
    const std::string mismatch = ScriptScreenMismatch(run.script, screen.width, screen.height);
    // A script recorded for another screen size is only warned about; it still plays.
    if (!mismatch.empty()) Log::Warning(mismatch);
    player = std::make_unique<ScriptPlayer>(run.script);
  }
  RunDesktopLoop(engine, platform, player.get(),
                 {o, run.saveDir, IconFile(run, cfg), cfg.fixedStep, run.fixedStepping});
  return FinishRun(run, engine, platform, player.get());
}

}  // namespace

int RunGame(int argc, const char* const* argv, const GameDefinition& game) {
  DesktopRun run{game};
  int exitCode = CheckOptions(argc, argv, run);
  if (exitCode != kGoOn) return exitCode;
  // Declared before the platform, so it is destroyed after it: the folder stays locked until the
  // platform has shut down and the log is closed.
  SaveFolderLock folderLock;
  exitCode = OpenFolders(run, folderLock);
  if (exitCode != kGoOn) return exitCode;
  ApplyRememberedWindow(run);
  std::unique_ptr<Platform> platform = OpenPlatform(run);
  if (!platform) {
    Log::CloseFile();
    return 1;
  }
  const EngineConfig cfg = MakeEngineConfig(run, *platform, argc > 0 ? argv[0] : "");
  exitCode = RunEngine(run, *platform, cfg);
  Log::CloseFile();
  return exitCode;
}

}  // namespace engine

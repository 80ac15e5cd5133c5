// The executable's main loop: command line, platform, engine, scenes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Options.h"

namespace engine {

// The JSON object that --report writes, one member per line in the order added.
class RunReport {
 public:
  void Add(const std::string& key, const std::string& text);
  void Add(const std::string& key, const char* text) { Add(key, std::string(text)); }
  void Add(const std::string& key, double number);
  void Add(const std::string& key, int number) { Add(key, static_cast<double>(number)); }
  void Add(const std::string& key, bool flag);
  void AddRaw(const std::string& key, const std::string& json);
  std::string ToJson() const;

 private:
  std::vector<std::pair<std::string, std::string>> members_;
};

// Text of every visible text label in the scene, by object name, as JSON.
std::string VisibleLabelsJson(const Engine& engine);

// Everything the engine's entry points need to know about the game they run.
struct GameDefinition {
  std::string name;     // window title and --version
  std::string version;  // "0.1.0"
  std::string program = "game";  // the command, in usage and error lines
  std::string saveFolderName;  // under the user's data folder
  std::string installFolderName;  // the installed assets: <prefix>/share/<name>
  // The environment's switches: <prefix>DRAW_WHOLE (not empty, not "0")
  // draws every picture whole; <prefix>NO_OPEN_URL (set at all) opens no links.
  std::string environmentPrefix = "GAME_";
  std::string logFileName = "game.log";  // in the save folder; the last run's gets ".1"
  // The stored window size and mode: <prefix>width, <prefix>height,
  // <prefix>fullscreen in the save folder's settings. Saves hold these
  // names, so a game never changes its prefix.
  std::string windowKeyPrefix = "window.";
  // The window (and headless screen) when nothing says otherwise: no --size,
  // no remembered window, no display to fit.
  ScreenSize windowSize{1280, 720};
  // Under the asset root: the window's icon and the splash's picture.
  std::string iconPath;
  // Behind the icon on the splash drawn as soon as the window opens.
  Color splashBackground{0, 0, 0, 1};
  // Registers the scenes in index order.
  std::function<void(Engine&, const Options&)> registerScenes;
  std::vector<ExtraFlag> extraFlags;
  // Events the game raises that --until accepts (besides scene-change).
  std::vector<std::string> untilEvents;
  // Game fields of the --report summary, written after scene and frames.
  std::function<void(Engine&, RunReport&)> report;
  // Runs instead of the game loop when it returns true (developer tools);
  // sets the exit code.
  std::function<bool(Engine&, const Options&, int& exitCode)> runTool;
};

int RunGame(int argc, const char* const* argv, const GameDefinition& game);

// Shared by the desktop and browser entries.
//
// --help and --version: prints the answer and returns true when one was asked.
bool PrintHelpOrVersion(const Options& o, const GameDefinition& game);
// The scene --scene names, by name or index; none given is scene 0. False
// when there is no such scene.
bool ResolveStartScene(const Engine& engine, const std::string& scene, int& index);
// The --report JSON: scene, frames, the game's fields and the visible labels.
std::string RunReportJson(Engine& engine, const GameDefinition& game);

}  // namespace engine

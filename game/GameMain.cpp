#include "game/GameMain.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Log.h"

#include "game/bot/LevelBot.h"
#include "game/editor/EditorPlay.h"
#include "game/run/GhostControl.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/GameDefinition.h"
#include "game/services/AdsManager.h"
#include "game/world/LevelFile.h"
#include "game/world/MapPreview.h"

namespace game {

namespace {

// The tools the command line may ask for instead of the game itself.
struct ToolRequests {
  MapPreviewRequest preview;  // developer view: a level map drawn whole, without playing it
  bool editor = false;
};

void AddPreviewFlags(std::vector<engine::ExtraFlag>& flags, const std::shared_ptr<ToolRequests>& tools) {
  flags.push_back({"--map-preview", "FILE", "draw a level map whole with --screenshot, then exit",
                   [tools](const std::string& v, std::string&) {
                     tools->preview.file = v;
                     return true;
                   }});
  flags.push_back({"--location", "L", "the location (1-6) of --map-preview or --map",
                   [tools](const std::string& v, std::string& error) {
                     char* end = nullptr;
                     long n = std::strtol(v.c_str(), &end, 10);
                     if (v.empty() || *end || n < 1 || n > 6) {
                       error = "\"" + v + "\" is not a location 1 to 6";  // the parser names the flag
                       return false;
                     }
                     tools->preview.location = static_cast<int>(n);
                     return true;
                   }});
}

// The level editor: --editor opens stored level --level N (default 2),
// or the starter map with --new.
void AddEditorFlags(std::vector<engine::ExtraFlag>& flags, const std::shared_ptr<ToolRequests>& tools) {
  flags.push_back({"--editor", "", "open the level editor on level --level N (default 2)",
                   [tools](const std::string&, std::string&) {
                     tools->editor = true;
                     return true;
                   }});
  flags.push_back({"--new", "", "with --editor: start from the starter map instead of a stored level",
                   [](const std::string&, std::string&) {
                     EditorStartRequest().newMap = true;
                     return true;
                   }});
}

// Ghosts: watch a ghost file as a run, or write every step's pose (tests).
void AddGhostFlags(std::vector<engine::ExtraFlag>& flags) {
  flags.push_back({"--replay", "FILE", "watch a ghost file: its level, ridden as it was recorded",
                   [](const std::string& v, std::string&) {
                     GhostRequestOfThisRun().replayFile = v;
                     return true;
                   }});
  flags.push_back({"--ghost-trace", "FILE", "write the skater's (or a replay's) pose at every step to FILE",
                   [](const std::string& v, std::string&) {
                     GhostRequestOfThisRun().traceFile = v;
                     return true;
                   }});
}

void OpenEditor(engine::Engine& e) {
  // --level names the level to edit here, not one to ride.
  EditorStartRequest().level = DirectStartRequest().level;
  DirectStartRequest().level = 0;
  e.LoadScene("SceneEditor");
}

// True when the ghost's level is set to be ridden; false (and exitCode 2)
// when the file cannot be read or names no level.
bool StartReplay(engine::Engine& e, int& exitCode) {
  const std::string& file = GhostRequestOfThisRun().replayFile;
  std::string error;
  std::optional<GhostRun> run = ghost::ReadFile(file, 0, error);
  if (!run || run->level < 1 || run->level > 48) {
    engine::Log::Error("replay " + file + ": " + (run ? "no level " + std::to_string(run->level) : error));
    exitCode = 2;
    return false;
  }
  DirectStart& r = DirectStartRequest();
  r.level = run->level;
  r.mode = "levelselect";
  r.scheme = ghost::SchemeName(run->scheme);
  ApplyDirectStart(e);
  return true;
}

// A level file named on the command line is checked before anything
// starts: a bad one is one error line and exit 2, not a broken level.
bool MapFileReadable(int& exitCode) {
  const std::string& file = DirectStartRequest().mapFile;
  if (file.empty()) return true;
  std::string error;
  if (ReadLevelFile(file, error)) return true;
  std::fprintf(stderr, "vandro: %s\n", error.c_str());
  exitCode = 2;
  return false;
}

// Which tool runs; true when it ran instead of the game (exitCode is then
// the program's), false when the game runs on the start scene chosen here.
bool RunTool(const ToolRequests& tools, engine::Engine& e, const engine::Options& o, int& exitCode) {
  DirectStartRequest().location = tools.preview.location;
  if (tools.editor) {
    OpenEditor(e);
    return false;
  }
  if (bot::LevelBotRequested()) {
    exitCode = bot::RunLevelBot(e);
    return true;
  }
  if (!GhostRequestOfThisRun().replayFile.empty()) return !StartReplay(e, exitCode);
  if (!tools.preview.file.empty()) {
    exitCode = RunMapPreview(e, o, tools.preview);
    return true;
  }
  if (!MapFileReadable(exitCode)) return true;
  ApplyDirectStart(e);
  return false;
}

}  // namespace

engine::GameDefinition MakeGameDefinition() {
  engine::GameDefinition g = BaseGameDefinition();
  auto tools = std::make_shared<ToolRequests>();
  AddPreviewFlags(g.extraFlags, tools);
  AddDirectStartFlags(g.extraFlags);
  AddEditorFlags(g.extraFlags, tools);
  AddGhostFlags(g.extraFlags);
  AddHouseAdFlags(g.extraFlags);
  bot::AddLevelBotFlags(g.extraFlags);
  g.runTool = [tools](engine::Engine& e, const engine::Options& o, int& exitCode) {
    return RunTool(*tools, e, o, exitCode);
  };
  return g;
}

}  // namespace game

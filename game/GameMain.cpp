#include "game/GameMain.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Log.h"

#include "game/bot/LevelBot.h"
#include "game/editor/EditorPlay.h"
#include "game/run/GhostControl.h"
#include "game/run/SkaterControl.h"
#include "game/scenes/DirectStart.h"
#include "game/services/AdsManager.h"
#include "game/state/GlobalSettings.h"
#include "game/scenes/Scenes.h"
#include "game/world/LevelFile.h"
#include "game/world/MapPreview.h"

#ifndef VANDRO_VERSION
// Used only when the build does not define a version itself.
#define VANDRO_VERSION "0.0.0"
#endif

namespace game {

engine::GameDefinition MakeGameDefinition() {
  engine::GameDefinition g;
  g.name = "Vandro";
  g.version = VANDRO_VERSION;
  g.program = "vandro";
  g.saveFolderName = "vandro";
  g.installFolderName = "vandro";
  g.environmentPrefix = "VANDRO_";  // VANDRO_NO_OPEN_URL, VANDRO_DRAW_WHOLE
  g.logFileName = "vandro.log";
  g.windowKeyPrefix = "vandro.window.";  // saves hold vandro.window.width and the rest
  g.windowSize = {1280, 720};
  g.iconPath = "Icon/vandro.png";
  g.splashBackground = {25 / 255.0f, 26 / 255.0f, 66 / 255.0f, 1};  // the start scene's night sky
  g.registerScenes = [](engine::Engine& e, const engine::Options& o) {
    AdsManager::RegisterSnapshotState(e);
    RegisterScenes(e, o);
  };

  // Developer view: a level map drawn whole, without playing it.
  auto preview = std::make_shared<MapPreviewRequest>();
  g.extraFlags.push_back({"--map-preview", "FILE", "draw a level map whole with --screenshot, then exit",
                          [preview](const std::string& v, std::string&) {
                            preview->file = v;
                            return true;
                          }});
  g.extraFlags.push_back({"--location", "L", "the location (1-6) of --map-preview or --map",
                          [preview](const std::string& v, std::string& error) {
                            char* end = nullptr;
                            long n = std::strtol(v.c_str(), &end, 10);
                            if (v.empty() || *end || n < 1 || n > 6) {
                              error = "\"" + v + "\" is not a location 1 to 6";  // the parser names the flag
                              return false;
                            }
                            preview->location = static_cast<int>(n);
                            return true;
                          }});
  AddDirectStartFlags(g.extraFlags);
  // The level editor: --editor opens stored level --level N (default 2),
  // or the starter map with --new.
  auto editor = std::make_shared<bool>(false);
  g.extraFlags.push_back({"--editor", "", "open the level editor on level --level N (default 2)",
                          [editor](const std::string&, std::string&) {
                            *editor = true;
                            return true;
                          }});
  g.extraFlags.push_back({"--new", "", "with --editor: start from the starter map instead of a stored level",
                          [](const std::string&, std::string&) {
                            EditorStartRequest().newMap = true;
                            return true;
                          }});
  // Ghosts: watch a ghost file as a run, or write every step's pose (tests).
  g.extraFlags.push_back({"--replay", "FILE", "watch a ghost file: its level, ridden as it was recorded",
                          [](const std::string& v, std::string&) {
                            GhostRequestOfThisRun().replayFile = v;
                            return true;
                          }});
  g.extraFlags.push_back({"--ghost-trace", "FILE", "write the skater's (or a replay's) pose at every step to FILE",
                          [](const std::string& v, std::string&) {
                            GhostRequestOfThisRun().traceFile = v;
                            return true;
                          }});
  AddHouseAdFlags(g.extraFlags);
  bot::AddLevelBotFlags(g.extraFlags);
  g.untilEvents = {"finish", "gameover"};
  g.report = [](engine::Engine& e, engine::RunReport& r) {
    const SkaterControl* c = e.FindBehaviour<SkaterControl>();
    if (!c) return;
    using GS = GlobalSettings;
    const engine::Vec3 p = e.world().Position(c->theSkater);
    r.Add("gameState", c->currentGameState);
    r.Add("moveType", c->currentMoveType);
    r.Add("x", static_cast<double>(p.x));
    r.Add("y", static_cast<double>(p.y));
    r.Add("vx", static_cast<double>(c->moveVector.x));
    r.Add("vy", static_cast<double>(c->moveVector.y));
    const RunRecord& run = GS::CurrentRun();
    r.Add("score", static_cast<double>(GS::gameOfSkateMode ? (GS::isBlueSkater ? GS::currentScoreSkatePlayer1
                                                                              : GS::currentScoreSkatePlayer2)
                                                             : run.score));
    r.Add("lives", run.lives);
    r.Add("tokens", run.tokensCollectedLevel);
    r.Add("slams", run.levelSlamCount);
    r.Add("finished", c->finished);
    // A finished level has already moved its score on (to the career total or
    // the next level); this is what the level itself scored
    // and, as they stood at the finish, its tokens and slams.
    if (c->finished) {
      r.Add("levelScore", GS::lastLevelOnlyScore);
      r.Add("levelTokens", run.lastTokenCount);
      r.Add("levelSlams", c->finishSlams);
    }
    r.Add("tokens3x", c->multiplierTokensTaken);
    r.Add("currentTrick", c->currentTrick);
    r.Add("trickText", c->LabelText(c->GUI_tricks3DText));
    r.Add("levelInfoText", c->LabelText(c->GUI_levelInfo));
  };
  g.runTool = [preview, editor](engine::Engine& e, const engine::Options& o, int& exitCode) {
    DirectStartRequest().location = preview->location;
    if (*editor) {
      // --level names the level to edit here, not one to ride.
      EditorStartRequest().level = DirectStartRequest().level;
      DirectStartRequest().level = 0;
      e.LoadScene("SceneEditor");
      return false;
    }
    if (bot::LevelBotRequested()) {
      exitCode = bot::RunLevelBot(e);
      return true;
    }
    if (!GhostRequestOfThisRun().replayFile.empty()) {
      const std::string& file = GhostRequestOfThisRun().replayFile;
      std::string error;
      std::optional<GhostRun> run = ghost::ReadFile(file, 0, error);
      if (!run || run->level < 1 || run->level > 48) {
        engine::Log::Error("replay " + file + ": " + (run ? "no level " + std::to_string(run->level) : error));
        exitCode = 2;
        return true;
      }
      DirectStart& r = DirectStartRequest();
      r.level = run->level;
      r.mode = "levelselect";
      r.scheme = ghost::SchemeName(run->scheme);
      ApplyDirectStart(e);
      return false;
    }
    if (preview->file.empty()) {
      // A level file named on the command line is checked before anything
      // starts: a bad one is one error line and exit 2, not a broken level.
      if (const std::string& file = DirectStartRequest().mapFile; !file.empty()) {
        std::string error;
        if (!ReadLevelFile(file, error)) {
          std::fprintf(stderr, "vandro: %s\n", error.c_str());
          exitCode = 2;
          return true;
        }
      }
      ApplyDirectStart(e);
      return false;  // the game runs; the start scene was chosen above
    }
    exitCode = RunMapPreview(e, o, *preview);
    return true;
  };
  return g;
}

}  // namespace game

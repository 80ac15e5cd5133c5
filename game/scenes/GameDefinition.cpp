#include "game/scenes/GameDefinition.h"

#include "game/run/SkaterControl.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"

#ifndef VANDRO_VERSION
#define VANDRO_VERSION "0.0.0"
#endif

namespace game {

namespace {

using GS = GlobalSettings;

void ReportMotion(engine::Engine& e, const SkaterControl& c, engine::RunReport& r) {
  const engine::Vec3 p = e.world().Position(c.View().scene.theSkater);
  r.Add("gameState", c.View().run.currentGameState);
  r.Add("moveType", c.View().motion.currentMoveType);
  r.Add("x", static_cast<double>(p.x));
  r.Add("y", static_cast<double>(p.y));
  r.Add("vx", static_cast<double>(c.View().motion.moveVector.x));
  r.Add("vy", static_cast<double>(c.View().motion.moveVector.y));
}

// The mode's run record; the Game of SKATE scores each skater.
void ReportModeFigures(const RunRecord& run, engine::RunReport& r) {
  r.Add("score", static_cast<double>(GS::gameOfSkateMode ? (GS::isBlueSkater ? GS::currentScoreSkatePlayer1
                                                                            : GS::currentScoreSkatePlayer2)
                                                           : run.score));
  r.Add("lives", run.lives);
  r.Add("tokens", run.tokensCollectedLevel);
  r.Add("slams", run.levelSlamCount);
}

// A finished level has already moved its score on (to the career total or
// the next level); this is what the level itself scored
// and, as they stood at the finish, its tokens and slams.
void ReportFinish(const SkaterControl& c, const RunRecord& run, engine::RunReport& r) {
  r.Add("finished", c.View().run.finished);
  if (!c.View().run.finished) return;
  r.Add("levelScore", GS::lastLevelOnlyScore);
  r.Add("levelTokens", run.lastTokenCount);
  r.Add("levelSlams", c.View().run.finishSlams);
}

}  // namespace

void ReportRun(engine::Engine& e, engine::RunReport& r) {
  const SkaterControl* c = e.FindBehaviour<SkaterControl>();
  if (!c) return;
  ReportMotion(e, *c, r);
  const RunRecord& run = GS::CurrentRun();
  ReportModeFigures(run, r);
  ReportFinish(*c, run, r);
  r.Add("tokens3x", c->View().tokens.multiplierTokensTaken);
  r.Add("currentTrick", c->View().tricks.currentTrick);
  r.Add("trickText", c->LabelText(c->View().scene.GUI_tricks3DText));
  r.Add("levelInfoText", c->LabelText(c->View().scene.GUI_levelInfo));
}

engine::GameDefinition BaseGameDefinition() {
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
  g.registerScenes = RegisterScenes;
  g.untilEvents = {"finish", "gameover"};
  g.report = ReportRun;
  return g;
}

}  // namespace game

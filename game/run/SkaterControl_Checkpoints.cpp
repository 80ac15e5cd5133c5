// Where a run starts, the checkpoints that let it start again further on,
// the finish area, the end of a slam and the reset to the ready state.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TimeWindow.h"
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {
float& CheckpointX() { return GS::levelSelectMode ? GS::levelSelectCurrentCheckpointXPos : GS::currentCheckpointXPos; }
float& CheckpointY() { return GS::levelSelectMode ? GS::levelSelectCurrentCheckpointYPos : GS::currentCheckpointYPos; }
// The level start: the feet on row 1's ground, further right on extra-wide screens.
constexpr float kStartX = 24, kWideStartX = 26;
constexpr float kStartY = -5 - Tile::collisionBuffer;
}  // namespace

void SkaterControl::ResetSkaterPosition() {
  Vec3 s = SkaterPosition();
  if (Aspect() < 0.55f) {
    SetSkaterPosition({kWideStartX, kStartY, s.z});
    if (world().Alive(midgroundLayer)) {
      Vec3& scale = world().Get(midgroundLayer).localScale;
      scale.x *= midgroundScale;
      scale.y *= midgroundScale;
    }
  } else {
    SetSkaterPosition({kStartX, kStartY, s.z});
  }
  s = SkaterPosition();
  MoveCameraToPosition(s.x + mainCameraOffsetX, s.y + mainCameraOffsetY,
                       world().Alive(mainCamera) ? world().Position(mainCamera).z : 0);
  if (world().Alive(inGameGuiParent) && world().Alive(mainCamera)) {
    Vec3 cam = world().Position(mainCamera);
    world().SetPosition(inGameGuiParent, {cam.x, cam.y, world().Position(inGameGuiParent).z});
  }
}

void SkaterControl::ResumeAtStoredCheckpoint() {
  if (GS::gameOfSkateMode) return;
  if (CheckpointX() != 0) {
    SetSkaterPositionAtLastCheckpoint();
    resumingGame = true;
  } else {
    Vec3 s = SkaterPosition();
    CheckpointX() = s.x;
    CheckpointY() = s.y;
  }
}

void SkaterControl::SetSkaterPositionAtLastCheckpoint() {
  UnregisterRewardCallback();
  if (!world().Alive(theSkater)) {
    Log::Info("SKATER IS NULLLLLL! At SetSkaterPositionAtLastCheckpoint!!!");
    return;
  }
  Vec3 s = SkaterPosition();
  SetSkaterPosition({CheckpointX(), CheckpointY(), s.z});
}

void SkaterControl::DeleteAllPriorCheckpointsInclusive() {
  LevelSetup* level = Level();
  if (!level) return;
  const float c = CheckpointX() / GS::tileWidth;
  auto& cps = level->checkPoints;
  cps.erase(std::remove_if(cps.begin(), cps.end(), [c](const Vec2& p) { return p.x <= c; }), cps.end());
}

bool SkaterControl::KeepStoredCheckpointIfOnTheLevel() {
  LevelSetup* level = Level();
  if (!level) return false;
  // The scene start stores the level start as the checkpoint, so a slam before
  // the first checkpoint saves it; either start counts, whatever the screen.
  for (float startX : {kStartX, kWideStartX})
    if (CheckpointX() == startX && CheckpointY() == kStartY) return true;
  for (const Vec2& cp : level->checkPoints) {
    Vec2 pos = GetTilePositionFromXY(cp.x, cp.y);
    if (pos.x == CheckpointX() && pos.y == CheckpointY()) return true;
  }
  // An edited or stale save would drop the skater anywhere, past the finish even.
  Log::Warning("saved data: the stored checkpoint (" + std::to_string(CheckpointX()) + ", " +
               std::to_string(CheckpointY()) + ") is not on this level; starting at the level start");
  ResetSkaterPosition();
  Vec3 s = SkaterPosition();
  CheckpointX() = s.x;
  CheckpointY() = s.y;
  return false;
}

bool SkaterControl::CheckReachedCheckpoint() {
  LevelSetup* level = Level();
  if (!level) return false;
  Vec2 foot = GetCurrentTileIndex();
  const float a = foot.x, b = foot.y;
  auto& cps = level->checkPoints;
  for (auto it = cps.begin(); it != cps.end(); ++it) {
    const float xp = it->x, yp = it->y;
    if (xp <= a && a < xp + 2 && yp - 2 < b && b <= yp) {
      Vec2 pos = GetTilePositionFromXY(xp, yp);
      CheckpointX() = pos.x;
      CheckpointY() = pos.y;
      cps.erase(it);
      OnReachedCheckpoint();
      return true;
    }
  }
  return false;
}

void SkaterControl::OnReachedCheckpoint() {
  PlaySound(soundCheckPoint);
  if (GS::levelSelectMode) GS::SaveLevelSelectScore();
  else GS::SaveScore();
}

bool SkaterControl::CheckReachedFinish() {
  LevelSetup* level = Level();
  if (!level) return false;
  Vec2 foot = GetCurrentTileIndex();
  for (const Vec2& f : level->finishPoints)
    if (foot.x > f.x && std::fabs(foot.y - f.y) < 4) return true;
  return false;
}

void SkaterControl::UpdateSlam() {
  if (currentGameState == GAME_STATE_GAME_OVER) return;
  slamTimer += static_cast<double>(currentDelta);
  if (!TimeReached(slamTimer, slamDelay)) return;
  slamTimer = 0;
  if (GS::gameOfSkateMode) {
    MoveNextLevel();  // the attempt is over
  } else {
    SetSkaterPositionAtLastCheckpoint();
    ResetGame();
  }
}

void SkaterControl::ResetGame() {
  OnStartReady();
  UnregisterRewardCallback();
  ResetJoystick();
  world().Get(theSkater).localRotation = Quat::Identity();
  MoveCameraToPosition(cameraStartPos.x, cameraStartPos.y, cameraStartPos.z);
  slamTimer = gameOverTimer = readyTimer = finishTimer = 0;
  downSlopeLock = upSlopeLock = false;
  forwardBoost = boosting = false;
  moveVector.x = moveVector.y = 0;
  currentTrick = TRICK_NONE;
  if (GS::showControls) {
    if (GS::autoMode) {
      ShowGUIPart(GUI_buttonTrickUpTransform);
      HideGUIPart(GUI_buttonTrickDownTransform);
    }
    ShowGUIPart(GUI_buttonPushUpTransform);
    HideGUIPart(GUI_buttonPushDownTransform);
  }
  pushButtonDown = trickButtonDown = false;
  currentMoveType = MOVE_NONE;
  StopAllSounds();
  FlushDisplayTricks();
  currentFrame = 0;
  SetLabelText(GUI_tricks3DText, "");
  UpdateCurrentScore();
  comboList.clear();
  SetStandingPose();
  startedSwipe = false;
  gameStarted = false;
}

void SkaterControl::MoveNextLevel() {
  if (GS::gameOfSkateMode) GS::SaveGameOfSkateData();
  finished = true;
  engine().RaiseEvent("finish");
  engine().LoadScene(3);
}

}  // namespace game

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
// Both accessors return references into the current run's record, so assigning through them
// changes the stored checkpoint itself. An x of 0 means that no checkpoint is stored.
float& CheckpointX() { return GS::CurrentRun().checkpointXPos; }
float& CheckpointY() { return GS::CurrentRun().checkpointYPos; }
// The level start: the feet on row 1's ground, further right on extra-wide screens.
constexpr float kStartX = 24, kWideStartX = 26;
// The placing code and the saved-checkpoint test share these constants, which is why the test can
// compare floats for exact equality.
constexpr float kStartY = -5 - Tile::collisionBuffer;
}  // namespace

void SkaterControl::ResetSkaterPosition() {
  Vec3 s = SkaterPosition();
  if (Aspect() < 0.55f) {
    SetSkaterPosition({kWideStartX, kStartY, s.z});
    if (world().Alive(scene_.midgroundLayer)) {
      Vec3& scale = world().Get(scene_.midgroundLayer).localScale;
      scale.x *= midgroundScale;
      scale.y *= midgroundScale;
    }
  } else {
    SetSkaterPosition({kStartX, kStartY, s.z});
  }
  // The position is read back so that the camera frames whichever start was chosen: a skater at x
  // 24 puts the camera at x 32. The HUD parent moves last because it copies the camera's new x and
  // y. Each object keeps its own z.
  s = SkaterPosition();
  MoveCameraToPosition(s.x + mainCameraOffsetX, s.y + mainCameraOffsetY,
                       world().Alive(scene_.mainCamera) ? world().Position(scene_.mainCamera).z : 0);
  if (world().Alive(scene_.inGameGuiParent) && world().Alive(scene_.mainCamera)) {
    Vec3 cam = world().Position(scene_.mainCamera);
    world().SetPosition(scene_.inGameGuiParent, {cam.x, cam.y, world().Position(scene_.inGameGuiParent).z});
  }
}

void SkaterControl::ResumeAtStoredCheckpoint() {
  if (GS::gameOfSkateMode) return;
  // Both level starts have a non-zero x, so once a start has been stored here the next call takes
  // the resuming branch.
  if (CheckpointX() != 0) {
    SetSkaterPositionAtLastCheckpoint();
    run_.resumingGame = true;
  } else {
    Vec3 s = SkaterPosition();
    CheckpointX() = s.x;
    CheckpointY() = s.y;
  }
}

void SkaterControl::SetSkaterPositionAtLastCheckpoint() {
  UnregisterRewardCallback();
  if (!world().Alive(scene_.theSkater)) {
    Log::Info("SKATER IS NULLLLLL! At SetSkaterPositionAtLastCheckpoint!!!");
    return;
  }
  Vec3 s = SkaterPosition();
  SetSkaterPosition({CheckpointX(), CheckpointY(), s.z});
}

// Only columns are compared, never rows. The stored x is in world units and the list is in tiles,
// hence the division: with tiles 10 wide, a stored x of 240 gives 24, so columns up to 24 go and
// 25 stays.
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
  // Exact equality holds because CheckReachedCheckpoint stores the result of this same conversion.
  // The list must still contain the stored checkpoint, so this check has to come before
  // DeleteAllPriorCheckpointsInclusive.
  for (const Vec2& cp : level->checkPoints) {
    Vec2 pos = GetTilePositionFromXY(cp.x, cp.y);
    if (pos.x == CheckpointX() && pos.y == CheckpointY()) return true;
  }
  // An edited or stale save would drop the skater anywhere, past the finish even.
  Log::Warning("saved data: the stored checkpoint (" + std::to_string(CheckpointX()) + ", " +
               std::to_string(CheckpointY()) + ") is not on this level; starting at the level start");
  // The rejected place is overwritten too, otherwise the next slam would send the skater back to
  // it.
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
    // The trigger is two columns by two rows, reaching right and towards lower rows. A checkpoint
    // at column 40, row 6 fires for feet in columns 40 and 41, rows 5 and 6.
    if (xp <= a && a < xp + 2 && yp - 2 < b && b <= yp) {
      Vec2 pos = GetTilePositionFromXY(xp, yp);
      CheckpointX() = pos.x;
      CheckpointY() = pos.y;
      // Erasing makes a checkpoint fire once per list. It also invalidates the iterator, so the
      // loop must be left straight afterwards.
      cps.erase(it);
      OnReachedCheckpoint();
      return true;
    }
  }
  return false;
}

void SkaterControl::OnReachedCheckpoint() {
  PlaySound(scene_.soundCheckPoint);
  if (GS::levelSelectMode) GS::SaveLevelSelectScore();
  else GS::SaveScore();
}

bool SkaterControl::CheckReachedFinish() {
  LevelSetup* level = Level();
  if (!level) return false;
  Vec2 foot = GetCurrentTileIndex();
  // The feet must be past the finish column and fewer than four rows away: a finish at column 100,
  // row 5 counts from column 101, in rows 2 to 8.
  for (const Vec2& f : level->finishPoints)
    if (foot.x > f.x && std::fabs(foot.y - f.y) < 4) return true;
  return false;
}

void SkaterControl::UpdateSlam() {
  // Once the game is over the slam timer stands still, so a slam cannot restart the run.
  if (run_.currentGameState == GAME_STATE_GAME_OVER) return;
  run_.slamTimer += static_cast<double>(run_.currentDelta);
  if (!TimeReached(run_.slamTimer, slamDelay)) return;
  run_.slamTimer = 0;
  if (GS::gameOfSkateMode) {
    MoveNextLevel();  // the attempt is over
  } else {
    // The skater is placed first, then ResetGame clears his speed, rotation, timers and trick.
    SetSkaterPositionAtLastCheckpoint();
    ResetGame();
  }
}

void SkaterControl::ResetGame() {
  OnStartReady();
  UnregisterRewardCallback();
  ResetJoystick();
  world().Get(scene_.theSkater).localRotation = Quat::Identity();
  MoveCameraToPosition(camera_.cameraStartPos.x, camera_.cameraStartPos.y, camera_.cameraStartPos.z);
  run_.slamTimer = run_.gameOverTimer = run_.readyTimer = run_.finishTimer = 0;
  motion_.downSlopeLock = motion_.upSlopeLock = false;
  motion_.forwardBoost = motion_.boosting = false;
  motion_.moveVector.x = motion_.moveVector.y = 0;
  tricks_.currentTrick = TRICK_NONE;
  if (GS::showControls) {
    // The trick button is restored only in auto mode, while the push button is restored in either
    // scheme.
    if (GS::autoMode) {
      ShowGUIPart(hud_.GUI_buttonTrickUpTransform);
      HideGUIPart(hud_.GUI_buttonTrickDownTransform);
    }
    ShowGUIPart(hud_.GUI_buttonPushUpTransform);
    HideGUIPart(hud_.GUI_buttonPushDownTransform);
  }
  controls_.pushButtonDown = controls_.trickButtonDown = false;
  motion_.currentMoveType = MOVE_NONE;
  StopAllSounds();
  FlushDisplayTricks();
  tricks_.currentFrame = 0;
  SetLabelText(scene_.GUI_tricks3DText, "");
  UpdateCurrentScore();
  // Unlike ResetCombo, this also forgets the landed combos, so the repeat rule starts afresh after
  // a slam.
  combo_.comboList.clear();
  SetStandingPose();
  controls_.startedSwipe = false;
  run_.gameStarted = false;
}

// Also ends a game-of-skate attempt after its slam, saving that mode's data before the scene
// change is requested.
void SkaterControl::MoveNextLevel() {
  if (GS::gameOfSkateMode) GS::SaveGameOfSkateData();
  run_.finished = true;
  engine().RaiseEvent("finish");
  engine().LoadScene(3);
}

}  // namespace game

// The skater's motion: a hand-tuned model with a horizontal speed held
// between limits and a vertical speed that is integrated in the air and
// pinned to a small sink on the ground, so the tile under the feet snaps him
// back onto its surface every frame.
#include <algorithm>
#include <cmath>

#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

void SkaterControl::UpdateMovement() {
  if (standingStill) return;
  const float dt = currentDelta;
  float& x = moveVector.x;
  float& y = moveVector.y;

  if (currentMoveType == MOVE_GRINDING && currTile && currTile->GetSlope() == 0) x -= frictionGrind * dt;
  if (forwardBoost) {
    if (x < forwardBoostAmount) x += forwardBoostAcceleration * dt;
    else forwardBoost = false;
  }

  const int m = currentMoveType;
  if (m == MOVE_ROLLING) x -= frictionRolling * dt;
  if (m == MOVE_FALLING) {
    x -= y * fallingParabolicSlowdown * dt;
    if (x < 0) x = 0;
  } else if (m != MOVE_JUMPING) {
    if (x < minimumSpeed) x = minimumSpeed;
    else if (x > maximumSpeed) x = maximumSpeed;
  }
  if (m == MOVE_JUMPING || m == MOVE_FALLING) y -= gravityForce * dt;
  else if (m == MOVE_ROLLING) y = constantYSuck;
  if (m == MOVE_SLAMMING) {
    x = slamDriftSpeed;
    y = constantYSuck;
  }

  if (m != MOVE_JUMPING) {
    if (downSlopeLock) {
      prevDownSlopeLock = true;
      x += downSlopeSpeedGain * dt;
      y = -0.5f * x;
    } else if (upSlopeLock) {
      prevUpSlopeLock = true;
      x -= upSlopeSpeedLoss * dt;
      y = 0.5f * x;
    } else if (prevUpSlopeLock) {
      y = 0;
      prevUpSlopeLock = false;
    } else if (prevDownSlopeLock) {
      prevDownSlopeLock = false;
    }
  }
  if (y < maxFallingSpeed) y = maxFallingSpeed;

  Vec3 p = SkaterPosition();
  SetSkaterPosition({p.x + x * dt, p.y + y * dt, p.z});

  if (currentMoveType != MOVE_SLAMMING) {
    if (y > 0 && !upSlopeLock) {
      if (currentMoveType != MOVE_JUMPING) OnJumpStart();
    } else if (y < 0 && !downSlopeLock && currentMoveType != MOVE_FALLING && currentMoveType != MOVE_ROLLING &&
               currentMoveType != MOVE_GRINDING) {
      OnFallStart();  // the top of a jump
    }
  }
  UpdateRollSoundPitch();
}

void SkaterControl::TestCollision(Tile* tile) {
  currTile = tile;
  if (currentMoveType == MOVE_SLAMMING) return;
  SkaterBody skater = LookupSkater();
  if (tile->CheckSlam(skater)) {
    moveVector.x = 0;
    moveVector.y = -15;
    OnSlamStart();
    return;
  }
  if (tile->CheckBoost(skater)) {
    if (!boosting) OnBoostStart();
    return;
  }
  if (currentMoveType == MOVE_JUMPING) return;  // a rising skater touches nothing
  if (currentMoveType == MOVE_GRINDING && !tile->IsGrind(skater)) {
    trickBufferAllowed = true;
    OnFallStart();
    return;
  }
  if (prevTile && prevTile->IsJumpTile() && tile->GetTileID() != prevTile->GetTileID()) {
    trickBufferAllowed = true;
    OnFallStart();
    return;
  }
  if (currentMoveType == MOVE_FALLING || currentMoveType == MOVE_GRINDING || currentMoveType == MOVE_ROLLING) {
    if (tile->CheckCollision(skater)) {
      // The landing rules read the speed the skater met the surface with.
      touchdownYSpeed = moveVector.y;
      moveVector.y = constantYSuck;
      float slope = tile->GetSlope();
      if (slope == 0) {
        downSlopeLock = upSlopeLock = false;
      } else if (slope > 22) {
        downSlopeLock = true;
        upSlopeLock = false;
      } else {
        downSlopeLock = false;
        upSlopeLock = true;
      }
      if (tile->IsGrind(skater)) {
        if (currentMoveType != MOVE_GRINDING) OnGrindStart();
      } else if (currentMoveType == MOVE_FALLING) {
        OnFallLand();
      }
    } else {
      upSlopeLock = false;
    }
  }
}

void SkaterControl::UpdateRotation(Tile* tile) {
  float amount = tile->ApplyRotation(LookupSkater()) ? tile->GetTargetRotation() : 0;
  UpdateRotation(amount, tile->GetTileID());
}

void SkaterControl::UpdateRotation(float rotationAmount, int tileID) {
  SceneObject& s = world().Get(theSkater);
  if (currentMoveType == MOVE_SLAMMING) {
    s.localRotation = s.localRotation * Quat::AngleAxis(1000 * currentDelta, {0, 0, 1});
    return;
  }
  float target = tileID != 0 ? -rotationAmount : 0;
  // Turn toward the target: spherical interpolation about the view axis.
  float current = s.localRotation.EulerAngles().z;
  float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
  float t = std::min(1.0f, 17 * currentDelta);
  float z = current + delta * t;
  z = std::fmod(z, 360.0f);
  if (z < 0) z += 360;
  if (z >= 360) z -= 360;
  s.localRotation = Quat::Euler(0, 0, z);
  z = s.localRotation.EulerAngles().z;
  const float cb = Tile::collisionBuffer;
  if ((z >= 0 && z <= 0.1f) || (z >= 359.9f && z <= 360)) {
    s.localRotation = Quat::Identity();
    skaterSlopeYOffset = 0;
  } else if (z > 0 && z <= 26) {
    skaterSlopeYOffset = z / 26 * cb;
  } else if (z >= 334 && z <= 360) {
    skaterSlopeYOffset = (360 - z) / 26 * cb;
  } else {
    skaterSlopeYOffset = 0;
  }
}

// --- events ---

void SkaterControl::OnFallStart() {
  downSlopeLock = upSlopeLock = false;
  boosting = false;
  if (currentMoveType == MOVE_SLAMMING) return;
  if (currentMoveType != MOVE_GRINDING && currentMoveType != MOVE_ROLLING) trickBufferAllowed = false;
  currentMoveType = MOVE_FALLING;
  StopAllLoopingSounds();
  PlaySound(soundAir);
  lastFallTime = time().time;
}

void SkaterControl::OnFallLand() {
  if (currentMoveType == MOVE_SLAMMING) return;
  boosting = false;
  Tile::grindDepth = Tile::normalGrindDepth;
  trickBufferAllowed = true;
  currentTrick = TRICK_NONE;
  currentMoveType = MOVE_ROLLING;
  StopAllLoopingSounds();
  PlaySound(soundRolling);
  EndTrickCombo();

  const float y = touchdownYSpeed;
  float& x = moveVector.x;
  const float slope = currTile ? currTile->GetSlope() : 0;
  if (y > softLandingThreshold) {
    DoTrick(TRICK_LAND_HARD);
    if (x < 0) x = 0;
    if (slope <= 0) x -= frictionLandSoft;
  } else if (x < 0) {
    x = 0;  // at the top fall speed: no landing animation, no speed lost
  }
  if (slope > 0) {
    // Falling onto a downhill turns the fall speed into forward speed.
    forwardBoost = true;
    forwardBoostAmount = x - 0.2f * y;
  }
  PlaySound(soundLand);
  moveVector.y = 0;
  if (!IsTricking()) prevTrick = TRICK_NONE;
  if (GS::gameOfSkateMode) OnReachedGameOfSkateFinish();
}

void SkaterControl::OnJumpStart() {
  if (boosting || currentMoveType == MOVE_SLAMMING) return;
  float y;
  if (currentMoveType == MOVE_GRINDING || currentMoveType == MOVE_FALLING) y = popGrindForce;
  else if (prevTrick == TRICK_MANUAL) y = popManualForce;
  else y = popNormalForce;
  if (currTile && currTile->GetSlope() < 0) y += kickerBoostForce;
  moveVector.y = y;
  StopAllLoopingSounds();
  PlaySound(soundAir);
  PlaySound(soundOllieHit);
  downSlopeLock = upSlopeLock = false;
  currentMoveType = MOVE_JUMPING;
}

void SkaterControl::OnGrindStart() {
  if (currentMoveType == MOVE_SLAMMING) return;
  SkaterBody skater = LookupSkater();
  if (currTile && currTile->IsVehicle(skater)) vehicleBonus = true;
  if (currTile && currTile->GetSlope() > 0) {
    forwardBoost = true;
    forwardBoostAmount = moveVector.x - 0.2f * moveVector.y;
  }
  if (currentMoveType == MOVE_GRINDING) return;
  if (!IsFillerTrick(currentTrick)) DoTrick(TRICK_5050);
  moveVector.y = std::min(constantYSuck, moveVector.y);
  currentMoveType = MOVE_GRINDING;
  StopSound(soundRolling);
  StopSound(soundAir);
  trickBufferAllowed = true;
  if (!currTile) return;
  StopAllLoopingSounds();
  const bool ledge = currTile->IsLedge(skater);
  switch (currentTrick) {
    case TRICK_BACK_SMITH: Tile::grindDepth = ledge ? Tile::ledgeSmithGrindDepth : Tile::smithGrindDepth; break;
    case TRICK_BOARDSLIDE:
    case TRICK_BACK_LIP:
    case TRICK_DARKSLIDE:
      Tile::grindDepth = ledge ? Tile::ledgeBoardSlideGrindDepth : Tile::boardSlideGrindDepth;
      break;
    case TRICK_NOSE_SLIDE: Tile::grindDepth = ledge ? Tile::ledgeNoseSlideGrindDepth : Tile::noseSlideGrindDepth; break;
    default: Tile::grindDepth = ledge ? Tile::ledgeGrindDepth : Tile::normalGrindDepth; break;
  }
  if (ledge) {
    PlaySound(soundLedgeGrind);
    if (currTile->IsVehicle(skater) && timeSinceCarHorn > carHornDelay) {
      PlaySound(soundCarHorn);
      timeSinceCarHorn = 0;
    }
  } else {
    PlaySound(soundRailGrind);
    PlaySound(soundRailHit);
  }
  currTile->CheckCollision(skater);  // seat the skater at the new depth at once
}

void SkaterControl::OnSlamStart() {
  if (currentMoveType == MOVE_SLAMMING) return;  // one slam, one life
  if (GS::gameOfSkateMode) {
    currentMoveType = MOVE_SLAMMING;
    CancelCombo();
    ResetJoystick();
    StopAllSounds();
    PlaySound(soundSlam);
    UpdateCurrentScore();
    if (GS::gameOfSkateAutoMode) ResetAutoModeButtons();
    else ResetManualModeButtons();
  } else {
    SubtractLife();
    currentMoveType = MOVE_SLAMMING;
    CancelCombo();
    if (GS::levelSelectMode) {
      GS::AddLevelSelectSlamCount();
      GS::SaveLevelSelectUserData();
      GS::LoadLevelSelectUserData();
    } else {
      GS::AddSlamCount();
      GS::SaveUserData(true);
      GS::LoadUserData();
    }
    UpdateCurrentScore();
    ResetTokens();
    ResetJoystick();
    if (GS::autoMode) ResetAutoModeButtons();
    else ResetManualModeButtons();
    StopAllSounds();
    PlaySound(soundSlam);
  }
  boosting = false;
}

void SkaterControl::OnBoostStart() {
  if (currentMoveType == MOVE_SLAMMING) return;
  boosting = true;
  boostingCombo = true;
  moveVector.y = popBoostForce;
  moveVector.x = std::max(moveVector.x, popBoostMinXForce);
  StopAllLoopingSounds();
  PlaySound(soundAir);
  PlaySound(soundBoost);
  DoTrick(TRICK_OLLIE);
  downSlopeLock = upSlopeLock = false;
  currentMoveType = MOVE_JUMPING;
  if (world().Alive(tokenEmitter)) {
    world().SetPosition(tokenEmitter, SkaterPosition());
    engine().EmitParticles(tokenEmitter);
  }
}

void SkaterControl::OnPushStart() {
  if (currentMoveType == MOVE_SLAMMING) return;
  forwardBoost = true;
  forwardBoostAmount = moveVector.x + pushBoostIncrease;
}

void SkaterControl::DropBoardAndTakeOff() {
  standingStill = false;
  // A slam that began before the board was down runs its course: rolling
  // here would let the hazard under him start a second slam.
  if (currentMoveType == MOVE_SLAMMING) return;
  currentMoveType = MOVE_ROLLING;
  PlaySound(soundOllieHit);
  PlaySound(soundRolling);
}

void SkaterControl::SetStandingPose() {
  currentFrame = 0;
  currentMoveType = MOVE_NONE;
  SetSkaterFrame(standingStillFrame);
  standingStill = true;
  currentTrick = TRICK_PUSH_OFF;
  UpdateSkaterFrames();
}

}  // namespace game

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

// Moves the skater by a per-call speed step, then lets tile contact decide which movement state he
// is in. UpdateMovement turns friction, boosts, gravity and slope locks into moveVector and a new
// position; TestCollision reads the tile, sets the locks that the next UpdateMovement obeys, and
// calls the On... events. Those events switch currentMoveType, start and stop loops, and feed the
// trick and score code. MOVE_SLAMMING is a sink: the events here return early on it, so nothing in
// these methods takes him out of a slam. UpdateRotation tilts him to the tile separately from the
// speed.
void SkaterControl::UpdateMovement() {
  if (motion_.standingStill) return;
  const float dt = run_.currentDelta;
  float& x = motion_.moveVector.x;
  float& y = motion_.moveVector.y;

  if (motion_.currentMoveType == MOVE_GRINDING && motion_.currTile && motion_.currTile->GetSlope() == 0)
    x -= frictionGrind * dt;
  // The boost is a ramp, not a jump in speed: x gains a little each call until it reaches
  // forwardBoostAmount, and the flag drops on the call after that.
  if (motion_.forwardBoost) {
    if (x < motion_.forwardBoostAmount) x += forwardBoostAcceleration * dt;
    else motion_.forwardBoost = false;
  }

  const int m = motion_.currentMoveType;
  if (m == MOVE_ROLLING) x -= frictionRolling * dt;
  if (m == MOVE_FALLING) {
    // y is signed, negative on the way down, so this term changes sign between rising and falling.
    // The stop at 0 keeps a falling skater from drifting backwards; minimumSpeed does not apply in
    // the air.
    x -= y * fallingParabolicSlowdown * dt;
    if (x < 0) x = 0;
  } else if (m != MOVE_JUMPING) {
    if (x < minimumSpeed) x = minimumSpeed;
    else if (x > motion_.maximumSpeed) x = motion_.maximumSpeed;
  }
  // Grinding is in neither branch, so y keeps the value its last tile contact or grind start gave
  // it.
  if (m == MOVE_JUMPING || m == MOVE_FALLING) y -= gravityForce * dt;
  else if (m == MOVE_ROLLING) y = constantYSuck;
  // Comes after the clamp on purpose of order: the drift speed replaces whatever minimumSpeed or
  // maximumSpeed left in x.
  if (m == MOVE_SLAMMING) {
    x = slamDriftSpeed;
    y = constantYSuck;
  }

  if (m != MOVE_JUMPING) {
    // A lock overrides the sink set above and steers y along a slope of one down for two along: x
    // = 20 gives y = -10, about 26.6 degrees. The gain comes after the clamp, so x can pass
    // maximumSpeed until the next call pulls it back.
    if (motion_.downSlopeLock) {
      motion_.prevDownSlopeLock = true;
      x += downSlopeSpeedGain * dt;
      y = -0.5f * x;
    } else if (motion_.upSlopeLock) {
      motion_.prevUpSlopeLock = true;
      x -= upSlopeSpeedLoss * dt;
      y = 0.5f * x;
    } else if (motion_.prevUpSlopeLock) {
      y = 0;
      motion_.prevUpSlopeLock = false;
    } else if (motion_.prevDownSlopeLock) {
      motion_.prevDownSlopeLock = false;
    }
  }
  // Fall speeds are negative, so this lower bound is the fastest fall allowed.
  if (y < maxFallingSpeed) y = maxFallingSpeed;

  Vec3 p = SkaterPosition();
  SetSkaterPosition({p.x + x * dt, p.y + y * dt, p.z});

  // The sign of y drives the state changes. Upward speed that no climb explains starts a jump;
  // downward speed starts a fall unless the state already allows for it. The position has moved by
  // now, so a speed set by OnJumpStart first counts on the next call.
  if (motion_.currentMoveType != MOVE_SLAMMING) {
    if (y > 0 && !motion_.upSlopeLock) {
      if (motion_.currentMoveType != MOVE_JUMPING) OnJumpStart();
    } else if (y < 0 && !motion_.downSlopeLock && motion_.currentMoveType != MOVE_FALLING &&
               motion_.currentMoveType != MOVE_ROLLING && motion_.currentMoveType != MOVE_GRINDING) {
      OnFallStart();  // the top of a jump
    }
  }
  UpdateRollSoundPitch();
}

// The checks run in order of priority and the first match ends the call: slam, boost, leaving a
// rail, leaving a jump tile, then plain contact. currTile is stored first because the events
// called from here read it.
void SkaterControl::TestCollision(Tile* tile) {
  motion_.currTile = tile;
  if (motion_.currentMoveType == MOVE_SLAMMING) return;
  SkaterBody skater = LookupSkater();
  if (tile->CheckSlam(skater)) {
    motion_.moveVector.x = 0;
    motion_.moveVector.y = -15;
    OnSlamStart();
    return;
  }
  if (tile->CheckBoost(skater)) {
    // While boosting is set the tile is still consumed by the return, so one boost tile fires once
    // and never acts as ground.
    if (!motion_.boosting) OnBoostStart();
    return;
  }
  if (motion_.currentMoveType == MOVE_JUMPING) return;  // a rising skater touches nothing
  if (motion_.currentMoveType == MOVE_GRINDING && !tile->IsGrind(skater)) {
    // Set before OnFallStart, which leaves the flag alone when the state is grinding or rolling
    // and clears it otherwise.
    motion_.trickBufferAllowed = true;
    OnFallStart();
    return;
  }
  // Leaving a jump tile for a tile with another ID launches him, even if the new tile would have
  // caught him.
  if (motion_.prevTile && motion_.prevTile->IsJumpTile() && tile->GetTileID() != motion_.prevTile->GetTileID()) {
    motion_.trickBufferAllowed = true;
    OnFallStart();
    return;
  }
  if (motion_.currentMoveType == MOVE_FALLING || motion_.currentMoveType == MOVE_GRINDING ||
      motion_.currentMoveType == MOVE_ROLLING) {
    if (tile->CheckCollision(skater)) {
      // The landing rules read the speed the skater met the surface with.
      motion_.touchdownYSpeed = motion_.moveVector.y;
      motion_.moveVector.y = constantYSuck;
      float slope = tile->GetSlope();
      // The slope picks the lock: 0 clears both, 26 sets the down lock, -26 sets the up lock.
      // Non-zero values up to 22 also count as up. At most one lock is set afterwards.
      if (slope == 0) {
        motion_.downSlopeLock = motion_.upSlopeLock = false;
      } else if (slope > 22) {
        motion_.downSlopeLock = true;
        motion_.upSlopeLock = false;
      } else {
        motion_.downSlopeLock = false;
        motion_.upSlopeLock = true;
      }
      // Both events need a change of state, so a skater who stays on a rail or on the ground does
      // not start or land again on every contact.
      if (tile->IsGrind(skater)) {
        if (motion_.currentMoveType != MOVE_GRINDING) OnGrindStart();
      } else if (motion_.currentMoveType == MOVE_FALLING) {
        OnFallLand();
      }
    } else {
      // Only the up lock ends with lost contact; the down lock stays, so he keeps following the
      // slope downwards until another tile or event clears it.
      motion_.upSlopeLock = false;
    }
  }
}

void SkaterControl::UpdateRotation(Tile* tile) {
  float amount = tile->ApplyRotation(LookupSkater()) ? tile->GetTargetRotation() : 0;
  UpdateRotation(amount, tile->GetTileID());
}

void SkaterControl::UpdateRotation(float rotationAmount, int tileID) {
  SceneObject& s = world().Get(scene_.theSkater);
  if (motion_.currentMoveType == MOVE_SLAMMING) {
    // 1000 degrees a second, a full turn every 0.36 seconds, for as long as the slam lasts.
    s.localRotation = s.localRotation * Quat::AngleAxis(1000 * run_.currentDelta, {0, 0, 1});
    return;
  }
  float target = tileID != 0 ? -rotationAmount : 0;
  // Turn toward the target: spherical interpolation about the view axis.
  float current = s.localRotation.EulerAngles().z;
  // Shortest signed way round, between -180 and 180. From 350 to 0: -350 + 540 = 190, less 180
  // gives +10 rather than -350.
  float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
  // The share of the gap closed in this call, about 0.28 at 60 frames a second. The cap stops a
  // long frame from swinging past the target.
  float t = std::min(1.0f, 17 * run_.currentDelta);
  float z = current + delta * t;
  z = std::fmod(z, 360.0f);
  if (z < 0) z += 360;
  // Adding 360 to a tiny negative angle can round to exactly 360, so the upper end needs its own
  // wrap.
  if (z >= 360) z -= 360;
  s.localRotation = Quat::Euler(0, 0, z);
  z = s.localRotation.EulerAngles().z;
  const float cb = Tile::collisionBuffer;
  // Near level the rotation snaps to identity, since easing by a fraction alone would leave a
  // small tilt behind.
  if ((z >= 0 && z <= 0.1f) || (z >= 359.9f && z <= 360)) {
    s.localRotation = Quat::Identity();
    motion_.skaterSlopeYOffset = 0;
  } else if (z > 0 && z <= 26) {
    motion_.skaterSlopeYOffset = z / 26 * cb;
  } else if (z >= 334 && z <= 360) {
    motion_.skaterSlopeYOffset = (360 - z) / 26 * cb;
  } else {
    motion_.skaterSlopeYOffset = 0;
  }
}

// --- events ---

void SkaterControl::OnFallStart() {
  motion_.downSlopeLock = motion_.upSlopeLock = false;
  motion_.boosting = false;
  if (motion_.currentMoveType == MOVE_SLAMMING) return;
  // At the top of a jump the state is still MOVE_JUMPING, so that fall closes the trick buffer;
  // falls off a rail or the ground keep it as it was.
  if (motion_.currentMoveType != MOVE_GRINDING && motion_.currentMoveType != MOVE_ROLLING)
    motion_.trickBufferAllowed = false;
  motion_.currentMoveType = MOVE_FALLING;
  StopAllLoopingSounds();
  PlaySound(scene_.soundAir);
  tricks_.lastFallTime = time().time;
}

void SkaterControl::OnFallLand() {
  if (motion_.currentMoveType == MOVE_SLAMMING) return;
  motion_.boosting = false;
  // grindDepth is static, shared by all tiles, so the depth a grind trick chose has to be put back
  // here.
  Tile::grindDepth = Tile::normalGrindDepth;
  motion_.trickBufferAllowed = true;
  tricks_.currentTrick = TRICK_NONE;
  motion_.currentMoveType = MOVE_ROLLING;
  StopAllLoopingSounds();
  PlaySound(scene_.soundRolling);
  EndTrickCombo();

  const float y = motion_.touchdownYSpeed;
  float& x = motion_.moveVector.x;
  const float slope = motion_.currTile ? motion_.currTile->GetSlope() : 0;
  // y is negative in a fall, so passing this test means the slower landings. Friction may push x
  // below 0 here; the next UpdateMovement lifts a rolling skater back to minimumSpeed.
  if (y > softLandingThreshold) {
    DoTrick(TRICK_LAND_HARD);
    if (x < 0) x = 0;
    if (slope <= 0) x -= frictionLandSoft;
  } else if (x < 0) {
    x = 0;  // at the top fall speed: no landing animation, no speed lost
  }
  if (slope > 0) {
    // Falling onto a downhill turns the fall speed into forward speed.
    motion_.forwardBoost = true;
    // Landing at x = 20 with a fall speed of -30 aims for 20 + 6 = 26, which UpdateMovement then
    // ramps up to.
    motion_.forwardBoostAmount = x - 0.2f * y;
  }
  PlaySound(scene_.soundLand);
  motion_.moveVector.y = 0;
  if (!IsTricking()) tricks_.prevTrick = TRICK_NONE;
  if (GS::gameOfSkateMode) OnReachedGameOfSkateFinish();
}

void SkaterControl::OnJumpStart() {
  // A boost has already set its own upward speed, and a normal pop must not replace it.
  if (motion_.boosting || motion_.currentMoveType == MOVE_SLAMMING) return;
  float y;
  if (motion_.currentMoveType == MOVE_GRINDING || motion_.currentMoveType == MOVE_FALLING) y = popGrindForce;
  else if (tricks_.prevTrick == TRICK_MANUAL) y = popManualForce;
  else y = popNormalForce;
  // The kicker force is added on top of whichever pop was chosen.
  if (motion_.currTile && motion_.currTile->GetSlope() < 0) y += kickerBoostForce;
  motion_.moveVector.y = y;
  StopAllLoopingSounds();
  PlaySound(scene_.soundAir);
  PlaySound(scene_.soundOllieHit);
  motion_.downSlopeLock = motion_.upSlopeLock = false;
  motion_.currentMoveType = MOVE_JUMPING;
}

void SkaterControl::OnGrindStart() {
  if (motion_.currentMoveType == MOVE_SLAMMING) return;
  SkaterBody skater = LookupSkater();
  if (motion_.currTile && motion_.currTile->IsVehicle(skater)) combo_.vehicleBonus = true;
  if (motion_.currTile && motion_.currTile->GetSlope() > 0) {
    motion_.forwardBoost = true;
    motion_.forwardBoostAmount = motion_.moveVector.x - 0.2f * motion_.moveVector.y;
  }
  // The state is switched only past this point, after the downhill boost has been set.
  if (motion_.currentMoveType == MOVE_GRINDING) return;
  if (!IsFillerTrick(tricks_.currentTrick)) DoTrick(TRICK_5050);
  motion_.moveVector.y = std::min(constantYSuck, motion_.moveVector.y);
  motion_.currentMoveType = MOVE_GRINDING;
  StopSound(scene_.soundRolling);
  StopSound(scene_.soundAir);
  motion_.trickBufferAllowed = true;
  // Without a tile the grind still counts, but no depth or grind loop can be chosen.
  if (!motion_.currTile) return;
  StopAllLoopingSounds();
  const bool ledge = motion_.currTile->IsLedge(skater);
  switch (tricks_.currentTrick) {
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
    PlaySound(scene_.soundLedgeGrind);
    // The horn needs both a vehicle ledge and enough time since the last one, so hopping along
    // cars does not sound it each time.
    if (motion_.currTile->IsVehicle(skater) && run_.timeSinceCarHorn > carHornDelay) {
      PlaySound(scene_.soundCarHorn);
      run_.timeSinceCarHorn = 0;
    }
  } else {
    PlaySound(scene_.soundRailGrind);
    PlaySound(scene_.soundRailHit);
  }
  motion_.currTile->CheckCollision(skater);  // seat the skater at the new depth at once
}

void SkaterControl::OnSlamStart() {
  // This guard stands before SubtractLife and the slam counters, so repeated hits within one slam
  // cost nothing more.
  if (motion_.currentMoveType == MOVE_SLAMMING) return;  // one slam, one life
  if (GS::gameOfSkateMode) {
    motion_.currentMoveType = MOVE_SLAMMING;
    CancelCombo();
    ResetJoystick();
    StopAllSounds();
    PlaySound(scene_.soundSlam);
    UpdateCurrentScore();
    if (GS::gameOfSkateAutoMode) ResetAutoModeButtons();
    else ResetManualModeButtons();
  } else {
    SubtractLife();
    motion_.currentMoveType = MOVE_SLAMMING;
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
    PlaySound(scene_.soundSlam);
  }
  motion_.boosting = false;
}

void SkaterControl::OnBoostStart() {
  if (motion_.currentMoveType == MOVE_SLAMMING) return;
  // Both flags go up before DoTrick, because FlushDisplayTricks clears boostingCombo whenever
  // boosting is false.
  motion_.boosting = true;
  combo_.boostingCombo = true;
  motion_.moveVector.y = popBoostForce;
  motion_.moveVector.x = std::max(motion_.moveVector.x, popBoostMinXForce);
  StopAllLoopingSounds();
  PlaySound(scene_.soundAir);
  PlaySound(scene_.soundBoost);
  DoTrick(TRICK_OLLIE);
  motion_.downSlopeLock = motion_.upSlopeLock = false;
  // Set directly, so UpdateMovement sees the upward speed as a jump already under way and does not
  // call OnJumpStart.
  motion_.currentMoveType = MOVE_JUMPING;
  if (world().Alive(scene_.tokenEmitter)) {
    world().SetPosition(scene_.tokenEmitter, SkaterPosition());
    engine().EmitParticles(scene_.tokenEmitter);
  }
}

void SkaterControl::OnPushStart() {
  if (motion_.currentMoveType == MOVE_SLAMMING) return;
  motion_.forwardBoost = true;
  // The target is relative to the speed now: with an increase of 5, a push at 20 aims for 25, and
  // a second at 22 aims for 27, not 30.
  motion_.forwardBoostAmount = motion_.moveVector.x + pushBoostIncrease;
}

void SkaterControl::DropBoardAndTakeOff() {
  motion_.standingStill = false;
  // A slam that began before the board was down runs its course: rolling
  // here would let the hazard under him start a second slam.
  if (motion_.currentMoveType == MOVE_SLAMMING) return;
  motion_.currentMoveType = MOVE_ROLLING;
  PlaySound(scene_.soundOllieHit);
  PlaySound(scene_.soundRolling);
}

void SkaterControl::SetStandingPose() {
  tricks_.currentFrame = 0;
  motion_.currentMoveType = MOVE_NONE;
  SetSkaterFrame(standingStillFrame);
  // Freezes UpdateMovement until DropBoardAndTakeOff clears it.
  motion_.standingStill = true;
  tricks_.currentTrick = TRICK_PUSH_OFF;
  UpdateSkaterFrames();
}

}  // namespace game

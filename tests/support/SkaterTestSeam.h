// The test seam of SkaterControl: the few events and states a test sets up
// directly where driving them by touches would not isolate the rule under
// test (a landing at a given speed, a combo of given tricks, a frame of a
// given trick). Tests only; the game reaches the control through its inputs.
#pragma once

#include <string>

#include "game/run/SkaterControl.h"

namespace game {

struct SkaterControl::TestSeam {
  // Events, as the frame would raise them.
  static void DoTrick(SkaterControl& c, int trick) { c.DoTrick(trick); }
  static void AddTrickToCombo(SkaterControl& c, int trick) { c.AddTrickToCombo(trick); }
  static void EndTrickCombo(SkaterControl& c) { c.EndTrickCombo(); }
  static void CancelCombo(SkaterControl& c) { c.CancelCombo(); }
  static float CalculateTrickScore(SkaterControl& c, int trick) { return c.CalculateTrickScore(trick); }
  static void ResetTokens(SkaterControl& c) { c.ResetTokens(); }
  static void HideGUIPart(SkaterControl& c, engine::ObjectId part) { c.HideGUIPart(part); }
  static void ShowGUIPart(SkaterControl& c, engine::ObjectId part) { c.ShowGUIPart(part); }
  static void SetGuiLevelInfoText(SkaterControl& c, const std::string& text) { c.SetGuiLevelInfoText(text); }
  static void SetLabelText(SkaterControl& c, engine::ObjectId label, const std::string& text) { c.SetLabelText(label, text); }
  static void SetAllSoundVolumes(SkaterControl& c) { c.SetAllSoundVolumes(); }
  static void UpdateRollSoundPitch(SkaterControl& c) { c.UpdateRollSoundPitch(); }
  static void StopAllSounds(SkaterControl& c) { c.StopAllSounds(); }
  static engine::Vec2 GetTilePositionFromXY(SkaterControl& c, float x, float y) { return c.GetTilePositionFromXY(x, y); }
  static void OnGrindStart(SkaterControl& c) { c.OnGrindStart(); }
  static void OnFallLand(SkaterControl& c) { c.OnFallLand(); }
  static bool CheckReachedCheckpoint(SkaterControl& c) { return c.CheckReachedCheckpoint(); }
  static void SetSkaterFrame(SkaterControl& c, int frame) { c.SetSkaterFrame(frame); }
  static void OnReachedFinish(SkaterControl& c) { c.OnReachedFinish(); }
  static void OnGameOver(SkaterControl& c) { c.OnGameOver(); }
  static void ContinueGame(SkaterControl& c) { c.ContinueGame(); }
  static void OnRewardedVideoFinish(SkaterControl& c) { c.OnRewardedVideoFinish(); }

  // States a test puts the skater in before raising an event.
  static void SetMove(SkaterControl& c, int moveType) { c.motion_.currentMoveType = moveType; }
  static void SetSpeedX(SkaterControl& c, float x) { c.motion_.moveVector.x = x; }
  // The tile under the feet, as the frame finds it.
  static void FindTileUnderFeet(SkaterControl& c) { c.motion_.currTile = c.FindCurrentTile(); }
  // Falling without a trick or a boost, about to touch down at this speed.
  static void FallTowardsTheGround(SkaterControl& c, float xSpeed, float ySpeed) {
    c.motion_.currentMoveType = SkaterControl::MOVE_FALLING;
    c.tricks_.currentTrick = SkaterControl::TRICK_NONE;
    c.motion_.moveVector = {xSpeed, ySpeed, 0};
    c.motion_.forwardBoost = false;
    c.motion_.touchdownYSpeed = ySpeed;
  }
  static void SetTrickAtFrame(SkaterControl& c, int trick, int frame) {
    c.tricks_.currentTrick = trick;
    c.tricks_.currentFrame = frame;
  }
  static void SetComboBonuses(SkaterControl& c, int tokenMultiplier, bool vehicle) {
    c.combo_.tokenMultiplier = tokenMultiplier;
    c.combo_.vehicleBonus = vehicle;
  }
  static void SetComboScore(SkaterControl& c, float score) { c.combo_.currentComboScore = score; }
  static void SetTimeSinceCarHorn(SkaterControl& c, float seconds) { c.run_.timeSinceCarHorn = seconds; }
};

}  // namespace game

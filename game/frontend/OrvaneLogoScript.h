// The studio logo's little skater: rides right across the logo, hopping
// through a fixed sequence of tricks drawn from the logo sprite sheet.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

// theSkater has to be set before Start, which takes the ground height from its position. Without a
// living skater both Start and Update do nothing.
class OrvaneLogoScript : public engine::BehaviourOf<OrvaneLogoScript> {
 public:
  engine::ObjectId theSkater;

  void Start() override;
  void Update() override;

  // Read by tests.
  int currentTrick = 0;
  int currentFrame = 0;
  // Set even when there is no material to draw with, so a test can follow the animation without
  // graphics.
  int shownCell = 0;
  bool isTricking = false;

  static constexpr int TRICK_NONE = 0, TRICK_OLLIE = 1, TRICK_KICKFLIP = 2, TRICK_NOLLIE = 5,
                       TRICK_NOLLIE_FLIP = 6, TRICK_PUSH = 8, TRICK_360_OLLIE = 9, TRICK_360_KICKFLIP = 10,
                       TRICK_NOLLIE_360_KICKFLIP = 13, TRICK_NOLLIE_360_OLLIE = 14, TRICK_POPSHUV = 15,
                       TRICK_NOLLIE_POPSHUV = 16, TRICK_PUSH_OFF = 18, TRICK_VICTORY = 19;

 private:
  void UpdateMovement();
  void UpdateSkaterFrames();
  void DoRandomTrick();
  void UpdateTrick(const std::vector<int>& trickFrames);
  void SetSkaterFrame(int newFrame);
  static const std::vector<int>* FramesOf(int trick);

  engine::MaterialId skaterFrames;
  engine::Vec3 skaterStartPosition;
  engine::Vec3 moveVector{0, 0, 0};
  float popNormalForce = 12;
  float gravityForce = 30;
  // Seconds that must pass before the next cell is shown.
  float frameDelay = 0.04f;
  float frameTimer = 0;
  int framesAcross = 16;
  // Has to stay 1 / framesAcross, here 1 / 16, or the texture window no longer fits one cell.
  float frameFraction = 0.0625f;
  bool animationFinished = false;
  int currentResetFrame = 0;
  // Played in this order and then from the start again. trickIndex wraps at the array's size, so a
  // changed count needs only the 12 changed.
  std::array<int, 12> trickOptions{TRICK_PUSH_OFF, TRICK_OLLIE, TRICK_KICKFLIP, TRICK_360_KICKFLIP,
                                   TRICK_POPSHUV, TRICK_NOLLIE, TRICK_VICTORY, TRICK_PUSH_OFF,
                                   TRICK_NOLLIE_360_OLLIE, TRICK_NOLLIE_FLIP, TRICK_NOLLIE_360_KICKFLIP,
                                   TRICK_VICTORY};
  int trickIndex = 0;
};

}  // namespace game

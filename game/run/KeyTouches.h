// Keys and game-controller buttons as the touches a finger would make, so
// players without a touch screen meet exactly the same control rules:
//   Space (pad A)                 a tap on the right half
//   Left Shift or Z (pad X, R1)   a finger held on the left half
//   arrows or W/A/S/D (left stick) a swipe on the right half that way;
//                                 two keys together give the diagonal
// The touches are queued into the engine's input and arrive in the next step.
#pragma once

#include "engine/core/Engine.h"

namespace game {

class KeyTouches : public engine::BehaviourOf<KeyTouches> {
 public:
  void Update() override;

  static constexpr int kTapFinger = 100;
  static constexpr int kPushFinger = 101;
  static constexpr int kSwipeFinger = 102;
  // Steps an arrow waits for a second one to make a diagonal.
  static constexpr int kDiagonalWait = 2;
  // Pixels a key swipe travels, in steps of this many.
  static constexpr float kSwipeDistance = 40;
  static constexpr int kSwipeSteps = 2;

 private:
  int tapState = 0;      // 0 idle, 1 down sent (up next step)
  bool pushHeld = false;
  int swipeDirX = 0, swipeDirY = 0;
  int swipeWait = -1;    // steps left before a pending swipe starts; -1 none
  int swipeStep = -1;    // steps into a running swipe; -1 none
  engine::Vec2 swipeStart;
};

}  // namespace game

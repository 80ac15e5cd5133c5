/*
 * Turns key states into finger events on three separate finger ids, so a tap, a held push and a
 * swipe can overlap. Each gesture keeps its own state between updates, because its down, move and
 * up events belong to different steps.
 */
#include "game/run/KeyTouches.h"

#include <cmath>

namespace game {

using namespace engine;

void KeyTouches::Update() {
  Input& in = input();
  const ScreenSize s = engine().screen();
  const Vec2 right{0.75f * static_cast<float>(s.width), 0.5f * static_cast<float>(s.height)};
  const Vec2 left{0.25f * static_cast<float>(s.width), 0.5f * static_cast<float>(s.height)};

  // A tap: down now, up one step later.
  if (tapState == 1) {
    in.FingerUp(kTapFinger, right);
    tapState = 0;
  } else if (in.GetKeyDown(Key::Space)) {
    in.FingerDown(kTapFinger, right);
    tapState = 1;
  }

  // A held push finger.
  const bool pushKey = in.GetKey(Key::LeftShift) || in.GetKey(Key::Z);
  if (pushKey && !pushHeld) in.FingerDown(kPushFinger, left);
  if (!pushKey && pushHeld) in.FingerUp(kPushFinger, left);
  pushHeld = pushKey;

  // Swipes: collect the arrows pressed within a short wait, then swipe.
  const int dx = (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D) ? 1 : 0) -
                 (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A) ? 1 : 0);
  const int dy = (in.GetKeyDown(Key::Up) || in.GetKeyDown(Key::W) ? 1 : 0) -
                 (in.GetKeyDown(Key::Down) || in.GetKeyDown(Key::S) ? 1 : 0);
  // Arrows pressed while a swipe is running are ignored. With a wait of 2, a second arrow still
  // counts up to two updates after the first.
  if ((dx || dy) && swipeStep < 0) {
    if (swipeWait < 0) {
      swipeDirX = swipeDirY = 0;
      swipeWait = kDiagonalWait;
    }
    if (dx) swipeDirX = dx;
    if (dy) swipeDirY = dy;
  }
  if (swipeWait > 0) {
    --swipeWait;
  } else if (swipeWait == 0) {
    swipeWait = -1;
    swipeStart = right;
    in.FingerDown(kSwipeFinger, swipeStart);
    swipeStep = 0;
  } else if (swipeStep >= 0) {
    ++swipeStep;
    // Never zero: a swipe starts only after a nonzero dx or dy, and later presses replace a
    // direction only with a nonzero one.
    const float len = std::sqrt(static_cast<float>(swipeDirX * swipeDirX + swipeDirY * swipeDirY));
    const Vec2 dir{static_cast<float>(swipeDirX) / len, static_cast<float>(swipeDirY) / len};
    // Moves to 20 and then 40 pixels, and the third step lifts the finger at 40.
    const Vec2 at = swipeStart + dir * (kSwipeDistance * static_cast<float>(std::min(swipeStep, kSwipeSteps)) / kSwipeSteps);
    if (swipeStep <= kSwipeSteps) {
      in.FingerMove(kSwipeFinger, at);
    } else {
      in.FingerUp(kSwipeFinger, at);
      swipeStep = -1;
    }
  }
}

}  // namespace game

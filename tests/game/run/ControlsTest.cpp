// The touch schemes, swipes and keys of the game scene, headless at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>

#include "RollingRun.h"
#include "game/run/KeyTouches.h"

using namespace game_test;

TEST(Controls, TheSwipeTableAtItsBoundaries) {
  struct Case {
    double angle;
    bool up;
    int trick;
    int joy;
  } cases[] = {
      {25, true, SC::TRICK_360_OLLIE, SC::JOY_EAST},          {25.5, true, SC::TRICK_KICKFLIP, SC::JOY_NORTH_EAST},
      {65, false, SC::TRICK_360_KICKFLIP, SC::JOY_SOUTH_EAST}, {90, true, SC::TRICK_NOLLIE_POPSHUV, SC::JOY_NORTH},
      {115, false, SC::TRICK_POPSHUV, SC::JOY_SOUTH},          {155, true, SC::TRICK_NOLLIE_FLIP, SC::JOY_NORTH_WEST},
      {180, false, SC::TRICK_NOLLIE_360_OLLIE, SC::JOY_WEST},  {45, false, SC::TRICK_360_KICKFLIP, SC::JOY_SOUTH_EAST},
  };
  for (const Case& k : cases) {
    Rolling run;
    SC& c = run.c();
    const Vec2 start{1000, 400};
    const double a = k.angle * 3.14159265358979 / 180;
    const Vec2 end{start.x + static_cast<float>(20 * std::cos(a)),
                   start.y + static_cast<float>((k.up ? 20 : -20) * std::sin(a))};
    run.engine.input().FingerDown(3, start);
    run.Steps(1);
    run.engine.input().FingerMove(3, end);
    run.Steps(1);
    EXPECT_EQ(c.View().tricks.currentTrick, k.trick) << k.angle << (k.up ? " up" : " down");
    EXPECT_EQ(c.View().controls.currentJoyPosition, k.joy) << k.angle;
  }
}

TEST(Controls, SevenPixelsIsNotASwipeButAHairMoreIs) {
  for (float d : {7.0f, 7.01f}) {
    Rolling run;
    SC& c = run.c();
    run.engine.input().FingerDown(3, {1000, 400});
    run.Steps(1);
    run.engine.input().FingerMove(3, {1000 + d, 400});
    run.Steps(1);
    EXPECT_EQ(c.View().tricks.currentTrick == SC::TRICK_360_OLLIE, d > 7) << d;
  }
}

// The swipe distance is in points, not device pixels: with three pixels to a
// point a swipe needs more than 21 pixels, and a finger that drifts less is
// still a tap, an ollie on release.
TEST(Controls, TheSwipeDistanceIsMeasuredInPoints) {
  struct Case {
    float pixelsPerPoint;
    float drift;  // pixels
    bool swipe;
  } cases[] = {
      {1, 7.0f, false}, {1, 7.05f, true}, {3, 9, false}, {3, 21, false}, {3, 21.1f, true}, {2, 15, true},
  };
  for (const Case& k : cases) {
    Rolling run;
    run.engine.SetHeadlessPixelsPerPoint(k.pixelsPerPoint);
    SC& c = run.c();
    run.engine.input().FingerDown(3, {1000, 400});
    run.Steps(1);
    run.engine.input().FingerMove(3, {1000 + k.drift, 400});
    run.Steps(1);
    run.engine.input().FingerUp(3, {1000 + k.drift, 400});
    run.Steps(1);
    EXPECT_EQ(c.View().tricks.currentTrick, k.swipe ? SC::TRICK_360_OLLIE : SC::TRICK_OLLIE)
        << k.drift << " px at " << k.pixelsPerPoint << " px a point";
  }
}

TEST(Controls, ASwipeIntoTheLeftHalfIsDroppedAndALeftReleaseBlocksSwipesForASecond) {
  Rolling run;
  SC& c = run.c();
  const float half = static_cast<float>(run.engine.screen().width) / 2;
  run.engine.input().FingerDown(3, {half + 3, 400});
  run.Steps(1);
  run.engine.input().FingerMove(3, {half - 3, 400});  // 6 px, into the push half
  run.Steps(1);
  EXPECT_FALSE(c.View().controls.startedSwipe);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_NONE);
  run.engine.input().FingerUp(3, {half - 3, 400});
  run.Steps(1);

  // A swipe whose finger lifts on the left half stays flagged for its timeout.
  run.engine.input().FingerDown(4, {half + 50, 400});
  run.Steps(1);
  run.engine.input().FingerUp(4, {100, 400});
  run.Steps(1);
  EXPECT_TRUE(c.View().controls.startedSwipe);
  run.Swipe({half + 100, 400}, {half + 140, 400});
  // The new touch starts no swipe of its own; its release on the right reads as a tap.
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_OLLIE);
  run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING && c.View().tricks.currentTrick == SC::TRICK_NONE; });
  run.Steps(60);
  EXPECT_FALSE(c.View().controls.startedSwipe);
  run.Swipe({half + 100, 400}, {half + 140, 400});
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_360_OLLIE);
}

TEST(Controls, NothingReactsWhileSlamming) {
  Rolling run("auto");
  SC& c = run.c();
  c.OnSlamStart();
  run.engine.input().FingerDown(3, {1000, 400});
  run.engine.input().FingerDown(4, {100, 400});
  run.Steps(2);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_NONE);
  EXPECT_FALSE(c.View().controls.trickButtonDown);
  EXPECT_FALSE(c.View().controls.pushButtonDown);
}

TEST(Controls, KeysAndPadsPlayLikeFingers) {
  Rolling run;
  SC& c = run.c();
  Input& in = run.engine.input();
  in.KeyEvent(Key::Space, true);
  run.Steps(3);  // the key, the tap's touch, its release
  in.KeyEvent(Key::Space, false);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_OLLIE);  // a tap on the right half
  run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING; });
  run.Steps(30);
  // Up and right together: the diagonal swipe, a kickflip.
  in.KeyEvent(Key::Up, true);
  in.KeyEvent(Key::Right, true);
  run.Steps(1);
  in.KeyEvent(Key::Up, false);
  in.KeyEvent(Key::Right, false);
  run.StepUntil([&] { return c.View().tricks.currentTrick != SC::TRICK_NONE; }, 10);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_KICKFLIP);
  run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING && c.View().tricks.currentTrick == SC::TRICK_NONE; });
  run.Steps(10);
  in.KeyEvent(Key::LeftShift, true);  // a finger on the left half: a push
  run.Steps(3);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_PUSH);
}

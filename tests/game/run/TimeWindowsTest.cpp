// The run's timed windows at their boundaries, at several fixed steps. A
// window of T seconds is a whole number of steps at these rates, so the
// frame on which it closes is known exactly: the expected step counts below
// come from integer arithmetic, not from summing the step.
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"

using namespace game_test;

namespace {

// Steps per second of each case: 0.02 s, 0.025 s, 1/60 s and 0.05 s steps.
constexpr int kRates[] = {50, 40, 60, 20};

// The run's motion and most timers step by the frame time capped at 0.04 s.
int Clamped(int rate) { return rate < 25 ? 25 : rate; }
// The fewest steps n at `rate` with n / rate >= num / den.
int StepsToReach(int num, int den, int rate) { return (num * rate + den - 1) / den; }
// The fewest steps n at `rate` with n / rate > num / den.
int StepsToExceed(int num, int den, int rate) { return num * rate / den + 1; }

std::string Describe(int rate) { return "at 1/" + std::to_string(rate) + " s"; }

const Vec2 kRight{1000, 400}, kLeft{100, 400};

struct SteppedRun : GameRun {
  SteppedRun(int rate, const std::string& scheme, std::vector<int> pits = {})
      : GameRun(FixtureMap(150, {}, std::move(pits)), scheme, 1.0 / rate) {}
  // Steps until `done`, counting the steps; -1 if it never comes.
  int Count(const std::function<bool()>& done, int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      engine.Step();
      if (done()) return n;
    }
    return -1;
  }
  // Half a second into the ride, finger `id` goes down at `at` for one step.
  void PressAfterTheStart(int id, Vec2 at) {
    Play();
    Steps(30);
    engine.input().FingerDown(id, at);
    Steps(1);
  }
  // Rolls toward the pit at column 60 and stops on the step the fall starts.
  void RollIntoThePit() {
    Play();
    ASSERT_TRUE(StepUntil([&] { return c().View().motion.currentMoveType == SC::MOVE_FALLING; }, 3000));
  }
};

}  // namespace

// A ground trick may still start while less than 0.1 s of game time has
// passed since the fall began: a touch (automatic scheme) gives an air trick
// one step before the boundary and nothing on it.
TEST(TimeWindows, TheTrickBufferAfterAFallStart) {
  for (int rate : kRates) {
    const int closed = StepsToReach(1, 10, rate);
    for (int after : {closed - 1, closed}) {
      SteppedRun run(rate, "auto", {60, 61, 62, 63, 64, 65, 66, 67, 68, 69});
      run.RollIntoThePit();
      run.Steps(after - 1);
      run.engine.input().FingerDown(3, kRight);
      run.Steps(1);
      EXPECT_EQ(SC::IsAirTrick(run.c().View().tricks.currentTrick), after < closed)
          << Describe(rate) << ", a touch " << after << " steps after the fall start";
    }
  }
}

// The late pop: a tap (manual scheme) released less than 0.1 s after the fall
// start is an ollie; released on the boundary it is nothing.
TEST(TimeWindows, TheLatePop) {
  for (int rate : kRates) {
    const int closed = StepsToReach(1, 10, rate);
    for (int after : {closed - 1, closed}) {
      SteppedRun run(rate, "manual", {60, 61, 62, 63, 64, 65, 66, 67, 68, 69});
      run.Play();
      // The finger goes down just before the edge; the tap is its release.
      ASSERT_TRUE(run.StepUntil([&] { return run.skater().x > 590; }, 3000));
      run.engine.input().FingerDown(3, kRight);
      ASSERT_TRUE(run.StepUntil([&] { return run.c().View().motion.currentMoveType == SC::MOVE_FALLING; }, 200));
      ASSERT_TRUE(run.c().View().controls.startedSwipe);
      run.Steps(after - 1);
      run.engine.input().FingerUp(3, kRight);
      run.Steps(1);
      EXPECT_EQ(run.c().View().tricks.currentTrick == SC::TRICK_OLLIE, after < closed)
          << Describe(rate) << ", a tap released " << after << " steps after the fall start";
    }
  }
}

// The animation advances one cell once 0.03 s of the capped frame time has
// gathered, so the chain frame of an ollie (its 8th cell, from which a grind
// may follow) comes after whole multiples of that many steps.
TEST(TimeWindows, AnimationCellsAndTheChainFrame) {
  for (int rate : kRates) {
    const int perCell = StepsToReach(3, 100, Clamped(rate));
    SteppedRun run(rate, "manual");
    run.Play();
    run.Steps(30);
    SC& c = run.c();
    Seam::DoTrick(c, SC::TRICK_OLLIE);
    ASSERT_EQ(c.View().tricks.currentTrick, SC::TRICK_OLLIE);
    ASSERT_GT(run.Count([&] { return c.View().tricks.currentFrame == 1; }), 0);
    for (int cell = 2; cell <= 8; ++cell)
      EXPECT_EQ(run.Count([&] { return c.View().tricks.currentFrame == cell; }), perCell) << Describe(rate) << ", cell " << cell;
  }
}

// The pressed pictures of the buttons: the trick button's timer exceeds
// 0.45 s after as many steps, the push button's runs twice a step.
TEST(TimeWindows, ButtonTimers) {
  for (int rate : kRates) {
    {
      SteppedRun run(rate, "auto");
      run.PressAfterTheStart(3, kRight);
      run.engine.input().FingerUp(3, kRight);
      ASSERT_TRUE(run.c().View().controls.trickButtonDown);
      EXPECT_EQ(run.Count([&] { return !run.c().View().controls.trickButtonDown; }), StepsToExceed(9, 20, rate))
          << Describe(rate) << ", trick button";
    }
    for (const char* scheme : {"auto", "manual"}) {
      SteppedRun run(rate, scheme);
      run.PressAfterTheStart(4, kLeft);
      run.engine.input().FingerUp(4, kLeft);
      ASSERT_TRUE(run.c().View().controls.pushButtonDown);
      EXPECT_EQ(run.Count([&] { return !run.c().View().controls.pushButtonDown; }), StepsToExceed(9, 40, rate))
          << Describe(rate) << ", push button, " << scheme;
    }
  }
}

// The knob of the manual scheme goes back to rest once 0.5 s have passed.
TEST(TimeWindows, TheKnobReturn) {
  for (int rate : kRates) {
    SteppedRun run(rate, "manual");
    run.PressAfterTheStart(3, kRight);
    run.engine.input().FingerMove(3, {kRight.x, kRight.y + 40});
    run.Steps(1);
    ASSERT_TRUE(run.c().View().controls.movedJoy);
    EXPECT_EQ(run.Count([&] { return !run.c().View().controls.movedJoy; }), StepsToReach(1, 2, rate)) << Describe(rate);
  }
}

// A swipe whose finger lifts outside the swipe area stays tracked, blocking
// new swipes, until more than 1 s has passed since it began.
TEST(TimeWindows, TheOneSecondSwipeBlock) {
  for (int rate : kRates) {
    SteppedRun run(rate, "manual");
    run.PressAfterTheStart(3, kRight);
    run.engine.input().FingerUp(3, kLeft);
    ASSERT_TRUE(run.c().View().controls.startedSwipe);
    EXPECT_EQ(run.Count([&] { return !run.c().View().controls.startedSwipe; }), StepsToExceed(1, 1, rate)) << Describe(rate);
  }
}

// A slam lasts 2 s of capped frame time; the ready state more than 1 s; the
// continue menu follows a game over after more than 3 s; the trick text of a
// finished combo is flushed once 1 s has passed.
TEST(TimeWindows, TheSlamTheReadyStateTheGameOverAndTheTrickTextFlush) {
  for (int rate : kRates) {
    const int step = Clamped(rate);
    {
      SteppedRun run(rate, "manual");
      run.Steps(1);
      EXPECT_EQ(run.Count([&] { return run.c().View().run.currentGameState == SC::GAME_STATE_PLAYING; }) + 1,
                StepsToExceed(1, 1, step))
          << Describe(rate) << ", ready";
    }
    {
      SteppedRun run(rate, "manual");
      run.Play();
      run.Steps(30);
      SC& c = run.c();
      c.OnSlamStart();
      EXPECT_EQ(run.Count([&] { return c.View().motion.currentMoveType != SC::MOVE_SLAMMING; }), StepsToReach(2, 1, step))
          << Describe(rate) << ", slam";
    }
    {
      SteppedRun run(rate, "manual");
      run.Play();
      run.Steps(30);
      SC& c = run.c();
      GlobalSettings::levelSelectNumberOfLives = 0;
      c.OnSlamStart();
      ASSERT_EQ(c.View().run.currentGameState, SC::GAME_STATE_GAME_OVER);
      EXPECT_EQ(run.Count([&] { return c.View().run.showMenu; }), StepsToExceed(3, 1, step)) << Describe(rate) << ", game over";
    }
    {
      SteppedRun run(rate, "manual");
      run.Play();
      run.Steps(30);
      SC& c = run.c();
      Seam::CancelCombo(c);  // the bailed text stays until the next flush
      ASSERT_FALSE(c.LabelText(c.View().scene.GUI_tricks3DText).empty());
      EXPECT_EQ(run.Count([&] { return c.LabelText(c.View().scene.GUI_tricks3DText).empty(); }), StepsToReach(1, 1, step))
          << Describe(rate) << ", trick text";
    }
  }
}

// The hang-time bonus: a trick scored after at least 1 s in the air since the
// last one pays half as much again.
TEST(TimeWindows, TheHangTimeBonus) {
  for (int rate : kRates) {
    const int reached = StepsToReach(1, 1, Clamped(rate));
    for (int steps : {reached - 1, reached}) {
      SteppedRun run(rate, "manual");
      run.Play();
      run.Steps(30);
      SC& c = run.c();
      Seam::AddTrickToCombo(c, SC::TRICK_OLLIE);  // a combo runs; nothing lands it on flat ground
      ASSERT_TRUE(c.View().combo.inTrickCombo);
      run.Steps(steps);
      EXPECT_EQ(Seam::CalculateTrickScore(c, SC::TRICK_OLLIE), steps < reached ? 50 : 75)
          << Describe(rate) << ", " << steps << " steps";
    }
  }
}

// The fixed-step clock of the window and browser loops: steps per displayed
// frame for a table of frame intervals, the cap and what it drops, resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FixedStepClock.h"

using engine::FixedStepClock;

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(FixedStepClock, StepsPerDisplayedFrame) {
  struct Case {
    const char* name;
    std::vector<double> intervals;  // seconds between displayed frames
    std::vector<int> steps;         // fixed steps each of them runs
  };
  const double ms = 0.001;
  const Case cases[] = {
      {"60 Hz", {kStep, kStep, kStep, kStep}, {1, 1, 1, 1}},
      // Half a step of slack: a frame up to half a step early or late still runs one.
      {"60 Hz with jitter", {kStep - 4 * ms, kStep + 4 * ms, kStep + 3 * ms, kStep - 3 * ms, kStep}, {1, 1, 1, 1, 1}},
      {"120 Hz", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {1, 0, 1, 0}},
      {"30 Hz", {2 * kStep, 2 * kStep, 2 * kStep}, {2, 2, 2}},
      {"20 Hz", {3 * kStep, 3 * kStep}, {3, 3}},
      // Four steps due: three run, the rest goes.
      {"a frame four steps long", {4 * kStep, kStep}, {3, 1}},
      {"a 1 s hitch", {1.0, kStep, kStep}, {3, 1, 1}},
      {"a clock that stands still", {0, 0, kStep}, {0, 0, 1}},
      {"a clock that runs backwards", {-1.0, kStep}, {0, 1}},
  };
  for (const Case& k : cases) {
    FixedStepClock clock(kStep, 100.0);
    double now = 100.0;
    std::vector<int> got;
    for (double dt : k.intervals) got.push_back(clock.Advance(now += dt).steps);
    EXPECT_EQ(got, k.steps) << k.name;
  }
}

TEST(FixedStepClock, TheCapDropsTheRestAndRestartsHalfAStepIn) {
  struct Case {
    double elapsed;
    int steps;
    double dropped;
  };
  const Case cases[] = {
      {3.4 * kStep, 3, 0},                  // 3.9 steps due: all run but the remainder, nothing dropped
      {3.5 * kStep, 3, 0.5 * kStep},        // 4 due: the fourth is dropped (less the half step kept)
      {10 * kStep, 3, 7 * kStep},
      {2.0, 3, 2.0 - 3 * kStep},
  };
  for (const Case& k : cases) {
    FixedStepClock clock(kStep, 0);
    FixedStepClock::Frame f = clock.Advance(k.elapsed);
    EXPECT_EQ(f.steps, k.steps) << k.elapsed;
    EXPECT_NEAR(f.dropped, k.dropped, 1e-9) << k.elapsed;
    EXPECT_LE(clock.accumulator(), kStep) << k.elapsed;
  }
}

TEST(FixedStepClock, AResetAfterAPauseCatchesNothingUp) {
  FixedStepClock clock(kStep, 0);
  EXPECT_EQ(clock.Advance(kStep).steps, 1);
  clock.Reset(30.0);  // thirty seconds away (a hidden page, a minimised window)
  EXPECT_EQ(clock.Advance(30.0).steps, 0);
  EXPECT_NEAR(clock.UntilNextStep(), 0.5 * kStep, 1e-12);
  EXPECT_EQ(clock.Advance(30.0 + kStep).steps, 1);
  // Without the reset the same time away is a capped burst.
  FixedStepClock kept(kStep, 0);
  EXPECT_EQ(kept.Advance(30.0).steps, FixedStepClock::kMaxStepsPerFrame);
}

}  // namespace

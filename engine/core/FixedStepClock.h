// The fixed-step clock of the real-time loops (desktop window, browser):
// fed the platform's clock once per displayed frame, it says how many fixed
// steps to run. At most kMaxStepsPerFrame run per displayed frame; time
// beyond that is dropped, so a hitch, a slow frame or a long wait never
// turns into a burst of catch-up steps.
//
// The accumulator restarts at half a step (at the start, after the cap
// drops time, and on Reset after a pause or a hidden page), not at zero:
// a display's frame intervals jitter around the step, and with the phase in
// the middle of a step an interval a little short or long of it still gives
// exactly one step, where a phase at zero would give none and then two.
#pragma once

namespace engine {

class FixedStepClock {
 public:
  static constexpr int kMaxStepsPerFrame = 3;

  struct Frame {
    int steps = 0;       // fixed steps to run now, 0 to kMaxStepsPerFrame
    double dropped = 0;  // seconds let go because of the cap
  };

  FixedStepClock(double step, double now);

  // The platform clock reads `now` (seconds); the frame's steps.
  Frame Advance(double now);
  // After a pause, a hidden page or steps that could not run: the time away
  // is not caught up.
  void Reset(double now);
  // Seconds until the next step is due, for a loop that waits.
  double UntilNextStep() const;

  double step() const { return step_; }
  double accumulator() const { return accumulator_; }

 private:
  double step_;
  double last_;
  double accumulator_;
};

}  // namespace engine

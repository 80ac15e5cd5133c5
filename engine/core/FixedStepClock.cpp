#include "engine/core/FixedStepClock.h"

#include <cmath>

namespace engine {

FixedStepClock::FixedStepClock(double step, double now) : step_(step), last_(now), accumulator_(0.5 * step) {}

FixedStepClock::Frame FixedStepClock::Advance(double now) {
  Frame f;
  const double elapsed = now - last_;
  last_ = now;
  // A clock that stands still or runs backwards (a suspended machine, a
  // changed system time) adds nothing; one that is not a number restarts.
  if (!std::isfinite(elapsed)) {
    accumulator_ = 0.5 * step_;
    return f;
  }
  if (elapsed > 0) accumulator_ += elapsed;
  const double due = std::floor(accumulator_ / step_);
  if (due > kMaxStepsPerFrame) {
    f.steps = kMaxStepsPerFrame;
    f.dropped = accumulator_ - kMaxStepsPerFrame * step_ - 0.5 * step_;
    accumulator_ = 0.5 * step_;
  } else {
    f.steps = static_cast<int>(due);
    accumulator_ -= f.steps * step_;
  }
  return f;
}

void FixedStepClock::Reset(double now) {
  last_ = now;
  accumulator_ = 0.5 * step_;
}

double FixedStepClock::UntilNextStep() const { return accumulator_ >= step_ ? 0 : step_ - accumulator_; }

}  // namespace engine

// Windows stated in seconds, judged on times summed from frame steps. A sum
// of whole steps misses its exact value by rounding (five steps of 0.02 s
// come to 0.09999999999999964), which would move a boundary by a frame. The
// comparisons below allow for that with a tolerance far below any step, so a
// time that is a whole number of steps lands exactly on the boundary.
#pragma once

namespace engine {

inline constexpr double kTimeTolerance = 1e-6;  // seconds

// elapsed >= limit
inline bool TimeReached(double elapsed, double limit) { return elapsed >= limit - kTimeTolerance; }
// elapsed > limit
inline bool TimeExceeded(double elapsed, double limit) { return elapsed > limit + kTimeTolerance; }
// elapsed < limit
inline bool TimeWithin(double elapsed, double limit) { return !TimeReached(elapsed, limit); }

}  // namespace engine

#pragma once
// Turns a recipe's raw render into the samples we ship: no DC, peak-normalised
// below full scale, click-free at the edges.
#include <cstdint>
#include <vector>

#include "Dsp.h"

namespace sfx {

// Headroom for the engine's resampling when it changes pitch.
constexpr double kPeakDbfs = -1.6;

struct Finished {
    std::vector<std::int16_t> samples;
    double periodicityError = 0.0;  // loops: largest difference between two settled periods, relative to peak
};

Finished FinishOneShot(Buffer raw, double fadeOutSeconds);

// `raw` holds `raw.size() / period` renders of the loop's period; all of them
// but the last two are warm-up for the filters.
Finished FinishLoop(Buffer raw, std::size_t period);

}  // namespace sfx

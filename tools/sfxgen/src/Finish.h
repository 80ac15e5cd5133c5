#pragma once
// Turns a recipe's raw render into the samples we ship: no DC, levelled below
// full scale, click-free at the edges.
#include <cstdint>
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfx {

// Headroom for the engine's resampling when it changes pitch.
constexpr double kPeakDbfs = -1.6;

struct Finished {
    std::vector<std::int16_t> samples;
    int sampleRate = static_cast<int>(kSampleRate);
    double periodicityError = 0.0;  // loops: largest difference between two settled periods, relative to peak
    std::string problem;            // set when the render cannot be shipped as asked
};

// Peak-normalised to `peakDbfs`: below the usual headroom for sounds whose
// level lives in the file.
Finished FinishOneShot(Buffer raw, double fadeOutSeconds, double peakDbfs = kPeakDbfs);

// `raw` holds `raw.size() / period` renders of the loop's period; all of them
// but the last two are warm-up for the filters.
Finished FinishLoop(Buffer raw, std::size_t period);

// A music loop: kept as FinishLoop keeps it, but started at the quietest
// upward zero crossing within its first `startWindow` samples (the render puts
// its first downbeat just after them), converted to `outRate` and levelled to
// an RMS of `rmsDbfs`. Fails rather than clip when that would push the peak
// past the headroom.
Finished FinishMusic(Buffer raw, std::size_t period, std::size_t startWindow, int outRate, double rmsDbfs);

}  // namespace sfx

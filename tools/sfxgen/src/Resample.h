#pragma once
// Sample-rate conversion of a loop, treating it as circular: the input repeats
// forever, so the converted loop joins itself as cleanly as the original did.
#include <vector>

#include "Dsp.h"

namespace sfx {

// `loop.size()` must be a whole number of periods of the two rates' ratio
// (441 samples for 44100 -> 32000); returns an empty buffer otherwise.
// Passes everything below 0.45 of the output rate, removes what would fold
// back above the new Nyquist frequency.
Buffer ResampleLoop(const Buffer& loop, int inRate, int outRate);

}  // namespace sfx

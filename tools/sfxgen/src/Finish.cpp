#include "Finish.h"

#include <cmath>

namespace sfx {

namespace {

// Rumble below hearing only costs headroom and shows up as DC.
void RemoveSubsonic(Buffer& b)
{
    Biquad hp = Biquad::Highpass(22.0, 0.70710678);
    hp.Run(b);
}

std::vector<std::int16_t> Quantise(const Buffer& b)
{
    double peak = 1e-12;
    for (double v : b) peak = std::fmax(peak, std::fabs(v));
    const double gain = DbToGain(kPeakDbfs) * 32767.0 / peak;
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        double v = std::floor(b[i] * gain + 0.5);
        if (v > 32767.0) v = 32767.0;
        if (v < -32768.0) v = -32768.0;
        out[i] = static_cast<std::int16_t>(v);
    }
    return out;
}

}  // namespace

Finished FinishOneShot(Buffer raw, double fadeOutSeconds)
{
    RemoveSubsonic(raw);
    const double fadeIn = 0.0006;
    const double length = TimeOf(raw.size() - 1);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const double t = TimeOf(i);
        raw[i] *= SmoothStep(t, 0.0, fadeIn) * (1.0 - SmoothStep(t, length - fadeOutSeconds, length));
    }
    Finished f;
    f.samples = Quantise(raw);
    return f;
}

Finished FinishLoop(Buffer raw, std::size_t period)
{
    RemoveSubsonic(raw);
    const std::size_t periods = raw.size() / period;
    const std::size_t keep = (periods - 2) * period;
    const std::size_t next = keep + period;

    Buffer loop(raw.begin() + static_cast<long>(keep), raw.begin() + static_cast<long>(next));
    double peak = 1e-12, drift = 0.0, mean = 0.0;
    for (std::size_t i = 0; i < period; ++i) {
        peak = std::fmax(peak, std::fabs(loop[i]));
        drift = std::fmax(drift, std::fabs(loop[i] - raw[next + i]));
        mean += loop[i];
    }
    mean /= static_cast<double>(period);
    for (double& v : loop) v -= mean;

    // Start the loop at the quietest upward zero crossing: the engine starts a
    // looping source from sample 0, and a quiet crossing makes that start soft.
    Buffer level(period);
    OnePole smooth(30.0);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < period; ++i) level[i] = smooth.Process(std::fabs(loop[i]));
    std::size_t start = 0;
    double best = 1e300;
    for (std::size_t i = 0; i < period; ++i) {
        const double before = loop[(i + period - 1) % period];
        if (before < 0.0 && loop[i] >= 0.0 && level[i] + std::fabs(loop[i]) < best) {
            best = level[i] + std::fabs(loop[i]);
            start = i;
        }
    }
    Buffer rotated(period);
    for (std::size_t i = 0; i < period; ++i) rotated[i] = loop[(start + i) % period];

    Finished f;
    f.periodicityError = drift / peak;
    f.samples = Quantise(rotated);
    return f;
}

}  // namespace sfx

/*
 * Turns a raw floating-point render into 16-bit samples, by one of three paths that all filter out
 * the subsonic part first. One-shots are faded and scaled to a peak. Loops are cut to one settled
 * period, rotated to a quiet start, then scaled either to a peak or, for music, to an RMS after
 * optional resampling. Only the music path can refuse, leaving a reason in `problem` and no
 * samples.
 */
#include "Finish.h"

#include <cmath>
#include <cstdio>

#include "Resample.h"

namespace sfx {

namespace {

// Rumble below hearing only costs headroom and shows up as DC.
void RemoveSubsonic(Buffer& b)
{
    Biquad hp = Biquad::Highpass(22.0, 0.70710678);
    hp.Run(b);
}

std::vector<std::int16_t> Quantise(const Buffer& b, double gain)
{
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Rounds to nearest with halves going up, so -2.5 becomes -2. The clamp must precede the
        // cast, since converting an out-of-range double is undefined.
        double v = std::floor(b[i] * gain + 0.5);
        if (v > 32767.0) v = 32767.0;
        if (v < -32768.0) v = -32768.0;
        out[i] = static_cast<std::int16_t>(v);
    }
    return out;
}

double Peak(const Buffer& b)
{
    // The tiny floor keeps a silent buffer from dividing by zero in QuantiseToPeak.
    double peak = 1e-12;
    for (double v : b) peak = std::fmax(peak, std::fabs(v));
    return peak;
}

std::vector<std::int16_t> QuantiseToPeak(const Buffer& b, double peakDbfs)
{
    return Quantise(b, DbToGain(peakDbfs) * 32767.0 / Peak(b));
}

// Cuts the settled period out of `raw` and removes its mean; returns how far
// it differs from the period after it, relative to its peak.
double SettledPeriod(const Buffer& raw, std::size_t period, Buffer& loop)
{
    const std::size_t periods = raw.size() / period;
    // With five periods of 100 samples, keep is 300: the loop is 300-399 and is compared with
    // 400-499. Fewer than two periods would wrap this unsigned subtraction.
    const std::size_t keep = (periods - 2) * period;
    const std::size_t next = keep + period;

    loop.assign(raw.begin() + static_cast<long>(keep), raw.begin() + static_cast<long>(next));
    double peak = 1e-12, drift = 0.0, mean = 0.0;
    for (std::size_t i = 0; i < period; ++i) {
        peak = std::fmax(peak, std::fabs(loop[i]));
        drift = std::fmax(drift, std::fabs(loop[i] - raw[next + i]));
        mean += loop[i];
    }
    mean /= static_cast<double>(period);
    for (double& v : loop) v -= mean;
    return drift / peak;
}

// The engine starts a looping source from sample 0, and a quiet upward zero
// crossing makes that start soft. Searches [0, window).
Buffer StartAtQuietCrossing(const Buffer& loop, std::size_t window)
{
    const std::size_t period = loop.size();
    Buffer level(period);
    OnePole smooth(30.0);
    // The second pass starts from the smoother's state at the loop's end, so the early levels
    // reflect what really precedes them on repeat.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < period; ++i) level[i] = smooth.Process(std::fabs(loop[i]));
    // Stays 0, leaving the loop unrotated, if no upward crossing lies in the window.
    std::size_t start = 0;
    double best = 1e300;
    for (std::size_t i = 0; i < window && i < period; ++i) {
        const double before = loop[(i + period - 1) % period];
        if (before < 0.0 && loop[i] >= 0.0 && level[i] + std::fabs(loop[i]) < best) {
            best = level[i] + std::fabs(loop[i]);
            start = i;
        }
    }
    Buffer rotated(period);
    for (std::size_t i = 0; i < period; ++i) rotated[i] = loop[(start + i) % period];
    return rotated;
}

}  // namespace

Finished FinishOneShot(Buffer raw, double fadeOutSeconds, double peakDbfs)
{
    RemoveSubsonic(raw);
    const double fadeIn = 0.0006;
    const double length = TimeOf(raw.size() - 1);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const double t = TimeOf(i);
        raw[i] *= SmoothStep(t, 0.0, fadeIn) * (1.0 - SmoothStep(t, length - fadeOutSeconds, length));
    }
    Finished f;
    f.samples = QuantiseToPeak(raw, peakDbfs);
    return f;
}

Finished FinishLoop(Buffer raw, std::size_t period)
{
    // Filtering before the cut lets the filter's own start-up die away in the warm-up periods.
    RemoveSubsonic(raw);
    Buffer loop;
    Finished f;
    f.periodicityError = SettledPeriod(raw, period, loop);
    f.samples = QuantiseToPeak(StartAtQuietCrossing(loop, period), kPeakDbfs);
    return f;
}

Finished FinishMusic(Buffer raw, std::size_t period, std::size_t startWindow, int outRate, double rmsDbfs)
{
    RemoveSubsonic(raw);
    Buffer loop;
    Finished f;
    f.periodicityError = SettledPeriod(raw, period, loop);
    // Must come before resampling, because startWindow counts samples at the render's rate.
    loop = StartAtQuietCrossing(loop, startWindow);
    if (outRate != static_cast<int>(kSampleRate)) {
        loop = ResampleLoop(loop, static_cast<int>(kSampleRate), outRate);
        if (loop.empty()) {
            f.problem = "loop length is not a whole number of resampling steps";
            return f;
        }
    }
    const double gain = DbToGain(rmsDbfs) / Rms(loop);
    // For example, a loop peaking at 4 times its RMS sits about 12 dB above it, so a -16 dB target
    // peaks near -4 dBFS and passes; at 6 times it would reach about -0.4 and be refused.
    const double peakDbfs = 20.0 * Log(Peak(loop) * gain) / kLn10;
    if (peakDbfs > kPeakDbfs) {
        char why[96];
        std::snprintf(why, sizeof why, "peak would be %.2f dBFS at RMS %.1f dBFS", peakDbfs, rmsDbfs);
        f.problem = why;
        return f;
    }
    f.sampleRate = outRate;
    f.samples = Quantise(loop, gain * 32767.0);
    return f;
}

}  // namespace sfx

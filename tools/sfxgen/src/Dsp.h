#pragma once
// Small building blocks shared by the sound recipes: filters, envelopes,
// oscillators and periodic sources for seamless loops.
#include <cstddef>
#include <vector>

#include "DspMath.h"

namespace sfx {

using Buffer = std::vector<double>;

inline std::size_t SamplesFor(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate + 0.5); }
inline double TimeOf(std::size_t n) { return static_cast<double>(n) / kSampleRate; }

// Two-pole filter, transposed direct form II; designs after the audio EQ cookbook.
class Biquad {
public:
    // `rate` is only for measuring files at other rates; synthesis runs at kSampleRate.
    static Biquad Lowpass(double hz, double q, double rate = kSampleRate) { return Design(0, hz, q, 0.0, rate); }
    static Biquad Highpass(double hz, double q, double rate = kSampleRate) { return Design(1, hz, q, 0.0, rate); }
    // Peak gain 0 dB at the centre.
    static Biquad Bandpass(double hz, double q) { return Design(2, hz, q, 0.0, kSampleRate); }
    static Biquad Peak(double hz, double q, double db) { return Design(3, hz, q, db, kSampleRate); }
    static Biquad HighShelf(double hz, double db, double rate = kSampleRate)
    {
        return Design(4, hz, 0.70710678, db, rate);
    }
    static Biquad LowShelf(double hz, double db) { return Design(5, hz, 0.70710678, db, kSampleRate); }

    double Process(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    void Run(Buffer& buffer)
    {
        for (double& s : buffer) s = Process(s);
    }

private:
    static Biquad Design(int kind, double hz, double q, double db, double rate)
    {
        const double w = kTwoPi * hz / rate;
        const double cw = Cos(w);
        const double alpha = Sin(w) / (2.0 * q);
        const double a = DbToGain(db / 2.0);
        double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (kind) {
        case 0:
            b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case 1:
            b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case 2:
            b0 = alpha; b1 = 0; b2 = -alpha;
            a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
            break;
        case 3:
            b0 = 1 + alpha * a; b1 = -2 * cw; b2 = 1 - alpha * a;
            a0 = 1 + alpha / a; a1 = -2 * cw; a2 = 1 - alpha / a;
            break;
        default: {
            const double sa = 2.0 * std::sqrt(a) * alpha;
            const double sign = kind == 4 ? 1.0 : -1.0;
            b0 = a * ((a + 1) + sign * (a - 1) * cw + sa);
            b1 = -2 * sign * a * ((a - 1) + sign * (a + 1) * cw);
            b2 = a * ((a + 1) + sign * (a - 1) * cw - sa);
            a0 = (a + 1) - sign * (a - 1) * cw + sa;
            a1 = 2 * sign * ((a - 1) - sign * (a + 1) * cw);
            a2 = (a + 1) - sign * (a - 1) * cw - sa;
            break;
        }
        }
        Biquad f;
        f.b0 = b0 / a0; f.b1 = b1 / a0; f.b2 = b2 / a0;
        f.a1 = a1 / a0; f.a2 = a2 / a0;
        return f;
    }

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
};

// State-variable filter (trapezoidal) whose cutoff may move every sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double hz, double q)
    {
        if (hz > 0.45 * kSampleRate) hz = 0.45 * kSampleRate;
        const double g = Tan(kPi * hz / kSampleRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + g * a1 * v3;
        const double v2 = ic2 + g * v1;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }

private:
    double ic1 = 0, ic2 = 0;
};

class OnePole {
public:
    explicit OnePole(double hz) : a(1.0 - Exp(-kTwoPi * hz / kSampleRate)) {}
    double Process(double x)
    {
        y += a * (x - y);
        return y;
    }

private:
    double a;
    double y = 0;
};

// Attack (raised cosine) then exponential decay with time constant tau.
inline double AttackDecay(double t, double attack, double tau)
{
    if (t < 0.0) return 0.0;
    if (t < attack) return 0.5 - 0.5 * CosCycles(0.5 * t / attack);
    return Exp(-(t - attack) / tau);
}

// 0 -> 1 over [t0, t1] with a raised-cosine shape.
inline double SmoothStep(double t, double t0, double t1)
{
    if (t <= t0) return 0.0;
    if (t >= t1) return 1.0;
    return 0.5 - 0.5 * CosCycles(0.5 * (t - t0) / (t1 - t0));
}

// A gate that opens over `rise` at `on` and closes over `fall` at `off`.
inline double Gate(double t, double on, double off, double rise, double fall)
{
    return SmoothStep(t, on, on + rise) * (1.0 - SmoothStep(t, off, off + fall));
}

// One damped sine partial added into the buffer at `start` samples; starts at
// zero phase so the onset has no step.
inline void AddPartial(Buffer& out, std::size_t start, double hz, double amp, double tau, double attack = 0.0005)
{
    const std::size_t len = SamplesFor(tau * 9.0 + attack);
    for (std::size_t i = 0; i < len && start + i < out.size(); ++i) {
        const double t = TimeOf(i);
        out[start + i] += amp * AttackDecay(t, attack, tau) * SinCycles(hz * t);
    }
}

// A sine gliding from `fromHz` towards `toHz` (time constant `glideTau`),
// with an attack-decay envelope: thumps whose pitch drops as they land.
inline void AddGlide(Buffer& out, std::size_t start, double fromHz, double toHz, double glideTau, double amp,
                     double attack, double tau)
{
    const std::size_t len = SamplesFor(tau * 9.0 + attack);
    double phase = 0.0;
    for (std::size_t i = 0; i < len && start + i < out.size(); ++i) {
        const double t = TimeOf(i);
        out[start + i] += amp * AttackDecay(t, attack, tau) * SinCycles(phase);
        phase += (toHz + (fromHz - toHz) * Exp(-t / glideTau)) / kSampleRate;
    }
}

// A short burst of noise shaped by a bandpass; the raw strike of an impact.
inline void AddNoiseBurst(Buffer& out, Rng& rng, std::size_t start, double hz, double q, double amp, double tau,
                          double attack = 0.0003)
{
    Biquad bp = Biquad::Bandpass(hz, q);
    const std::size_t len = SamplesFor(tau * 9.0 + attack);
    for (std::size_t i = 0; i < len && start + i < out.size(); ++i) {
        const double t = TimeOf(i);
        out[start + i] += amp * bp.Process(rng.Bipolar() * AttackDecay(t, attack, tau));
    }
}

// Band-limited saw and pulse by polyBLEP: the corrections at each edge remove
// the aliasing that naive ramps fold back as hiss.
inline double PolyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
public:
    explicit Oscillator(double startPhase = 0.0) : phase(startPhase) {}
    void Advance(double hz)
    {
        step = hz / kSampleRate;
        phase += step;
        phase -= std::floor(phase);
    }
    double SineValue() const { return SinCycles(phase); }
    double SawValue() const { return 2.0 * phase - 1.0 - PolyBlep(phase, step); }
    double PulseValue(double duty) const
    {
        double second = phase + (1.0 - duty);
        second -= std::floor(second);
        double v = phase < duty ? 1.0 : -1.0;
        v += PolyBlep(phase, step);
        v -= PolyBlep(second, step);
        return v - (2.0 * duty - 1.0);  // zero mean
    }
    double TriangleValue() const
    {
        const double p = phase < 0.5 ? phase : 1.0 - phase;
        return 4.0 * p - 1.0;
    }
    double Phase() const { return phase; }

private:
    double phase;
    double step = 0.0;
};

// Periodic sources: everything a loop hears repeats exactly every `period`
// samples, so after the filters settle one rendered period joins itself.
class PeriodicNoise {
public:
    PeriodicNoise(Rng& rng, std::size_t period) : table(period)
    {
        for (double& v : table) v = rng.Bipolar();
    }
    double At(std::size_t n) const { return table[n % table.size()]; }

private:
    Buffer table;
};

inline double PeriodicSin(std::size_t n, std::size_t period, int cycles, double phase = 0.0)
{
    const double t = static_cast<double>(n % period) / static_cast<double>(period);
    return SinCycles(cycles * t + phase);
}

// A slowly wandering control signal in [-1, 1] that repeats every period:
// low-passed periodic noise, settled over a few passes and normalised.
inline Buffer PeriodicWander(Rng& rng, std::size_t period, double hz)
{
    PeriodicNoise noise(rng, period);
    OnePole a(hz), b(hz);
    Buffer out(period);
    for (int pass = 0; pass < 4; ++pass)
        for (std::size_t i = 0; i < period; ++i) out[i] = b.Process(a.Process(noise.At(i)));
    double peak = 1e-12;
    double mean = 0.0;
    for (double v : out) mean += v;
    mean /= static_cast<double>(period);
    for (double& v : out) {
        v -= mean;
        if (std::fabs(v) > peak) peak = std::fabs(v);
    }
    for (double& v : out) v /= peak;
    return out;
}

inline double Rms(const Buffer& buffer, std::size_t from = 0)
{
    double sum = 0.0;
    for (std::size_t i = from; i < buffer.size(); ++i) sum += buffer[i] * buffer[i];
    return std::sqrt(sum / static_cast<double>(buffer.size() - from + (from >= buffer.size() ? 1 : 0)));
}

// Scales a layer to unit RMS (measured from `from`, past any filter warm-up)
// so recipes can mix layers by level in dB.
inline void NormaliseRms(Buffer& buffer, std::size_t from = 0)
{
    const double r = Rms(buffer, from);
    if (r > 0.0)
        for (double& s : buffer) s /= r;
}

// Rounds off the highest peaks (a strike's first milliseconds) and leaves the
// body alone, so a percussive sound is not all peak and no weight.
inline void TamePeaks(Buffer& buffer, double drive)
{
    double peak = 1e-12;
    for (double s : buffer) peak = std::fmax(peak, std::fabs(s));
    for (double& s : buffer) s = Tanh(drive * s / peak) / drive * peak;
}

inline void Scale(Buffer& buffer, double gain)
{
    for (double& s : buffer) s *= gain;
}

inline void MixInto(Buffer& dst, const Buffer& src, double gain, std::size_t offset = 0)
{
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) dst[offset + i] += gain * src[i];
}

}  // namespace sfx

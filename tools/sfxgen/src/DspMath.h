#pragma once
// Math for the synthesiser built only from operations IEEE 754 rounds exactly
// (+ - * / floor frexp ldexp), so every compiler and C library renders the same
// samples. The C library's sin/exp may differ in the last bit between platforms,
// and one bit can flip a rounded 16-bit sample.
#include <cmath>
#include <cstdint>

namespace sfx {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kLn2 = 0.69314718055994530942;
constexpr double kLn10 = 2.30258509299404568402;
constexpr double kSampleRate = 44100.0;

// sin(2*pi*t), t in cycles. Cycles keep phase accumulators exact and periodic.
inline double SinCycles(double t)
{
    double r = t - std::floor(t);
    double sign = 1.0;
    if (r >= 0.5) {
        r -= 0.5;
        sign = -1.0;
    }
    if (r > 0.25) r = 0.5 - r;
    const double x = kTwoPi * r;  // [0, pi/2]
    const double x2 = x * x;
    // Taylor series to x^23: error below 1e-17 on [0, pi/2].
    double p = 1.0 / 25852016738884976640000.0;
    p = p * x2 * -1.0 + 1.0 / 51090942171709440000.0;
    p = p * x2 * -1.0 + 1.0 / 121645100408832000.0;
    p = p * x2 * -1.0 + 1.0 / 355687428096000.0;
    p = p * x2 * -1.0 + 1.0 / 1307674368000.0;
    p = p * x2 * -1.0 + 1.0 / 6227020800.0;
    p = p * x2 * -1.0 + 1.0 / 39916800.0;
    p = p * x2 * -1.0 + 1.0 / 362880.0;
    p = p * x2 * -1.0 + 1.0 / 5040.0;
    p = p * x2 * -1.0 + 1.0 / 120.0;
    p = p * x2 * -1.0 + 1.0 / 6.0;
    p = p * x2 * -1.0 + 1.0;
    return sign * x * p;
}

inline double CosCycles(double t) { return SinCycles(t + 0.25); }
inline double Sin(double radians) { return SinCycles(radians / kTwoPi); }
inline double Cos(double radians) { return CosCycles(radians / kTwoPi); }
inline double Tan(double radians) { return Sin(radians) / Cos(radians); }

inline double Exp(double x)
{
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = x - k * kLn2;  // |r| <= ln2/2
    double p = 1.0;
    for (int i = 16; i >= 1; --i) p = 1.0 + p * r / i;
    return std::ldexp(p, static_cast<int>(k));
}

inline double Log(double x)
{
    if (x <= 0.0) return -745.0;
    int e = 0;
    double m = std::frexp(x, &e);  // [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 0.0;
    for (int i = 27; i >= 1; i -= 2) p = 1.0 / i + p * s2;
    return 2.0 * s * p + e * kLn2;
}

inline double Tanh(double x)
{
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    const double e = Exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

inline double DbToGain(double db) { return Exp(db * kLn10 / 20.0); }
inline double MidiToHz(double note) { return 440.0 * Exp((note - 69.0) / 12.0 * kLn2); }
inline double Cents(double cents) { return Exp(cents / 1200.0 * kLn2); }

// Seeded xorshift64*; we never use the library's distributions, which differ
// between standard libraries.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    {
        if (state == 0) state = 0x2545F4914F6CDD1Dull;
        for (int i = 0; i < 8; ++i) Next();
    }
    std::uint64_t Next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    // [0, 1)
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint64_t state;
};

}  // namespace sfx

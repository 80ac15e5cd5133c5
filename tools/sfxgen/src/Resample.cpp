#include "Resample.h"

namespace sfx {

namespace {

int Gcd(int a, int b)
{
    while (b != 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Four-term Blackman-Harris: its side lobes sit below -92 dB, under the
// 16-bit floor, and its main lobe fits the transition band at 128 taps.
double Window(double t, double half)
{
    const double x = t / half;  // [-1, 1]
    return 0.35875 + 0.48829 * CosCycles(0.5 * x) + 0.14128 * CosCycles(x) + 0.01168 * CosCycles(1.5 * x);
}

}  // namespace

Buffer ResampleLoop(const Buffer& loop, int inRate, int outRate)
{
    const int g = Gcd(inRate, outRate);
    const std::size_t up = static_cast<std::size_t>(outRate / g), down = static_cast<std::size_t>(inRate / g);
    const std::size_t n = loop.size();
    if (n == 0 || n % down != 0) return {};
    const std::size_t m = n / down * up;

    constexpr int kHalf = 64;
    const double cutoff = 0.45 * outRate / inRate;  // cycles per input sample
    // One set of taps per fractional position: there are only `up` of them.
    std::vector<double> taps(up * 2 * kHalf);
    for (std::size_t p = 0; p < up; ++p) {
        const double frac = static_cast<double>(p) / static_cast<double>(up);
        double sum = 0.0;
        for (int j = -kHalf + 1; j <= kHalf; ++j) {
            const double t = j - frac;
            const double x = 2.0 * cutoff * t;
            const double sinc = x == 0.0 ? 1.0 : SinCycles(0.5 * x) / (kPi * x);
            const double h = 2.0 * cutoff * sinc * Window(t, kHalf);
            taps[p * 2 * kHalf + static_cast<std::size_t>(j + kHalf - 1)] = h;
            sum += h;
        }
        // Unity gain at DC for every position, or the level would ripple at the rate's beat.
        for (int j = 0; j < 2 * kHalf; ++j) taps[p * 2 * kHalf + static_cast<std::size_t>(j)] /= sum;
    }

    Buffer out(m);
    for (std::size_t k = 0; k < m; ++k) {
        const std::size_t i0 = k * down / up, p = k * down % up;
        const double* h = &taps[p * 2 * kHalf];
        double acc = 0.0;
        std::size_t at = (i0 + n - (kHalf - 1)) % n;
        for (int j = 0; j < 2 * kHalf; ++j) {
            acc += h[j] * loop[at];
            if (++at == n) at = 0;
        }
        out[k] = acc;
    }
    return out;
}

}  // namespace sfx

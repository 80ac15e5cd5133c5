// The synthesiser's own math and file format, and the parts of the music
// whose faults an ear would catch and a level meter would not: tuning, the
// sample-rate conversion, fractional delays, and the music's levelling.
// Its math replaces the C library for determinism, so it has to be as
// accurate as the library where it counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "DspMath.h"
#include "Finish.h"
#include "MusicVoices.h"
#include "Resample.h"
#include "Wav.h"

namespace {

TEST(SfxgenMath, MatchesTheLibraryAcrossItsRange)
{
    struct Case {
        const char* name;
        double (*ours)(double);
        double (*reference)(double);
        double from, to, tolerance;
        bool relative;
    };
    const Case cases[] = {
        {"Sin", sfx::Sin, [](double x) { return std::sin(x); }, -40.0, 40.0, 1e-13, false},
        {"Cos", sfx::Cos, [](double x) { return std::cos(x); }, -40.0, 40.0, 1e-13, false},
        {"Exp", sfx::Exp, [](double x) { return std::exp(x); }, -50.0, 50.0, 1e-14, true},
        {"Log", sfx::Log, [](double x) { return std::log(x); }, 1e-6, 1e6, 1e-14, false},
        {"Tanh", sfx::Tanh, [](double x) { return std::tanh(x); }, -25.0, 25.0, 1e-14, false},
    };
    for (const Case& c : cases) {
        for (int i = 0; i <= 4000; ++i) {
            const double x = c.from + (c.to - c.from) * i / 4000.0;
            const double want = c.reference(x), got = c.ours(x);
            const double error = c.relative ? std::fabs(got - want) / want : std::fabs(got - want);
            ASSERT_LE(error, c.tolerance) << c.name << "(" << x << ") = " << got << ", want " << want;
        }
    }
}

TEST(SfxgenRng, IsSeededAndSpreadsOverItsRange)
{
    sfx::Rng a(7), b(7), c(8);
    EXPECT_EQ(a.Next(), b.Next());
    EXPECT_NE(b.Next(), c.Next());
    double lo = 1.0, hi = 0.0, sum = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double u = a.Uniform();
        lo = std::fmin(lo, u);
        hi = std::fmax(hi, u);
        sum += u;
    }
    EXPECT_GE(lo, 0.0);
    EXPECT_LT(hi, 1.0);
    EXPECT_NEAR(sum / 100000.0, 0.5, 0.01);
}

class SfxgenWav : public ::testing::Test {
protected:
    std::string path = ::testing::TempDir() + "sfxgen_test.wav";
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(SfxgenWav, RoundTripsSamplesAndFormat)
{
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    ASSERT_TRUE(sfx::WriteWav(path, samples, 44100));
    sfx::WavData w;
    std::string error;
    ASSERT_TRUE(sfx::ReadWav(path, w, error)) << error;
    EXPECT_EQ(w.sampleRate, 44100);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bitsPerSample, 16);
    EXPECT_EQ(w.samples, samples);
}

TEST_F(SfxgenWav, RejectsATruncatedFile)
{
    ASSERT_TRUE(sfx::WriteWav(path, std::vector<std::int16_t>(100, 5), 44100));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), 44 + 50);
    sfx::WavData w;
    std::string error;
    EXPECT_FALSE(sfx::ReadWav(path, w, error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
}

// A periodic test tone: `cycles` whole cycles over `n` samples at `rate`.
sfx::Buffer Tone(std::size_t n, double cycles, double amp = 1.0)
{
    sfx::Buffer b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = amp * std::sin(2.0 * M_PI * cycles * static_cast<double>(i) / n);
    return b;
}

double RmsOf(const sfx::Buffer& b)
{
    double s = 0.0;
    for (double v : b) s += v * v;
    return std::sqrt(s / static_cast<double>(b.size()));
}

TEST(SfxgenResample, KeepsTheBandAndRemovesWhatWouldFoldBack)
{
    // One second, so a tone of f Hz has f whole cycles and the loop is exact.
    struct Case {
        double hz;
        bool passes;
    };
    const Case cases[] = {{0.0, true}, {100.0, true}, {1000.0, true}, {12000.0, true},
                          {17000.0, false}, {19000.0, false}, {21000.0, false}};
    for (const Case& c : cases) {
        sfx::Buffer in = c.hz == 0.0 ? sfx::Buffer(44100, 0.5) : Tone(44100, c.hz);
        const sfx::Buffer out = sfx::ResampleLoop(in, 44100, 32000);
        ASSERT_EQ(out.size(), 32000u);
        if (c.passes) {
            // Sample for sample what the tone is at the new rate, across the
            // loop's join too: a loop treated as a line would go wrong at its ends.
            const sfx::Buffer want = c.hz == 0.0 ? sfx::Buffer(32000, 0.5) : Tone(32000, c.hz);
            double worst = 0.0;
            for (std::size_t i = 0; i < out.size(); ++i) worst = std::fmax(worst, std::fabs(out[i] - want[i]));
            EXPECT_LT(worst, 2e-3) << c.hz << " Hz";
        } else {
            EXPECT_LT(20.0 * std::log10(RmsOf(out) / RmsOf(in)), -80.0) << c.hz << " Hz folds back";
        }
    }
}

TEST(SfxgenResample, RefusesALoopThatDoesNotDivideIntoSteps)
{
    EXPECT_TRUE(sfx::ResampleLoop(sfx::Buffer(44100 + 7, 0.0), 44100, 32000).empty());
}

TEST(SfxgenMusic, FinishLevelsByRmsAndRefusesToClip)
{
    const std::size_t period = 44100;
    // Three periods of a steady tone: levelled as asked, at the new rate.
    sfx::Buffer steady;
    for (int k = 0; k < 3; ++k) {
        const sfx::Buffer t = Tone(period, 440.0, 0.3);
        steady.insert(steady.end(), t.begin(), t.end());
    }
    const sfx::Finished f = sfx::FinishMusic(steady, period, 200, 32000, -20.0);
    ASSERT_TRUE(f.problem.empty()) << f.problem;
    EXPECT_EQ(f.sampleRate, 32000);
    ASSERT_EQ(f.samples.size(), 32000u);
    double s = 0.0;
    for (std::int16_t v : f.samples) s += (v / 32767.0) * (v / 32767.0);
    EXPECT_NEAR(10.0 * std::log10(s / f.samples.size()), -20.0, 0.05);

    // A click far above the body would need more than the headroom at that RMS.
    sfx::Buffer spiky(period * 3, 0.0);
    for (int k = 0; k < 3; ++k)
        for (std::size_t i = 0; i < 40; ++i) spiky[k * period + 1000 + i] = std::sin(M_PI * i / 40.0);
    const sfx::Finished g = sfx::FinishMusic(spiky, period, 200, 32000, -20.0);
    EXPECT_FALSE(g.problem.empty());
    EXPECT_TRUE(g.samples.empty());
}

// Pitch by autocorrelation over a settled stretch, refined between lags.
double PitchOf(const sfx::Buffer& b, double guess)
{
    const int lo = static_cast<int>(44100.0 / guess * 0.9), hi = static_cast<int>(44100.0 / guess * 1.1);
    std::vector<double> r(static_cast<std::size_t>(hi) + 2, 0.0);
    for (int lag = lo - 1; lag <= hi + 1; ++lag)
        for (std::size_t i = 4000; i < 12000; ++i) r[lag] += b[i] * b[i + static_cast<std::size_t>(lag)];
    int best = lo;
    for (int lag = lo; lag <= hi; ++lag)
        if (r[lag] > r[best]) best = lag;
    const double a = r[best - 1], c = r[best + 1], m = r[best];
    return 44100.0 / (best + 0.5 * (a - c) / (a - 2.0 * m + c));
}

TEST(SfxgenMusic, PluckedStringsAreInTune)
{
    // The loop's delay has a half-sample filter and a tuning allpass in it;
    // getting either wrong puts the guitar out of tune with the keys.
    for (int midi : {47, 52, 57, 64, 69, 76}) {
        sfx::Rng rng(static_cast<std::uint64_t>(midi));
        const sfx::Buffer note = sfx::music::String(rng, midi, 1.0, 1.0, 1.6, 4200.0);
        const double want = sfx::MidiToHz(midi);
        EXPECT_NEAR(1200.0 * std::log2(PitchOf(note, want) / want), 0.0, 1.5) << "MIDI " << midi;
    }
}

TEST(SfxgenMusic, TapeWobbleReadsTheDelayItIsGiven)
{
    // A low tone through a fixed fractional delay must come out as that tone
    // delayed: the interpolation reads the right neighbours the right way round.
    const double hz = 300.0;
    for (double delay : {50.0, 120.25, 200.5, 310.75}) {
        sfx::music::Wobble w(400);
        double worst = 0.0;
        for (int n = 0; n < 4000; ++n) {
            const double y = w.Process(std::sin(2.0 * M_PI * hz * n / 44100.0), delay);
            if (n > 500) worst = std::fmax(worst, std::fabs(y - std::sin(2.0 * M_PI * hz * (n - delay) / 44100.0)));
        }
        EXPECT_LT(worst, 1e-4) << "delay " << delay;
    }
}

}  // namespace

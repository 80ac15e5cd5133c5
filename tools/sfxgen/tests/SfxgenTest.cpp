// The synthesiser's own math and file format. Its math replaces the C library
// for determinism, so it has to be as accurate as the library where it counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "DspMath.h"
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

}  // namespace

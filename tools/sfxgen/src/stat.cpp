// sfxgen_stat [--check] FILE.wav...
// Objective levels of the game's and the front end's sounds: peak, RMS,
// loudness (K-weighted: loops over the whole loop, one-shots over their
// loudest 400 ms), DC offset, and for loops how the last sample meets the
// first. With --check it fails on a peak above -1.5 dBFS, audible DC, a loop
// seam rougher than the loop's own body, a loop of the wrong length, a
// one-shot that starts or ends away from zero, or a format other than 16-bit
// mono 44100 Hz (32000 Hz for music).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Wav.h"
#include "frontend/FrontEndSoundTable.h"
#include "run/GameSoundTable.h"

namespace {

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -200.0; }

// What the tables say of a clip: its authored volume, whether it loops, and
// whether it is music (a front-end loop).
struct Use {
    float volume = 1.0f;
    bool loops = false;
    bool music = false;
};

Use Find(const std::string& stem)
{
    const std::string path = "Sounds/" + stem;
    for (const auto& e : GameSoundTable::entries)
        if (e.resourcePath == path) return {e.volume, e.loops, false};
    for (const auto& e : FrontEndSoundTable::entries)
        if (e.resourcePath == path) return {e.volume, e.loops, e.loops};
    return {};
}

// K-weighting as loudness meters use it: a high shelf for the head's effect
// and a high-pass that ignores rumble.
std::vector<double> KWeighted(const std::vector<double>& x, bool loop, double rate)
{
    sfx::Biquad shelf = sfx::Biquad::HighShelf(1681.0, 4.0, rate);
    sfx::Biquad hp = sfx::Biquad::Highpass(38.0, 0.5, rate);
    std::vector<double> y(x.size());
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass)  // a loop heard twice: filters settled
        for (std::size_t i = 0; i < x.size(); ++i) y[i] = hp.Process(shelf.Process(x[i]));
    return y;
}

double Lufs(double meanSquare) { return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; }

double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv)
{
    bool check = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else
            files.push_back(a);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: sfxgen_stat [--check] FILE.wav...\n");
        return 2;
    }
    int failures = 0;
    auto fail = [&](const std::string& name, const char* why) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), why);
        ++failures;
    };
    // "mix" is the loudness at the tables' authored volume: how the sounds sit together in the game.
    std::printf("%-18s %5s %6s %7s %7s %7s %6s %9s  %s\n", "sound", "sec", "peak", "rms", "LUFS", "mix", "crest", "dc",
                "edges");
    for (const auto& file : files) {
        const std::string stem = std::filesystem::path(file).stem().string();
        sfx::WavData w;
        std::string error;
        if (!sfx::ReadWav(file, w, error)) {
            fail(stem, error.c_str());
            continue;
        }
        const Use use = Find(stem);
        const int wantRate = use.music ? 32000 : 44100;
        if (w.sampleRate != wantRate || w.channels != 1 || w.bitsPerSample != 16 || w.samples.size() < 3) {
            fail(stem, use.music ? "not 16-bit mono 32000 Hz" : "not 16-bit mono 44100 Hz");
            continue;
        }
        const double rate = w.sampleRate;
        const std::size_t n = w.samples.size();
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) x[i] = w.samples[i] / 32768.0;
        double peak = 0.0, sum = 0.0, square = 0.0;
        for (double v : x) {
            peak = std::max(peak, std::fabs(v));
            sum += v;
            square += v * v;
        }
        const double dc = sum / static_cast<double>(n);
        const double rms = std::sqrt(square / static_cast<double>(n));
        const bool loop = use.loops;
        const std::vector<double> k = KWeighted(x, loop, rate);
        double loudness = 0.0;
        if (loop) {
            double s = 0.0;
            for (double v : k) s += v * v;
            loudness = Lufs(s / static_cast<double>(n));
        } else {
            const std::size_t window = std::min<std::size_t>(n, static_cast<std::size_t>(0.4 * rate));
            const std::size_t hop = static_cast<std::size_t>(0.01 * rate);
            double best = 0.0;
            for (std::size_t at = 0; at + window <= n; at += hop) {
                double s = 0.0;
                for (std::size_t i = at; i < at + window; ++i) s += k[i] * k[i];
                best = std::max(best, s / static_cast<double>(window));
            }
            loudness = Lufs(best);
        }
        char edges[160];
        if (loop) {
            // Steps and second differences inside the loop, against those across the seam.
            std::vector<double> steps, curves;
            for (std::size_t i = 1; i < n; ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
            for (std::size_t i = 1; i + 1 < n; ++i) curves.push_back(std::fabs(x[i + 1] - 2.0 * x[i] + x[i - 1]));
            const double seamStep = std::fabs(x[0] - x[n - 1]);
            const double seamCurve = std::fabs((x[0] - x[n - 1]) - (x[n - 1] - x[n - 2]));
            const double stepP99 = Percentile(steps, 0.99), curveP99 = Percentile(curves, 0.99);
            std::snprintf(edges, sizeof edges, "loop: |last-first| %.5f (p50 %.5f, p99 %.5f)  d-jump %.5f (p99 %.5f)",
                          seamStep, Percentile(steps, 0.5), stepP99, seamCurve, curveP99);
            if (check && (seamStep > stepP99 || seamCurve > curveP99)) fail(stem, "loop seam rougher than its body");
            const double seconds = static_cast<double>(n) / rate;
            if (check && use.music && (seconds < 30.0 || seconds > 60.0)) fail(stem, "music loop not 30-60 s long");
            if (check && !use.music && (seconds < 1.0 || seconds > 3.0)) fail(stem, "loop not 1-3 s long");
        } else {
            std::snprintf(edges, sizeof edges, "one-shot: first %d last %d", w.samples.front(), w.samples.back());
            if (check && (std::abs(w.samples.front()) > 16 || std::abs(w.samples.back()) > 16))
                fail(stem, "one-shot does not start and end at zero");
        }
        const double mix = loudness + Db(use.volume);
        std::printf("%-18s %5.2f %6.2f %7.2f %7.2f %7.2f %6.2f %9.6f  %s\n", stem.c_str(),
                    static_cast<double>(n) / rate, Db(peak), Db(rms), loudness, mix, Db(peak) - Db(rms), dc, edges);
        if (check && Db(peak) > -1.5) fail(stem, "peak above -1.5 dBFS");
        if (check && std::fabs(dc) > 0.001) fail(stem, "DC offset above -60 dBFS");
    }
    if (failures) std::fprintf(stderr, "%d problem(s)\n", failures);
    return failures ? 1 : 0;
}

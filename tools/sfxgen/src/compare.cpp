// sfxgen_compare EXPECTED_DIR ACTUAL_DIR
// Decodes every WAV in both folders and requires the same files with the same
// format and identical samples. Bytes could differ in harmless header details;
// what we promise is the sound.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "Wav.h"

namespace fs = std::filesystem;

namespace {

// Looks at the top level of the folder only and matches the extension exactly, so ".WAV" is
// skipped. A folder that cannot be opened gives an empty set, not an exception, and main deals
// with that.
std::set<std::string> WavNames(const fs::path& dir)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".wav") names.insert(e.path().filename().string());
    return names;
}

}  // namespace

// Exits with 2 for wrong usage, 1 for any difference and 0 when everything matches. Each file adds
// at most one failure, because every check that fails moves on to the next name, so the final
// count is a count of files.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxgen_compare EXPECTED_DIR ACTUAL_DIR\n");
        return 2;
    }
    const fs::path expectedDir = argv[1], actualDir = argv[2];
    const auto expected = WavNames(expectedDir), actual = WavNames(actualDir);
    int failures = 0;
    // Without this, two empty or unreadable folders would count as a perfect match.
    if (expected.empty()) {
        std::fprintf(stderr, "no WAV files in %s\n", expectedDir.string().c_str());
        return 1;
    }
    for (const auto& name : actual)
        if (!expected.count(name)) {
            std::fprintf(stderr, "%s: generated but not committed\n", name.c_str());
            ++failures;
        }
    for (const auto& name : expected) {
        if (!actual.count(name)) {
            std::fprintf(stderr, "%s: committed but not generated\n", name.c_str());
            ++failures;
            continue;
        }
        sfx::WavData a, b;
        std::string error;
        if (!sfx::ReadWav((expectedDir / name).string(), a, error) ||
            !sfx::ReadWav((actualDir / name).string(), b, error)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            ++failures;
            continue;
        }
        // The message leaves out the bit depth because ReadWav accepts only 16-bit data.
        if (a.sampleRate != b.sampleRate || a.channels != b.channels || a.bitsPerSample != b.bitsPerSample) {
            std::fprintf(stderr, "%s: format differs (%d Hz %d ch vs %d Hz %d ch)\n", name.c_str(), a.sampleRate,
                         a.channels, b.sampleRate, b.channels);
            ++failures;
            continue;
        }
        if (a.samples.size() != b.samples.size()) {
            std::fprintf(stderr, "%s: %zu samples committed, %zu generated\n", name.c_str(), a.samples.size(),
                         b.samples.size());
            ++failures;
            continue;
        }
        // This form of mismatch takes its length from the first range alone, so the size check
        // above must come first.
        const auto diff = std::mismatch(a.samples.begin(), a.samples.end(), b.samples.begin());
        if (diff.first != a.samples.end()) {
            std::size_t count = 0;
            // Counts every difference, not just the first: 1 2 3 against 1 5 4 reports 2 samples,
            // first at 1 (2 committed, 5 generated).
            for (std::size_t i = 0; i < a.samples.size(); ++i) count += a.samples[i] != b.samples[i];
            std::fprintf(stderr, "%s: %zu samples differ, first at %ld (%d committed, %d generated)\n", name.c_str(),
                         count, static_cast<long>(diff.first - a.samples.begin()), *diff.first, *diff.second);
            ++failures;
        }
    }
    if (failures) {
        std::fprintf(stderr, "%d file(s) do not reproduce\n", failures);
        return 1;
    }
    std::printf("%zu files reproduce exactly\n", expected.size());
    return 0;
}

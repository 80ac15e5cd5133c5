#pragma once
// 16-bit PCM mono WAV files, the one format the game's sounds use.
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate);

// Reads PCM WAV files; returns false with `error` set when the file is not one.
bool ReadWav(const std::string& path, WavData& out, std::string& error);

}  // namespace sfx

/*
 * Turns 16-bit samples into a WAV file and back, building or parsing the whole file as one byte
 * vector in memory. Numbers pass through the little-endian Put and Get helpers, so the result does
 * not depend on the host's byte order. The writer emits one fixed 44-byte header, while the reader
 * walks the chunks and so also accepts files with extra ones.
 */
#include "Wav.h"

#include <fstream>
#include <iterator>

namespace sfx {

namespace {

void PutU32(std::vector<unsigned char>& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<unsigned char>& b, std::uint16_t v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

// The caller must have checked that four bytes exist at this offset. Each byte is widened before
// its shift, so a top byte of 0x80 or more does not land in the sign bit of an int.
std::uint32_t GetU32(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t GetU16(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes: 100 samples give 200 data bytes, 236 here and a
    // 244-byte file.
    PutU32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(b, 16);
    PutU16(b, 1);  // PCM
    PutU16(b, 1);  // mono
    PutU32(b, static_cast<std::uint32_t>(sampleRate));
    PutU32(b, static_cast<std::uint32_t>(sampleRate) * 2);
    PutU16(b, 2);
    PutU16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutU32(b, dataBytes);
    // The cast keeps the bit pattern: -1 is stored as FF FF, and ReadWav's opposite cast makes it
    // -1 again.
    for (std::int16_t s : samples) PutU16(b, static_cast<std::uint16_t>(s));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(f);
}

bool ReadWav(const std::string& path, WavData& out, std::string& error)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open";
        return false;
    }
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = GetU32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            error = "chunk '" + id + "' runs past the end";
            return false;
        }
        if (id == "fmt " && size >= 16) {
            if (GetU16(b, body) != 1) {
                error = "not PCM";
                return false;
            }
            out.channels = GetU16(b, body + 2);
            out.sampleRate = static_cast<int>(GetU32(b, body + 4));
            out.bitsPerSample = GetU16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // The flag is needed because the caller's struct may still hold a bit depth from an
            // earlier read.
            if (!haveFormat || out.bitsPerSample != 16) {
                error = "data before format, or not 16-bit";
                return false;
            }
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(GetU16(b, body + 2 * i));
            return true;
        }
        // Chunks are padded to an even length that their size field omits, so a 5-byte chunk
        // advances 14 bytes, header included.
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

}  // namespace sfx

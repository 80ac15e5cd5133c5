/*
 * Fills a Clip with rate, channel count, length and, on request, interleaved 16-bit samples. WAV
 * data is parsed here chunk by chunk, while Ogg Vorbis goes to stb_vorbis. Both set the error text
 * and return false on failure, and both still give the length when decode is false.
 */
#include "engine/core/WavDecode.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int stb_vorbis_decode_memory(const unsigned char* mem, int len, int* channels, int* sample_rate,
                                        short** output);

namespace engine {
namespace {
// Reads little-endian. The casts to uint8_t keep bytes above 127 from being sign-extended, and the
// caller must ensure that o + 3 is in range.
uint32_t U32(const std::string& b, size_t o) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[o])) | static_cast<uint32_t>(static_cast<uint8_t>(b[o + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[o + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[o + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t o) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[o]) | static_cast<uint8_t>(b[o + 1]) << 8);
}
}  // namespace

bool DecodeWav(const std::string& b, Clip& out, bool decode, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a WAV file";
    return false;
  }
  size_t pos = 12;
  int format = 0, channels = 0, rate = 0, bits = 0;
  bool haveFmt = false;
  while (pos + 8 <= b.size()) {
    std::string id = b.substr(pos, 4);
    size_t size = U32(b, pos + 4);
    size_t body = pos + 8;
    if (size > b.size() - body) size = b.size() - body;  // a truncated last chunk: use what is there
    if (id == "fmt " && size >= 16) {
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      haveFmt = true;
    } else if (id == "data") {
      // The format chunk must come before the data, as nothing after the data chunk is read.
      if (!haveFmt || format != 1 || (bits != 16 && bits != 8) || channels < 1 || channels > 2 || rate <= 0) {
        error = "unsupported WAV format (PCM 8/16-bit mono or stereo only)";
        return false;
      }
      size_t bytesPer = static_cast<size_t>(bits / 8);
      // Counts samples over all channels: 176400 bytes of 16-bit stereo hold 88200 samples, or
      // 44100 frames, which last one second at 44100 Hz.
      size_t count = size / bytesPer;
      out.sampleRate = rate;
      out.channels = channels;
      out.length = static_cast<double>(count / static_cast<size_t>(channels)) / rate;
      if (decode) {
        out.samples.resize(count);
        // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes
        // 32512.
        for (size_t i = 0; i < count; ++i)
          out.samples[i] = bits == 16 ? static_cast<int16_t>(U16(b, body + i * 2))
                                      : static_cast<int16_t>((static_cast<uint8_t>(b[body + i]) - 128) << 8);
      }
      return true;
    }
    // Chunks are padded to an even size, and the padding byte is not counted in size.
    pos = body + size + (size & 1);
  }
  error = "no sound data";
  return false;
}

bool DecodeOgg(const std::string& b, Clip& out, bool decode, std::string& error) {
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(b.data()), static_cast<int>(b.size()),
                                        &channels, &rate, &data);
  if (frames < 0 || !data || rate <= 0 || channels <= 0) {
    std::free(data);
    error = "not a readable Ogg Vorbis file";
    return false;
  }
  out.sampleRate = rate;
  out.channels = channels;
  out.length = static_cast<double>(frames) / rate;
  // frames counts samples per channel, hence the multiplication.
  if (decode) out.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(data);
  return true;
}

}  // namespace engine

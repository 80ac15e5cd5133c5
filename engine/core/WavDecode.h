// Decoding of sound files into 16-bit samples.
#pragma once

#include <string>

#include "engine/core/Resources.h"

namespace engine {

// PCM WAV, 8/16-bit, mono or stereo. With decode false only the format and
// length are read.
bool DecodeWav(const std::string& bytes, Clip& out, bool decode, std::string& error);
bool DecodeOgg(const std::string& bytes, Clip& out, bool decode, std::string& error);

}  // namespace engine

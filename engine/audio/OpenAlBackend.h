// Sound through OpenAL Soft: one AL source per audio source, one buffer per
// clip. The listener gain is the master volume.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Null (and one log line) when no device opens; the caller stays silent.
std::unique_ptr<AudioBackend> MakeOpenAlBackend();

// A backend on OpenAL Soft's loopback device: nothing reaches a speaker, and
// RenderLoopback pulls the mixed samples (mono, 16-bit) for checks and
// offline rendering. Null when the loopback extension is missing.
std::unique_ptr<AudioBackend> MakeOpenAlLoopbackBackend(int sampleRate);
bool RenderLoopback(AudioBackend& backend, int16_t* samples, int frames);

}  // namespace engine

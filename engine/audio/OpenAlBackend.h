// Sound through OpenAL Soft: one AL source per audio source, one buffer per
// clip. The listener gain is the master volume.
#pragma once

#include <memory>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Null (and one log line) when no device opens; the caller stays silent.
std::unique_ptr<AudioBackend> MakeOpenAlBackend();

}  // namespace engine

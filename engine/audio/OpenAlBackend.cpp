#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class OpenAlBackend : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback = false)
      : device_(device), context_(context), loopback_(loopback) {}
  // The loopback context is mono, so `out` must have room for `frames` samples. Returns false with
  // `out` untouched on an ordinary device.
  bool Render(int16_t* out, int frames) {
    if (!loopback_) return false;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (!render) return false;
    render(device_, out, frames);
    return true;
  }
  // Order matters: OpenAL will not delete a buffer still attached to a source, and a context must
  // be released before it is destroyed and its device closed. Entries of 0 in buffers_ are ignored
  // by alDeleteBuffers.
  ~OpenAlBackend() override {
    for (auto& [key, v] : voices_) alDeleteSources(1, &v.source);
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void Sync(const World& world, Resources& resources, float master) override {
    alListenerf(AL_GAIN, master);
    ++generation_;
    for (ObjectId id : world.AllObjects()) {
      const SceneObject& o = world.Get(id);
      if (!o.audio) continue;
      const AudioSource& a = *o.audio;
      uint64_t key = (static_cast<uint64_t>(id.index) << 32) | id.generation;
      auto it = voices_.find(key);
      bool want = a.playing && a.enabled && a.clip;
      if (!want) {
        if (it != voices_.end()) {
          alSourceStop(it->second.source);
          it->second.seen = generation_;
        }
        continue;
      }
      if (it == voices_.end()) {
        Voice v;
        alGenSources(1, &v.source);
        if (alGetError() != AL_NO_ERROR) continue;  // out of sources: this one stays silent
        it = voices_.emplace(key, v).first;
      }
      Voice& v = it->second;
      v.seen = generation_;
      alSourcef(v.source, AL_GAIN, a.volume);
      alSourcef(v.source, AL_PITCH, a.pitch > 0.01f ? a.pitch : 0.01f);
      alSourcei(v.source, AL_LOOPING, a.loop ? AL_TRUE : AL_FALSE);
      if (v.serial != a.playSerial || v.clip != a.clip) {
        ALuint buffer = BufferFor(resources, a.clip);
        if (!buffer) continue;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(a.position));
        if (suspended_) {
          // Started while away: it sounds from here when the app comes back.
          alSourcePause(v.source);
          held_.push_back(v.source);
        } else {
          alSourcePlay(v.source);
        }
        v.serial = a.playSerial;
        v.clip = a.clip;
      } else if (!suspended_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // The engine says it still plays (a loop, or a clip not yet done by the engine's clock).
        if (state == AL_STOPPED && a.loop) alSourcePlay(v.source);
      }
    }
    // Sources of objects that are gone.
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second.seen != generation_) {
        alSourceStop(it->second.source);
        held_.erase(std::remove(held_.begin(), held_.end(), it->second.source), held_.end());
        alDeleteSources(1, &it->second.source);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Suspending a context only batches its changes; the voices would play
  // on. So the playing ones are paused, keeping their offsets, and played
  // again from there on the way back.
  void Suspend(bool suspended) override {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (suspended) {
      for (auto& [key, v] : voices_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
          alSourcePause(v.source);
          held_.push_back(v.source);
        }
      }
      return;
    }
    for (ALuint source : held_) {
      ALint state = 0;
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      // Initial: set up while away and never started (pausing it is a no-op).
      if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(source);
    }
    held_.clear();
  }
  bool silent() const override { return false; }
  std::string name() const override {
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return std::string("OpenAL: ") + (n ? n : "?");
  }

 private:
  struct Voice {
    ALuint source = 0;
    uint32_t serial = 0;
    ClipId clip;
    uint64_t seen = 0;
  };
  // The clip's OpenAL buffer, made on first use; the decoded samples are
  // freed once OpenAL holds its copy (the menu music alone is megabytes).
  ALuint BufferFor(Resources& r, ClipId id) {
    auto it = buffers_.find(id.index);
    if (it != buffers_.end()) return it->second;
    const Clip* c = r.GetClip(id);
    if (!c || c->samples.empty()) return 0;
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, c->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, c->samples.data(),
                 static_cast<ALsizei>(c->samples.size() * sizeof(int16_t)), c->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &b);
      Log::Error("OpenAL refused the sound " + c->path);
      buffers_[id.index] = 0;
      return 0;
    }
    buffers_[id.index] = b;
    r.ReleaseSamples(id);
    return b;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<uint64_t, Voice> voices_;
  std::unordered_map<uint32_t, ALuint> buffers_;
  uint64_t generation_ = 0;
  bool suspended_ = false;
  std::vector<ALuint> held_;  // voices paused by Suspend, to play again
  bool loopback_ = false;
};

}  // namespace

namespace {

// The sound libraries print their own findings (ALSA's search for a card,
// OpenAL's device errors) straight to the terminal. While a device opens,
// what they print goes into the log instead, as info lines; whether it
// mattered, the game's own warning says.
class LibraryChatterToLog {
 public:
  LibraryChatterToLog() {
#if !defined(__EMSCRIPTEN__)
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = file_ ? ::dup(2) : -1;
    if (saved_ < 0 || ::dup2(::fileno(file_), 2) < 0) Restore();
#endif
  }
  ~LibraryChatterToLog() {
#if !defined(__EMSCRIPTEN__)
    if (saved_ < 0) {
      if (file_) std::fclose(file_);
      return;
    }
    Restore();
    std::rewind(file_);
    char line[512];
    while (std::fgets(line, sizeof line, file_)) {
      std::string text = line;
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!text.empty()) Log::Info("sound: " + text);
    }
    std::fclose(file_);
#endif
  }
  LibraryChatterToLog(const LibraryChatterToLog&) = delete;
  LibraryChatterToLog& operator=(const LibraryChatterToLog&) = delete;

 private:
  void Restore() {
#if !defined(__EMSCRIPTEN__)
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, 2);
      ::close(saved_);
      saved_ = -2;  // restored; the captured lines are still to be read
    }
#endif
  }
  FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenAlBackend() {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  {
    LibraryChatterToLog quiet;
    device = alcOpenDevice(nullptr);
    if (device) context = alcCreateContext(device, nullptr);
  }
  if (!device) {
    Log::Warning("no sound device could be opened; the game runs silent");
    return nullptr;
  }
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Warning("no sound context could be made; the game runs silent");
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

std::unique_ptr<AudioBackend> MakeOpenAlLoopbackBackend(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  // Looked up with a null device because the function is needed before any device exists.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  // Pairs of attribute and value, ended by 0. Mono 16-bit has to match the int16_t samples Render
  // writes.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                          ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context, true);
}

// The cast yields null for any other kind of backend, which then reports false.
bool RenderLoopback(AudioBackend& backend, int16_t* samples, int frames) {
  auto* al = dynamic_cast<OpenAlBackend*>(&backend);
  return al && al->Render(samples, frames);
}

}  // namespace engine

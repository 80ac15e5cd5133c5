// Audio sources live on scene objects as plain data; the engine keeps their
// play state the same way on every backend (position advances by the real
// step time × pitch), and a backend makes the sound. The silent backend
// makes none, so headless runs and tests still see what plays.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Handles.h"

namespace engine {

class World;
class Resources;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Brings the voices in line with the sources; called once per displayed frame.
  virtual void Sync(const World& world, Resources& resources, float masterVolume) = 0;
  virtual void Suspend(bool /*suspended*/) {}
  virtual bool silent() const = 0;
  virtual std::string name() const = 0;
};

std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

class AudioSystem {
 public:
  AudioSystem(World& world, Resources& resources);
  ~AudioSystem();

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Master volume, 0..1 (the listener gain).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float v);

  // Operations on an object's audio source; no-ops when it has none.
  void Play(ObjectId source);  // from the start
  void Stop(ObjectId source);
  bool IsPlaying(ObjectId source) const;
  void SetVolume(ObjectId source, float volume);
  void SetPitch(ObjectId source, float pitch);

  // Engine: advance play positions by a step of real time.
  void Advance(double seconds);
  void Sync();

  // Rebinds after the world was replaced by a snapshot.
  void Rebind(World& world) { world_ = &world; }

 private:
  World* world_;
  Resources* resources_;
  std::unique_ptr<AudioBackend> backend_;
  float masterVolume_ = 1;
};

}  // namespace engine

/*
 * Keeps each source's play state on its scene object and leaves the sound to a replaceable
 * backend. Play and Stop edit that state, Advance moves it along by the clip's length, and Sync
 * hands the world, resources and master volume to the current backend.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {
namespace {
class SilentBackend : public AudioBackend {
 public:
  void Sync(const World&, Resources&, float) override {}
  bool silent() const override { return true; }
  std::string name() const override { return "silent"; }
};
}  // namespace

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentBackend>(); }

AudioSystem::AudioSystem(World& world, Resources& resources)
    : world_(&world), resources_(&resources), backend_(MakeSilentAudioBackend()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> b) {
  // Null becomes the silent backend, so backend_ can be dereferenced without a check.
  backend_ = b ? std::move(b) : MakeSilentAudioBackend();
}

void AudioSystem::SetMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

void AudioSystem::Play(ObjectId id) {
  SceneObject* o = world_->TryGet(id);
  if (!o || !o->audio) return;
  o->audio->playing = o->audio->clip.valid();
  o->audio->position = 0;
  // Grows even when the source was already playing, so a backend can tell a restart from a voice
  // that simply continues.
  ++o->audio->playSerial;
}

void AudioSystem::Stop(ObjectId id) {
  SceneObject* o = world_->TryGet(id);
  if (!o || !o->audio) return;
  o->audio->playing = false;
  o->audio->position = 0;
}

bool AudioSystem::IsPlaying(ObjectId id) const {
  const SceneObject* o = world_->TryGet(id);
  return o && o->audio && o->audio->playing;
}

void AudioSystem::SetVolume(ObjectId id, float v) {
  SceneObject* o = world_->TryGet(id);
  if (o && o->audio) o->audio->volume = v;
}

void AudioSystem::SetPitch(ObjectId id, float p) {
  SceneObject* o = world_->TryGet(id);
  if (o && o->audio) o->audio->pitch = p;
}

void AudioSystem::Advance(double seconds) {
  world_->ForEachLive([&](ObjectId, SceneObject& o) {
    if (!o.audio || !o.audio->playing) return;
    AudioSource& a = *o.audio;
    const Clip* clip = resources_->GetClip(a.clip);
    // A missing or zero-length clip ends the play here, which also keeps a zero divisor out of
    // fmod below.
    if (!clip || clip->length <= 0) {
      a.playing = false;
      return;
    }
    // Zero or negative pitch holds the position still, and the source goes on counting as playing.
    a.position += seconds * (a.pitch > 0 ? a.pitch : 0);
    if (a.position >= clip->length) {
      if (a.loop) {
        // Keeps the overshoot, even past several loops: in a 2 s clip, 2.4 becomes 0.4.
        a.position = std::fmod(a.position, clip->length);
      } else {
        a.playing = false;
        a.position = 0;
      }
    }
  });
}

void AudioSystem::Sync() { backend_->Sync(*world_, *resources_, masterVolume_); }

}  // namespace engine

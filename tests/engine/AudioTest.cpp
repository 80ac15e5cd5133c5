#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Rig {
  Engine engine{EngineConfig{VANDRO_ASSETS}, nullptr};
  ObjectId source;
  Rig() {
    source = engine.world().Create("sound");
    AudioSource a;
    a.clip = engine.resources().LoadClip("Sounds/soundToken");
    engine.world().Get(source).audio = a;
  }
  const Clip* clip() { return engine.resources().GetClip(engine.world().Get(source).audio->clip); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // Hands the engine OpenAL's loopback device at the clip's rate; null
  // where it cannot be opened.
  AudioBackend* UseLoopback() {
    auto backend = MakeOpenAlLoopbackBackend(clip()->sampleRate);
    AudioBackend* al = backend.get();
    if (backend) engine.audio().SetBackend(std::move(backend));
    return al;
  }
};

double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

}  // namespace

TEST(Audio, PlayStateFollowsClipLengthPitchAndLoop) {
  Rig rig;
  ASSERT_NE(rig.clip(), nullptr);
  const double length = rig.clip()->length;
  const int steps = static_cast<int>(std::ceil(length * 60)) + 1;
  AudioSystem& audio = rig.engine.audio();

  audio.Play(rig.source);
  EXPECT_TRUE(audio.IsPlaying(rig.source));
  rig.Steps(steps);
  EXPECT_FALSE(audio.IsPlaying(rig.source));  // a one-shot ends with its clip

  audio.SetPitch(rig.source, 2);
  audio.Play(rig.source);
  rig.Steps(steps / 2 + 1);
  EXPECT_FALSE(audio.IsPlaying(rig.source));  // twice the pitch, half the time

  audio.SetPitch(rig.source, 1);
  rig.engine.world().Get(rig.source).audio->loop = true;
  audio.Play(rig.source);
  rig.Steps(steps * 3);
  EXPECT_TRUE(audio.IsPlaying(rig.source));
  audio.Stop(rig.source);
  EXPECT_FALSE(audio.IsPlaying(rig.source));
}

TEST(Audio, OpenAlLoopbackMixesWithGainTimesMaster) {
  Rig rig;
  ASSERT_NE(rig.clip(), nullptr);
  AudioBackend* al = rig.UseLoopback();
  if (!al) GTEST_SKIP() << "OpenAL's loopback device cannot be opened here";
  AudioSystem& audio = rig.engine.audio();
  const int frames = rig.clip()->sampleRate / 10;  // the first 100 ms
  const double length = rig.clip()->length;
  ASSERT_FALSE(rig.clip()->samples.empty());

  auto render = [&](float gain, float master) {
    audio.SetVolume(rig.source, gain);
    audio.SetMasterVolume(master);
    audio.Play(rig.source);
    audio.Sync();
    std::vector<int16_t> out(static_cast<size_t>(frames));
    EXPECT_TRUE(RenderLoopback(*al, out.data(), frames));
    audio.Stop(rig.source);
    audio.Sync();
    std::vector<int16_t> flush(4096);
    RenderLoopback(*al, flush.data(), 4096);
    return Rms(out);
  };
  double full = render(1, 1);
  ASSERT_GT(full, 100);
  // OpenAL holds the sound now: the decoded copy is gone, its length stays,
  // and it still plays (the renders below).
  EXPECT_TRUE(rig.clip()->samples.empty());
  EXPECT_EQ(rig.clip()->length, length);
  EXPECT_NEAR(render(0.5f, 0.5f) / full, 0.25, 0.02);
  EXPECT_NEAR(render(1, 0.5f) / full, 0.5, 0.03);
  EXPECT_LT(render(0, 1), 1.0);

  // Stopped: silence.
  std::vector<int16_t> quiet(static_cast<size_t>(frames));
  RenderLoopback(*al, quiet.data(), frames);
  EXPECT_LT(Rms(quiet), 1.0);
}

// While the app is away (or a full-screen ad holds the scene) the voices are
// silent, a sound started meanwhile included, and come back on resume.
TEST(Audio, OpenAlSuspendSilencesTheVoicesUntilResume) {
  Rig rig;
  ASSERT_NE(rig.clip(), nullptr);
  AudioBackend* al = rig.UseLoopback();
  if (!al) GTEST_SKIP() << "OpenAL's loopback device cannot be opened here";
  AudioSystem& audio = rig.engine.audio();
  rig.engine.world().Get(rig.source).audio->loop = true;
  const int frames = rig.clip()->sampleRate / 20;
  auto loudness = [&] {
    audio.Sync();
    std::vector<int16_t> out(static_cast<size_t>(frames));
    RenderLoopback(*al, out.data(), 1024);  // a change of state fades in or out over a few samples
    EXPECT_TRUE(RenderLoopback(*al, out.data(), frames));
    return Rms(out);
  };
  audio.Play(rig.source);
  ASSERT_GT(loudness(), 100);
  al->Suspend(true);
  EXPECT_LT(loudness(), 1.0);
  al->Suspend(false);
  EXPECT_GT(loudness(), 100);

  al->Suspend(true);
  audio.Play(rig.source);  // asked for while away
  EXPECT_LT(loudness(), 1.0);
  al->Suspend(false);
  EXPECT_GT(loudness(), 100);
}

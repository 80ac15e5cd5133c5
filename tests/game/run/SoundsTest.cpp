// The game scene's fourteen sounds: volumes, the loop kept alive, pitch by
// speed, the car horn's rule and the sound switch.
#include <gtest/gtest.h>

#include "GameTestSupport.h"

using namespace game_test;

namespace {
const AudioSource& Source(GameRun& run, ObjectId id) { return *run.engine.world().Get(id).audio; }
}  // namespace

TEST(Sounds, VolumesArePlayersSettingTimesAuthored) {
  GameRun run(FixtureMap(40, {}));
  GlobalSettings::soundVolume = 95;
  run.Steps(1);
  SC& c = run.c();
  Seam::SetAllSoundVolumes(c);
  // The ollie pop is authored at 0.9: at 95 % it plays at 0.855.
  EXPECT_NEAR(Source(run, c.View().scene.soundOllieHit).volume, 0.9f * 0.95f, 1e-6);
  EXPECT_NEAR(Source(run, c.View().scene.soundRolling).volume, 0.34f * 0.95f, 1e-6);
}

TEST(Sounds, PitchFollowsTheSpeed) {
  struct Case {
    float speed, rolling, grinding;
  } cases[] = {{50, 1.4f, 1.2f}, {25, 1.0f, 1.0f}, {0, 0.6f, 0.8f}};
  std::vector<std::array<int, 3>> rail;
  for (int col = 3; col < 30; ++col) rail.push_back({col, 1, 8});
  for (const Case& k : cases) {
    GameRun run(FixtureMap(40, rail));
    run.Play();
    SC& c = run.c();
    Seam::SetSpeedX(c, k.speed);
    Seam::SetMove(c, SC::MOVE_ROLLING);
    Seam::UpdateRollSoundPitch(c);
    EXPECT_NEAR(Source(run, c.View().scene.soundRolling).pitch, k.rolling, 1e-5) << k.speed;
    Seam::SetMove(c, SC::MOVE_GRINDING);
    Seam::FindTileUnderFeet(c);
    ASSERT_NE(c.View().motion.currTile, nullptr);
    Seam::UpdateRollSoundPitch(c);
    EXPECT_NEAR(Source(run, c.View().scene.soundRailGrind).pitch, k.grinding, 1e-5) << k.speed;
  }
}

TEST(Sounds, TheLoopOfTheMovementStateComesBackWithinAFrame) {
  GameRun run(FixtureMap(60, {}));
  run.Play();
  SC& c = run.c();
  run.Steps(2);
  EXPECT_TRUE(run.engine.audio().IsPlaying(c.View().scene.soundRolling));
  Seam::StopAllSounds(c);
  run.Steps(1);
  EXPECT_TRUE(run.engine.audio().IsPlaying(c.View().scene.soundRolling));
  EXPECT_FALSE(run.engine.audio().IsPlaying(c.View().scene.soundAir));
}

TEST(Sounds, TheCarHornWaitsFiveSecondsOfRealTime) {
  for (auto [gap, horns] : {std::pair{3.0f, 1u}, std::pair{6.0f, 2u}}) {
    std::vector<std::array<int, 3>> car;
    for (int col = 3; col < 30; ++col) car.push_back({col, 1, 70});  // a flatbed: a vehicle ledge in the ground row
    GameRun run(FixtureMap(40, car));
    run.Play();
    run.Steps(30);  // onto the flatbed
    SC& c = run.c();
    auto grindOnCar = [&] {
      Seam::SetMove(c, SC::MOVE_FALLING);
      Seam::FindTileUnderFeet(c);
      Seam::OnGrindStart(c);
    };
    Seam::SetTimeSinceCarHorn(c, 6);
    grindOnCar();
    Seam::SetTimeSinceCarHorn(c, gap);  // seconds since that horn
    grindOnCar();
    EXPECT_EQ(Source(run, c.View().scene.soundCarHorn).playSerial, horns) << gap;
  }
}

TEST(Sounds, NothingPlaysWithSoundOff) {
  GameRun run(FixtureMap(60, {}));
  run.Play();  // the saved setting is read at scene start; switch it off after
  GlobalSettings::soundEnabled = false;
  SC& c = run.c();
  World& w = run.engine.world();
  const ObjectId sounds[] = {c.View().scene.soundRolling, c.View().scene.soundAir, c.View().scene.soundOllieHit, c.View().scene.soundLand};
  std::vector<uint32_t> before;
  for (ObjectId s : sounds) before.push_back(w.Get(s).audio->playSerial);
  Seam::StopAllSounds(c);
  run.Steps(30);
  Seam::DoTrick(c, SC::TRICK_OLLIE);
  run.Steps(60);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(w.Get(sounds[i]).audio->playSerial, before[i]);
  EXPECT_FALSE(run.engine.audio().IsPlaying(c.View().scene.soundRolling));  // and no dropout check restarts the loop
}

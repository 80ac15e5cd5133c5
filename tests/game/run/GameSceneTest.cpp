// Scenario tests of the game scene: a real scene built headless, stepped at
// 1/60 s, on small fixture maps written here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "assets/SkaterFrames/SkaterFrames.uv.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Script.h"
#include "engine/render/DrawList.h"
#include "game/run/SkaterControl.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/Tile.h"
#include "GameTestSupport.h"

using namespace game_test;

using namespace engine;
using namespace game;


TEST(GameScene, FirstFrameLoadsTheMapAndEntersReadyForOneSecond) {
  GameRun run(FixtureMap(40, {}));
  run.Steps(1);  // scene start and the first frame: map, camera, ready — and UpdateReady in that frame
  SC& c = run.c();
  EXPECT_EQ(c.View().run.currentGameState, SC::GAME_STATE_READY);
  EXPECT_NEAR(c.View().run.readyTimer, 1.0f / 60, 1e-6);
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_levelInfo), "HOLLYWOOD\n LEVEL:1");
  EXPECT_TRUE(c.IsGUIPartShown(c.View().scene.GUI_levelInfo));
  EXPECT_EQ(run.engine.world().Position(c.View().scene.mainCamera).x, 24 + 8.0f);
  run.Steps(59);
  EXPECT_EQ(c.View().run.currentGameState, SC::GAME_STATE_READY);  // 60 × 1/60 is not more than 1 s
  EXPECT_TRUE(c.View().run.firstRun == false && c.Level()->levelMap.columns() == 40);
  run.Steps(1);
  EXPECT_EQ(c.View().run.currentGameState, SC::GAME_STATE_PLAYING);
  EXPECT_FALSE(c.IsGUIPartShown(c.View().scene.GUI_levelInfo));
}

TEST(GameScene, PushOffDropsTheBoardAtItsFifthStepThenRollsAtTheSpeedLimits) {
  GameRun run(FixtureMap(150, {}));
  ASSERT_TRUE(run.StepUntil([&] { return run.c().View().run.currentGameState == SC::GAME_STATE_PLAYING; }));
  SC& c = run.c();
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_PUSH_OFF);
  EXPECT_TRUE(c.View().motion.standingStill);
  int steps = 0;
  while (c.View().motion.standingStill && steps < 100) {
    run.Steps(1);
    ++steps;
  }
  EXPECT_EQ(c.View().tricks.currentFrame, 5);  // dropped at the fifth frame step
  EXPECT_EQ(c.View().motion.currentMoveType, SC::MOVE_ROLLING);
  // Rolling keeps at least 25 against friction; a push aims 12 above the speed it starts at.
  run.Steps(30);
  EXPECT_NEAR(c.View().motion.moveVector.x, 25.0f, 1e-4);
  Seam::DoTrick(c, SC::TRICK_PUSH);
  float peak = 0;
  for (int i = 0; i < 120; ++i) {
    run.Steps(1);
    peak = std::max(peak, c.View().motion.moveVector.x);
    EXPECT_GE(c.View().motion.moveVector.x, 25.0f);
    EXPECT_LE(c.View().motion.moveVector.x, c.View().motion.maximumSpeed);
  }
  EXPECT_GT(peak, 34.0f);
  EXPECT_LE(peak, 37.0f + 45.0f / 60);  // the boost may overshoot by one frame of its acceleration
  run.Steps(600);
  EXPECT_NEAR(c.View().motion.moveVector.x, 25.0f, 1e-4);  // friction brings it back to the floor
  EXPECT_NEAR(run.skater().y, -5.7f, 1e-4);  // on the ground's surface
}

TEST(GameScene, AnOllieTakesOffAt55AndFallsAfterTheApex) {
  GameRun run(FixtureMap(150, {}), "manual");
  run.Play();
  SC& c = run.c();
  run.Steps(30);
  Seam::DoTrick(c, SC::TRICK_OLLIE);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_OLLIE);
  ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_JUMPING; }, 5));
  EXPECT_EQ(c.View().motion.moveVector.y, 55);  // the pop, at the trick's first frame step
  int airSteps = 0;
  ASSERT_TRUE(run.StepUntil([&] { return ++airSteps, c.View().motion.currentMoveType == SC::MOVE_FALLING; }, 60));
  EXPECT_NEAR(airSteps / 60.0, 55.0 / 170.0, 0.04);
  ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING; }, 120));
  // Landed: the combo (one Ollie) scored 50.
  EXPECT_EQ(static_cast<int>(GlobalSettings::levelSelectCurrentScore), 50);
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_tricks3DText), " + Ollie\n   50 pts");
}

TEST(GameScene, LandingsReadTheSpeedTheSkaterTouchedDownWith) {
  struct Case {
    float touchdown;
    float slope;
    bool hardLanding;
    float speedAfter;
    bool boost;
  } cases[] = {
      {-50, 0, true, 39, false},       // ordinary landing on level ground loses 1
      {-69.95f, 0, false, 40, false},  // at the top fall speed: no animation, no loss
      {-70, 0, false, 40, false},
  };
  for (const Case& k : cases) {
    GameRun run(FixtureMap(60, {}));
    run.Play();
    SC& c = run.c();
    Seam::FallTowardsTheGround(c, 40, k.touchdown);
    Seam::OnFallLand(c);
    EXPECT_EQ(c.View().tricks.currentTrick == SC::TRICK_LAND_HARD, k.hardLanding) << k.touchdown;
    EXPECT_FLOAT_EQ(c.View().motion.moveVector.x, k.speedAfter) << k.touchdown;
    EXPECT_EQ(c.View().motion.forwardBoost, k.boost) << k.touchdown;
    EXPECT_EQ(c.View().motion.moveVector.y, 0);
  }
}

TEST(GameScene, AnOllieOntoARailStartsA5050AtTheRailDepth) {
  std::vector<std::array<int, 3>> rail;
  for (int col = 12; col < 30; ++col) rail.push_back({col, 1, 8});
  GameRun run(FixtureMap(80, rail), "manual");
  run.Play();
  SC& c = run.c();
  // Ollie late enough to come down on the rail itself.
  ASSERT_TRUE(run.StepUntil([&] { return run.skater().x > 104; }));
  Seam::DoTrick(c, SC::TRICK_OLLIE);
  ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_FALLING; }, 60));
  ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType != SC::MOVE_FALLING; }, 120));
  ASSERT_EQ(c.View().motion.currentMoveType, SC::MOVE_GRINDING);
  EXPECT_GT(run.skater().x, 115);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_5050);
  EXPECT_FLOAT_EQ(Tile::grindDepth, Tile::normalGrindDepth);
  run.Steps(2);
  // Feet on the rail's top edge less the grind depth: T = 5 - 10 = -5, feet -5.45.
  EXPECT_NEAR(run.skater().y - 5, -5.45f, 1e-3);
  ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING; }, 800));
  EXPECT_EQ(static_cast<int>(GlobalSettings::levelSelectCurrentScore), 200);  // Ollie + 50-50: 100 + 100
}

TEST(GameScene, ASlamRespawnsAtTheStoredCheckpointAfterTwoSeconds) {
  GameRun run(FixtureMap(80, {{10, 1, 5}}, {30, 31, 32}));
  run.Play();
  SC& c = run.c();
  ASSERT_TRUE(run.StepUntil([&] { return run.skater().x > 120; }));
  EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentCheckpointXPos, 100);  // column 10 reached
  EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentCheckpointYPos, -5.7f);
  EXPECT_TRUE(c.Level()->checkPoints.empty());
  const int lives = GlobalSettings::levelSelectNumberOfLives;
  ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_SLAMMING; }));
  EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, lives - 1);
  EXPECT_EQ(GlobalSettings::levelSelectLevelSlamCount, 1);
  int slamSteps = 0;
  ASSERT_TRUE(run.StepUntil([&] { return ++slamSteps, c.View().motion.currentMoveType != SC::MOVE_SLAMMING; }));
  EXPECT_NEAR(slamSteps / 60.0, 2.0, 0.03);
  EXPECT_EQ(c.View().run.currentGameState, SC::GAME_STATE_READY);
  EXPECT_EQ(run.skater().x, 100);
  EXPECT_FLOAT_EQ(run.skater().y, -5.7f);
}

TEST(GameScene, ASlamBeforeThePushOffEndsRunsItsCourseAndCostsOneLife) {
  // Every push-off slams on its first frame, before it has dropped the board:
  // the start cell is hazard, or the map has a single row, so the feet are
  // below it.
  const std::pair<const char*, std::string> maps[] = {
      {"one row", "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\n"},
      {"start on hazard", FixtureMap(40, {{2, 1, 28}})},
  };
  for (const auto& [name, map] : maps) {
    SCOPED_TRACE(name);
    GameRun run(map, "auto", 0.02);
    auto lives = [] { return GlobalSettings::levelSelectNumberOfLives; };
    auto slams = [] { return GlobalSettings::levelSelectLevelSlamCount; };
    run.Steps(70);
    EXPECT_EQ(lives(), 3);
    EXPECT_EQ(slams(), 1);
    SC& c = run.c();

    const int start = GlobalSettings::initNumberOfLives;
    for (int slam = 2; slam <= start; ++slam) {
      ASSERT_TRUE(run.StepUntil([&] { return c.View().run.currentGameState == SC::GAME_STATE_READY; }, 400)) << slam;
      ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_SLAMMING; }, 400)) << slam;
      EXPECT_EQ(lives(), start - slam) << slam;
      EXPECT_EQ(slams(), slam);
      // Nothing but the slam's own end changes the move type: the board drop
      // of the push-off comes and goes inside the slam.
      bool dropped = false;
      ASSERT_TRUE(run.StepUntil([&] {
        dropped = dropped || !c.View().motion.standingStill;
        return c.View().motion.currentMoveType != SC::MOVE_SLAMMING;
      }, 400));
      EXPECT_TRUE(dropped);
      EXPECT_EQ(c.View().run.currentGameState, SC::GAME_STATE_READY);
      EXPECT_EQ(lives(), start - slam);
      EXPECT_EQ(slams(), slam);
    }
    // The slam with no life left ends the game; the game over gives the run
    // its lives back, and the slam it came from is the last one.
    ASSERT_TRUE(run.StepUntil([&] { return c.View().run.currentGameState == SC::GAME_STATE_GAME_OVER; }, 400));
    EXPECT_EQ(slams(), start + 1);
    EXPECT_EQ(lives(), start);
    ASSERT_TRUE(run.StepUntil([&] { return c.View().run.showMenu; }, 400));
    EXPECT_EQ(c.View().motion.currentMoveType, SC::MOVE_SLAMMING);
    EXPECT_EQ(lives(), start);
    EXPECT_EQ(slams(), start + 1);
  }
}

TEST(GameScene, AStoredCheckpointAtTheLevelStartOrOnACheckpointIsKeptAndAFarOneIsNot) {
  struct Case {
    const char* name;
    Vec2 stored;
    bool kept;
    std::vector<float> columnsLeft;  // checkpoint columns still to reach
  } cases[] = {
      {"level start", {24, -5.7f}, true, {10, 20}},
      {"extra-wide level start", {26, -5.7f}, true, {10, 20}},
      {"checkpoint cell", {100, -5.7f}, true, {20}},
      {"far off the map", {5000, 300}, false, {2, 10, 20}},
      {"a hair beside the start", {24.5f, -5.7f}, false, {2, 10, 20}},
  };
  for (const Case& k : cases) {
    GameRun run(FixtureMap(60, {{2, 1, 5}, {10, 1, 5}, {20, 1, 5}}));
    GlobalSettings::levelSelectCurrentCheckpointXPos = k.stored.x;
    GlobalSettings::levelSelectCurrentCheckpointYPos = k.stored.y;
    GlobalSettings::SaveLevelSelectUserData();
    Log::StartCapture();
    run.Steps(1);  // the scene start and the first frame, which loads the map
    std::vector<std::string> lines = Log::StopCapture();
    SC& c = run.c();
    bool warned = false;
    for (const std::string& l : lines) warned = warned || l.find("not on this level") != std::string::npos;
    EXPECT_EQ(warned, !k.kept) << k.name;
    std::vector<float> left;
    for (const Vec2& p : c.Level()->checkPoints) left.push_back(p.x);
    EXPECT_EQ(left, k.columnsLeft) << k.name;
    const Vec2 at = k.kept ? k.stored : Vec2{24, -5.7f};
    EXPECT_FLOAT_EQ(run.skater().x, at.x) << k.name;
    EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentCheckpointXPos, at.x) << k.name;
    EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentCheckpointYPos, at.y) << k.name;
  }
}

// A checkpoint is reached with the feet in its column or the next, in its
// row or the one above it (a skater in the air over it).
TEST(GameScene, TheCheckpointWindowIsTwoColumnsByTwoRows) {
  for (int dx = -1; dx <= 2; ++dx) {
    for (int dy = -2; dy <= 1; ++dy) {
      // The checkpoint at the bottom of an open shaft, rows 2 to 4 above it.
      std::vector<std::array<int, 3>> cells{{10, 5, 5}};
      for (int col = 8; col <= 13; ++col)
        for (int row = 1; row <= 6; ++row)
          if (col != 10 || row != 5) cells.push_back({col, row, 0});
      GameRun run(FixtureMap(40, cells));
      run.Steps(1);
      SC& c = run.c();
      ASSERT_EQ(c.Level()->checkPoints.size(), 1u);
      const Vec2 cell{static_cast<float>(10 + dx), static_cast<float>(5 + dy)};
      const Vec2 at = Seam::GetTilePositionFromXY(c, cell.x, cell.y);
      run.engine.world().SetPosition(c.View().scene.theSkater, {at.x, at.y, run.skater().z});
      ASSERT_EQ(c.GetCurrentTileIndex(), cell);
      const bool inside = (dx == 0 || dx == 1) && (dy == -1 || dy == 0);
      EXPECT_EQ(Seam::CheckReachedCheckpoint(c), inside) << dx << " " << dy;
      EXPECT_EQ(c.Level()->checkPoints.empty(), inside) << dx << " " << dy;
    }
  }
}

// A skater whose feet reach the fill at a pit's bottom has fallen in: he is
// drawn behind the map's face (so he drops out of sight), and in front of it
// again once he is put back at the checkpoint.
TEST(GameScene, AFallIntoAPitIsDrawnBehindTheMapFace) {
  GameRun run(FixtureMap(80, {{10, 1, 5}}, {30, 31, 32}));
  run.Play();
  SC& c = run.c();
  Fonts fonts;
  FrameDrawList list;
  auto skaterInFront = [&] {
    BuildDrawList(run.engine.world(), run.engine.resources(), fonts, {1280, 720}, list);
    const auto& drawn = list.passes.at(0).drawn;
    const auto skater = std::find(drawn.begin(), drawn.end(), c.View().scene.theSkater);
    const auto map = std::find(drawn.begin(), drawn.end(), c.Level()->obj);
    EXPECT_NE(skater, drawn.end());
    EXPECT_NE(map, drawn.end());
    return skater > map;  // drawn later is drawn over
  };
  auto footInHazard = [&] {
    const Vec2 foot = c.GetCurrentTileIndex();
    const LevelMap& m = c.Level()->levelMap;
    return m.Contains(static_cast<int>(foot.x), static_cast<int>(foot.y)) &&
           IsHazard(m.at(static_cast<int>(foot.y), static_cast<int>(foot.x)));
  };
  EXPECT_TRUE(skaterInFront());
  ASSERT_TRUE(run.StepUntil([&] { return run.skater().x > 300; }));
  EXPECT_TRUE(skaterInFront());  // over the open pit, before he reaches its bottom
  ASSERT_TRUE(run.StepUntil(footInHazard));
  EXPECT_EQ(c.View().motion.currentMoveType, SC::MOVE_SLAMMING);
  EXPECT_FALSE(skaterInFront());
  ASSERT_TRUE(run.StepUntil([&] { return c.View().run.currentGameState == SC::GAME_STATE_READY; }));
  EXPECT_TRUE(skaterInFront());
}

TEST(GameScene, AFallBelowTheLastRowIsASlam) {
  GameRun run(FixtureMap(60, {}, {20, 21, 22, 23}));
  // Open the pit all the way down: no hazard at the bottom.
  run.Play();
  SC& c = run.c();
  c.Level()->levelMap.at(29, 20) = 0;
  c.Level()->levelMap.at(29, 21) = 0;
  c.Level()->levelMap.at(29, 22) = 0;
  c.Level()->levelMap.at(29, 23) = 0;
  ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_SLAMMING; }, 3000));
  EXPECT_GT(c.GetCurrentTileIndex().y, 28);
}

TEST(GameScene, TheFinishAreaAndTheRightEdgeEndTheLevel) {
  for (bool edge : {false, true}) {
    GameRun run(edge ? FixtureMap(30, {}) : FixtureMap(60, {{25, 1, 46}}));
    run.Play();
    SC& c = run.c();
    ASSERT_TRUE(run.StepUntil([&] { return c.View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED; }, 3000));
    Vec2 foot = c.GetCurrentTileIndex();
    if (edge) EXPECT_GE(foot.x, 30);
    else EXPECT_EQ(foot.x, 26);  // strictly right of the finish column
    EXPECT_EQ(GlobalSettings::levelSelectCurrentLevelNumber, 2);
    EXPECT_NE(c.LabelText(c.View().scene.GUI_levelInfo).find(" LEVEL COMPLETE!"), std::string::npos);
    // The victory, 2 s, then the cut scene.
    ASSERT_TRUE(run.StepUntil([&] { return run.engine.HasRaised("finish"); }, 300));
  }
}

TEST(Tricks, ChainFramesStanceAndRefusals) {
  std::vector<std::array<int, 3>> rail;
  for (int col = 3; col < 40; ++col) rail.push_back({col, 2, 8});  // rails under the feet: grinds are in range
  GameRun run(FixtureMap(60, rail));
  run.Play();
  SC& c = run.c();

  // During an ollie only a grind from frame 8 on is taken.
  Seam::SetTrickAtFrame(c, SC::TRICK_OLLIE, 7);
  Seam::DoTrick(c, SC::TRICK_5050);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_OLLIE);
  Seam::DoTrick(c, SC::TRICK_KICKFLIP);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_OLLIE);
  Seam::SetTrickAtFrame(c, SC::TRICK_OLLIE, 8);
  Seam::DoTrick(c, SC::TRICK_5050);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_5050);
  EXPECT_EQ(c.View().tricks.prevTrick, SC::TRICK_OLLIE);

  struct Stance {
    int grind, requested, result;
  } stances[] = {{SC::TRICK_NOSE_SLIDE, SC::TRICK_KICKFLIP, SC::TRICK_NOLLIE_FLIP},
                 {SC::TRICK_MANUAL, SC::TRICK_NOLLIE_FLIP, SC::TRICK_KICKFLIP},
                 {SC::TRICK_5050, SC::TRICK_KICKFLIP, SC::TRICK_KICKFLIP},
                 {SC::TRICK_KROOKED_GRIND, SC::TRICK_OLLIE, SC::TRICK_NOLLIE}};
  for (const Stance& s : stances) {
    Seam::SetTrickAtFrame(c, s.grind, 0);
    Seam::DoTrick(c, s.requested);
    EXPECT_EQ(c.View().tricks.currentTrick, s.result) << s.grind << " " << s.requested;
  }

  // A hard landing restarts itself; a push gives way only from frame 7.
  Seam::SetTrickAtFrame(c, SC::TRICK_LAND_HARD, 2);
  Seam::DoTrick(c, SC::TRICK_LAND_HARD);
  EXPECT_EQ(c.View().tricks.currentFrame, 0);
  Seam::SetTrickAtFrame(c, SC::TRICK_PUSH, 6);
  Seam::DoTrick(c, SC::TRICK_PUSH);
  EXPECT_EQ(c.View().tricks.currentFrame, 6);
  Seam::SetTrickAtFrame(c, SC::TRICK_PUSH, 7);
  Seam::DoTrick(c, SC::TRICK_PUSH);
  EXPECT_EQ(c.View().tricks.currentFrame, 0);
  Seam::DoTrick(c, SC::TRICK_BOARDSLIDE);  // never a grind out of a push
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_PUSH);
}

TEST(Tricks, AGrindOutOfRangeIsRefusedFirst) {
  GameRun run(FixtureMap(60, {}));
  run.Play();
  SC& c = run.c();
  Seam::SetTrickAtFrame(c, SC::TRICK_NOSE_SLIDE, c.View().tricks.currentFrame);  // would turn a kickflip into a nollieflip
  Seam::DoTrick(c, SC::TRICK_DARKSLIDE);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_NOSE_SLIDE);
}

// Showing frame n puts that frame's rectangle of the packed sheets on the
// skater's quad, at the place the frame's kept part had in its whole cell:
// each corner of the kept part maps to its texel of the packed sheet.
TEST(Tricks, SkaterFramesFromThePackedSheets) {
  GameRun run(FixtureMap(30, {}));
  run.Steps(1);
  SC& c = run.c();
  namespace sheet = atlas::skater_frames;
  // 1 and 11 trade column and row; 120 is the last.
  for (int n : {0, 1, 11, 57, 120}) {
    Seam::SetSkaterFrame(c, n);
    const Material& m = run.engine.world().GetMaterial(c.View().scene.skaterFrames);
    const engine::AtlasRect& r = sheet::frames[n];
    for (int corner = 0; corner < 4; ++corner) {
      // The corner in the frame's pixels from its top left, and where the quad has it (0..1, y up).
      const float fx = static_cast<float>(r.frameX + (corner & 1 ? r.w : 0));
      const float fy = static_cast<float>(r.frameY + (corner & 2 ? r.h : 0));
      const Vec2 q{fx / r.frameW, 1 - fy / r.frameH};
      const Vec2 t{(q.x - m.quadPartMin.x) / (m.quadPartMax.x - m.quadPartMin.x),
                   (q.y - m.quadPartMin.y) / (m.quadPartMax.y - m.quadPartMin.y)};
      EXPECT_NEAR(t.x, corner & 1 ? 1 : 0, 1e-4) << "frame " << n << " corner " << corner;
      EXPECT_NEAR(t.y, corner & 2 ? 0 : 1, 1e-4) << "frame " << n << " corner " << corner;
      // Its texel in the packed sheet, from the top left.
      const float u = (m.textureOffset.x + t.x * m.textureScale.x) * sheet::kWidth;
      const float v = (1 - (m.textureOffset.y + t.y * m.textureScale.y)) * sheet::kHeight;
      EXPECT_NEAR(u, r.x + fx - r.frameX, 0.01) << "frame " << n << " corner " << corner;
      EXPECT_NEAR(v, r.y + fy - r.frameY, 0.01) << "frame " << n << " corner " << corner;
    }
  }
  // A frame the sheets do not have shows nothing rather than a neighbour's texels.
  Seam::SetSkaterFrame(c, 121);
  const Material& m = run.engine.world().GetMaterial(c.View().scene.skaterFrames);
  EXPECT_EQ(m.quadPartMin, m.quadPartMax);
}

TEST(Replay, AScriptThroughAFixtureLevelEndsInAFixedState) {
  auto play = [] {
    GameRun run(FixtureMap(120, {{40, 1, 5}, {60, 0, 42}, {90, 1, 36}}, {70, 71}));
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript("wait 120\ntap 0.75 0.5\nwait 40\ntap 0.25 0.5\nwait 70\ntap 0.75 0.5\nwait 30\n"
                            "tap 0.75 0.5\nwait 200\n",
                            "replay", script, error))
        << error;
    ScriptPlayer player(script);
    for (int i = 0; i < 700; ++i) {
      player.Advance(run.engine);
      run.engine.Step();
    }
    SC& c = run.c();
    Vec3 s = run.skater();
    std::ostringstream state;
    state << s.x << "/" << s.y << "/" << c.View().motion.moveVector.x << "/" << c.View().motion.currentMoveType << "/" << c.View().run.currentGameState << "/"
          << GlobalSettings::levelSelectCurrentScore << "/" << GlobalSettings::levelSelectNumberOfLives << "/"
          << c.LabelText(c.View().scene.GUI_tricks3DText);
    return state.str();
  };
  std::string first = play();
  EXPECT_EQ(play(), first);  // the same input gives the same run, to the bit
  // Recorded from a run; a change here means the physics or the trick rules changed.
  EXPECT_EQ(first, "302.945/-5.7/25/5/3/200/4/") << "print it with VANDRO_PRINT_REPLAY=1";
  if (getenv("VANDRO_PRINT_REPLAY")) printf("%s\n", first.c_str());
}

// FNV-1a over what the skater and the score are at every frame, so that a
// state that differs for even one frame and then converges again still shows.
class StateHash {
 public:
  void Add(const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(T v) {
    Add(&v, sizeof v);
  }
  void Add(const std::string& s) { Add(s.data(), s.size()); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

// The manual scheme through 3x tokens: a kickflip takes one in the air and
// lands tripled; the next kickflip takes the second and drops into a pit,
// so the combo bails and the skater slams and respawns at the checkpoint;
// a nollie popshuv lands untripled, the second 3x token (back after the
// slam) is rolled over outside any combo and the pit takes the skater again.
TEST(Replay, ThreeXTokensABailAndARespawnEndInAFixedState) {
  using GS = GlobalSettings;
  struct Seen {
    float scoreAfterFirstLanding = -1;
    int multiplierAtBail = -1, livesAtBail = -1;
    std::string textAtBail;
    float respawnX = -1;
  };
  auto play = [](Seen& seen) {
    GameRun run(FixtureMap(40, {{6, 0, 43}, {10, 1, 5}, {13, 0, 43}, {14, 1, 0}, {14, 2, 0}, {15, 1, 0}, {15, 2, 0}}),
                "manual");
    Script script;
    std::string error;
    EXPECT_TRUE(ParseScript("wait 120\nswipe 0.75 0.5 45 40 2\nwait 192\nswipe 0.75 0.5 45 40 2\nwait 246\n"
                            "swipe 0.75 0.5 90 40 2\nwait 300\n",
                            "replay", script, error))
        << error;
    ScriptPlayer player(script);
    StateHash hash;
    int moveBefore = SC::MOVE_NONE;
    for (int i = 0; i < 800; ++i) {
      player.Advance(run.engine);
      run.engine.Step();
      SC& c = run.c();
      const Vec3 p = run.skater();
      hash.Add(p.x), hash.Add(p.y), hash.Add(c.View().motion.moveVector.x), hash.Add(c.View().motion.moveVector.y);
      hash.Add(c.View().motion.currentMoveType), hash.Add(c.View().run.currentGameState), hash.Add(c.View().tricks.currentTrick), hash.Add(c.View().combo.inTrickCombo);
      hash.Add(c.View().combo.tokenMultiplier), hash.Add(c.View().combo.currentComboScore), hash.Add(GS::levelSelectCurrentScore);
      hash.Add(GS::levelSelectNumberOfLives), hash.Add(GS::levelSelectLevelSlamCount), hash.Add(c.View().tokens.multiplierTokensTaken);
      hash.Add(c.LabelText(c.View().scene.GUI_tricks3DText));
      if (moveBefore != SC::MOVE_SLAMMING && c.View().motion.currentMoveType == SC::MOVE_SLAMMING && seen.livesAtBail < 0) {
        seen.multiplierAtBail = c.View().combo.tokenMultiplier;
        seen.livesAtBail = GS::levelSelectNumberOfLives;
        seen.textAtBail = c.LabelText(c.View().scene.GUI_tricks3DText);
      }
      if (moveBefore != SC::MOVE_ROLLING && c.View().motion.currentMoveType == SC::MOVE_ROLLING && seen.scoreAfterFirstLanding < 0 &&
          c.View().tokens.multiplierTokensTaken == 1)
        seen.scoreAfterFirstLanding = GS::levelSelectCurrentScore;
      if (moveBefore == SC::MOVE_SLAMMING && c.View().motion.currentMoveType != SC::MOVE_SLAMMING && seen.respawnX < 0)
        seen.respawnX = p.x;
      moveBefore = c.View().motion.currentMoveType;
    }
    SC& c = run.c();
    std::ostringstream state;
    state << "score " << GS::levelSelectCurrentScore << " multiplier " << c.View().combo.tokenMultiplier << " lives "
          << GS::levelSelectNumberOfLives << " slams " << GS::levelSelectLevelSlamCount << " 3x "
          << c.View().tokens.multiplierTokensTaken << " hash " << std::hex << hash.value();
    return state.str();
  };
  Seen seen, again;
  const std::string first = play(seen);
  EXPECT_EQ(play(again), first);  // the same input gives the same run, to the bit
  // A kickflip (100) tripled by the token taken in the air.
  EXPECT_FLOAT_EQ(seen.scoreAfterFirstLanding, 300);
  // The pit slams the running combo: bailed, the multiplier gone with it, a life lost.
  EXPECT_EQ(seen.textAtBail, " + Kickflip - BAILED!");
  EXPECT_EQ(seen.multiplierAtBail, 0);
  EXPECT_EQ(seen.livesAtBail, 3);
  EXPECT_FLOAT_EQ(seen.respawnX, 100);  // the checkpoint in column 10
  // Recorded from a run: two slams, the second 3x token taken twice (it
  // comes back after a slam), and the score of the checkpoint again after
  // the second respawn (the popshuv's 250 was scored after it). A change
  // here means the physics, the tricks, the scoring or the tokens changed.
  if (getenv("VANDRO_PRINT_REPLAY")) printf("%s\n", first.c_str());
  EXPECT_EQ(first, "score 300 multiplier 0 lives 2 slams 2 3x 3 hash 92857ce64c44dbea")
      << "print it with VANDRO_PRINT_REPLAY=1";
}

// A long frame (a slowed or sped-up time scale, a slow machine) moves the
// skater as a 25-frames-a-second frame would at most.
TEST(GameScene, TheFrameTimeIsClampedAt40Milliseconds) {
  struct Case {
    double frameTime;
    float delta;
  };
  const Case cases[] = {{1.0 / 60.0, 1.0f / 60.0f}, {0.039, 0.039f}, {0.04, 0.04f},
                        {0.041, 0.04f},             {0.045, 0.04f},  {0.1, 0.04f}};
  for (const Case& k : cases) {
    GameRun run(FixtureMap(60, {}));
    run.Play();
    SC& c = run.c();
    run.engine.time().timeScale = k.frameTime * 60.0;
    const float x = run.skater().x;
    run.Steps(1);
    EXPECT_FLOAT_EQ(c.View().run.currentDelta, k.delta) << k.frameTime;
    EXPECT_NEAR(run.skater().x - x, c.View().motion.moveVector.x * k.delta, 1e-4) << k.frameTime;
    EXPECT_FLOAT_EQ(c.View().motion.moveVector.x, 25);  // rolling without a push
  }
}

// The app going away mid-ride (a hidden page, a phone turned upright, a
// minimised window) leaves the ride in the pause menu, and coming back keeps
// it there until the player resumes; a level that cannot be played keeps
// its own message.
TEST(GameScene, GoingAwayMidRideOpensThePauseMenu) {
  {
    GameRun run(FixtureMap(150, {}));
    run.Play();
    SC& c = run.c();
    run.Steps(30);
    run.engine.NotifyApplicationPause(true);
    EXPECT_TRUE(c.View().run.showMenu);
    EXPECT_EQ(c.View().menus.currentMenuMode, SC::MENU_INGAME);
    EXPECT_TRUE(c.IsGUIPartShown(c.View().scene.ingameMenuResumeGame));
    run.engine.NotifyApplicationPause(false);
    const float x = run.skater().x;
    run.Steps(60);
    EXPECT_TRUE(c.View().run.showMenu);
    EXPECT_EQ(run.skater().x, x);  // held until the player resumes
    // A second pause with the menu up changes nothing.
    run.engine.NotifyApplicationPause(true);
    EXPECT_EQ(c.View().menus.currentMenuMode, SC::MENU_INGAME);
  }
  {
    GameRun run("0,1,2\n3,4,5,6\n");
    run.Steps(2);
    SC& c = run.c();
    ASSERT_TRUE(c.View().run.levelBroken);
    run.engine.NotifyApplicationPause(true);
    EXPECT_FALSE(c.View().run.showMenu);
    EXPECT_TRUE(c.IsGUIPartShown(c.View().scene.GUI_levelInfo));
  }
}

TEST(GameScene, ALevelThatCannotBeBuiltSaysSoAndLeavesForTheMenu) {
  GameRun run("0,1,2\n3,4,5,6\n");  // the second line is longer than the first
  run.Steps(2);
  SC& c = run.c();
  EXPECT_TRUE(c.View().run.levelBroken);
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_levelInfo), "THIS LEVEL CANNOT BE PLAYED\nTAP TO GO BACK");
  EXPECT_TRUE(c.IsGUIPartShown(c.View().scene.GUI_levelInfo));
  run.Steps(60 * 3 + 2);
  EXPECT_EQ(run.engine.activeSceneIndex(), kSceneMenu);
}

// Every picture of the location comes from the level that is loaded, in every
// way a level is started (the midground once came from the location the
// previous level had left).
TEST(GameScene, TheLevelsOwnLocationPictures) {
  for (auto [level, mode, location] : {std::tuple{1, "levelselect", 3}, std::tuple{9, "career", 2},
                                       std::tuple{41, "levelselect", 6}, std::tuple{4, "skate", 4}}) {
    SCOPED_TRACE(std::to_string(level) + " " + mode);
    GlobalSettings::ResetState();
    Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
    DirectStart& r = DirectStartRequest();
    r = DirectStart{};
    r.level = level;
    r.mode = mode;
    RegisterScenes(engine, Options{});
    ASSERT_TRUE(ApplyDirectStart(engine));
    engine.Step();
    engine.Step();
    const std::string n = std::to_string(location);
    for (auto [material, picture] : {std::pair{"midgroundMaterial", "_midground"},
                                     std::pair{"backgroundMaterial", "_background"}}) {
      const Material& m = engine.world().GetMaterial(engine.world().FindMaterial(material));
      const Texture* t = engine.resources().GetTexture(m.mainTexture);
      ASSERT_NE(t, nullptr) << material;
      EXPECT_EQ(t->path, "location" + n + picture);
    }
    DirectStartRequest() = DirectStart{};
  }
}

// A Game of SKATE run keeps the score label, which reads the letters of the
// player on turn (the run's own score is its one combo: the trick list shows
// it on landing and the finish message after it); lives and tokens go.
TEST(GameScene, AGameOfSkateRunShowsThePlayersLetters) {
  const struct {
    bool blue;
    int blueLetters, redLetters;
    const char* label;
  } cases[] = {{true, 2, 4, "LETTERS:\nS.K."}, {false, 2, 3, "LETTERS:\n S.K.A."}, {true, 0, 1, "LETTERS:\n"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    GlobalSettings::ResetState();
    Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
    DirectStart& r = DirectStartRequest();
    r = DirectStart{};
    r.level = 1;
    r.mode = "skate";
    RegisterScenes(engine, Options{});
    ASSERT_TRUE(ApplyDirectStart(engine));
    GlobalSettings::isBlueSkater = k.blue;
    GlobalSettings::skatePlayer1Letters = k.blueLetters;
    GlobalSettings::skatePlayer2Letters = k.redLetters;
    engine.Step();
    engine.Step();
    SC& c = *engine.FindBehaviour<SC>();
    EXPECT_EQ(c.LabelText(c.View().scene.GUI_score3DText), k.label);
    EXPECT_TRUE(c.IsGUIPartShown(c.View().scene.GUI_score3DText));
    EXPECT_FALSE(c.IsGUIPartShown(c.View().scene.GUI_lives3DText));
    EXPECT_FALSE(c.IsGUIPartShown(c.View().scene.GUI_tokens3DText));
    DirectStartRequest() = DirectStart{};
  }
}

namespace {

// Level 1 of the level grid, started as the menu starts it, on the engine's own store.
void StartLevel(Engine& engine, int level, const char* scheme, const char* mode = "levelselect") {
  DirectStart& r = DirectStartRequest();
  r = DirectStart{};
  r.level = level;
  r.mode = mode;
  r.scheme = scheme;
  ASSERT_TRUE(ApplyDirectStart(engine));
  DirectStartRequest() = DirectStart{};
}

}  // namespace

// Level 1 teaches the ollie its kerb asks for: until the player's first
// jump ever, the message line says what a tap on the right does in the
// scheme in use; it gives way to the level name after a slam and comes back;
// the first jump ends it for good.
TEST(GameScene, LevelOneTeachesTheFirstOllie) {
  for (const auto& [scheme, prompt] : {std::pair{"manual", SC::kOlliePromptManual}, std::pair{"auto", SC::kOlliePromptAuto}}) {
    SCOPED_TRACE(scheme);
    GlobalSettings::ResetState();
    Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
    RegisterScenes(engine, Options{});
    StartLevel(engine, 1, scheme);
    auto step = [&](int n) {
      for (int i = 0; i < n; ++i) engine.Step();
    };
    auto until = [&](const std::function<bool()>& done, int limit) {
      for (int i = 0; i < limit; ++i) {
        engine.Step();
        if (done()) return true;
      }
      return false;
    };
    step(2);
    SC* c = engine.FindBehaviour<SC>();
    EXPECT_EQ(c->LabelText(c->View().scene.GUI_levelInfo), "DOGTOWN\n LEVEL:1");  // the level name first
    ASSERT_TRUE(until([&] { return c->View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 120));
    step(1);
    EXPECT_EQ(c->LabelText(c->View().scene.GUI_levelInfo), prompt);
    EXPECT_TRUE(c->IsGUIPartShown(c->View().scene.GUI_levelInfo));
    EXPECT_TRUE(c->IsGUIPartShown(c->View().scene.GUI_levelInfoShadow));

    // Left alone, the skater meets the kerb: a slam, the level name again, then the prompt.
    ASSERT_TRUE(until([&] { return c->View().motion.currentMoveType == SC::MOVE_SLAMMING; }, 60 * 15));
    EXPECT_EQ(c->LabelText(c->View().scene.GUI_levelInfo), prompt);
    ASSERT_TRUE(until([&] { return c->View().run.currentGameState == SC::GAME_STATE_READY; }, 60 * 4));
    step(1);
    EXPECT_EQ(c->LabelText(c->View().scene.GUI_levelInfo), "DOGTOWN\n LEVEL:1");
    ASSERT_TRUE(until([&] { return c->View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 120));
    step(1);
    EXPECT_EQ(c->LabelText(c->View().scene.GUI_levelInfo), prompt);

    // A tap on the right side: a jump, and the prompt is gone.
    step(30);
    const Vec2 right{engine.screen().width * 0.75f, engine.screen().height * 0.5f};
    engine.input().FingerDown(1, right);
    step(1);
    engine.input().FingerUp(1, right);
    ASSERT_TRUE(until([&] { return c->View().motion.currentMoveType == SC::MOVE_JUMPING; }, 10));
    step(1);
    EXPECT_FALSE(c->IsGUIPartShown(c->View().scene.GUI_levelInfo));
    EXPECT_FALSE(c->IsGUIPartShown(c->View().scene.GUI_levelInfoShadow));
    EXPECT_EQ(engine.store().GetInt(SC::kOllieTaughtKey, 0), 1);

    // Level 1 again, on the same save: no prompt.
    StartLevel(engine, 1, scheme);
    step(2);
    c = engine.FindBehaviour<SC>();
    for (int i = 0; i < 240; ++i) {
      engine.Step();
      ASSERT_NE(c->LabelText(c->View().scene.GUI_levelInfo), prompt) << "step " << i;
    }
  }
}

// Only level 1 teaches, and never in the Game of SKATE.
TEST(GameScene, OtherLevelsDoNotPrompt) {
  for (const auto& [level, mode] : {std::pair{2, "levelselect"}, std::pair{1, "skate"}, std::pair{5, "career"}}) {
    SCOPED_TRACE(std::to_string(level) + " " + mode);
    GlobalSettings::ResetState();
    Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
    RegisterScenes(engine, Options{});
    StartLevel(engine, level, "manual", mode);
    for (int i = 0; i < 240; ++i) {
      engine.Step();
      const SC* c = engine.FindBehaviour<SC>();
      if (!c) continue;
      ASSERT_NE(c->LabelText(c->View().scene.GUI_levelInfo), SC::kOlliePromptManual) << "step " << i;
    }
  }
}

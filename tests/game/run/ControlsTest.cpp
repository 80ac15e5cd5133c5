// Controls, combos, tokens and the HUD of the game scene, headless at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>

#include "GameTestSupport.h"
#include "assets/GUI/ingame_gui_atlas.uv.h"
#include "game/run/KeyTouches.h"

using namespace game_test;

namespace {

// A rolling skater on flat ground, far from anything.
struct Rolling : GameRun {
  explicit Rolling(const std::string& scheme = "manual", std::vector<std::array<int, 3>> cells = {})
      : GameRun(FixtureMap(150, std::move(cells)), scheme) {
    Play();
    Steps(20);
  }
  // A swipe on the right half: down, then one move to the end point.
  void Swipe(Vec2 start, Vec2 end) {
    engine.input().FingerDown(3, start);
    Steps(1);
    engine.input().FingerMove(3, end);
    Steps(1);
    engine.input().FingerUp(3, end);
    Steps(1);
  }
};

}  // namespace

TEST(Controls, TheSwipeTableAtItsBoundaries) {
  struct Case {
    double angle;
    bool up;
    int trick;
    int joy;
  } cases[] = {
      {25, true, SC::TRICK_360_OLLIE, SC::JOY_EAST},          {25.5, true, SC::TRICK_KICKFLIP, SC::JOY_NORTH_EAST},
      {65, false, SC::TRICK_360_KICKFLIP, SC::JOY_SOUTH_EAST}, {90, true, SC::TRICK_NOLLIE_POPSHUV, SC::JOY_NORTH},
      {115, false, SC::TRICK_POPSHUV, SC::JOY_SOUTH},          {155, true, SC::TRICK_NOLLIE_FLIP, SC::JOY_NORTH_WEST},
      {180, false, SC::TRICK_NOLLIE_360_OLLIE, SC::JOY_WEST},  {45, false, SC::TRICK_360_KICKFLIP, SC::JOY_SOUTH_EAST},
  };
  for (const Case& k : cases) {
    Rolling run;
    SC& c = run.c();
    const Vec2 start{1000, 400};
    const double a = k.angle * 3.14159265358979 / 180;
    const Vec2 end{start.x + static_cast<float>(20 * std::cos(a)),
                   start.y + static_cast<float>((k.up ? 20 : -20) * std::sin(a))};
    run.engine.input().FingerDown(3, start);
    run.Steps(1);
    run.engine.input().FingerMove(3, end);
    run.Steps(1);
    EXPECT_EQ(c.View().tricks.currentTrick, k.trick) << k.angle << (k.up ? " up" : " down");
    EXPECT_EQ(c.View().controls.currentJoyPosition, k.joy) << k.angle;
  }
}

TEST(Controls, SevenPixelsIsNotASwipeButAHairMoreIs) {
  for (float d : {7.0f, 7.01f}) {
    Rolling run;
    SC& c = run.c();
    run.engine.input().FingerDown(3, {1000, 400});
    run.Steps(1);
    run.engine.input().FingerMove(3, {1000 + d, 400});
    run.Steps(1);
    EXPECT_EQ(c.View().tricks.currentTrick == SC::TRICK_360_OLLIE, d > 7) << d;
  }
}

// The swipe distance is in points, not device pixels: with three pixels to a
// point a swipe needs more than 21 pixels, and a finger that drifts less is
// still a tap, an ollie on release.
TEST(Controls, TheSwipeDistanceIsMeasuredInPoints) {
  struct Case {
    float pixelsPerPoint;
    float drift;  // pixels
    bool swipe;
  } cases[] = {
      {1, 7.0f, false}, {1, 7.05f, true}, {3, 9, false}, {3, 21, false}, {3, 21.1f, true}, {2, 15, true},
  };
  for (const Case& k : cases) {
    Rolling run;
    run.engine.SetHeadlessPixelsPerPoint(k.pixelsPerPoint);
    SC& c = run.c();
    run.engine.input().FingerDown(3, {1000, 400});
    run.Steps(1);
    run.engine.input().FingerMove(3, {1000 + k.drift, 400});
    run.Steps(1);
    run.engine.input().FingerUp(3, {1000 + k.drift, 400});
    run.Steps(1);
    EXPECT_EQ(c.View().tricks.currentTrick, k.swipe ? SC::TRICK_360_OLLIE : SC::TRICK_OLLIE)
        << k.drift << " px at " << k.pixelsPerPoint << " px a point";
  }
}

TEST(Controls, ASwipeIntoTheLeftHalfIsDroppedAndALeftReleaseBlocksSwipesForASecond) {
  Rolling run;
  SC& c = run.c();
  const float half = static_cast<float>(run.engine.screen().width) / 2;
  run.engine.input().FingerDown(3, {half + 3, 400});
  run.Steps(1);
  run.engine.input().FingerMove(3, {half - 3, 400});  // 6 px, into the push half
  run.Steps(1);
  EXPECT_FALSE(c.View().controls.startedSwipe);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_NONE);
  run.engine.input().FingerUp(3, {half - 3, 400});
  run.Steps(1);

  // A swipe whose finger lifts on the left half stays flagged for its timeout.
  run.engine.input().FingerDown(4, {half + 50, 400});
  run.Steps(1);
  run.engine.input().FingerUp(4, {100, 400});
  run.Steps(1);
  EXPECT_TRUE(c.View().controls.startedSwipe);
  run.Swipe({half + 100, 400}, {half + 140, 400});
  // The new touch starts no swipe of its own; its release on the right reads as a tap.
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_OLLIE);
  run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING && c.View().tricks.currentTrick == SC::TRICK_NONE; });
  run.Steps(60);
  EXPECT_FALSE(c.View().controls.startedSwipe);
  run.Swipe({half + 100, 400}, {half + 140, 400});
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_360_OLLIE);
}

TEST(Controls, NothingReactsWhileSlamming) {
  Rolling run("auto");
  SC& c = run.c();
  c.OnSlamStart();
  run.engine.input().FingerDown(3, {1000, 400});
  run.engine.input().FingerDown(4, {100, 400});
  run.Steps(2);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_NONE);
  EXPECT_FALSE(c.View().controls.trickButtonDown);
  EXPECT_FALSE(c.View().controls.pushButtonDown);
}

TEST(Controls, KeysAndPadsPlayLikeFingers) {
  Rolling run;
  SC& c = run.c();
  Input& in = run.engine.input();
  in.KeyEvent(Key::Space, true);
  run.Steps(3);  // the key, the tap's touch, its release
  in.KeyEvent(Key::Space, false);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_OLLIE);  // a tap on the right half
  run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING; });
  run.Steps(30);
  // Up and right together: the diagonal swipe, a kickflip.
  in.KeyEvent(Key::Up, true);
  in.KeyEvent(Key::Right, true);
  run.Steps(1);
  in.KeyEvent(Key::Up, false);
  in.KeyEvent(Key::Right, false);
  run.StepUntil([&] { return c.View().tricks.currentTrick != SC::TRICK_NONE; }, 10);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_KICKFLIP);
  run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_ROLLING && c.View().tricks.currentTrick == SC::TRICK_NONE; });
  run.Steps(10);
  in.KeyEvent(Key::LeftShift, true);  // a finger on the left half: a push
  run.Steps(3);
  EXPECT_EQ(c.View().tricks.currentTrick, SC::TRICK_PUSH);
}

TEST(Scoring, ComboExamples) {
  struct Case {
    const char* name;
    bool autoScheme;
    std::vector<int> tricks;
    int multiplier;
    bool vehicle;
    float expected;
  } cases[] = {
      {"ollie alone", false, {SC::TRICK_OLLIE}, 0, false, 50},
      {"ollie + 50-50", false, {SC::TRICK_OLLIE, SC::TRICK_5050}, 0, false, 200},
      {"three tricks", false, {SC::TRICK_OLLIE, SC::TRICK_5050, SC::TRICK_KICKFLIP}, 0, false, 1.5f * (100 + 100 + 100)},
      {"3x token", false, {SC::TRICK_OLLIE, SC::TRICK_5050}, 3, false, 600},
      {"vehicle", false, {SC::TRICK_OLLIE, SC::TRICK_5050}, 0, true, 300},
      {"auto ending on 50-50", true, {SC::TRICK_OLLIE, SC::TRICK_5050}, 0, false, 50},
      {"auto ending on a flip", true, {SC::TRICK_5050, SC::TRICK_KICKFLIP}, 0, false, 200},
  };
  for (const Case& k : cases) {
    Rolling run(k.autoScheme ? "auto" : "manual");
    SC& c = run.c();
    GlobalSettings::autoMode = k.autoScheme;
    for (int t : k.tricks) {
      Seam::motion(c).currentMoveType = SC::IsGrindTrick(t) ? SC::MOVE_GRINDING : SC::MOVE_JUMPING;
      Seam::AddTrickToCombo(c, t);
      if (k.multiplier) Seam::combo(c).tokenMultiplier = k.multiplier;
      if (k.vehicle) Seam::combo(c).vehicleBonus = true;
    }
    const float before = GlobalSettings::levelSelectCurrentScore;
    Seam::EndTrickCombo(c);
    EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentScore - before, k.expected) << k.name;
  }
}

TEST(Scoring, RepeatsPayLessUntilARespawnAndTheTextIsExact) {
  Rolling run;
  SC& c = run.c();
  auto land = [&](std::vector<int> tricks) {
    for (int t : tricks) {
      Seam::motion(c).currentMoveType = SC::IsGrindTrick(t) ? SC::MOVE_GRINDING : SC::MOVE_JUMPING;
      Seam::AddTrickToCombo(c, t);
    }
    const float before = GlobalSettings::levelSelectCurrentScore;
    Seam::EndTrickCombo(c);
    return GlobalSettings::levelSelectCurrentScore - before;
  };
  EXPECT_FLOAT_EQ(land({SC::TRICK_OLLIE, SC::TRICK_5050}), 200);
  EXPECT_FLOAT_EQ(land({SC::TRICK_OLLIE, SC::TRICK_5050}), 100);
  EXPECT_FLOAT_EQ(land({SC::TRICK_OLLIE, SC::TRICK_5050}), 66);  // a third, truncated
  Seam::ResetGame(c);
  EXPECT_FLOAT_EQ(land({SC::TRICK_OLLIE, SC::TRICK_5050}), 200);

  land({SC::TRICK_OLLIE, SC::TRICK_5050, SC::TRICK_KICKFLIP});
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_tricks3DText), " + Ollie + 50-50 Grind\n + Kickflip OUT. \n   450 pts");
  land({SC::TRICK_OLLIE, SC::TRICK_5050, SC::TRICK_KICKFLIP, SC::TRICK_MANUAL});
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_tricks3DText).find("OUT."), std::string::npos);  // four tricks: no " OUT. "

  // A slam during a combo adds nothing and marks the text.
  Seam::motion(c).currentMoveType = SC::MOVE_JUMPING;
  Seam::AddTrickToCombo(c, SC::TRICK_KICKFLIP);
  const float before = GlobalSettings::levelSelectCurrentScore;
  Seam::CancelCombo(c);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentScore, before);
  const std::string text = c.LabelText(c.View().scene.GUI_tricks3DText);
  EXPECT_EQ(text.substr(text.size() - 10), " - BAILED!");
}

TEST(Scoring, OneExtraLifePerLandingThatCrossesThirtyThousand) {
  struct Case {
    float start, combo;
    int lives;
  } cases[] = {{29500, 700, 1}, {59000, 31500, 1}, {1000, 500, 0}};
  for (const Case& k : cases) {
    Rolling run;
    SC& c = run.c();
    GlobalSettings::levelSelectCurrentScore = k.start;
    const int lives = GlobalSettings::levelSelectNumberOfLives;
    Seam::motion(c).currentMoveType = SC::MOVE_JUMPING;
    Seam::AddTrickToCombo(c, SC::TRICK_OLLIE);
    Seam::combo(c).currentComboScore = k.combo - 50;  // the landing scores the ollie once more
    Seam::EndTrickCombo(c);
    EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives - lives, k.lives) << k.start;
  }
}

TEST(Tokens, CollectedOnceCappedAtFiveAndBroughtBackBySlams) {
  std::vector<std::array<int, 3>> tokens;
  for (int col = 10; col < 16; ++col) tokens.push_back({col, 0, 42});
  Rolling run("manual", tokens);
  SC& c = run.c();
  LevelSetup& level = *c.Level();
  ASSERT_EQ(level.tokenHash.size(), 6u);
  // Two corners in the same cell: the second call finds it blank.
  Seam::TriggerTokenHit(c, 10, 0);
  Seam::TriggerTokenHit(c, 10, 0);
  EXPECT_EQ(GlobalSettings::levelSelectTokensCollectedLevel, 1);
  EXPECT_EQ(level.levelMap.at(0, 10), 42 - 999);
  for (int col = 11; col < 16; ++col) Seam::TriggerTokenHit(c, col, 0);
  EXPECT_EQ(GlobalSettings::levelSelectTokensCollectedLevel, 5);
  EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentScore, 5 * 2000);  // the sixth adds nothing
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_tokens3DText), "5/5");
  Seam::ResetTokens(c);
  for (int col = 10; col < 16; ++col) {
    EXPECT_EQ(level.levelMap.at(0, col), 42);
    EXPECT_GT(run.engine.world().Position(level.tokenHash[std::to_string(col) + "_0"]).x, 0);
  }
}

// A slam costs a life; only a slam with none left ends the game (and the
// run starts over with the starting lives).
TEST(Lives, OnlyASlamWithNoLifeLeftEndsTheGame) {
  struct Case {
    int before, after;
    bool gameOver;
  };
  const Case cases[] = {{3, 2, false}, {2, 1, false}, {1, 0, false}, {0, GlobalSettings::initNumberOfLives, true}};
  for (const Case& k : cases) {
    Rolling run;
    SC& c = run.c();
    GlobalSettings::levelSelectNumberOfLives = k.before;
    Seam::SubtractLife(c);
    EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, k.after) << k.before;
    EXPECT_EQ(c.View().run.currentGameState == SC::GAME_STATE_GAME_OVER, k.gameOver) << k.before;
    EXPECT_EQ(c.LabelText(c.View().scene.GUI_levelInfo) == "GAME OVER!", k.gameOver) << k.before;
    if (!k.gameOver) {
      EXPECT_EQ(c.LabelText(c.View().scene.GUI_lives3DText), std::to_string(k.after)) << k.before;
    }
  }
}

TEST(Hud, ItemsHideAndShowIdempotentlyAndTheTokenIconIsCutRight) {
  Rolling run;
  SC& c = run.c();
  World& w = run.engine.world();
  ObjectId pause = c.View().hud.GUI_pauseTransform;
  const Vec3 shown = w.Position(pause);
  Seam::HideGUIPart(c, pause);
  Seam::HideGUIPart(c, pause);
  EXPECT_FLOAT_EQ(w.Position(pause).z, shown.z - 9999999);
  Seam::ShowGUIPart(c, pause);
  Seam::ShowGUIPart(c, pause);
  EXPECT_EQ(w.Position(pause), shown);
  // The token icon shows the atlas table's token: top-left and bottom-right corners (v up).
  const MeshData& token = w.GetMesh(w.Get(c.View().hud.GUI_tokenTransform).renderer->mesh);
  const AtlasRect& r = atlas::ingame_gui_atlas::token;
  const float W = static_cast<float>(r.atlasW), H = static_cast<float>(r.atlasH);
  EXPECT_FLOAT_EQ(token.uv[0].x, static_cast<float>(r.x) / W);
  EXPECT_FLOAT_EQ(token.uv[0].y, 1 - static_cast<float>(r.y) / H);
  EXPECT_FLOAT_EQ(token.uv[2].x, static_cast<float>(r.x + r.w) / W);
  EXPECT_FLOAT_EQ(token.uv[2].y, 1 - static_cast<float>(r.y + r.h) / H);
  // The manual scheme shows the joystick and hides the trick button.
  EXPECT_TRUE(c.IsGUIPartShown(c.View().hud.GUI_joystickRingTransform));
  EXPECT_FALSE(c.IsGUIPartShown(c.View().hud.GUI_buttonTrickUpTransform));
}

/*
 * Steps the start and credits scenes frame by frame and checks when each asks for the menu: the
 * request first shows as the pending scene, and a later Step makes it the active one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Options.h"
#include "game/frontend/StartAndCredits.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"

using namespace engine;
using namespace game;

namespace {
struct Game {
  Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
  Game() {
    // The settings are static, so values left by an earlier test would otherwise carry over into
    // this one.
    GlobalSettings::ResetState();
    RegisterScenes(engine, Options{});
  }
};
}  // namespace

TEST(StartScene, AsksForTheMenuOnceEvenAfterALongFrame) {
  Game g;
  g.engine.LoadScene(kSceneStart);
  g.engine.time().fixedStep = 3.0;  // one 3 s frame
  g.engine.Step();
  auto* start = g.engine.FindBehaviour<StartSceneScript>();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->menuRequested());
  EXPECT_EQ(g.engine.pendingSceneIndex(), kSceneMenu);
  g.engine.time().fixedStep = 1.0 / 60;
  g.engine.Step();
  EXPECT_EQ(g.engine.activeSceneIndex(), kSceneMenu);
}

TEST(Credits, ATapDuringThePauseLeavesAtOnceAndOtherwiseAfterTheScroll) {
  Game g;
  g.engine.LoadScene("SceneCredits");
  g.engine.Step();
  auto* credits = g.engine.FindBehaviour<EndGameScript>();
  ASSERT_NE(credits, nullptr);
  EXPECT_NE(g.engine.world().Get(credits->textBody).text->text.find("League Spartan"), std::string::npos);
  // Only one frame, 1/60 s, has run, so the tap comes before the scroll.
  g.engine.input().FingerDown(0, {100, 100});
  g.engine.Step();  // the tap: hourglass shown
  EXPECT_FALSE(credits->scrolling());
  g.engine.Step();  // the next frame asks for the menu
  EXPECT_EQ(g.engine.pendingSceneIndex(), kSceneMenu);

  Game quiet;
  quiet.engine.LoadScene("SceneCredits");
  int steps = 0;
  // The cap of 3600 steps, 60 s of game time, ends the loop if the menu never comes; the time
  // check then fails.
  while (quiet.engine.activeSceneIndex() != kSceneMenu && steps < 60 * 60) {
    quiet.engine.Step();
    ++steps;
  }
  EXPECT_NEAR(steps / 60.0, 2.8 + 38, 0.2);  // about 40.8 s without a tap
}

// Tokens and lives.
#include <gtest/gtest.h>

#include "RollingRun.h"

using namespace game_test;

TEST(Tokens, CollectedOnceCappedAtFiveAndBroughtBackBySlams) {
  // One token alone, then five more in a row, all in the rolling skater's way.
  std::vector<int> columns{30, 40, 41, 42, 43, 44};
  std::vector<std::array<int, 3>> tokens;
  for (int col : columns) tokens.push_back({col, 0, 42});
  Rolling run("manual", tokens);
  SC& c = run.c();
  LevelSetup& level = *c.Level();
  ASSERT_EQ(level.tokenHash.size(), 6u);
  ASSERT_LT(c.GetCurrentTileIndex().x, 29);
  // Every frame the skater overlaps the cell finds it again; only the first counts.
  ASSERT_TRUE(run.StepUntil([&] { return c.GetCurrentTileIndex().x > 32; }));
  EXPECT_EQ(GlobalSettings::levelSelectTokensCollectedLevel, 1);
  EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentScore, 2000);
  EXPECT_EQ(level.levelMap.at(0, 30), 42 - 999);
  ASSERT_TRUE(run.StepUntil([&] { return c.GetCurrentTileIndex().x > 46; }));
  for (int col : columns) EXPECT_EQ(level.levelMap.at(0, col), 42 - 999) << col;
  EXPECT_EQ(GlobalSettings::levelSelectTokensCollectedLevel, 5);
  EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentScore, 5 * 2000);  // the sixth adds nothing
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_tokens3DText), "5/5");
  Seam::ResetTokens(c);
  for (int col : columns) {
    EXPECT_EQ(level.levelMap.at(0, col), 42);
    EXPECT_GT(run.engine.world().Position(level.tokenHash[std::to_string(col) + "_0"]).x, 0);
  }
}

// A slam costs a life; only a slam with none left ends the game (and the
// run starts over with the starting lives). The slams are real: the skater
// rolls into a pit and hits the hazard at its bottom.
TEST(Lives, OnlyASlamWithNoLifeLeftEndsTheGame) {
  struct Case {
    int before, after;
    bool gameOver;
  };
  const Case cases[] = {{3, 2, false}, {2, 1, false}, {1, 0, false}, {0, GlobalSettings::initNumberOfLives, true}};
  for (const Case& k : cases) {
    GameRun run(FixtureMap(100, {{8, 1, 5}}, {40, 41, 42}));
    run.Play();
    SC& c = run.c();
    GlobalSettings::levelSelectNumberOfLives = k.before;
    ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_SLAMMING; })) << k.before;
    EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, k.after) << k.before;
    EXPECT_EQ(c.View().run.currentGameState == SC::GAME_STATE_GAME_OVER, k.gameOver) << k.before;
    EXPECT_EQ(c.LabelText(c.View().scene.GUI_levelInfo) == "GAME OVER!", k.gameOver) << k.before;
    if (!k.gameOver) {
      EXPECT_EQ(c.LabelText(c.View().scene.GUI_lives3DText), std::to_string(k.after)) << k.before;
    }
  }
}

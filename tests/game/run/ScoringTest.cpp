// Combos, their score and their text on the trick line.
#include <gtest/gtest.h>

#include "RollingRun.h"

using namespace game_test;

// Each case lands one combo and compares what it paid. Two tricks pay 200; a multiplier of 3 makes
// that 600 and a vehicle makes it 300, half as much again. In the automatic scheme the last trick
// matters: ending on a 50-50 pays 50, ending on a flip 200.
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
      // The movement state is set before each trick so that it matches the trick's kind: grinding
      // for grinds, jumping for the rest.
      Seam::SetMove(c, SC::IsGrindTrick(t) ? SC::MOVE_GRINDING : SC::MOVE_JUMPING);
      Seam::AddTrickToCombo(c, t);
      if (k.multiplier || k.vehicle) Seam::SetComboBonuses(c, k.multiplier, k.vehicle);
    }
    // The score is a static running total, so the pay is taken as the difference across the
    // landing.
    const float before = GlobalSettings::levelSelectCurrentScore;
    Seam::EndTrickCombo(c);
    EXPECT_FLOAT_EQ(GlobalSettings::levelSelectCurrentScore - before, k.expected) << k.name;
  }
}

TEST(Scoring, RepeatsPayLessUntilARespawnAndTheTextIsExact) {
  std::vector<std::array<int, 3>> pit;  // far ahead: the tricks below take no frames
  for (int row = 1; row < 29; ++row) pit.push_back({60, row, 0});
  Rolling run("manual", pit);
  SC& c = run.c();
  // The tricks must land before the pit at column 60; land() runs no frames, so the skater stays
  // where this check found him.
  ASSERT_LT(c.GetCurrentTileIndex().x, 50);
  auto land = [&](std::vector<int> tricks) {
    for (int t : tricks) {
      Seam::SetMove(c, SC::IsGrindTrick(t) ? SC::MOVE_GRINDING : SC::MOVE_JUMPING);
      Seam::AddTrickToCombo(c, t);
    }
    const float before = GlobalSettings::levelSelectCurrentScore;
    Seam::EndTrickCombo(c);
    return GlobalSettings::levelSelectCurrentScore - before;
  };
  EXPECT_FLOAT_EQ(land({SC::TRICK_OLLIE, SC::TRICK_5050}), 200);
  EXPECT_FLOAT_EQ(land({SC::TRICK_OLLIE, SC::TRICK_5050}), 100);
  // The same combo pays 200, then 200 / 2 = 100, then 200 / 3 = 66.67, cut to 66.
  EXPECT_FLOAT_EQ(land({SC::TRICK_OLLIE, SC::TRICK_5050}), 66);  // a third, truncated
  // A slam in the pit, and the respawn after it.
  ASSERT_TRUE(run.StepUntil([&] { return c.View().motion.currentMoveType == SC::MOVE_SLAMMING; }));
  run.Play();
  EXPECT_FLOAT_EQ(land({SC::TRICK_OLLIE, SC::TRICK_5050}), 200);

  land({SC::TRICK_OLLIE, SC::TRICK_5050, SC::TRICK_KICKFLIP});
  // The full 450 is paid although the ollie and 50-50 pair has just landed, so repeats are counted
  // for the whole combo and not for its separate tricks.
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_tricks3DText), " + Ollie + 50-50 Grind\n + Kickflip OUT. \n   450 pts");
  land({SC::TRICK_OLLIE, SC::TRICK_5050, SC::TRICK_KICKFLIP, SC::TRICK_MANUAL});
  EXPECT_EQ(c.LabelText(c.View().scene.GUI_tricks3DText).find("OUT."), std::string::npos);  // four tricks: no " OUT. "

  // A slam during a combo adds nothing and marks the text.
  Seam::SetMove(c, SC::MOVE_JUMPING);
  Seam::AddTrickToCombo(c, SC::TRICK_KICKFLIP);
  const float before = GlobalSettings::levelSelectCurrentScore;
  Seam::CancelCombo(c);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentScore, before);
  const std::string text = c.LabelText(c.View().scene.GUI_tricks3DText);
  // The mark is ten characters long, so the text must have at least ten or substr throws.
  EXPECT_EQ(text.substr(text.size() - 10), " - BAILED!");
}

// 29500 + 700 passes 30000 and gives one life. 59000 + 31500 = 90500 passes both 60000 and 90000,
// yet still gives only one.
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
    Seam::SetMove(c, SC::MOVE_JUMPING);
    Seam::AddTrickToCombo(c, SC::TRICK_OLLIE);
    // For a combo of 700 the stored score is 650, and the ollie's 50 at the landing completes it.
    Seam::SetComboScore(c, k.combo - 50);  // the landing scores the ollie once more
    Seam::EndTrickCombo(c);
    EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives - lives, k.lives) << k.start;
  }
}

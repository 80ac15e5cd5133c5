/*
 * Plays a two player match through GlobalSettings, whose StepGameOfSkateRound moves a round on by
 * one stage per call. locationSkateCount holds the stage: from 0 a step begins the round, from 1
 * it hands over to the second player, and from 2 it compares the scores and returns to 0. The
 * running player's score has to be set between two steps, because the deciding step reads both and
 * clears them. Other tests cover the saved match record, the location of each round and the letter
 * texts.
 */
#include <string>

#include "StateTestSupport.h"

using game::GlobalSettings;

namespace {

// One round as the cut scene and the game scene drive it: the cut scene's
// step before each run (the first one is also the step that leaves the
// previous round's result page), the running player's score after it, and
// the step that decides the round.
game::GameOfSkateRoundStep PlayRound(int firstScore, int secondScore) {
  // Expects to be entered between rounds, with the run count at 0. The scores go to whoever
  // isBlueSkater names at that moment, so firstScore belongs to the player who starts the round,
  // not always to blue.
  GlobalSettings::StepGameOfSkateRound();  // ready page of the first player
  (GlobalSettings::isBlueSkater ? GlobalSettings::currentScoreSkatePlayer1 : GlobalSettings::currentScoreSkatePlayer2) =
      firstScore;
  GlobalSettings::StepGameOfSkateRound();  // ready page of the second player
  (GlobalSettings::isBlueSkater ? GlobalSettings::currentScoreSkatePlayer1 : GlobalSettings::currentScoreSkatePlayer2) =
      secondScore;
  return GlobalSettings::StepGameOfSkateRound();
}

}  // namespace

TEST_F(StateTest, ANewMatch) {
  // Every field gets a value a new match does not have, so each expectation below proves that it
  // was really reset.
  GlobalSettings::levelSelectMode = true;
  GlobalSettings::skatePlayer2Letters = 3;
  GlobalSettings::skateLevelNumber = 6;
  GlobalSettings::isBlueSkater = false;
  GlobalSettings::locationSkateCount = 2;
  GlobalSettings::ResetGameOfSkate();
  EXPECT_TRUE(GlobalSettings::gameOfSkateMode);
  EXPECT_FALSE(GlobalSettings::levelSelectMode);
  EXPECT_TRUE(GlobalSettings::isBlueSkater);
  EXPECT_EQ(GlobalSettings::skatePlayer2Letters, 0);
  EXPECT_EQ(GlobalSettings::skateLevelNumber, 1);
  // Not the location of round 1, which is 1: the reset leaves 5 here until
  // InitialiseGameOfSkateLevel works it out from the round number.
  EXPECT_EQ(GlobalSettings::skateLocationNumber, 5);
  EXPECT_EQ(GlobalSettings::locationSkateCount, 0);
  EXPECT_EQ(store().size(), 0u);  // does not save

  // This step saves first and counts afterwards, so the store holds 0 while memory holds 1, and a
  // match loaded from it takes the same step again. The default of -1 tells a saved 0 from a
  // missing key.
  game::GameOfSkateRoundStep first = GlobalSettings::StepGameOfSkateRound();
  EXPECT_EQ(first.outcome, GlobalSettings::SKATE_STEP_ROUND_BEGINS);
  EXPECT_TRUE(first.nextIsBlue);
  EXPECT_EQ(GlobalSettings::locationSkateCount, 1);
  // The step saved the match as it was before the step.
  EXPECT_EQ(store().GetInt("SKATE_LOCATION_COUNT", -1), 0);
  EXPECT_EQ(store().GetInt("GAME_OF_SKATE_MODE"), 1);
}

TEST_F(StateTest, MatchRecordRoundTrip) {
  GlobalSettings::gameOfSkateMode = true;
  GlobalSettings::gameOfSkateAutoMode = true;
  GlobalSettings::currentScoreSkatePlayer1 = 1200;
  GlobalSettings::currentScoreSkatePlayer2 = 800;
  GlobalSettings::skatePlayer1Letters = 2;
  GlobalSettings::skatePlayer2Letters = 4;
  GlobalSettings::skateLevelNumber = 7;
  GlobalSettings::locationSkateCount = 2;
  GlobalSettings::isBlueSkater = false;
  GlobalSettings::SaveGameOfSkateData();
  // Wipes the values in memory, so whatever comes back below can only come from the store.
  GlobalSettings::ResetState();
  GlobalSettings::LoadGameOfSkateData();
  EXPECT_TRUE(GlobalSettings::gameOfSkateMode);
  EXPECT_TRUE(GlobalSettings::gameOfSkateAutoMode);
  EXPECT_EQ(GlobalSettings::currentScoreSkatePlayer1, 1200);
  EXPECT_EQ(GlobalSettings::currentScoreSkatePlayer2, 800);
  EXPECT_EQ(GlobalSettings::skatePlayer1Letters, 2);
  EXPECT_EQ(GlobalSettings::skatePlayer2Letters, 4);
  EXPECT_EQ(GlobalSettings::skateLevelNumber, 7);
  EXPECT_EQ(GlobalSettings::locationSkateCount, 2);
  EXPECT_FALSE(GlobalSettings::isBlueSkater);
  // The location comes back from the round number when the level loads.
  EXPECT_EQ(GlobalSettings::skateLocationNumber, 5);
  // Round 7 is at location 2, HOLLYWOOD; the 5 before this call is just the value after a reset.
  GlobalSettings::InitialiseGameOfSkateLevel();
  EXPECT_EQ(GlobalSettings::skateLocationNumber, 2);
}

TEST_F(StateTest, RoundToLocationRotation) {
  // Indexed by round minus one and parallel to the names: round 3 reads entry 2, location 2,
  // HOLLYWOOD.
  const int locations[] = {1, 5, 2, 4, 3, 5, 2, 1, 4};
  const char* names[] = {"CARLSBAD", "LOVE PARK", "HOLLYWOOD", "WILSHIRE", "DOGTOWN",
                         "LOVE PARK", "HOLLYWOOD", "CARLSBAD", "WILSHIRE"};
  for (int round = 1; round <= 9; ++round) {
    GlobalSettings::skateLevelNumber = round;
    GlobalSettings::InitialiseGameOfSkateLevel();
    EXPECT_EQ(GlobalSettings::skateLocationNumber, locations[round - 1]) << round;
    EXPECT_EQ(GlobalSettings::skateLocationName, names[round - 1]) << round;
  }
  // The numbers just outside 1 to 9 fall back to the location of rounds 4 and 9 and do not fail.
  for (int damaged : {0, 10}) {
    GlobalSettings::skateLevelNumber = damaged;
    GlobalSettings::InitialiseGameOfSkateLevel();
    EXPECT_EQ(GlobalSettings::skateLocationNumber, 4);
    EXPECT_EQ(GlobalSettings::skateLocationName, "WILSHIRE");
  }
}

TEST_F(StateTest, LetterTexts) {
  struct Case {
    int letters;
    const char* plain;
    const char* padded;
  };
  // One underscore stands for each missing letter, so two letters give "S.K." and three
  // underscores. Counts outside 0 to 5 are treated as the nearest end: 7 reads like 5, and -1 like
  // 0.
  const Case cases[] = {{0, "", "_____"},          {1, "S.", "S.____"},
                        {2, "S.K.", "S.K.___"},    {3, "S.K.A.", "S.K.A.__"},
                        {5, "S.K.A.T.E.", "S.K.A.T.E."}, {7, "S.K.A.T.E.", "S.K.A.T.E."},
                        {-1, "", "_____"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    // The players get different counts, so a text taken from the wrong one is noticed.
    GlobalSettings::skatePlayer1Letters = 0;
    GlobalSettings::skatePlayer2Letters = c.letters;
    EXPECT_EQ(GlobalSettings::GetPlayerLetters(2), c.plain);
    EXPECT_EQ(GlobalSettings::GetPlayerLettersPadded(2), c.padded);
    EXPECT_EQ(GlobalSettings::GetPlayerLetters(1), "");
    GlobalSettings::skatePlayer1Letters = c.letters;
    EXPECT_EQ(GlobalSettings::GetPlayerLettersPadded(3), c.padded);  // anything but 2 is player 1
  }
}

TEST_F(StateTest, RoundsGiveTheLoserALetter) {
  struct Case {
    const char* name;
    int first, second;  // blue skates first in a new match
    int outcome;
    int blueLetters, redLetters, level;
    bool nextIsBlue;
  };
  // The loser gets the letter, the level goes up by one and the winner starts the next round. In
  // the "red higher" row blue has 900 against 1500, so blue gets the letter and red starts level
  // 2.
  const Case cases[] = {
      {"blue higher", 1500, 900, GlobalSettings::SKATE_STEP_BLUE_WON, 0, 1, 2, true},
      {"red higher", 900, 1500, GlobalSettings::SKATE_STEP_RED_WON, 1, 0, 2, false},
      // A tie: the same level again, started by blue who started the tied round.
      {"tied", 1200, 1200, GlobalSettings::SKATE_STEP_TIED, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalSettings::ResetGameOfSkate();
    GlobalSettings::StepGameOfSkateRound();
    // Only after the first step is blue the running player with a score to set; the next step
    // hands it to red as the score to beat.
    GlobalSettings::currentScoreSkatePlayer1 = c.first;
    game::GameOfSkateRoundStep second = GlobalSettings::StepGameOfSkateRound();
    EXPECT_EQ(second.outcome, GlobalSettings::SKATE_STEP_SECOND_RUN);
    EXPECT_EQ(second.scoreToBeat, c.first);
    EXPECT_FALSE(second.nextIsBlue);
    EXPECT_EQ(GlobalSettings::locationSkateCount, 2);
    GlobalSettings::currentScoreSkatePlayer2 = c.second;
    game::GameOfSkateRoundStep result = GlobalSettings::StepGameOfSkateRound();
    EXPECT_EQ(result.outcome, c.outcome);
    // The result carries its own copy of both scores, since the live ones are already back at 0
    // when the step returns.
    EXPECT_EQ(result.blueRoundScore, c.first);
    EXPECT_EQ(result.redRoundScore, c.second);
    EXPECT_EQ(result.nextIsBlue, c.nextIsBlue);
    EXPECT_EQ(GlobalSettings::skatePlayer1Letters, c.blueLetters);
    EXPECT_EQ(GlobalSettings::skatePlayer2Letters, c.redLetters);
    EXPECT_EQ(GlobalSettings::skateLevelNumber, c.level);
    // With the count back at 0, the next step begins a round and does not decide one again.
    EXPECT_EQ(GlobalSettings::locationSkateCount, 0);
    EXPECT_EQ(GlobalSettings::currentScoreSkatePlayer1, 0);
    EXPECT_EQ(GlobalSettings::currentScoreSkatePlayer2, 0);
    // Leaving the result page begins the next round with that player.
    game::GameOfSkateRoundStep next = GlobalSettings::StepGameOfSkateRound();
    EXPECT_EQ(next.outcome, GlobalSettings::SKATE_STEP_ROUND_BEGINS);
    EXPECT_EQ(next.nextIsBlue, c.nextIsBlue);
  }
}

TEST_F(StateTest, RoundsAreCountedAndReportedWithTheirResults) {
  GlobalSettings::ResetGameOfSkate();
  // No scores are set, so all four rounds are 0-0 ties. They count as played even though nobody
  // gets a letter.
  for (int round = 1; round <= 4; ++round) {
    // Only the step that decides a round reports the count.
    EXPECT_EQ(GlobalSettings::StepGameOfSkateRound().roundsPlayed, 0);
    EXPECT_EQ(GlobalSettings::StepGameOfSkateRound().roundsPlayed, 0);
    EXPECT_EQ(GlobalSettings::StepGameOfSkateRound().roundsPlayed, round);
  }
  EXPECT_EQ(store().GetInt("ActualGamesOfSkatePlayed"), 4);
  // The loop ends on a result page with the run count at 0, which is where PlayRound has to start.
  EXPECT_EQ(PlayRound(300, 100).roundsPlayed, 5);
  EXPECT_EQ(static_cast<int>(GlobalSettings::GamesOfSkatePlayed), 5);
}

TEST_F(StateTest, DamagedRunCountsRestartTheRound) {
  // Only 0, 1 and 2 are run counts of a real round. With any other, the step gives up the round:
  // it clears 700 and 900 without comparing them, hands out no letter and stands at the first run
  // again.
  for (int damaged : {3, 5, -4}) {
    SCOPED_TRACE(damaged);
    GlobalSettings::ResetGameOfSkate();
    GlobalSettings::locationSkateCount = damaged;
    GlobalSettings::currentScoreSkatePlayer1 = 700;
    GlobalSettings::currentScoreSkatePlayer2 = 900;
    game::GameOfSkateRoundStep step = GlobalSettings::StepGameOfSkateRound();
    EXPECT_EQ(step.outcome, GlobalSettings::SKATE_STEP_NONE);
    EXPECT_EQ(GlobalSettings::locationSkateCount, 1);
    EXPECT_EQ(GlobalSettings::currentScoreSkatePlayer1, 0);
    EXPECT_EQ(GlobalSettings::currentScoreSkatePlayer2, 0);
    EXPECT_EQ(GlobalSettings::skatePlayer1Letters + GlobalSettings::skatePlayer2Letters, 0);
  }
}

TEST_F(StateTest, TheMatchEndsAtTheWinningLetter) {
  GlobalSettings::ResetGameOfSkate();
  for (int round = 1; round <= 4; ++round) {
    // Because the winner starts the next round, firstScore goes to blue every time and red
    // collects one letter per call.
    PlayRound(1000, 500);  // blue keeps winning and skating first
    EXPECT_EQ(GlobalSettings::GetGameOfSkateWinner(), 0);
  }
  EXPECT_EQ(GlobalSettings::GetPlayerLettersPadded(2), "S.K.A.T._");
  PlayRound(1000, 500);
  EXPECT_EQ(GlobalSettings::GetPlayerLetters(2), "S.K.A.T.E.");
  // Five decided rounds, counted from level 1.
  EXPECT_EQ(GlobalSettings::skateLevelNumber, 6);
  EXPECT_EQ(GlobalSettings::GetGameOfSkateWinner(), 1);
  GlobalSettings::EndGameOfSkate();
  EXPECT_FALSE(GlobalSettings::gameOfSkateMode);
  // Ending the match also writes the cleared record, unlike ResetGameOfSkate, so the store no
  // longer holds a running match. The -1 defaults show that the zeros were really saved.
  EXPECT_EQ(store().GetInt("GAME_OF_SKATE_MODE", -1), 0);
  EXPECT_EQ(store().GetInt("SKATE_PLAYER_2_LETTERS", -1), 0);
  EXPECT_EQ(store().GetInt("SKATE_LEVEL_NUMBER"), 1);

  struct Case {
    int blue, red, winner;
  };
  // The winner is 1 for blue and 2 for red, and it is the one whose opponent has five letters or
  // more: 6-1 gives 2. At 4-4 nobody has lost yet.
  const Case cases[] = {{5, 2, 2}, {2, 5, 1}, {4, 4, 0}, {6, 1, 2}};
  for (const Case& c : cases) {
    GlobalSettings::skatePlayer1Letters = c.blue;
    GlobalSettings::skatePlayer2Letters = c.red;
    EXPECT_EQ(GlobalSettings::GetGameOfSkateWinner(), c.winner) << c.blue << "-" << c.red;
  }
}

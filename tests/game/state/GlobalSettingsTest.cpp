/*
 * Checks the static game state and the tables that turn a level number into its location. The
 * named fields share storage with GlobalSettings::state, so resetting, taking a snapshot or
 * restoring one acts on all of them together. The Initialise calls write a location into the
 * fields of the current level or of the level select, while the lookup functions take a level and
 * only return a value. The table tests run both ways side by side so that they cannot drift apart.
 */
#include <string>

#include "StateTestSupport.h"

using game::GlobalSettings;

TEST_F(StateTest, FieldNamesAndTheStateValueAreTheSameStorage) {
  GlobalSettings::currentScore = 1234;
  // Index 47 is the last of the 48 levels.
  GlobalSettings::levelScores[47] = 9;
  GlobalSettings::skatePlayer1Name = "X";
  EXPECT_EQ(GlobalSettings::state.career.score, 1234);
  EXPECT_EQ(GlobalSettings::state.levelScores[47], 9);
  EXPECT_EQ(GlobalSettings::state.skatePlayer1Name, "X");

  GlobalSettings::ResetState();
  EXPECT_EQ(GlobalSettings::currentScore, 0);
  EXPECT_EQ(GlobalSettings::levelScores[47], 0);
  EXPECT_EQ(GlobalSettings::skatePlayer1Name, "BLUE SKATER");
  EXPECT_EQ(GlobalSettings::numberOfLives, 5);
  // The array index is the level number minus one: levels 1 to 4 are checked at index 3, level 5
  // at index 4, and the last group, levels 41 to 48, at both of its ends.
  EXPECT_EQ(GlobalSettings::levelScoresToBeat[3], 10000);
  EXPECT_EQ(GlobalSettings::levelScoresToBeat[4], 15000);
  EXPECT_EQ(GlobalSettings::levelScoresToBeat[39], 15000);
  EXPECT_EQ(GlobalSettings::levelScoresToBeat[40], 18000);
  EXPECT_EQ(GlobalSettings::levelScoresToBeat[47], 18000);
}

TEST_F(StateTest, EngineSnapshotsCarryTheState) {
  GlobalSettings::RegisterSnapshotState(engine());
  GlobalSettings::numberOfLevelsUnlocked = 12;
  GlobalSettings::achievementValues[3] = 7;
  auto snap = engine().TakeSnapshot();
  // Changed after the snapshot was taken, so 12 and 7 can return only through the restore, for a
  // plain field and for an array element.
  GlobalSettings::numberOfLevelsUnlocked = 30;
  GlobalSettings::achievementValues[3] = 0;
  engine().RestoreSnapshot(*snap);
  EXPECT_EQ(GlobalSettings::numberOfLevelsUnlocked, 12);
  EXPECT_EQ(GlobalSettings::achievementValues[3], 7);
}

TEST_F(StateTest, LevelToLocationTable) {
  struct Case {
    int level;
    int location;
    const char* text;
    const char* visitKey;
    bool firstInLocation;
  };
  // Locations change every four levels, and levels 21 to 40 repeat the order of 1 to 20: level 29
  // is 9 again, HOLLYWOOD. From 41 on, one block of eight replaces the fours, so 45 starts
  // nothing. The visit key differs from the text only for LOVE PARK, where it has no space.
  const Case cases[] = {
      {0, 3, "DOGTOWN", "DOGTOWN", false},  // below 1 falls into DOGTOWN
      {1, 3, "DOGTOWN", "DOGTOWN", true},
      {4, 3, "DOGTOWN", "DOGTOWN", false},
      {5, 1, "CARLSBAD", "CARLSBAD", true},
      {8, 1, "CARLSBAD", "CARLSBAD", false},
      {9, 2, "HOLLYWOOD", "HOLLYWOOD", true},
      {12, 2, "HOLLYWOOD", "HOLLYWOOD", false},
      {13, 4, "WILSHIRE", "WILSHIRE", true},
      {16, 4, "WILSHIRE", "WILSHIRE", false},
      {17, 5, "LOVE PARK", "LOVEPARK", true},
      {20, 5, "LOVE PARK", "LOVEPARK", false},
      {21, 3, "DOGTOWN", "DOGTOWN", true},
      {22, 3, "DOGTOWN", "DOGTOWN", false},
      {24, 3, "DOGTOWN", "DOGTOWN", false},
      {25, 1, "CARLSBAD", "CARLSBAD", true},
      {27, 1, "CARLSBAD", "CARLSBAD", false},
      {28, 1, "CARLSBAD", "CARLSBAD", false},
      {29, 2, "HOLLYWOOD", "HOLLYWOOD", true},
      {32, 2, "HOLLYWOOD", "HOLLYWOOD", false},
      {33, 4, "WILSHIRE", "WILSHIRE", true},
      {36, 4, "WILSHIRE", "WILSHIRE", false},
      {37, 5, "LOVE PARK", "LOVEPARK", true},
      {40, 5, "LOVE PARK", "LOVEPARK", false},
      {41, 6, "TAMPA", "TAMPA", true},
      {45, 6, "TAMPA", "TAMPA", false},  // a multiple of four plus one, yet not a block start
      {48, 6, "TAMPA", "TAMPA", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GlobalSettings::currentLevelNumber = c.level;
    GlobalSettings::InitialiseLevel();
    EXPECT_EQ(GlobalSettings::currentLocationNumber, c.location);
    EXPECT_EQ(GlobalSettings::currentLocationText, c.text);
    GlobalSettings::levelSelectCurrentLevelNumber = c.level;
    GlobalSettings::InitialiseLevelSelectLevel();
    EXPECT_EQ(GlobalSettings::levelSelectCurrentLocationNumber, c.location);
    EXPECT_EQ(GlobalSettings::levelSelectCurrentLocationText, c.text);
    EXPECT_EQ(GlobalSettings::GetLocationText(c.level), c.text);
    EXPECT_EQ(GlobalSettings::CheckHasVisitedArea(c.level), c.visitKey);
    EXPECT_EQ(GlobalSettings::IsFirstLevelInLocation(c.level), c.firstInLocation);
  }
}

TEST_F(StateTest, LevelsPastTheLastKeepTheLocation) {
  // The two sets of fields start in different places, 30 in HOLLYWOOD and 14 in WILSHIRE, so
  // mixing them up would show.
  GlobalSettings::currentLevelNumber = 30;
  GlobalSettings::InitialiseLevel();
  GlobalSettings::levelSelectCurrentLevelNumber = 14;
  GlobalSettings::InitialiseLevelSelectLevel();
  for (int level : {49, 1000}) {
    GlobalSettings::currentLevelNumber = level;
    GlobalSettings::InitialiseLevel();
    GlobalSettings::levelSelectCurrentLevelNumber = level;
    GlobalSettings::InitialiseLevelSelectLevel();
    EXPECT_EQ(GlobalSettings::currentLocationNumber, 2);
    EXPECT_EQ(GlobalSettings::currentLocationText, "HOLLYWOOD");
    EXPECT_EQ(GlobalSettings::levelSelectCurrentLocationNumber, 4);
    EXPECT_EQ(GlobalSettings::levelSelectCurrentLocationText, "WILSHIRE");
    // The lookup has no earlier location to keep, so it returns a marker text, while the visit key
    // stays with the last location.
    EXPECT_EQ(GlobalSettings::GetLocationText(level), "NOT_SET");
    EXPECT_EQ(GlobalSettings::CheckHasVisitedArea(level), "TAMPA");
    EXPECT_FALSE(GlobalSettings::IsFirstLevelInLocation(level));
  }
  EXPECT_EQ(GlobalSettings::GetNumberOfLevels(), 48);
}

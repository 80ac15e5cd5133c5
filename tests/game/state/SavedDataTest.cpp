/*
 * Checks how the GlobalSettings state reaches the key-value store and comes back. Tests put values
 * into the static fields or straight into the store, run a save or a load, and compare the two
 * sides. Career score and lives travel with a salted hash, and one-time marker keys decide whether
 * a load checks those hashes, runs the level 41 unlock or migrates. Store and static fields both
 * outlast a loop's case, so loops clear or overwrite what the next case must not see. Where
 * flushing matters, UseFileStore comes first, because ReadBack shows what reached the file.
 */
#include <set>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "game/state/SavedDataFormat.h"

using game::GlobalSettings;

namespace {

// The hashed text has to match the stored text to the last character: a hash over 1500.75 would
// not fit a stored 1500.
std::string Salted(const std::string& text) {
  return GlobalSettings::Md5Sum(text + game::settings::kHashSalt1 + game::settings::kHashSalt2);
}

// Every key the records use; a save must write exactly its own subset.
const std::vector<std::string> kRecordKeys = {
    "CURRENT_LEVEL", "CURRENT_SCORE", "CSCH", "NUMBER_OF_LIVES", "NLVH", "CURRENT_CHECKPOINT_X",
    "CURRENT_CHECKPOINT_Y", "TOKENS_TOTAL", "TOKENS_LEVEL", "IN_GAME2", "AUTO_MODE", "LEVEL_SLAM_COUNT",
    "LEVEL_SELECT_CURRENT_SCORE", "LEVEL_SELECT_NUMBER_OF_LIVES", "LEVEL_SELECT_CURRENT_CHECKPOINT_X",
    "LEVEL_SELECT_CURRENT_CHECKPOINT_Y", "LEVEL_SELECT_TOKENS_TOTAL", "LEVEL_SELECT_TOKENS_LEVEL",
    "LEVEL_SELECT_AUTO_MODE", "LEVEL_SELECT_LEVEL_SLAM_COUNT", "MENU_SFX_VOLUME", "LEVELS_UNLOCKED",
    "SHOW_CONTROLS", "SOUND_ENABLED", "SOUND_VOLUME", "TIMES_PLAYED2", "CURRENT_SKATER", "ACHIEVEMENTS",
    "ACHIEVEMENTS_HASH", "V142_SCORES", "V142_SCORES_HASH", "GAME_OF_SKATE_MODE", "GAME_OF_SKATE_AUTO_MODE",
    "SCORE_SKATE_PLAYER_1", "SCORE_SKATE_PLAYER_2", "SKATE_PLAYER_1_LETTERS", "SKATE_PLAYER_2_LETTERS",
    "SKATE_LEVEL_NUMBER", "SKATE_LOCATION_COUNT", "SKATE_IS_BLUE_PLAYER", "ActualGamesPlayed",
    "ActualGamesOfSkatePlayed", "MIGRATED", "V13_LOAD", "LUDV15", "LLSUDV15", "ACHV15", "LLSV142"};

// Only keys in kRecordKeys are looked up, so a key added to a record must join that list before
// the exact-set checks can notice it. The result is a set, so the order of the keys does not
// matter.
std::set<std::string> KeysPresent(const engine::Store& s) {
  std::set<std::string> present;
  for (const std::string& k : kRecordKeys)
    if (s.HasKey(k)) present.insert(k);
  return present;
}

}  // namespace

TEST(SavedFormat, ScoreTextIsTheSevenDigitGeneralFormat) {
  struct Case {
    float score;
    const char* text;
  };
  // 9999999 still fits in seven digits and prints plainly. 12345678 needs eight, so it is rounded
  // to 1.234568 and given an exponent.
  const Case cases[] = {{0, "0"}, {1500, "1500"}, {9999999, "9999999"}, {12345678, "1.234568E+07"}};
  for (const Case& c : cases) EXPECT_EQ(game::saved::ScoreText(c.score), c.text);
}

TEST_F(StateTest, SavedScoreAndLivesCarryHashesOverTheirText) {
  GlobalSettings::currentScore = 1500;
  GlobalSettings::numberOfLives = 3;
  GlobalSettings::SaveScore();
  EXPECT_EQ(store().GetInt("CURRENT_SCORE"), 1500);
  EXPECT_EQ(store().GetString("CSCH"), Salted("1500"));
  EXPECT_EQ(store().GetString("NLVH"), Salted("3"));
  EXPECT_EQ(GlobalSettings::currentScoreHash, Salted("1500"));
  EXPECT_EQ(store().GetString("CSCH").size(), 32u);

  // SaveScore does not write this marker. Without it the load would accept any score and lives,
  // and the reload would prove nothing about the hashes.
  store().SetInt("LUDV15", 1);
  GlobalSettings::ResetState();
  GlobalSettings::LoadUserData();
  EXPECT_EQ(GlobalSettings::currentScore, 1500);
  EXPECT_EQ(GlobalSettings::numberOfLives, 3);
}

TEST_F(StateTest, AFractionalScoreIsStoredAndHashedTruncated) {
  GlobalSettings::currentScore = 1500.75f;
  GlobalSettings::numberOfLives = 2;
  GlobalSettings::SaveScore();
  EXPECT_EQ(store().GetInt("CURRENT_SCORE"), 1500);
  // With the checks on, the load compares CSCH with the hash of the stored integer. Had the save
  // hashed 1500.75 while storing 1500, the score would load as 0.
  store().SetInt("LUDV15", 1);
  GlobalSettings::LoadUserData();
  EXPECT_EQ(GlobalSettings::currentScore, 1500);
}

TEST_F(StateTest, EditedGuardedValuesLoadAsZero) {
  struct Case {
    const char* name;
    void (*edit)(engine::Store&);
    float score;
    int lives;
  };
  // Score and lives are judged separately, so one bad value does not clear the other. A missing
  // hash fails like a wrong one. A genuine hash from the other value fails too: CSCH covers
  // "1500", but NLVH must cover "3".
  const Case cases[] = {
      {"score edited", [](engine::Store& s) { s.SetInt("CURRENT_SCORE", 999999); }, 0, 3},
      {"lives edited", [](engine::Store& s) { s.SetInt("NUMBER_OF_LIVES", 99); }, 1500, 0},
      {"score hash removed", [](engine::Store& s) { s.DeleteKey("CSCH"); }, 0, 3},
      {"lives hash swapped for the score's",
       [](engine::Store& s) { s.SetString("NLVH", s.GetString("CSCH")); }, 1500, 0},
      {"untouched", [](engine::Store&) {}, 1500, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the marker and the hashes of the case before. SaveScore then writes fresh ones, and
    // the edit comes last so that it starts from a valid save.
    store().DeleteAll();
    GlobalSettings::ResetState();
    GlobalSettings::currentScore = 1500;
    GlobalSettings::numberOfLives = 3;
    GlobalSettings::SaveScore();
    store().SetInt("LUDV15", 1);
    c.edit(store());
    int storedScore = store().GetInt("CURRENT_SCORE");
    int storedLives = store().GetInt("NUMBER_OF_LIVES");
    GlobalSettings::LoadUserData();
    EXPECT_EQ(GlobalSettings::currentScore, c.score);
    EXPECT_EQ(GlobalSettings::numberOfLives, c.lives);
    // A zeroed value reaches the store only with the next save.
    EXPECT_EQ(store().GetInt("CURRENT_SCORE"), storedScore);
    EXPECT_EQ(store().GetInt("NUMBER_OF_LIVES"), storedLives);
  }
}

TEST_F(StateTest, DeletedMarkerDisablesTheChecksForExactlyOneLoad) {
  GlobalSettings::currentScore = 1500;
  GlobalSettings::numberOfLives = 3;
  GlobalSettings::SaveScore();
  store().SetInt("LUDV15", 1);

  // Without the marker the next load takes the edited 5000 and 7 unchecked, then writes the marker
  // again.
  store().DeleteKey("LUDV15");
  store().SetInt("CURRENT_SCORE", 5000);
  store().SetInt("NUMBER_OF_LIVES", 7);
  GlobalSettings::LoadUserData();
  EXPECT_EQ(GlobalSettings::currentScore, 5000);
  EXPECT_EQ(GlobalSettings::numberOfLives, 7);
  EXPECT_EQ(store().GetInt("LUDV15"), 1);

  // This time the marker is back and the stored hashes do not belong to 6000 and 8, so both load
  // as 0.
  store().SetInt("CURRENT_SCORE", 6000);
  store().SetInt("NUMBER_OF_LIVES", 8);
  GlobalSettings::LoadUserData();
  EXPECT_EQ(GlobalSettings::currentScore, 0);
  EXPECT_EQ(GlobalSettings::numberOfLives, 0);
}

TEST_F(StateTest, DataFromBeforeTheHashesSurvivesLaterLoads) {
  // A score saved without any hash is accepted once and hashed then, so a
  // second load before the next SaveScore keeps it.
  store().SetInt("CURRENT_SCORE", 42000);
  store().SetInt("NUMBER_OF_LIVES", 3);
  store().SetInt("CURRENT_LEVEL", 7);
  GlobalSettings::LoadUserData();
  GlobalSettings::ResetState();
  GlobalSettings::LoadUserData();
  EXPECT_EQ(GlobalSettings::currentScore, 42000);
  EXPECT_EQ(GlobalSettings::numberOfLives, 3);
  EXPECT_EQ(GlobalSettings::currentLevelNumber, 7);
}

TEST_F(StateTest, FreshStoreThroughTheMainMenuStartOrder) {
  UseFileStore();
  // Capture has to start before the menu sequence, since the migration message checked further
  // down is its first log line.
  engine::Log::StartCapture();
  GlobalSettings::LoadSavedDataAtMenuStart();  // the main menu's start sequence
  std::vector<std::string> log = engine::Log::StopCapture();

  // Everything reached storage.
  engine::Store disk = ReadBack();
  EXPECT_EQ(disk.GetInt("MIGRATED"), 1);
  EXPECT_TRUE(disk.HasKey("HIGH_SCORE_AUTO2"));  // the migration created its keys
  // The defaults in this check and the next differ from the expected values, so the empty text and
  // the zero must really be stored to pass.
  EXPECT_EQ(disk.GetString("PLAYER_NAME", "missing"), "");
  EXPECT_EQ(disk.GetFloat("CURRENT_TIME_TIMER", -1), 0);
  EXPECT_EQ(disk.GetInt("LUDV15"), 1);
  EXPECT_EQ(disk.GetInt("NUMBER_OF_LIVES"), 4);
  EXPECT_EQ(disk.GetString("NLVH"), Salted("4"));
  // A fresh store ends at 2, not 1: the app's first opening and the title each count once.
  EXPECT_EQ(disk.GetInt("TIMES_PLAYED2"), 2);
  EXPECT_EQ(disk.GetInt("LEVELS_UNLOCKED"), 1);
  EXPECT_EQ(disk.GetInt("SOUND_ENABLED"), 1);
  EXPECT_EQ(disk.GetFloat("SOUND_VOLUME"), 95);
  EXPECT_EQ(disk.GetInt("AUTO_MODE"), 1);
  EXPECT_EQ(disk.GetString("V13_LOAD"), "yes");
  EXPECT_EQ(disk.GetInt("ACHV15"), 1);
  EXPECT_EQ(disk.GetInt("LLSV142"), 1);
  EXPECT_EQ(disk.GetString("ACHIEVEMENTS_HASH"), Salted(disk.GetString("ACHIEVEMENTS")));
  EXPECT_EQ(disk.GetString("V142_SCORES_HASH"), Salted(disk.GetString("V142_SCORES")));
  // ASSERT stops the test here, because front() on an empty vector is undefined behaviour.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "MIGRATING SOUND ENABLED true");

  // A later start loads the values back with every check passing.
  GlobalSettings::ResetState();
  GlobalSettings::LoadUserData();
  GlobalSettings::LoadAchievements();
  EXPECT_EQ(GlobalSettings::numberOfLives, 4);
  EXPECT_EQ(GlobalSettings::currentScore, 0);
  EXPECT_EQ(GlobalSettings::timesPlayed, 2);
  EXPECT_FALSE(GlobalSettings::inGame);
  EXPECT_EQ(GlobalSettings::numberOfContinues, 0);  // the first-run 3 is not saved by the menu
}

// The menu opens again after every run: only the first opening of the app
// counts a play (and the title's own once).
TEST_F(StateTest, BackAtTheMenuAfterARunCountsNoPlayAgain) {
  GlobalSettings::LoadSavedDataAtMenuStart();
  EXPECT_EQ(GlobalSettings::timesPlayed, 2);
  GlobalSettings::firstLoadApp = false;  // the game scene ran
  GlobalSettings::LoadSavedDataAtMenuStart();
  EXPECT_EQ(GlobalSettings::timesPlayed, 2);
  EXPECT_EQ(store().GetInt("TIMES_PLAYED2"), 2);
}

// The one-time unlock of level 41 for a player who had all 40 levels
// before it came: only at exactly 40, only on the first load that sees no
// marker, and never again after it.
TEST_F(StateTest, TheOneTimeLevel41UnlockAtItsBoundaries) {
  struct Case {
    int stored;          // LEVELS_UNLOCKED before the load (49 at most: all 48 done); 0 for none
    const char* marker;  // V13_LOAD before the load; nullptr for none
    int unlocked;        // after it
    bool ran;
  };
  // The rows surround 40: 39, 41 and 42 stay as they are and only 40 jumps to 41. The load also
  // keeps the number within 1 to 49, so a missing key gives 1 and 50 gives 49. The marker "no"
  // counts as none.
  const Case cases[] = {
      {39, nullptr, 39, true}, {40, nullptr, 41, true}, {41, nullptr, 41, true}, {42, nullptr, 42, true},
      {1, nullptr, 1, true},   {0, nullptr, 1, true},   {48, nullptr, 48, true}, {49, nullptr, 49, true},
      {50, nullptr, 49, true}, {40, "yes", 40, false},  {40, "no", 41, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + (c.marker ? c.marker : "none"));
    // Both the fields and the store keep their contents between rows, and a marker written by the
    // row before would stop the unlock.
    GlobalSettings::ResetState();
    store().DeleteAll();
    if (c.stored) store().SetInt("LEVELS_UNLOCKED", c.stored);
    if (c.marker) store().SetString("V13_LOAD", c.marker);
    EXPECT_EQ(GlobalSettings::LoadSavedDataAtMenuStart(), c.ran);
    EXPECT_EQ(GlobalSettings::numberOfLevelsUnlocked, c.unlocked);
    EXPECT_EQ(store().GetInt("LEVELS_UNLOCKED"), c.unlocked);  // saved with it
    // Once only: a player back at 40 later (an edited save) keeps 40.
    GlobalSettings::ResetState();
    // Only the level number is put back; the marker from the first call stays, and it is what must
    // hold back a second unlock.
    store().SetInt("LEVELS_UNLOCKED", 40);
    EXPECT_FALSE(GlobalSettings::LoadSavedDataAtMenuStart());
    EXPECT_EQ(GlobalSettings::numberOfLevelsUnlocked, 40);
  }
}

TEST_F(StateTest, EachSaveWritesExactlyItsKeys) {
  struct Case {
    const char* name;
    void (*save)();
    std::set<std::string> keys;
  };
  // The set for SaveUserData(true). The full save writes these keys as well, so its set is built
  // on top of this one.
  const std::set<std::string> inGameKeys = {"CURRENT_LEVEL", "NUMBER_OF_LIVES", "NLVH", "CURRENT_CHECKPOINT_X",
                                            "CURRENT_CHECKPOINT_Y", "LEVELS_UNLOCKED", "IN_GAME2"};
  std::set<std::string> fullKeys = inGameKeys;
  fullKeys.insert({"CURRENT_SKATER", "AUTO_MODE", "SHOW_CONTROLS", "SOUND_ENABLED", "SOUND_VOLUME", "TIMES_PLAYED2"});
  // The comparison is for equality, so a key too many fails as surely as a missing one. A level
  // select score save also writes the best-score list with its hash, and
  // ResetLevelSelectLevelValues writes the score as well as the slam count, while its career
  // counterpart writes the slam count alone.
  const Case cases[] = {
      {"SaveUserData(true)", [] { GlobalSettings::SaveUserData(true); }, inGameKeys},
      {"SaveUserData()", [] { GlobalSettings::SaveUserData(); }, fullKeys},
      {"SaveScore",
       GlobalSettings::SaveScore,
       {"TOKENS_TOTAL", "TOKENS_LEVEL", "CURRENT_SCORE", "CSCH", "NUMBER_OF_LIVES", "NLVH", "CURRENT_CHECKPOINT_X",
        "CURRENT_CHECKPOINT_Y"}},
      {"SaveUserLives", GlobalSettings::SaveUserLives, {"NUMBER_OF_LIVES"}},
      {"SaveLevelSelectUserData",
       GlobalSettings::SaveLevelSelectUserData,
       {"LEVEL_SELECT_NUMBER_OF_LIVES", "LEVEL_SELECT_CURRENT_CHECKPOINT_X", "LEVEL_SELECT_CURRENT_CHECKPOINT_Y",
        "LEVEL_SELECT_AUTO_MODE", "MENU_SFX_VOLUME"}},
      {"SaveLevelSelectUserLives", GlobalSettings::SaveLevelSelectUserLives, {"LEVEL_SELECT_NUMBER_OF_LIVES"}},
      {"SaveLevelSelectScore",
       GlobalSettings::SaveLevelSelectScore,
       {"LEVEL_SELECT_TOKENS_TOTAL", "LEVEL_SELECT_TOKENS_LEVEL", "LEVEL_SELECT_CURRENT_CHECKPOINT_X",
        "LEVEL_SELECT_CURRENT_CHECKPOINT_Y", "LEVEL_SELECT_CURRENT_SCORE", "LEVEL_SELECT_NUMBER_OF_LIVES",
        "V142_SCORES", "V142_SCORES_HASH"}},
      {"SaveGameOfSkateData",
       GlobalSettings::SaveGameOfSkateData,
       {"GAME_OF_SKATE_MODE", "GAME_OF_SKATE_AUTO_MODE", "SCORE_SKATE_PLAYER_1", "SCORE_SKATE_PLAYER_2",
        "SKATE_PLAYER_1_LETTERS", "SKATE_PLAYER_2_LETTERS", "SKATE_LEVEL_NUMBER", "SKATE_LOCATION_COUNT",
        "SKATE_IS_BLUE_PLAYER"}},
      {"SaveAchievements", GlobalSettings::SaveAchievements, {"ACHIEVEMENTS", "ACHIEVEMENTS_HASH"}},
      {"ResetLevelValues", GlobalSettings::ResetLevelValues, {"LEVEL_SLAM_COUNT"}},
      {"ResetLevelSelectLevelValues",
       GlobalSettings::ResetLevelSelectLevelValues,
       {"LEVEL_SELECT_CURRENT_SCORE", "LEVEL_SELECT_LEVEL_SLAM_COUNT"}},
      {"ResetLevelStartScore", GlobalSettings::ResetLevelStartScore, {"LEVEL_SELECT_CURRENT_SCORE"}},
  };
  UseFileStore();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the store in memory is not enough: Save must carry the empty state to the file, or
    // ReadBack would still find the keys of the case before.
    store().DeleteAll();
    store().Save();
    c.save();
    EXPECT_EQ(KeysPresent(store()), c.keys);
    EXPECT_EQ(KeysPresent(ReadBack()), c.keys);  // and flushed
  }
}

TEST_F(StateTest, RecordsLoadTheirKeysWithTheirEncodings) {
  // With both markers set the loads skip their one-time steps, so what is read here is exactly
  // what is put in below.
  store().SetInt("LUDV15", 1);
  store().SetInt("LLSUDV15", 1);
  store().SetInt("CURRENT_LEVEL", 9);
  // Checkpoints and sound volume are stored as floats, the counts as ints. 120.5 and -30.25 have
  // exact binary forms, so comparing them with EXPECT_EQ is reliable.
  store().SetFloat("CURRENT_CHECKPOINT_X", 120.5f);
  store().SetFloat("CURRENT_CHECKPOINT_Y", -30.25f);
  store().SetInt("TOKENS_TOTAL", 17);
  store().SetInt("TOKENS_LEVEL", 2);
  store().SetInt("LEVEL_SLAM_COUNT", 3);
  store().SetInt("CURRENT_SKATER", 5);
  store().SetFloat("SOUND_VOLUME", 40);
  store().SetInt("TIMES_PLAYED2", 11);
  // This key holds the number of continues, whatever its name says; it comes back as
  // numberOfContinues.
  store().SetInt("MENU_SFX_VOLUME", 2);
  // Loads as 800 although no hash is stored: the level select record is not guarded.
  store().SetInt("LEVEL_SELECT_CURRENT_SCORE", 800);
  store().SetInt("LEVEL_SELECT_NUMBER_OF_LIVES", 6);
  store().SetFloat("LEVEL_SELECT_CURRENT_CHECKPOINT_X", 55);
  store().SetInt("LEVEL_SELECT_TOKENS_LEVEL", 4);
  store().SetInt("LEVEL_SELECT_LEVEL_SLAM_COUNT", 1);
  GlobalSettings::LoadUserData();
  GlobalSettings::LoadLevelSelectUserData();
  EXPECT_EQ(GlobalSettings::currentLevelNumber, 9);
  EXPECT_EQ(GlobalSettings::currentCheckpointXPos, 120.5f);
  EXPECT_EQ(GlobalSettings::currentCheckpointYPos, -30.25f);
  EXPECT_EQ(GlobalSettings::tokensCollectedTotal, 17);
  EXPECT_EQ(GlobalSettings::tokensCollectedLevel, 2);
  EXPECT_EQ(GlobalSettings::levelSlamCount, 3);
  EXPECT_EQ(GlobalSettings::currentSkaterNumber, 5);
  EXPECT_EQ(GlobalSettings::soundVolume, 40);
  EXPECT_EQ(GlobalSettings::timesPlayed, 11);
  EXPECT_EQ(GlobalSettings::numberOfContinues, 2);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentScore, 800);
  EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, 6);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentCheckpointXPos, 55);
  EXPECT_EQ(GlobalSettings::levelSelectTokensCollectedLevel, 4);
  EXPECT_EQ(GlobalSettings::levelSelectLevelSlamCount, 1);
  // Missing keys read as their defaults; unlocked levels never below 1.
  EXPECT_EQ(GlobalSettings::numberOfLevelsUnlocked, 1);
  EXPECT_FALSE(GlobalSettings::soundEnabled);
  EXPECT_FALSE(GlobalSettings::inGame);
}

TEST_F(StateTest, FlagsAreTrueOnlyForOne) {
  // The load compares with 1 instead of testing for nonzero, so 2 and -1 read as false just like
  // 0.
  for (int stored : {0, 1, 2, -1}) {
    SCOPED_TRACE(stored);
    for (const char* key : {"IN_GAME2", "AUTO_MODE", "SHOW_CONTROLS", "SOUND_ENABLED", "LEVEL_SELECT_AUTO_MODE",
                            "GAME_OF_SKATE_MODE", "GAME_OF_SKATE_AUTO_MODE", "SKATE_IS_BLUE_PLAYER"})
      store().SetInt(key, stored);
    GlobalSettings::LoadUserData();
    GlobalSettings::LoadLevelSelectUserData();
    GlobalSettings::LoadGameOfSkateData();
    bool expected = stored == 1;
    EXPECT_EQ(GlobalSettings::inGame, expected);
    EXPECT_EQ(GlobalSettings::autoMode, expected);
    EXPECT_EQ(GlobalSettings::showControls, expected);
    EXPECT_EQ(GlobalSettings::soundEnabled, expected);
    EXPECT_EQ(GlobalSettings::levelSelectAutoMode, expected);
    EXPECT_EQ(GlobalSettings::gameOfSkateMode, expected);
    EXPECT_EQ(GlobalSettings::gameOfSkateAutoMode, expected);
    EXPECT_EQ(GlobalSettings::isBlueSkater, expected);
  }
}

TEST_F(StateTest, LevelSelectLoadRunsItsMarkerStepOnce) {
  // Differs from the stored 6 on purpose. If the marker step saved before loading, this 4 would
  // overwrite the player's 6.
  GlobalSettings::levelSelectNumberOfLives = 4;
  store().SetInt("LEVEL_SELECT_NUMBER_OF_LIVES", 6);
  GlobalSettings::LoadLevelSelectUserData();
  EXPECT_EQ(store().GetInt("LLSUDV15"), 1);
  EXPECT_EQ(store().GetInt("LEVEL_SELECT_NUMBER_OF_LIVES"), 6);  // re-saved as loaded
  EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, 6);
  EXPECT_EQ(store().GetInt("LLSV142"), 1);  // and the best scores were loaded
}

TEST_F(StateTest, UseContinueSpendsOneStoredContinue) {
  struct Case {
    bool present;
    int stored;
    bool result;
    int storedAfter;
    int fieldAfter;
  };
  // Zero, a negative number and a missing key all refuse and leave both sides alone. From 3, the
  // store and the field both become 2, which shows that the count comes from the store and not
  // from the 9 in the field.
  const Case cases[] = {{false, 0, false, 0, 9}, {true, 0, false, 0, 9}, {true, -2, false, -2, 9},
                        {true, 1, true, 0, 0},   {true, 3, true, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store().DeleteAll();
    if (c.present) store().SetInt("MENU_SFX_VOLUME", c.stored);
    GlobalSettings::numberOfContinues = 9;
    EXPECT_EQ(GlobalSettings::UseContinue(), c.result);
    EXPECT_EQ(store().GetInt("MENU_SFX_VOLUME"), c.storedAfter);
    EXPECT_EQ(GlobalSettings::numberOfContinues, c.fieldAfter);
    EXPECT_EQ(store().HasKey("MENU_SFX_VOLUME"), c.present);
  }
}

TEST_F(StateTest, FirstLoadVersion1p3IsTrueOncePerStore) {
  struct Case {
    bool present;
    const char* stored;
    bool first;
  };
  // The stored text is trimmed before the comparison, so spaces and a line break around yes do not
  // matter, but upper case does. Empty text and "no" count as a first load.
  const Case cases[] = {{false, "", true}, {true, "", true}, {true, "no", true}, {true, "yes", false},
                        {true, "  yes \n", false}, {true, "YES", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store().DeleteAll();
    if (c.present) store().SetString("V13_LOAD", c.stored);
    EXPECT_EQ(GlobalSettings::FirstLoadVersion1p3(), c.first);
    EXPECT_FALSE(GlobalSettings::FirstLoadVersion1p3());
  }
}

TEST_F(StateTest, MigrationKeepsValuesAndRunsOnce) {
  // These keys exist before the migration, which must leave them alone and create only missing
  // ones, each with the zero or empty value of its type.
  store().SetInt("CURRENT_SCORE", 700);
  store().SetFloat("SOUND_VOLUME", 30);
  store().SetString("CSCH", "abc");
  store().SetString("IN_GAME2", "not an int");  // another type: left alone, not zeroed
  EXPECT_FALSE(GlobalSettings::HaveMigratedPrefs());
  GlobalSettings::MigratePrefs();
  EXPECT_TRUE(GlobalSettings::HaveMigratedPrefs());
  EXPECT_EQ(store().GetInt("CURRENT_SCORE"), 700);
  EXPECT_EQ(store().GetFloat("SOUND_VOLUME"), 30);
  EXPECT_EQ(store().GetString("CSCH"), "abc");
  EXPECT_EQ(store().GetString("IN_GAME2"), "not an int");
  EXPECT_EQ(store().GetInt("CONTINUE_COUNT", -1), 0);
  EXPECT_EQ(store().GetFloat("CURRENT_CHECKPOINT_Y", -1), 0);
  EXPECT_EQ(store().GetString("ASCH", "missing"), "");

  // Deleting a key that the migration created makes a second run visible: it would bring the key
  // back.
  store().DeleteKey("CONTINUE_COUNT");
  GlobalSettings::MigratePrefs();  // already migrated: nothing rewritten
  EXPECT_FALSE(store().HasKey("CONTINUE_COUNT"));
}

TEST_F(StateTest, FirstRunValues) {
  // The fields start with values that InitUserValues must replace; level 6 comes from
  // resetStartLevel, not from a fixed first level.
  GlobalSettings::resetStartLevel = 6;
  GlobalSettings::soundEnabled = false;
  GlobalSettings::currentScore = 300;
  GlobalSettings::inGame = true;
  GlobalSettings::InitUserValues();
  EXPECT_TRUE(GlobalSettings::soundEnabled);
  EXPECT_EQ(GlobalSettings::soundVolume, 95);
  EXPECT_EQ(GlobalSettings::currentLevelNumber, 6);
  EXPECT_EQ(GlobalSettings::currentLocationNumber, 1);
  EXPECT_EQ(GlobalSettings::currentScore, 0);
  EXPECT_FALSE(GlobalSettings::inGame);
  EXPECT_EQ(GlobalSettings::numberOfLives, 4);
  EXPECT_EQ(GlobalSettings::numberOfContinues, 3);
  EXPECT_EQ(store().size(), 0u);  // does not save
}

// Both run records through the same load and save: each under its own key
// names, as saves on players' phones hold them, and only the career guarded.
TEST_F(StateTest, BothRunRecordsKeepTheirStoredKeys) {
  struct Case {
    const char* name;
    // References to the live records and key tables, so the calls below work on
    // GlobalSettings::state itself, not on copies.
    game::RunRecord& run;
    const game::RunKeys& keys;
    const char *score, *lives, *checkpointX, *checkpointY, *tokensTotal, *tokensLevel, *slams, *level;
    const char *scoreHash, *livesHash;  // null: not guarded
  };
  // The expected names are written out instead of being taken from the key tables, so a renamed
  // key in a table fails here. Level select has null for the level and both hashes, because it
  // stores none of them.
  const Case cases[] = {
      {"career", GlobalSettings::state.career, game::kCareerRunKeys, "CURRENT_SCORE", "NUMBER_OF_LIVES",
       "CURRENT_CHECKPOINT_X", "CURRENT_CHECKPOINT_Y", "TOKENS_TOTAL", "TOKENS_LEVEL", "LEVEL_SLAM_COUNT",
       "CURRENT_LEVEL", "CSCH", "NLVH"},
      {"level select", GlobalSettings::state.levelSelect, game::kLevelSelectRunKeys, "LEVEL_SELECT_CURRENT_SCORE",
       "LEVEL_SELECT_NUMBER_OF_LIVES", "LEVEL_SELECT_CURRENT_CHECKPOINT_X", "LEVEL_SELECT_CURRENT_CHECKPOINT_Y",
       "LEVEL_SELECT_TOKENS_TOTAL", "LEVEL_SELECT_TOKENS_LEVEL", "LEVEL_SELECT_LEVEL_SLAM_COUNT", nullptr, nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().DeleteAll();
    GlobalSettings::ResetState();
    // Distinct values, so two fields stored under each other's keys cannot pass unnoticed; the .75
    // has to vanish from both the stored score and its hash.
    c.run.levelNumber = 7;
    c.run.score = 4321.75f;
    c.run.lives = 3;
    c.run.checkpointXPos = 80.5f;
    c.run.checkpointYPos = -12;
    c.run.tokensCollectedTotal = 14;
    c.run.tokensCollectedLevel = 4;
    GlobalSettings::SavePlaceInRun(c.run, c.keys);
    GlobalSettings::SaveRunScore(c.run, c.keys);
    GlobalSettings::AddRunSlam(c.run, c.keys);
    GlobalSettings::AddRunSlam(c.run, c.keys);

    EXPECT_EQ(store().GetInt(c.score, -1), 4321);
    EXPECT_EQ(store().GetInt(c.lives, -1), 3);
    EXPECT_EQ(store().GetFloat(c.checkpointX, -1), 80.5f);
    EXPECT_EQ(store().GetFloat(c.checkpointY, -1), -12);
    EXPECT_EQ(store().GetInt(c.tokensTotal, -1), 14);
    EXPECT_EQ(store().GetInt(c.tokensLevel, -1), 4);
    EXPECT_EQ(store().GetInt(c.slams, -1), 2);
    if (c.level) {
      EXPECT_EQ(store().GetInt(c.level, -1), 7);
    }
    if (c.scoreHash) {
      EXPECT_EQ(store().GetString(c.scoreHash, ""), Salted("4321"));
    }
    if (c.livesHash) {
      EXPECT_EQ(store().GetString(c.livesHash, ""), Salted("3"));
    }
    // Nothing of the other record, and no unguarded record gains a hash.
    std::set<std::string> written = {c.score, c.lives, c.checkpointX, c.checkpointY, c.tokensTotal, c.tokensLevel,
                                     c.slams};
    // Null names must be skipped, because a std::string cannot be made from a null pointer.
    for (const char* k : {c.level, c.scoreHash, c.livesHash})
      if (k) written.insert(k);
    EXPECT_EQ(KeysPresent(store()), written);

    // A new record, so the values compared below come from the store and not from the run that was
    // saved.
    game::RunRecord loaded;
    GlobalSettings::LoadRun(loaded, c.keys, true);
    EXPECT_EQ(loaded.levelNumber, c.level ? 7 : 1);  // only the career keeps its level
    EXPECT_EQ(loaded.score, 4321);
    EXPECT_EQ(loaded.lives, 3);
    EXPECT_EQ(loaded.checkpointXPos, 80.5f);
    EXPECT_EQ(loaded.checkpointYPos, -12);
    EXPECT_EQ(loaded.tokensCollectedTotal, 14);
    EXPECT_EQ(loaded.tokensCollectedLevel, 4);
    EXPECT_EQ(loaded.levelSlamCount, 2);
  }
}

TEST_F(StateTest, TheCurrentRunIsTheModesRecord) {
  GlobalSettings::levelSelectMode = false;
  // Addresses are compared, not values: callers write through CurrentRun, so it has to be the
  // record itself and not an equal copy.
  EXPECT_EQ(&GlobalSettings::CurrentRun(), &GlobalSettings::state.career);
  EXPECT_EQ(&GlobalSettings::CurrentRunKeys(), &game::kCareerRunKeys);
  GlobalSettings::levelSelectMode = true;
  EXPECT_EQ(&GlobalSettings::CurrentRun(), &GlobalSettings::state.levelSelect);
  EXPECT_EQ(&GlobalSettings::CurrentRunKeys(), &game::kLevelSelectRunKeys);
  // The names the scenes use are the records' own values.
  GlobalSettings::CurrentRun().score = 250;
  EXPECT_EQ(GlobalSettings::levelSelectCurrentScore, 250);
  // The career record is untouched: the mode only picks a record, and both keep their own values
  // side by side.
  EXPECT_EQ(GlobalSettings::currentScore, 0);
}

// A checkpoint belongs to the stored level: one that has no level behind it
// starts level 1, from its start.
TEST_F(StateTest, ACheckpointLoadsOnlyWithItsOwnLevel) {
  struct Case {
    int storedLevel;
    int level;
    float checkpointX;
  };
  // 48 is the last level, so it keeps its checkpoint. 1000 and -5 name no level: they load as
  // level 1, and the checkpoint is dropped, since a position from another level would make no
  // sense there.
  const Case cases[] = {{9, 9, 120.5f}, {48, 48, 120.5f}, {1000, 1, 0}, {-5, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedLevel);
    store().SetInt("LUDV15", 1);
    store().SetInt("CURRENT_LEVEL", c.storedLevel);
    store().SetFloat("CURRENT_CHECKPOINT_X", 120.5f);
    store().SetFloat("CURRENT_CHECKPOINT_Y", -30);
    GlobalSettings::LoadUserData();
    EXPECT_EQ(GlobalSettings::currentLevelNumber, c.level);
    EXPECT_EQ(GlobalSettings::currentCheckpointXPos, c.checkpointX);
    EXPECT_EQ(GlobalSettings::currentCheckpointYPos, c.checkpointX == 0 ? 0 : -30);
  }
}

/*
 * Checks the progress a player builds up: run resets, slam counts, unlocked levels, award bits,
 * best-score lists and the play counter. The tests set static fields of GlobalSettings or raw keys
 * in store(), call its methods, then compare the fields with what the store holds. After
 * UseFileStore, ReadBack shows only what was flushed. Lists are stored as underscore-joined text
 * beside a salted hash, and a marker key decides whether a load checks that hash.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "game/state/SavedDataFormat.h"

using game::GlobalSettings;

namespace {

// Builds the expected hash with the game's own Md5Sum, so a match shows that the right text and
// salts were hashed in the right order, not that the digest itself is correct.
std::string Salted(const std::string& text) {
  return GlobalSettings::Md5Sum(text + game::settings::kHashSalt1 + game::settings::kHashSalt2);
}

// 48 values: the given first ones, then `rest`.
game::LevelValues Levels(std::vector<int> first, int rest) {
  game::LevelValues v;
  // Filling comes first so the copy can overwrite the front: Levels({0, 4}, 0) is 0, 4 and 46
  // zeros. The copy has no bound check, so `first` must hold at most 48 values.
  v.fill(rest);
  std::copy(first.begin(), first.end(), v.begin());
  return v;
}

std::string CountingList(int parts) {
  std::string text;
  for (int i = 1; i <= parts; ++i) text += std::to_string(i) + (i < parts ? "_" : "");
  return text;
}

}  // namespace

TEST_F(StateTest, ResetGameStartsACareerRunAndSavesIt) {
  // The run fields set here start away from the values expected after the reset, so a field that
  // ResetGame leaves alone fails its check.
  GlobalSettings::resetStartLevel = 7;
  GlobalSettings::currentScore = 500;
  GlobalSettings::numberOfLives = 1;
  GlobalSettings::levelSlamCount = 3;
  GlobalSettings::tokensCollectedTotal = 9;
  GlobalSettings::currentCheckpointXPos = 80;
  GlobalSettings::lastTokenBonus = 1000;
  GlobalSettings::inGame = false;
  GlobalSettings::ResetGame();
  EXPECT_EQ(GlobalSettings::currentLevelNumber, 7);
  EXPECT_EQ(GlobalSettings::currentLocationNumber, 1);
  EXPECT_EQ(GlobalSettings::currentScore, 0);
  EXPECT_EQ(GlobalSettings::numberOfLives, 4);
  EXPECT_EQ(GlobalSettings::levelSlamCount, 0);
  EXPECT_EQ(GlobalSettings::tokensCollectedTotal, 0);
  EXPECT_EQ(GlobalSettings::currentCheckpointXPos, 0);
  EXPECT_EQ(GlobalSettings::lastTokenBonus, 0);
  EXPECT_TRUE(GlobalSettings::inGame);
  EXPECT_EQ(store().GetInt("CURRENT_LEVEL"), 7);
  EXPECT_EQ(store().GetInt("NUMBER_OF_LIVES"), 4);
  EXPECT_EQ(store().GetString("NLVH"), Salted("4"));
  EXPECT_EQ(store().GetString("CSCH"), Salted("0"));
  EXPECT_EQ(store().GetInt("LEVEL_SLAM_COUNT", -1), 0);
  EXPECT_EQ(store().GetInt("IN_GAME2"), 1);
}

TEST_F(StateTest, ResetLevelSelectGameStartsOneLevelRun) {
  GlobalSettings::resetStartLevel = 12;
  GlobalSettings::levelSelectCurrentScore = 900;
  GlobalSettings::levelSelectNumberOfLives = 0;
  GlobalSettings::levelSelectLevelSlamCount = 2;
  GlobalSettings::levelSelectTokensCollectedLevel = 3;
  GlobalSettings::levelSelectCurrentCheckpointYPos = -40;
  // The continues are stored under MENU_SFX_VOLUME, which is why that key must read 3 at the end:
  // the reset saves them but does not change them.
  GlobalSettings::numberOfContinues = 3;
  store().SetInt("LEVEL_SELECT_CURRENT_SCORE", 900);
  GlobalSettings::ResetLevelSelectGame();
  EXPECT_EQ(GlobalSettings::levelSelectCurrentLevelNumber, 12);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentLocationNumber, 1);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentScore, 0);
  EXPECT_EQ(GlobalSettings::levelSelectNumberOfLives, 4);
  EXPECT_EQ(GlobalSettings::levelSelectLevelSlamCount, 0);
  EXPECT_EQ(GlobalSettings::levelSelectTokensCollectedLevel, 0);
  EXPECT_EQ(GlobalSettings::levelSelectCurrentCheckpointYPos, 0);
  EXPECT_EQ(store().GetInt("LEVEL_SELECT_NUMBER_OF_LIVES"), 4);
  EXPECT_EQ(store().GetInt("LEVEL_SELECT_CURRENT_SCORE", -1), 0);
  EXPECT_EQ(store().GetInt("MENU_SFX_VOLUME"), 3);
}

TEST_F(StateTest, SlamCountersAreStoredAtOnce) {
  UseFileStore();
  // No Save is called here: the add and reset methods flush by themselves, otherwise ReadBack
  // would not see the counts.
  GlobalSettings::AddSlamCount();
  GlobalSettings::AddSlamCount();
  GlobalSettings::AddLevelSelectSlamCount();
  EXPECT_EQ(ReadBack().GetInt("LEVEL_SLAM_COUNT"), 2);
  EXPECT_EQ(ReadBack().GetInt("LEVEL_SELECT_LEVEL_SLAM_COUNT"), 1);
  GlobalSettings::ResetLevelValues();
  GlobalSettings::ResetLevelSelectLevelValues();
  EXPECT_EQ(ReadBack().GetInt("LEVEL_SLAM_COUNT", -1), 0);
  EXPECT_EQ(ReadBack().GetInt("LEVEL_SELECT_LEVEL_SLAM_COUNT", -1), 0);
}

TEST_F(StateTest, UnlockingNeverLowersTheUnlockedLevel) {
  UseFileStore();
  struct Step {
    int unlock;
    int unlockedAfter;
    bool writes;
  };
  // The steps share one running state, so their order matters. Only a number strictly above the
  // current one raises it and writes: 3 after 5 and a second 5 do nothing.
  const Step steps[] = {{5, 5, true}, {3, 5, false}, {5, 5, false}, {49, 49, true}, {1, 49, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.unlock);
    store().DeleteKey("LEVELS_UNLOCKED");
    store().SetInt("UNFLUSHED", 1);  // tells whether the store was flushed
    GlobalSettings::SaveNumberOfLevelsUnlocked(s.unlock);
    EXPECT_EQ(GlobalSettings::numberOfLevelsUnlocked, s.unlockedAfter);
    EXPECT_EQ(store().HasKey("LEVELS_UNLOCKED"), s.writes);
    EXPECT_EQ(ReadBack().HasKey("UNFLUSHED"), s.writes);
    // The probe must leave the file as well, or the flush of one step would make the next, silent
    // one look flushed.
    store().DeleteKey("UNFLUSHED");
    store().Save();
  }
}

TEST_F(StateTest, AwardsAreBitsPerLevelAndNeverRemoved) {
  const int kScore = GlobalSettings::ACHIEVE_TYPE_SCORE, kTokens = GlobalSettings::ACHIEVE_TYPE_TOKENS,
            kLives = GlobalSettings::ACHIEVE_TYPE_LIVES;
  GlobalSettings::AddLevelAchievement(5, kScore);
  GlobalSettings::AddLevelAchievement(5, kTokens);
  GlobalSettings::AddLevelAchievement(5, kScore);
  // Level 5 sits at index 4. The bits are joined with OR, so 1 and 2 give 3, and adding the score
  // award again changes nothing.
  EXPECT_EQ(GlobalSettings::achievementValues[4], 3);
  EXPECT_TRUE(GlobalSettings::HasAchievement(5, kScore | kTokens));
  EXPECT_FALSE(GlobalSettings::HasAchievement(5, kScore | kLives));
  EXPECT_FALSE(GlobalSettings::HasAchievement(4, kScore));
  // 0 and 49 lie just outside the 48 levels. Such numbers must be ignored, since level - 1 would
  // index outside the arrays.
  for (int outside : {0, 49, -3}) {
    GlobalSettings::AddLevelAchievement(outside, kLives);
    EXPECT_FALSE(GlobalSettings::HasAchievement(outside, kLives));
    GlobalSettings::AddLevelScoreV142(outside, 100);
  }
  EXPECT_EQ(GlobalSettings::GetTotalNumberOfAchievements(), 2);
  EXPECT_EQ(GlobalSettings::GetTotalScoreV142(), 0);
}

TEST_F(StateTest, AwardPercentageTruncates) {
  struct Case {
    int held;
    int percent;
  };
  // 48 levels with three awards each make 144. Two held is 200 / 144 = 1.38, so 1, and 143 held is
  // 99.3, so 99: 100 appears only when every award is held.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {72, 50}, {143, 99}, {144, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    GlobalSettings::achievementValues.fill(0);
    // Award i goes to index i / 3 with bit 1, 2 or 4 by i % 3, filling one level after another: i
    // = 7 sets bit 2 at index 2.
    for (int i = 0; i < c.held; ++i)
      GlobalSettings::achievementValues[i / 3] |= (i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 4);
    EXPECT_EQ(GlobalSettings::GetTotalNumberOfAchievements(), c.held);
    EXPECT_EQ(GlobalSettings::GetTotalAchievementsPercentage(), c.percent);
  }
}

TEST_F(StateTest, ListTextFormat) {
  GlobalSettings::achievementValues[0] = 7;
  GlobalSettings::achievementValues[2] = 5;
  GlobalSettings::achievementValues[47] = 4;
  GlobalSettings::SaveAchievements();
  std::string text = store().GetString("ACHIEVEMENTS");
  EXPECT_EQ(text.rfind("7_0_5_0_", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 4), "_0_4");
  EXPECT_EQ(std::count(text.begin(), text.end(), '_'), 47);
  EXPECT_EQ(store().GetString("ACHIEVEMENTS_HASH"), Salted(text));
  EXPECT_EQ(GlobalSettings::achievementText, text);

  GlobalSettings::levelScores[1] = 12345;
  GlobalSettings::SaveLevelScoresV142();
  EXPECT_EQ(store().GetString("V142_SCORES").rfind("0_12345_0_", 0), 0u);
  EXPECT_EQ(store().GetString("V142_SCORES_HASH"), Salted(store().GetString("V142_SCORES")));
}

TEST_F(StateTest, StoredListsLoadByTheirRules) {
  struct Case {
    const char* name;
    std::string text;
    bool hashValid;
    bool markerSet;
    game::LevelValues awards;  // before load every award value is 3
    game::LevelValues scores;  // and every best score 3
  };
  // With the marker set, a wrong hash zeroes the list; without it the text is taken as it is.
  // Levels beyond the text become 0. In the last case x, 1.5, the part with a leading space, the
  // number too big for an int and the empty part after the final underscore all read as 0, while
  // +4 and -6 parse.
  const Case cases[] = {
      {"valid", "7_0_5", true, true, Levels({7, 0, 5}, 0), Levels({7, 0, 5}, 0)},
      {"hash mismatch", "7_0_5", false, true, Levels({}, 0), Levels({}, 0)},
      {"hash mismatch before the marker", "7_0_5", false, false, Levels({7, 0, 5}, 0), Levels({7, 0, 5}, 0)},
      // A single value is no list: the awards stay, the best scores clear.
      {"single value", "7", true, true, Levels({}, 3), Levels({}, 0)},
      {"empty", "", true, true, Levels({}, 3), Levels({}, 0)},
      {"40 parts", CountingList(40), true, true, Levels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                                         19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                                                         35, 36, 37, 38, 39, 40},
                                                        0),
       Levels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
               21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40},
              0)},
      {"non-numeric parts", "7_x_5_1.5_ 2_+4_-6_99999999999_", true, true, Levels({7, 0, 5, 0, 0, 4, -6, 0, 0}, 0),
       Levels({7, 0, 5, 0, 0, 4, -6, 0, 0}, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the markers that an earlier case set or a load wrote, or the case before the marker
    // would run with the hash check on.
    store().DeleteAll();
    store().SetString("ACHIEVEMENTS", c.text);
    store().SetString("ACHIEVEMENTS_HASH", c.hashValid ? Salted(c.text) : "0123");
    store().SetString("V142_SCORES", c.text);
    store().SetString("V142_SCORES_HASH", c.hashValid ? Salted(c.text) : "0123");
    if (c.markerSet) {
      store().SetInt("ACHV15", 1);
      store().SetInt("LLSV142", 1);
    }
    GlobalSettings::achievementValues.fill(3);
    GlobalSettings::levelScores.fill(3);
    GlobalSettings::LoadAchievements();
    GlobalSettings::LoadLevelScoresV142();
    EXPECT_EQ(GlobalSettings::achievementValues, c.awards);
    EXPECT_EQ(GlobalSettings::levelScores, c.scores);
    if (!c.markerSet) {
      // The first load under the hash rules writes both lists back, hashed.
      EXPECT_EQ(store().GetInt("ACHV15"), 1);
      EXPECT_EQ(store().GetInt("LLSV142"), 1);
      EXPECT_EQ(store().GetString("ACHIEVEMENTS_HASH"), Salted(store().GetString("ACHIEVEMENTS")));
      EXPECT_EQ(store().GetString("V142_SCORES_HASH"), Salted(store().GetString("V142_SCORES")));
    }
  }
}

TEST_F(StateTest, ARejectedListIsWrittenBackValidByItsNextSave) {
  store().SetInt("ACHV15", 1);
  store().SetString("ACHIEVEMENTS", "7_7_7");
  store().SetString("ACHIEVEMENTS_HASH", "tampered");
  // The marker is set and the hash is wrong, so this load zeroes the awards; the three sevens must
  // not come back.
  GlobalSettings::LoadAchievements();
  GlobalSettings::AddLevelAchievement(2, GlobalSettings::ACHIEVE_TYPE_LIVES);
  GlobalSettings::SaveAchievements();
  GlobalSettings::achievementValues.fill(0);
  GlobalSettings::LoadAchievements();
  EXPECT_EQ(GlobalSettings::achievementValues, Levels({0, 4}, 0));
}

TEST_F(StateTest, LevelSelectScoresRecordTheBestPerLevel) {
  GlobalSettings::levelSelectCurrentLevelNumber = 12;
  // Truncated to 5000 for the best list. The later 3000 replaces the stored current score but not
  // the higher best.
  GlobalSettings::levelSelectCurrentScore = 5000.9f;
  GlobalSettings::SaveLevelSelectScore();
  GlobalSettings::levelSelectCurrentScore = 3000;
  GlobalSettings::SaveLevelSelectScore();
  EXPECT_EQ(store().GetInt("LEVEL_SELECT_CURRENT_SCORE"), 3000);
  EXPECT_EQ(GlobalSettings::levelScores[11], 5000);

  store().SetInt("LLSV142", 1);
  GlobalSettings::levelScores.fill(0);
  GlobalSettings::LoadLevelScoresV142();
  EXPECT_EQ(GlobalSettings::levelScores[11], 5000);
  GlobalSettings::levelScores[0] = 250;
  EXPECT_EQ(GlobalSettings::GetTotalScoreV142(), 5250);
}

TEST_F(StateTest, GamesPlayedReadsTheStoreAndEveryWriteAddsOne) {
  UseFileStore();
  store().SetInt("ActualGamesPlayed", 3);
  store().Save();
  // The assigned number is ignored: the write takes the stored 3, adds one and stores 4.
  GlobalSettings::GamesPlayed = 7;
  EXPECT_EQ(store().GetInt("ActualGamesPlayed"), 4);
  EXPECT_EQ(GlobalSettings::state.GamesPlayed, 4);
  // Reading gives 4 and the write again adds one to the stored 4, so the usual increment still
  // ends at 5, not 6.
  GlobalSettings::GamesPlayed = GlobalSettings::GamesPlayed + 1;
  EXPECT_EQ(store().GetInt("ActualGamesPlayed"), 5);
  EXPECT_EQ(ReadBack().GetInt("ActualGamesPlayed"), 3);  // not flushed

  // A read fetches the stored number anew and copies it into state, so a change made straight in
  // the store shows up.
  store().SetInt("ActualGamesPlayed", 20);
  EXPECT_EQ(static_cast<int>(GlobalSettings::GamesPlayed), 20);
  EXPECT_EQ(GlobalSettings::state.GamesPlayed, 20);
}

// GlobalSettings: the state every scene shares for the whole process, the
// saved-data store that copies part of it to the engine's key-value store,
// progression, the Game of SKATE match, and the four-corner anchoring.
//
// The values live in one plain struct (GlobalSettingsState) so the whole
// state can be reset, snapshotted and restored as a value; GlobalSettings
// exposes each of them under its own name (GlobalSettings::currentScore),
// which is how scenes read and write them.
//
// The career and level select each keep one RunRecord (score, lives,
// tokens, checkpoint, slams, level); one set of operations loads, saves and
// resets either, given the record and its stored keys.
//
// Operations are split by concern:
//   GlobalSettings.cpp             state, levels and locations (Locations.h)
//   GlobalSettings_SavedData.cpp   keys, hashes, migration, run record load/save
//   GlobalSettings_Progression.cpp resets, unlocks, awards, best scores
//   GlobalSettings_GameOfSkate.cpp match record and round rules
//   UIHelpers.cpp                  corner anchoring and screen shape
#pragma once

#include <array>
#include <string>

#include "engine/core/Handles.h"
#include "game/state/Settings.h"

namespace engine {
class Engine;
}

namespace game {

constexpr int kLevelCount = 48;
using LevelValues = std::array<int, kLevelCount>;  // index = level number - 1

constexpr LevelValues MakeLevelScoresToBeat() {
  LevelValues v{};
  for (int i = 0; i < kLevelCount; ++i) v[i] = i < 4 ? 10000 : i < 40 ? 15000 : 18000;
  return v;
}

// One run's values. The career and level select each keep one, stored under
// their own keys (RunKeys), so a level-select ride never touches the career.
struct RunRecord {
  int levelNumber = 1;
  int locationNumber = 3;
  std::string locationText = "NOT SET";
  float score = 0;  // always a whole number
  int lives = 5;
  int tokensCollectedLevel = 0;
  int tokensCollectedTotal = 0;
  int lastTokenCount = 0;
  int lastTokenBonus = 0;
  float checkpointXPos = 0;  // 0: no checkpoint, start at the level start
  float checkpointYPos = 0;
  int levelSlamCount = 0;
  std::string scoreHash;  // the stored hashes, for a record that keeps them
  std::string livesHash;
};

// Where a run record is stored. Only the career stores its level number and
// guards its score and lives with hashes: those keys are null for level select.
struct RunKeys {
  const char* score;
  const char* lives;
  const char* checkpointX;
  const char* checkpointY;
  const char* tokensTotal;
  const char* tokensLevel;
  const char* slamCount;
  const char* levelNumber;
  const char* scoreHash;
  const char* livesHash;
};

inline constexpr RunKeys kCareerRunKeys{"CURRENT_SCORE",  "NUMBER_OF_LIVES", "CURRENT_CHECKPOINT_X",
                                        "CURRENT_CHECKPOINT_Y", "TOKENS_TOTAL", "TOKENS_LEVEL",
                                        "LEVEL_SLAM_COUNT", "CURRENT_LEVEL", "CSCH", "NLVH"};
inline constexpr RunKeys kLevelSelectRunKeys{"LEVEL_SELECT_CURRENT_SCORE",
                                             "LEVEL_SELECT_NUMBER_OF_LIVES",
                                             "LEVEL_SELECT_CURRENT_CHECKPOINT_X",
                                             "LEVEL_SELECT_CURRENT_CHECKPOINT_Y",
                                             "LEVEL_SELECT_TOKENS_TOTAL",
                                             "LEVEL_SELECT_TOKENS_LEVEL",
                                             "LEVEL_SELECT_LEVEL_SLAM_COUNT",
                                             nullptr,
                                             nullptr,
                                             nullptr};

struct GlobalSettingsState {
  // --- world constants ---
  float tileWidth = 10;
  float tileHeight = 10;
  float skaterWidth = 10;
  float skaterHeight = 10;
  int numberOfLevels = kLevelCount;
  LevelValues levelScoresToBeat = MakeLevelScoresToBeat();

  // --- play modes and control scheme (career = neither mode flag set) ---
  bool levelSelectMode = false;
  bool gameOfSkateMode = false;
  bool autoMode = true;
  bool levelSelectAutoMode = true;
  bool gameOfSkateAutoMode = false;

  // --- the two runs: career and level select ---
  RunRecord career;
  RunRecord levelSelect;
  int initNumberOfLives = 4;
  bool inGame = true;
  int resetStartLevel = 1;

  // --- Game of SKATE match ---
  std::string skatePlayer1Name = "BLUE SKATER";
  std::string skatePlayer2Name = "RED SKATER";
  bool isBlueSkater = true;
  int currentScoreSkatePlayer1 = 0;
  int currentScoreSkatePlayer2 = 0;
  int skatePlayer1Letters = 0;
  int skatePlayer2Letters = 0;
  int winningLetterCount = 5;
  int skateLevelNumber = 1;
  int skateLocationNumber = 5;
  std::string skateLocationName;
  int locationSkateCount = 0;  // 0 before a round's first run, 1 during it, 2 during the second

  // --- progress and records ---
  int numberOfLevelsUnlocked = 1;
  LevelValues achievementValues{};
  std::string achievementText;
  std::string achievementHash;
  LevelValues levelScores{};
  std::string levelScoresText;
  std::string levelScoresHash;
  bool lastPlayGotScoreAchievement = false;
  bool lastPlayGotLivesAchievement = false;
  bool lastPlayGotTokensAchievement = false;
  int lastLevelOnlyScore = 0;
  int lastPlayAchievementCount = 0;
  int GamesPlayed = 0;         // backing field of GlobalSettings::GamesPlayed
  int GamesOfSkatePlayed = 0;  // backing field of GlobalSettings::GamesOfSkatePlayed

  // --- settings and per-process flags ---
  bool soundEnabled = true;
  float soundVolume = 95;  // percent
  bool showControls = true;
  int currentSkaterNumber = 3;
  int timesPlayed = 0;
  bool firstLoadApp = true;
  bool displayedTitleOnce = false;
  bool triedToAuthenticateAlready = false;
  bool usedVideoContinue = false;
  int numberOfContinues = 1;
  int initNumberOfContinues = 3;
  int lastLevelSelectPageNumber = 1;
  std::string promoPosterURL = settings::kPromoPosterUrl;
};

// A stored counter read and written like a field: reading loads the stored
// count, writing stores one more than the stored count whatever value is
// written (so `GamesPlayed = GamesPlayed + 1` is one more game). Writes are
// not flushed.
class PersistedCounter {
 public:
  constexpr PersistedCounter(const char* key, int GlobalSettingsState::*field) : key_(key), field_(field) {}
  PersistedCounter(const PersistedCounter&) = delete;
  PersistedCounter& operator=(const PersistedCounter&) = delete;

  operator int() const;
  PersistedCounter& operator=(int ignored);

 private:
  const char* key_;
  int GlobalSettingsState::*field_;
};

// What one step of a Game of SKATE round did, for the cut scene to show.
struct GameOfSkateRoundStep {
  int outcome = 0;         // GlobalSettings::SKATE_STEP_*
  bool nextIsBlue = true;  // whose run comes next (the ready page's player)
  int scoreToBeat = 0;     // SKATE_STEP_SECOND_RUN: the first run's score
  int blueRoundScore = 0;  // round results: both scores before they are cleared
  int redRoundScore = 0;
  int roundsPlayed = 0;    // round results: the rounds ever played, this one included (0 otherwise)
};

class GlobalSettings {
 public:
  GlobalSettings() = delete;
  using State = GlobalSettingsState;

  // The whole state as one value.
  static inline State state;
  // Every value back to its start value (tests, a fresh process).
  static void ResetState() { state = State{}; }
  // Makes engine snapshots carry this state too.
  static void RegisterSnapshotState(engine::Engine& engine);

  // --- constants ---
  static constexpr int ACHIEVE_TYPE_NONE = 0;
  static constexpr int ACHIEVE_TYPE_TOKENS = 1;
  static constexpr int ACHIEVE_TYPE_SCORE = 2;
  static constexpr int ACHIEVE_TYPE_LIVES = 4;

  static constexpr int SKATE_STEP_NONE = 0;          // damaged run count: nothing to show
  static constexpr int SKATE_STEP_ROUND_BEGINS = 1;  // ready page, no score to beat
  static constexpr int SKATE_STEP_SECOND_RUN = 2;    // ready page with a score to beat
  static constexpr int SKATE_STEP_BLUE_WON = 3;
  static constexpr int SKATE_STEP_RED_WON = 4;
  static constexpr int SKATE_STEP_TIED = 5;

  enum class GUICorner { CORNER_TOP_LEFT = 0, CORNER_TOP_RIGHT = 1, CORNER_BOTTOM_LEFT = 2, CORNER_BOTTOM_RIGHT = 3 };

  // --- world constants ---
  static inline float& tileWidth = state.tileWidth;
  static inline float& tileHeight = state.tileHeight;
  static inline float& skaterWidth = state.skaterWidth;
  static inline float& skaterHeight = state.skaterHeight;
  static inline int& numberOfLevels = state.numberOfLevels;
  static inline LevelValues& levelScoresToBeat = state.levelScoresToBeat;

  // --- play modes and control scheme ---
  static inline bool& levelSelectMode = state.levelSelectMode;
  static inline bool& gameOfSkateMode = state.gameOfSkateMode;
  static inline bool& autoMode = state.autoMode;
  static inline bool& levelSelectAutoMode = state.levelSelectAutoMode;
  static inline bool& gameOfSkateAutoMode = state.gameOfSkateAutoMode;

  // --- the two runs ---
  // The record of the mode being played: level select's in that mode, else
  // the career's (a Game of SKATE match keeps its own scores).
  static RunRecord& CurrentRun() { return levelSelectMode ? state.levelSelect : state.career; }
  static const RunKeys& CurrentRunKeys() { return levelSelectMode ? kLevelSelectRunKeys : kCareerRunKeys; }

  // The same values under the names the scenes use.
  static inline int& currentLevelNumber = state.career.levelNumber;
  static inline int& currentLocationNumber = state.career.locationNumber;
  static inline std::string& currentLocationText = state.career.locationText;
  static inline float& currentScore = state.career.score;
  static inline int& numberOfLives = state.career.lives;
  static inline int& tokensCollectedLevel = state.career.tokensCollectedLevel;
  static inline int& tokensCollectedTotal = state.career.tokensCollectedTotal;
  static inline int& lastTokenCount = state.career.lastTokenCount;
  static inline int& lastTokenBonus = state.career.lastTokenBonus;
  static inline float& currentCheckpointXPos = state.career.checkpointXPos;
  static inline float& currentCheckpointYPos = state.career.checkpointYPos;
  static inline int& levelSlamCount = state.career.levelSlamCount;
  static inline int& levelSelectCurrentLevelNumber = state.levelSelect.levelNumber;
  static inline int& levelSelectCurrentLocationNumber = state.levelSelect.locationNumber;
  static inline std::string& levelSelectCurrentLocationText = state.levelSelect.locationText;
  static inline float& levelSelectCurrentScore = state.levelSelect.score;
  static inline int& levelSelectNumberOfLives = state.levelSelect.lives;
  static inline int& levelSelectTokensCollectedLevel = state.levelSelect.tokensCollectedLevel;
  static inline int& levelSelectTokensCollectedTotal = state.levelSelect.tokensCollectedTotal;
  static inline int& levelSelectLastTokenCount = state.levelSelect.lastTokenCount;
  static inline int& levelSelectLastTokenBonus = state.levelSelect.lastTokenBonus;
  static inline float& levelSelectCurrentCheckpointXPos = state.levelSelect.checkpointXPos;
  static inline float& levelSelectCurrentCheckpointYPos = state.levelSelect.checkpointYPos;
  static inline int& levelSelectLevelSlamCount = state.levelSelect.levelSlamCount;
  static inline std::string& currentScoreHash = state.career.scoreHash;
  static inline std::string& numberOfLivesHash = state.career.livesHash;
  static inline int& initNumberOfLives = state.initNumberOfLives;
  static inline bool& inGame = state.inGame;
  static inline int& resetStartLevel = state.resetStartLevel;

  // What both runs share, given the record and where it is stored. A load
  // reads the record's stored values (rejecting a guarded value whose hash
  // does not match when `checked`). The place in the run is the level,
  // lives and checkpoint; the score save writes score, tokens, lives and
  // checkpoint. Neither flushes. A reset starts the run again at
  // resetStartLevel, unsaved.
  static void LoadRun(RunRecord& run, const RunKeys& keys, bool checked);
  static void SavePlaceInRun(RunRecord& run, const RunKeys& keys);
  static void SaveRunScore(RunRecord& run, const RunKeys& keys);
  static void SaveRunLives(const RunRecord& run, const RunKeys& keys);  // flushes
  static void ResetRun(RunRecord& run);
  // The location of the record's level.
  static void InitialiseRunLevel(RunRecord& run);
  // The level's slam count, back to 0 or one more, saved and flushed.
  static void ResetRunSlams(RunRecord& run, const RunKeys& keys);
  static void AddRunSlam(RunRecord& run, const RunKeys& keys);

  // --- Game of SKATE match ---
  static inline std::string& skatePlayer1Name = state.skatePlayer1Name;
  static inline std::string& skatePlayer2Name = state.skatePlayer2Name;
  static inline bool& isBlueSkater = state.isBlueSkater;
  static inline int& currentScoreSkatePlayer1 = state.currentScoreSkatePlayer1;
  static inline int& currentScoreSkatePlayer2 = state.currentScoreSkatePlayer2;
  static inline int& skatePlayer1Letters = state.skatePlayer1Letters;
  static inline int& skatePlayer2Letters = state.skatePlayer2Letters;
  static inline int& winningLetterCount = state.winningLetterCount;
  static inline int& skateLevelNumber = state.skateLevelNumber;
  static inline int& skateLocationNumber = state.skateLocationNumber;
  static inline std::string& skateLocationName = state.skateLocationName;
  static inline int& locationSkateCount = state.locationSkateCount;

  // --- progress and records ---
  static inline int& numberOfLevelsUnlocked = state.numberOfLevelsUnlocked;
  static inline LevelValues& achievementValues = state.achievementValues;
  static inline std::string& achievementText = state.achievementText;
  static inline std::string& achievementHash = state.achievementHash;
  static inline LevelValues& levelScores = state.levelScores;
  static inline std::string& levelScoresText = state.levelScoresText;
  static inline std::string& levelScoresHash = state.levelScoresHash;
  static inline bool& lastPlayGotScoreAchievement = state.lastPlayGotScoreAchievement;
  static inline bool& lastPlayGotLivesAchievement = state.lastPlayGotLivesAchievement;
  static inline bool& lastPlayGotTokensAchievement = state.lastPlayGotTokensAchievement;
  static inline int& lastLevelOnlyScore = state.lastLevelOnlyScore;
  static inline int& lastPlayAchievementCount = state.lastPlayAchievementCount;
  static inline PersistedCounter GamesPlayed{"ActualGamesPlayed", &State::GamesPlayed};
  static inline PersistedCounter GamesOfSkatePlayed{"ActualGamesOfSkatePlayed", &State::GamesOfSkatePlayed};

  // --- settings and per-process flags ---
  static inline bool& soundEnabled = state.soundEnabled;
  static inline float& soundVolume = state.soundVolume;
  static inline bool& showControls = state.showControls;
  static inline int& currentSkaterNumber = state.currentSkaterNumber;
  static inline int& timesPlayed = state.timesPlayed;
  static inline bool& firstLoadApp = state.firstLoadApp;
  static inline bool& displayedTitleOnce = state.displayedTitleOnce;
  static inline bool& triedToAuthenticateAlready = state.triedToAuthenticateAlready;
  static inline bool& usedVideoContinue = state.usedVideoContinue;
  static inline int& numberOfContinues = state.numberOfContinues;
  static inline int& initNumberOfContinues = state.initNumberOfContinues;
  static inline int& lastLevelSelectPageNumber = state.lastLevelSelectPageNumber;
  static inline std::string& promoPosterURL = state.promoPosterURL;

  // --- levels and locations (GlobalSettings.cpp) ---
  static int GetNumberOfLevels();
  static void InitialiseLevel();
  static void InitialiseLevelSelectLevel();
  static std::string GetLocationText(int theLevelNumber);
  // The location number (1-6) of a career level; 0 above the last level.
  static int GetLocationNumber(int theLevelNumber);
  static std::string CheckHasVisitedArea(int levelNumber);
  static bool IsFirstLevelInLocation(int checkLevelNumber);

  // --- saved data (GlobalSettings_SavedData.cpp) ---
  static std::string Md5Sum(const std::string& strToEncrypt);
  static void LoadUserData();
  static void SaveUserData() { SaveUserData(false); }
  static void SaveUserData(bool savingInGame);
  static void SaveScore();
  static void SaveUserLives();
  static void LoadLevelSelectUserData();
  static void SaveLevelSelectUserData();
  static void SaveLevelSelectUserLives();
  static void SaveLevelSelectScore();
  static bool UseContinue();
  static bool HaveMigratedPrefs();
  static void MigratePrefs();
  static bool FirstLoadVersion1p3();
  static void InitUserValues();
  // What the menu loads as it starts (a direct start too), in this order:
  // old saves migrated, the career record, the match record, first-run
  // values, the one-time level 41 unlock, the title count, achievements.
  // True when the one-time unlock ran in this call.
  static bool LoadSavedDataAtMenuStart();
  // The one-time unlock of the release that added level 41: a player who had
  // all 40 levels of before gets the new one.
  static int UnlockedLevelsAfterVersion1p3(int unlocked);

  // --- progression (GlobalSettings_Progression.cpp) ---
  static void ResetGame();
  static void ResetLevelSelectGame();
  static void ResetLevelValues();
  static void ResetLevelSelectLevelValues();
  static void ResetLevelStartScore();
  static void AddSlamCount();
  static void AddLevelSelectSlamCount();
  static void SaveNumberOfLevelsUnlocked(int levelToUnlock);
  static bool HasAchievement(int levelNumber, int achievementType);
  static void AddLevelAchievement(int levelNumber, int achievementType);
  static int GetTotalNumberOfAchievements();
  static int GetTotalAchievementsPercentage();
  static void SaveAchievements();
  static void LoadAchievements();
  static void AddLevelScoreV142(int levelNumber, int scoreValue);
  static void SaveLevelScoresV142();
  static void LoadLevelScoresV142();
  static int GetTotalScoreV142();

  // --- Game of SKATE (GlobalSettings_GameOfSkate.cpp) ---
  static void ResetGameOfSkate();
  static void SaveGameOfSkateData();
  static void LoadGameOfSkateData();
  static void InitialiseGameOfSkateLevel();
  static std::string GetPlayerLetters(int playerNumber);
  static std::string GetPlayerLettersPadded(int playerNumber);
  // The round step the cut scene applies each time it opens in this mode and
  // when the player leaves a round-result page.
  static GameOfSkateRoundStep StepGameOfSkateRound();
  // 0 while the match runs, else the winner: 1 blue, 2 red (fewer letters).
  static int GetGameOfSkateWinner();
  // After the winner is shown: a fresh match with the mode flag clear, saved,
  // so the stored record no longer offers a continue.
  static void EndGameOfSkate();

  // --- screen layout (UIHelpers.cpp) ---
  static void SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingScreenPixels,
                                           float yPaddingScreenPixels, engine::ObjectId theTransform,
                                           engine::ObjectId theCamera);
  static float GetAspectRatio();
  static bool IsIphoneXAspect();
  static int GetScreenWidth();
};

}  // namespace game

// Career, level-select and score progression: resets, slam counters,
// unlocks, the per-level awards and best scores with their stored lists.
#include <cstdint>
#include <limits>

#include "engine/store/Store.h"
#include "game/state/GlobalSettings.h"
#include "game/state/SavedDataFormat.h"

namespace game {

using namespace saved;

namespace {

// Levels are numbered from 1, so level n sits at index n - 1 in the award and score lists. The
// methods that index by a level number test it here first; 0 or a negative number would otherwise
// reach before the start of a list.
bool IsLevel(int levelNumber) { return levelNumber >= 1 && levelNumber <= kLevelCount; }

}  // namespace

// --- persisted counters ---

PersistedCounter::operator int() const {
  // The store is the source and the field a copy refreshed on each read, so a value changed only
  // in the field is overwritten at the next read.
  int& field = GlobalSettings::state.*field_;
  field = ClampedCount(key_, Prefs().GetInt(key_, 0));
  return field;
}

// The right-hand side has no effect: with 4 stored, assigning 5 and assigning 0 both store 5, so
// this cannot reset a count. It calls no Save, which leaves the flush to the caller.
PersistedCounter& PersistedCounter::operator=(int /*ignored*/) {
  // One more than the stored count, even when it was not read first.
  int& field = GlobalSettings::state.*field_;
  field = ClampedCount(key_, Prefs().GetInt(key_, 0)) + 1;
  Prefs().SetInt(key_, field);
  return *this;
}

// --- runs ---

void GlobalSettings::ResetRun(RunRecord& run) {
  run.lastTokenCount = 0;
  run.lastTokenBonus = 0;
  run.levelNumber = resetStartLevel;
  run.locationNumber = 1;
  run.score = 0;
  run.tokensCollectedLevel = 0;
  run.tokensCollectedTotal = 0;
  run.checkpointXPos = 0;
  run.checkpointYPos = 0;
  run.lives = initNumberOfLives;
}

void GlobalSettings::ResetRunSlams(RunRecord& run, const RunKeys& keys) {
  run.levelSlamCount = 0;
  Prefs().SetInt(keys.slamCount, run.levelSlamCount);
  Prefs().Save();
}

void GlobalSettings::AddRunSlam(RunRecord& run, const RunKeys& keys) {
  run.levelSlamCount += 1;
  Prefs().SetInt(keys.slamCount, run.levelSlamCount);
  Prefs().Save();
}

void GlobalSettings::ResetGame() {
  ResetRun(state.career);
  inGame = true;
  // A new run is one write: never the new level with the old score.
  engine::Store::Batch oneWrite(Prefs());
  ResetLevelValues();
  SaveUserData();
  SaveScore();
}

void GlobalSettings::ResetLevelSelectGame() {
  ResetRun(state.levelSelect);
  inGame = true;
  engine::Store::Batch oneWrite(Prefs());
  ResetLevelSelectLevelValues();
  SaveLevelSelectUserData();
}

void GlobalSettings::ResetLevelValues() { ResetRunSlams(state.career, kCareerRunKeys); }

void GlobalSettings::ResetLevelSelectLevelValues() {
  levelSelectCurrentScore = 0;
  Prefs().SetInt(kLevelSelectRunKeys.score, 0);
  ResetRunSlams(state.levelSelect, kLevelSelectRunKeys);  // flushes both
}

void GlobalSettings::ResetLevelStartScore() {
  levelSelectCurrentScore = 0;
  Prefs().SetInt(kLevelSelectRunKeys.score, 0);
  Prefs().Save();
}

void GlobalSettings::AddSlamCount() { AddRunSlam(state.career, kCareerRunKeys); }

void GlobalSettings::AddLevelSelectSlamCount() { AddRunSlam(state.levelSelect, kLevelSelectRunKeys); }

// The count only rises here: with 5 levels unlocked, a request for 3 or 5 returns without a write,
// so replaying an early level locks nothing.
void GlobalSettings::SaveNumberOfLevelsUnlocked(int levelToUnlock) {
  if (levelToUnlock <= numberOfLevelsUnlocked) return;
  numberOfLevelsUnlocked = levelToUnlock;
  Prefs().SetInt("LEVELS_UNLOCKED", numberOfLevelsUnlocked);
  Prefs().Save();
}

// --- awards ---

bool GlobalSettings::HasAchievement(int levelNumber, int achievementType) {
  if (!IsLevel(levelNumber)) return false;
  // Award types are bit flags in one number per level. The comparison asks for every bit of
  // achievementType, so a combined mask counts only when all its awards are held.
  return (achievementValues[levelNumber - 1] & achievementType) == achievementType;
}

// Changes memory only; SaveAchievements has to follow for the award to last.
void GlobalSettings::AddLevelAchievement(int levelNumber, int achievementType) {
  if (!IsLevel(levelNumber) || HasAchievement(levelNumber, achievementType)) return;
  achievementValues[levelNumber - 1] |= achievementType;
}

int GlobalSettings::GetTotalNumberOfAchievements() {
  int total = 0;
  for (int level = 1; level <= kLevelCount; ++level)
    for (int type : {ACHIEVE_TYPE_SCORE, ACHIEVE_TYPE_LIVES, ACHIEVE_TYPE_TOKENS})
      if (HasAchievement(level, type)) ++total;
  return total;
}

int GlobalSettings::GetTotalAchievementsPercentage() {
  if (numberOfLevels <= 0) return 0;
  // With numberOfLevels at 10 and 10 awards held, 10 / 30 gives 33.3 and the cast drops the
  // fraction, leaving 33.
  float fraction = static_cast<float>(GetTotalNumberOfAchievements()) / static_cast<float>(numberOfLevels * 3);
  return static_cast<int>(fraction * 100.0f);
}

void GlobalSettings::SaveAchievements() {
  achievementText = JoinList(achievementValues);
  achievementHash = TamperHash(achievementText);
  Prefs().SetString("ACHIEVEMENTS", achievementText);
  Prefs().SetString("ACHIEVEMENTS_HASH", achievementHash);
  Prefs().Save();
}

void GlobalSettings::LoadAchievements() {
  engine::Store& p = Prefs();
  bool checked = p.GetInt("ACHV15", 0) != 0;
  achievementText = p.GetString("ACHIEVEMENTS", "");
  achievementHash = p.GetString("ACHIEVEMENTS_HASH", "");
  bool rejected = checked && TamperHash(achievementText) != achievementHash;

  // A text of fewer than two parts (empty, or one value) is not a list:
  // the awards in memory stay as they are.
  std::vector<std::string_view> parts = SplitList(achievementText);
  if (parts.size() >= 2) {
    for (size_t k = 0; k < achievementValues.size(); ++k) {
      achievementValues[k] = rejected || k >= parts.size() ? 0 : WholeNumberOrZero(parts[k]);
    }
  }

  if (!checked) {
    engine::Store::Batch oneWrite(p);  // never the marker without its hash
    p.SetInt("ACHV15", 1);
    p.Save();
    SaveAchievements();
  }
}

// --- best level-select scores ---

void GlobalSettings::AddLevelScoreV142(int levelNumber, int scoreValue) {
  if (!IsLevel(levelNumber)) return;
  if (scoreValue > levelScores[levelNumber - 1]) levelScores[levelNumber - 1] = scoreValue;
}

void GlobalSettings::SaveLevelScoresV142() {
  levelScoresText = JoinList(levelScores);
  levelScoresHash = TamperHash(levelScoresText);
  Prefs().SetString("V142_SCORES", levelScoresText);
  Prefs().SetString("V142_SCORES_HASH", levelScoresHash);
  Prefs().Save();
}

void GlobalSettings::LoadLevelScoresV142() {
  engine::Store& p = Prefs();
  bool checked = p.GetInt("LLSV142", 0) != 0;
  levelScoresText = p.GetString("V142_SCORES", "");
  levelScoresHash = p.GetString("V142_SCORES_HASH", "");
  bool accepted = !checked || TamperHash(levelScoresText) == levelScoresHash;

  // Unlike the award list, a text of fewer than two parts clears every best score.
  std::vector<std::string_view> parts = SplitList(levelScoresText);
  for (size_t k = 0; k < levelScores.size(); ++k) {
    levelScores[k] = parts.size() >= 2 && accepted && k < parts.size() ? WholeNumberOrZero(parts[k]) : 0;
  }

  if (!checked) {
    engine::Store::Batch oneWrite(p);  // never the marker without its hash
    p.SetInt("LLSV142", 1);
    p.Save();
    SaveLevelScoresV142();
  }
}

int GlobalSettings::GetTotalScoreV142() {
  // Held in the int range: a damaged list must not overflow the sum.
  int64_t total = 0;
  for (int score : levelScores) total += score;
  // Two scores of 2000000000 add up to 4000000000 and are returned as 2147483647.
  if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (total < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(total);
}

}  // namespace game

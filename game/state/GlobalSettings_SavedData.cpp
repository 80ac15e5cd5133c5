// The saved-data store: every key, its encoding, the tamper hashes and the
// first-load markers, the one-time migration and the record load/save.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/GlobalSettings.h"
#include "game/state/Md5.h"
#include "game/state/SavedDataFormat.h"

namespace game {

// --- encodings ---

namespace saved {

// The other functions here reach saved data through this call. With no engine current, a
// function-local store takes over, so callers get a usable reference without a null check. What is
// written there can be read back while the program runs, but nothing here copies it into an
// engine's store that appears later. The static flag limits the warning to the first such call.
engine::Store& Prefs() {
  if (engine::Engine* e = engine::Engine::Current()) return e->store();
  static engine::Store fallback;
  static bool warned = false;
  if (!warned) {
    warned = true;
    engine::Log::Warning("saved data: no engine is running; using a memory store");
  }
  return fallback;
}

// Just a stored 1 reads as true; a missing key or another number, such as 2, reads as false.
// SetBool writes 1 or 0, so a flag survives the round trip.
bool GetBool(std::string_view key) { return Prefs().GetInt(key, 0) == 1; }
void SetBool(std::string_view key, bool value) { Prefs().SetInt(key, value ? 1 : 0); }

// Drops the fraction toward zero and holds the result in the int range: 12.9 gives 12, -3.7 gives
// -3 and 3e9 gives 2147483647. The finite test comes first because NaN would fail both range
// comparisons and reach the cast, which is undefined for it. Infinity therefore gives 0, not a
// limit. The work is in double because a float cannot hold the largest int exactly.
int ToStoredInt(float score) {
  if (!std::isfinite(score)) return 0;
  double t = std::trunc(static_cast<double>(score));
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

// This text is what ScoreHash hashes, so another format would make hashes already stored stop
// matching. Up to seven significant digits are kept: 1234567 stays "1234567", while 12345678
// becomes "1.234568E+07".
std::string ScoreText(float score) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(score));
  return buf;
}

// The salts follow the value in a fixed order. Changing either one, or the order, makes existing
// hashes mismatch, and a checked load then sets the values they cover to 0.
std::string TamperHash(const std::string& valueText) {
  return GlobalSettings::Md5Sum(valueText + settings::kHashSalt1 + settings::kHashSalt2);
}

// The separator goes between values, not after the last: 3, 0, 7 becomes "3_0_7". A trailing one
// would come back from SplitList as an extra empty part.
std::string JoinList(const LevelValues& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    text += std::to_string(values[i]);
    if (i + 1 < values.size()) text += '_';
  }
  return text;
}

// The result has at least one part: empty text gives a single empty part, and "3__7" gives "3", ""
// and "7". This is why the list loaders test for two parts, not for an empty result. The parts are
// views into the caller's text, which must outlive them unchanged.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t sep = text.find('_', start);
    if (sep == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, sep - start));
    start = sep + 1;
  }
}

int WholeNumberOrZero(std::string_view part) {
  // from_chars takes a minus but not a plus, so one plus is removed by hand. "+12" then reads as
  // 12, while "+-4" has to be refused here, or the rest would parse as -4.
  if (!part.empty() && part.front() == '+') {
    part.remove_prefix(1);
    if (part.empty() || part.front() == '-') return 0;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars stops at the first character it cannot use and still reports success, so "12a"
  // yields 12 with the end before the "a". Comparing the end turns that into 0; a number too large
  // for an int is caught by the error code.
  if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return 0;
  return value;
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

// The key serves the warning alone. The correction is returned, not written, so the store keeps
// the bad number until the next save.
int ClampedCount(std::string_view key, int value) {
  if (value >= 0 && value <= kMaxStoredCount) return value;
  int held = value < 0 ? 0 : kMaxStoredCount;
  engine::Log::Warning("saved data: " + std::string(key) + " holds " + std::to_string(value) + "; using " +
                       std::to_string(held));
  return held;
}

int ReadCount(std::string_view key) { return ClampedCount(key, Prefs().GetInt(key, 0)); }

// Zero passes without a warning because a missing key reads as 0. With last at 10, 0 and 10 are
// kept, while -1 and 11 both give 1.
int ReadLevelNumber(std::string_view key, int last) {
  int level = Prefs().GetInt(key, 0);
  if (level >= 0 && level <= last) return level;
  engine::Log::Warning("saved data: " + std::string(key) + " " + std::to_string(level) +
                       " has no level; starting at level 1");
  return 1;
}

}  // namespace saved

using namespace saved;

namespace {

std::string LivesHash(int lives) { return TamperHash(std::to_string(lives)); }
std::string ScoreHash(float score) { return TamperHash(ScoreText(score)); }

// A record's lives (with their hash when it keeps one) and checkpoint.
void WriteLivesAndCheckpoint(RunRecord& run, const RunKeys& keys) {
  // Nothing is flushed here. SavePlaceInRun and SaveRunScore add this to their own writes, and
  // their callers do the Save.
  engine::Store& p = Prefs();
  p.SetInt(keys.lives, run.lives);
  if (keys.livesHash) {
    run.livesHash = LivesHash(run.lives);
    p.SetString(keys.livesHash, run.livesHash);
  }
  p.SetFloat(keys.checkpointX, run.checkpointXPos);
  p.SetFloat(keys.checkpointY, run.checkpointYPos);
}

// A stored score reads back as the whole number it was saved as.
float ReadScore(std::string_view key) { return static_cast<float>(Prefs().GetInt(key, 0)); }

// The result runs from 1 to one past the last level: with 40 levels, 41 is kept and 42 becomes 41.
// A missing key gives 1 without a warning.
int ReadLevelsUnlocked() {
  int unlocked = Prefs().GetInt("LEVELS_UNLOCKED", 0);
  if (unlocked < 1) return 1;
  // Past the last level there is nothing more to unlock.
  const int all = GlobalSettings::numberOfLevels + 1;
  if (unlocked > all) {
    engine::Log::Warning("saved data: LEVELS_UNLOCKED " + std::to_string(unlocked) + " is past the last level; using " +
                         std::to_string(all));
    return all;
  }
  return unlocked;
}

// The migration's key list: every key an earlier version may have left,
// by the type it is stored with.
const char* const kMigratedTextKeys[] = {"ACHIEVEMENTS", "ACHIEVEMENTS_HASH", "ASCH", "MSCH",
                                         "CSCH",         "NLVH",              "PLAYER_NAME", "V13_LOAD"};
// The list a key is in decides which getter and setter MigratePrefs uses. A missing key put in the
// wrong list would be created with the wrong type.
const char* const kMigratedFloatKeys[] = {"LEVEL_SELECT_CURRENT_CHECKPOINT_X",
                                          "LEVEL_SELECT_CURRENT_CHECKPOINT_Y",
                                          "CURRENT_CHECKPOINT_X",
                                          "CURRENT_CHECKPOINT_Y",
                                          "CURRENT_TIME_TIMER",
                                          "SOUND_VOLUME"};
// On/off flags belong here too, since SetBool stores them as integers.
const char* const kMigratedIntKeys[] = {
    "GAME_OF_SKATE_MODE",        "GAME_OF_SKATE_AUTO_MODE",      "SCORE_SKATE_PLAYER_1",
    "SCORE_SKATE_PLAYER_2",      "SKATE_PLAYER_1_LETTERS",       "SKATE_PLAYER_2_LETTERS",
    "SKATE_LEVEL_NUMBER",        "SKATE_LOCATION_COUNT",         "SKATE_IS_BLUE_PLAYER",
    "NUMBER_OF_LIVES",           "LEVEL_SELECT_NUMBER_OF_LIVES", "HIGH_SCORE_AUTO2",
    "HIGH_SCORE_MANUAL2",        "LEVEL_SELECT_TOKENS_TOTAL",    "LEVEL_SELECT_TOKENS_LEVEL",
    "LEVEL_SELECT_CURRENT_SCORE", "TOKENS_TOTAL",                "TOKENS_LEVEL",
    "CURRENT_SCORE",             "LEVEL_SELECT_CURRENT_LEVEL",   "LEVEL_SELECT_AUTO_MODE",
    "CURRENT_LEVEL",             "LEVELS_UNLOCKED",              "IN_GAME2",
    "AUTO_MODE",                 "SHOW_CONTROLS",                "LEVEL_START_SCORE",
    "LEVEL_SLAM_COUNT",          "LEVEL_SELECT_LEVEL_SLAM_COUNT", "CONTINUE_COUNT",
    "IN_GAME",                   "SOUND_ENABLED",                "TIMES_PLAYED2",
    "CURRENT_SKATER"};

}  // namespace

std::string GlobalSettings::Md5Sum(const std::string& strToEncrypt) { return Md5Hex(strToEncrypt); }

// --- run records ---

void GlobalSettings::LoadRun(RunRecord& run, const RunKeys& keys, bool checked) {
  // A null key means the record does not keep that item. With checked false, the hashes are read
  // but not compared.
  engine::Store& p = Prefs();
  run.score = ReadScore(keys.score);
  if (keys.scoreHash) {
    run.scoreHash = p.GetString(keys.scoreHash, "");
    if (checked && ScoreHash(run.score) != run.scoreHash) run.score = 0;
  }
  run.lives = p.GetInt(keys.lives, 0);
  if (keys.livesHash) {
    run.livesHash = p.GetString(keys.livesHash, "");
    if (checked && LivesHash(run.lives) != run.livesHash) run.lives = 0;
  }
  // The clamp must follow the hash check, because the hash was made from the number as saved.
  // Clamping first would make a matching pair look mismatched.
  run.lives = ClampedCount(keys.lives, run.lives);
  run.checkpointXPos = p.GetFloat(keys.checkpointX, 0);
  run.checkpointYPos = p.GetFloat(keys.checkpointY, 0);
  if (keys.levelNumber) {
    // ReadLevelNumber changes the number just when it is out of range, so a difference from the
    // raw value shows that level 1 was substituted.
    run.levelNumber = ReadLevelNumber(keys.levelNumber, numberOfLevels);
    // A checkpoint belongs to its level: none on a level put in its place.
    if (run.levelNumber != p.GetInt(keys.levelNumber, 0)) run.checkpointXPos = run.checkpointYPos = 0;
  }
  run.tokensCollectedTotal = ReadCount(keys.tokensTotal);
  run.tokensCollectedLevel = ReadCount(keys.tokensLevel);
  run.levelSlamCount = ReadCount(keys.slamCount);
}

// The score in memory keeps its fraction. A score of 12.7 is stored as 12 and hashed as "12",
// which is the text LoadRun builds again from the stored 12.
void GlobalSettings::SaveRunScore(RunRecord& run, const RunKeys& keys) {
  engine::Store& p = Prefs();
  p.SetInt(keys.tokensTotal, run.tokensCollectedTotal);
  p.SetInt(keys.tokensLevel, run.tokensCollectedLevel);
  // Hash the score as it is stored, so the next load always matches it.
  int stored = ToStoredInt(run.score);
  p.SetInt(keys.score, stored);
  if (keys.scoreHash) {
    run.scoreHash = ScoreHash(static_cast<float>(stored));
    p.SetString(keys.scoreHash, run.scoreHash);
  }
  WriteLivesAndCheckpoint(run, keys);
}

// Score and tokens are left out, so the store still holds those of the last score save. The caller
// flushes.
void GlobalSettings::SavePlaceInRun(RunRecord& run, const RunKeys& keys) {
  if (keys.levelNumber) Prefs().SetInt(keys.levelNumber, run.levelNumber);
  WriteLivesAndCheckpoint(run, keys);
}

void GlobalSettings::SaveRunLives(const RunRecord& run, const RunKeys& keys) {
  Prefs().SetInt(keys.lives, run.lives);
  Prefs().Save();
}

// --- career record ---

void GlobalSettings::LoadUserData() {
  engine::Store& p = Prefs();
  // Read before LoadRun, which needs it to decide whether hashes count. A missing marker reads as
  // 0, so the first load takes the values as stored.
  bool checked = p.GetInt("LUDV15", 0) != 0;

  LoadRun(state.career, kCareerRunKeys, checked);
  inGame = GetBool("IN_GAME2");
  autoMode = GetBool("AUTO_MODE");
  numberOfLevelsUnlocked = ReadLevelsUnlocked();
  showControls = GetBool("SHOW_CONTROLS");
  soundEnabled = GetBool("SOUND_ENABLED");
  soundVolume = p.GetFloat("SOUND_VOLUME", 0);
  timesPlayed = ReadCount("TIMES_PLAYED2");
  currentSkaterNumber = p.GetInt("CURRENT_SKATER", 0);

  if (!checked) {
    // Data from before the hashes: accept it once and hash both guarded
    // values now. Leaving the score unhashed until the next SaveScore
    // would zero it on any load in between (a continue straight from the
    // menu, say). The marker and the hashes it vouches for are one write.
    engine::Store::Batch oneWrite(p);
    p.SetInt("LUDV15", 1);
    p.Save();
    currentScoreHash = ScoreHash(currentScore);
    p.SetString(kCareerRunKeys.scoreHash, currentScoreHash);
    // This writes the lives, with their hash if the keys name one, but not the score hash, which
    // is why that is set separately above.
    SaveUserData();
  }

  LoadLevelScoresV142();
  // The continue count lives under this key. UseContinue and the level-select load and save use
  // the same one, so it must change in all of them or none.
  numberOfContinues = ReadCount("MENU_SFX_VOLUME");
  engine::Log::Info("LOADED SCORES: Level1:" + std::to_string(levelScores[0]) +
                    " TOTAL:" + std::to_string(GetTotalScoreV142()));
}

void GlobalSettings::SaveUserData(bool savingInGame) {
  engine::Store& p = Prefs();
  SavePlaceInRun(state.career, kCareerRunKeys);
  p.SetInt("LEVELS_UNLOCKED", numberOfLevelsUnlocked);
  SetBool("IN_GAME2", inGame);
  // A save during play skips the settings, so the store keeps those of the last full save.
  if (!savingInGame) {
    p.SetInt("CURRENT_SKATER", currentSkaterNumber);
    SetBool("AUTO_MODE", autoMode);
    SetBool("SHOW_CONTROLS", showControls);
    SetBool("SOUND_ENABLED", soundEnabled);
    p.SetFloat("SOUND_VOLUME", soundVolume);
    p.SetInt("TIMES_PLAYED2", timesPlayed);
  }
  p.Save();
}

void GlobalSettings::SaveScore() {
  SaveRunScore(state.career, kCareerRunKeys);
  Prefs().Save();
}

void GlobalSettings::SaveUserLives() { SaveRunLives(state.career, kCareerRunKeys); }

// --- level-select record ---

void GlobalSettings::LoadLevelSelectUserData() {
  engine::Store& p = Prefs();
  // Passing true means a hash named by the keys is compared on every load; the marker below has no
  // say in it.
  LoadRun(state.levelSelect, kLevelSelectRunKeys, true);
  levelSelectAutoMode = GetBool("LEVEL_SELECT_AUTO_MODE");
  numberOfContinues = ReadCount("MENU_SFX_VOLUME");
  showControls = GetBool("SHOW_CONTROLS");
  soundEnabled = GetBool("SOUND_ENABLED");
  soundVolume = p.GetFloat("SOUND_VOLUME", 0);
  timesPlayed = ReadCount("TIMES_PLAYED2");
  numberOfLevelsUnlocked = ReadLevelsUnlocked();

  // Once the marker is set, later loads skip this block. The save writes back the place just
  // loaded, with out-of-range numbers already corrected.
  if (p.GetInt("LLSUDV15", 0) == 0) {
    engine::Store::Batch oneWrite(p);
    p.SetInt("LLSUDV15", 1);
    p.Save();
    SaveLevelSelectUserData();
  }
  LoadLevelScoresV142();
}

void GlobalSettings::SaveLevelSelectUserData() {
  engine::Store& p = Prefs();
  SavePlaceInRun(state.levelSelect, kLevelSelectRunKeys);
  SetBool("LEVEL_SELECT_AUTO_MODE", levelSelectAutoMode);
  p.SetInt("MENU_SFX_VOLUME", numberOfContinues);
  p.Save();
}

void GlobalSettings::SaveLevelSelectUserLives() { SaveRunLives(state.levelSelect, kLevelSelectRunKeys); }

// AddLevelScoreV142 keeps the higher value, so repeated calls cannot lower a best score: with 500
// held, a run at 480.6 offers 480 and changes nothing.
void GlobalSettings::SaveLevelSelectScore() {
  SaveRunScore(state.levelSelect, kLevelSelectRunKeys);
  // Partial runs count too: this runs at every checkpoint, not only at the finish.
  AddLevelScoreV142(levelSelectCurrentLevelNumber, ToStoredInt(levelSelectCurrentScore));
  SaveLevelScoresV142();  // flushes
}

// --- continues, markers, migration, first run ---

bool GlobalSettings::UseContinue() {
  // The stored count decides, not the field. A stored 1 becomes 0 and returns true; at 0 or below
  // nothing is written and the field stays as it was.
  int stored = Prefs().GetInt("MENU_SFX_VOLUME", 0);
  if (stored <= 0) return false;
  numberOfContinues = stored - 1;
  Prefs().SetInt("MENU_SFX_VOLUME", numberOfContinues);
  Prefs().Save();
  return true;
}

bool GlobalSettings::HaveMigratedPrefs() { return Prefs().GetInt("MIGRATED", 0) != 0; }

void GlobalSettings::MigratePrefs() {
  engine::Store& p = Prefs();
  if (p.GetInt("MIGRATED", 0) > 0) return;
  p.SetInt("MIGRATED", 1);
  // Rewriting each value gives every listed key a value of its type. A key
  // that holds a value of another type is left as it is: rewriting it with
  // the default would lose it.
  for (const char* key : kMigratedTextKeys)
    if (!p.HasKey(key) || p.GetString(key, "") == p.GetString(key, "?")) p.SetString(key, p.GetString(key, ""));
  // Reading with two defaults tells the types apart: a value of the right type gives the same
  // answer twice, while another type gives back 0 and then 1, so the key is skipped. A missing key
  // is created as 0.
  for (const char* key : kMigratedFloatKeys)
    if (!p.HasKey(key) || p.GetFloat(key, 0) == p.GetFloat(key, 1)) p.SetFloat(key, p.GetFloat(key, 0));
  for (const char* key : kMigratedIntKeys)
    if (!p.HasKey(key) || p.GetInt(key, 0) == p.GetInt(key, 1)) p.SetInt(key, p.GetInt(key, 0));
  // At menu start this runs before LoadUserData, so the flag logged is the one in memory, not the
  // stored one.
  engine::Log::Info("MIGRATING SOUND ENABLED " + BoolText(soundEnabled));
  p.Save();
}

// Asking also sets the marker, so true comes back once and the caller must act on it then;
// LoadSavedDataAtMenuStart uses it to turn 40 unlocked levels into 41.
bool GlobalSettings::FirstLoadVersion1p3() {
  std::string marker = Prefs().GetString("V13_LOAD", "");
  size_t first = marker.find_first_not_of(" \t\r\n\v\f");
  size_t last = marker.find_last_not_of(" \t\r\n\v\f");
  // Surrounding blanks are ignored, so " yes" matches: first is 1, last is 3, and three characters
  // are compared. The npos test must come first, because substr throws on a start past the end
  // when the marker is blank.
  if (first != std::string::npos && marker.substr(first, last - first + 1) == "yes") return false;
  Prefs().SetString("V13_LOAD", "yes");
  Prefs().Save();
  return true;
}

// Changes memory only. It must run after LoadUserData, which would otherwise overwrite these
// values, and LoadSavedDataAtMenuStart follows it with SaveUserData to store the settings.
void GlobalSettings::InitUserValues() {
  soundEnabled = true;
  engine::Log::Info("SETTING 3 SOUND ENABLED " + BoolText(soundEnabled));
  soundVolume = 95;
  showControls = true;
  autoMode = true;
  ResetRun(state.career);
  inGame = false;
  numberOfContinues = initNumberOfContinues;
}

}  // namespace game

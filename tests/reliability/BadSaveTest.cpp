// Save files as a crash, a full disk or a player's editor may leave them,
// through the app's real start: the start scene, the menu loading the saved
// data, then a level-select level from the menu, the saved career and the
// saved Game of SKATE match, each ridden for a while. The game must start and
// play every time, and what it saves afterwards must be sane. A value that
// would break it falls back to a valid start, and says so in the log.
#include <climits>

#include "engine/store/Json.h"
#include "engine/store/Store.h"
#include "game/state/Settings.h"
#include "tests/reliability/ReliabilitySupport.h"

namespace {

using namespace reliability;
using GS = game::GlobalSettings;
using SC = game::SkaterControl;

std::string Hash(const std::string& value) {
  return GS::Md5Sum(value + game::settings::kHashSalt1 + game::settings::kHashSalt2);
}

// A save the game itself could have written, with `entries` (JSON members)
// put in over it. Markers are set, so the tamper hashes are checked.
std::string SaveWith(const std::string& entries) {
  std::string base =
      "\"MIGRATED\": {\"int\": 1}, \"LUDV15\": {\"int\": 1}, \"LLSUDV15\": {\"int\": 1}, \"ACHV15\": {\"int\": 1},"
      " \"LLSV142\": {\"int\": 1}, \"V13_LOAD\": {\"string\": \"yes\"}, \"TIMES_PLAYED2\": {\"int\": 3},"
      " \"SOUND_ENABLED\": {\"int\": 1}, \"SOUND_VOLUME\": {\"float\": 95.0}, \"LEVELS_UNLOCKED\": {\"int\": 5}";
  return "{" + base + (entries.empty() ? "" : ", " + entries) + "}\n";
}

std::string Int(const std::string& key, long long v) { return "\"" + key + "\": {\"int\": " + std::to_string(v) + "}"; }
std::string Text(const std::string& key, const std::string& v) { return "\"" + key + "\": {\"string\": \"" + v + "\"}"; }
std::string Float(const std::string& key, const std::string& v) { return "\"" + key + "\": {\"float\": " + v + "}"; }

std::string List(int value) {
  std::string s;
  for (int i = 0; i < 48; ++i) s += (i ? "_" : "") + std::to_string(value);
  return s;
}

struct SaveCase {
  const char* name;
  std::string file;      // settings.json as found at start; empty name part below means no file
  bool setAside;         // unreadable: kept as settings.json.corrupt-*, start from defaults
  const char* logged;    // part of a log line the case must leave ("" for none)
  std::function<void(const engine::Store&)> check;  // the save after the rides
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// What every save must hold after play, whatever it started from.
void ExpectSane(const engine::Store& s) {
  const int career = s.GetInt("CURRENT_LEVEL", 1);
  EXPECT_TRUE(career >= 0 && career <= 49) << "CURRENT_LEVEL " << career;
  const int skate = s.GetInt("SKATE_LEVEL_NUMBER", 1);
  EXPECT_TRUE(skate >= 0 && skate <= 9) << "SKATE_LEVEL_NUMBER " << skate;
  EXPECT_GE(s.GetInt("NUMBER_OF_LIVES", 0), 0);
  EXPECT_GE(s.GetInt("LEVEL_SELECT_NUMBER_OF_LIVES", 0), 0);
  EXPECT_GE(s.GetInt("LEVELS_UNLOCKED", 1), 1);
  for (const char* counter : {"TIMES_PLAYED2", "ActualGamesPlayed", "SKATE_PLAYER_1_LETTERS", "MENU_SFX_VOLUME"})
    EXPECT_GE(s.GetInt(counter, 0), 0) << counter;
  EXPECT_EQ(s.GetString("NLVH", ""), Hash(std::to_string(s.GetInt("NUMBER_OF_LIVES", 0))));
}

std::vector<SaveCase> SaveCases() {
  const std::string valid = SaveWith(Int("CURRENT_LEVEL", 3) + ", " + Int("NUMBER_OF_LIVES", 6) + ", " +
                                     Text("NLVH", Hash("6")));
  auto keepsUnlocked = [](int atLeast) {
    return [atLeast](const engine::Store& s) { EXPECT_GE(s.GetInt("LEVELS_UNLOCKED", 0), atLeast); };
  };
  return {
      {"NoFile", "", false, "", {}},
      {"Empty", "\n", true, "could not be read", {}},
      {"Truncated", valid.substr(0, valid.size() / 2), true, "could not be read", {}},
      {"NotJson", "LIVES=4\nLEVEL=3\n", true, "could not be read", {}},
      {"NotAnObject", "[1, 2, 3]", true, "could not be read", {}},
      {"NestedTooDeep", std::string(5000, '[') + std::string(5000, ']'), true, "could not be read", {}},
      {"WrongTypes",
       SaveWith("\"NUMBER_OF_LIVES\": {\"string\": \"4\"}, \"CURRENT_LEVEL\": [3], \"LEVELS_UNLOCKED\": {\"float\": 7.0},"
                " \"SOUND_VOLUME\": {\"int\": 50}, \"ACHIEVEMENTS\": {\"int\": 7}, \"CSCH\": null,"
                " \"CURRENT_SCORE\": {\"int\": 99999999999}, \"TOKENS_TOTAL\": {\"int\": 1, \"float\": 2.0}"),
       false, "not a typed value", {}},
      {"LivesAtIntMax", SaveWith(Int("NUMBER_OF_LIVES", INT_MAX) + ", " + Text("NLVH", Hash(std::to_string(INT_MAX))) + ", " +
                                 Int("LEVEL_SELECT_NUMBER_OF_LIVES", INT_MAX) + ", " + Int("CURRENT_LEVEL", 48)),
       false, "", {}},
      {"LivesAtIntMin", SaveWith(Int("NUMBER_OF_LIVES", INT_MIN) + ", " + Text("NLVH", Hash(std::to_string(INT_MIN))) + ", " +
                                 Int("LEVEL_SELECT_NUMBER_OF_LIVES", INT_MIN)),
       false, "", {}},
      {"LevelMinusFive", SaveWith(Int("CURRENT_LEVEL", -5) + ", " + Int("SKATE_LEVEL_NUMBER", -5) + ", " +
                                  Int("GAME_OF_SKATE_MODE", 1) + ", " + Int("SKATE_LOCATION_COUNT", 1)),
       false, "has no level", {}},
      {"Level1000", SaveWith(Int("CURRENT_LEVEL", 1000) + ", " + Int("SKATE_LEVEL_NUMBER", 1000) + ", " +
                             Int("GAME_OF_SKATE_MODE", 1) + ", " + Int("SKATE_LOCATION_COUNT", 1) + ", " +
                             Float("CURRENT_CHECKPOINT_X", "1234.5") + ", " + Float("CURRENT_CHECKPOINT_Y", "-55.5")),
       false, "has no level", {}},
      {"ThousandLevelsUnlocked", SaveWith(Int("LEVELS_UNLOCKED", 1000)), false, "", keepsUnlocked(49)},
      {"CheckpointFarAway", SaveWith(Int("CURRENT_LEVEL", 2) + ", " + Float("CURRENT_CHECKPOINT_X", "3.0e38") + ", " +
                                     Float("CURRENT_CHECKPOINT_Y", "-3.0e38") + ", " +
                                     Float("LEVEL_SELECT_CURRENT_CHECKPOINT_X", "1e39")),
       false, "checkpoint", {}},
      {"CountersAtIntMax",
       SaveWith(Int("ActualGamesPlayed", INT_MAX) + ", " + Int("ActualGamesOfSkatePlayed", INT_MAX) + ", " +
                Int("TIMES_PLAYED2", INT_MAX) + ", " + Int("LEVEL_SLAM_COUNT", INT_MAX) + ", " +
                Int("LEVEL_SELECT_LEVEL_SLAM_COUNT", INT_MAX) + ", " + Int("MENU_SFX_VOLUME", INT_MAX) + ", " +
                Int("TOKENS_TOTAL", INT_MAX) + ", " + Int("TOKENS_LEVEL", INT_MAX) + ", " +
                Int("LEVEL_SELECT_TOKENS_TOTAL", INT_MAX) + ", " + Int("LEVEL_SELECT_TOKENS_LEVEL", INT_MAX) + ", " +
                Int("LEVEL_SELECT_CURRENT_SCORE", INT_MAX) + ", " + Int("CURRENT_SCORE", INT_MAX) + ", " +
                Text("CSCH", Hash(std::to_string(INT_MAX))) + ", " + Int("SKATE_PLAYER_1_LETTERS", INT_MAX) + ", " +
                Int("SKATE_PLAYER_2_LETTERS", INT_MIN) + ", " + Int("SCORE_SKATE_PLAYER_1", INT_MAX) + ", " +
                Int("GAME_OF_SKATE_MODE", 1) + ", " + Int("SKATE_LOCATION_COUNT", INT_MAX)),
       false, "", {}},
      {"SettingsOutOfRange", SaveWith(Float("SOUND_VOLUME", "1e38") + ", " + Int("CURRENT_SKATER", 1000) + ", " +
                                      Int("AUTO_MODE", 7) + ", " + Int("SHOW_CONTROLS", -1)),
       false, "", {}},
      {"ByteOrderMarkFirst", "\xEF\xBB\xBF" + SaveWith(Int("LEVELS_UNLOCKED", 7)), false, "", keepsUnlocked(7)},
      {"HugeTextUnderAnUnknownKey", SaveWith(Text("SOMEONE_ELSES", std::string(1 << 20, 'z')) + ", " + Int("LEVELS_UNLOCKED", 6)),
       false, "dropped SOMEONE_ELSES",
       [](const engine::Store& s) {
         EXPECT_FALSE(s.HasKey("SOMEONE_ELSES"));
         EXPECT_GE(s.GetInt("LEVELS_UNLOCKED", 0), 6);
       }},
      {"ControlBytesInAKey", SaveWith("\"\\u001b[2JBAD\": [1]"), false, "ignored \\x1b[2JBAD", {}},
      {"LargerThanASave", SaveWith(Text("PAD", std::string(17 << 20, 'p'))), true, "larger than 16 MiB", {}},
      {"ListsOfExtremes", SaveWith(Text("ACHIEVEMENTS", List(INT_MAX)) + ", " + Text("ACHIEVEMENTS_HASH", Hash(List(INT_MAX))) +
                                   ", " + Text("V142_SCORES", List(INT_MAX)) + ", " +
                                   Text("V142_SCORES_HASH", Hash(List(INT_MAX)))),
       false, "", {}},
  };
}

class BadSave : public ::testing::TestWithParam<SaveCase> {};

// The three ways into a level from a started app.
enum class Way { LevelSelectFromTheMenu, SavedCareer, SavedMatch };

void StartAndRide(const std::string& dir, Way way) {
  GameProcess run(dir);
  ASSERT_TRUE(run.StartToMenu()) << "the menu never came up";
  std::string error;
  switch (way) {
    case Way::LevelSelectFromTheMenu:
      ASSERT_TRUE(run.Play("tap-item buttonStartGame\nwait 20\ntap-item selectControlsAutoPanelTex\nwait 30\n"
                           "tap-item levelSelectButtons[0]\n", error)) << error;
      break;
    case Way::SavedCareer:  // the career chooser's CONTINUE
      GS::levelSelectMode = false;
      GS::gameOfSkateMode = false;
      run.engine().LoadScene(game::kSceneGame);
      break;
    case Way::SavedMatch:  // a saved match's next run
      GS::levelSelectMode = false;
      GS::gameOfSkateMode = true;
      run.engine().LoadScene(game::kSceneGame);
      break;
  }
  ASSERT_TRUE(run.StepUntil([&] { return run.scene() == game::kSceneGame && run.skater(); }, 300));
  SC* sc = run.skater();
  ASSERT_TRUE(run.StepUntil([&] { return sc->View().run.levelBroken || sc->View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 300));
  ASSERT_FALSE(sc->View().run.levelBroken) << "the saved level could not be played";
  run.Ride(480);
  // Leave through the pause menu's way out when still in the level.
  if (run.scene() == game::kSceneGame) run.Play("key Escape\nwait 30\n", error);
}

TEST_P(BadSave, StartsPlaysAndSavesSanely) {
  const SaveCase& c = GetParam();
  const std::string dir = TempDir();
  const std::string path = dir + "/settings.json";
  if (*c.name && std::string(c.name) != "NoFile") WriteFile(path, c.file);

  engine::Log::StartCapture();
  for (Way way : {Way::LevelSelectFromTheMenu, Way::SavedCareer, Way::SavedMatch}) {
    SCOPED_TRACE(way == Way::LevelSelectFromTheMenu ? "level select" : way == Way::SavedCareer ? "career" : "match");
    StartAndRide(dir, way);
    if (HasFatalFailure()) break;
  }
  std::vector<std::string> log = engine::Log::StopCapture();
  if (*c.logged) {
    EXPECT_TRUE(AnyLineHas(log, c.logged)) << "nothing logged with \"" << c.logged << "\"";
  }
  for (const std::string& line : log) EXPECT_EQ(line.find('\x1b'), std::string::npos) << "a raw escape in: " << line;

  // The unreadable file is kept for a look, not lost.
  bool aside = false;
  for (const std::string& l : log) aside = aside || l.find("kept it as " + path + ".corrupt-") != std::string::npos;
  EXPECT_EQ(aside, c.setAside);

  // What the game saved opens cleanly and is sane.
  engine::JsonValue root;
  std::string error;
  ASSERT_TRUE(engine::ParseJson(ReadFile(path), root, error)) << error;
  engine::Log::StartCapture();
  engine::Store saved(path);
  EXPECT_FALSE(AnyLineHas(engine::Log::StopCapture(), "could not be read"));
  ExpectSane(saved);
  if (c.check) c.check(saved);
  RemoveTree(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, BadSave, ::testing::ValuesIn(SaveCases()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

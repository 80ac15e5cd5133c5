// Level texts as an editor or a hand may leave them, through the game scene's
// real loader (the --map path the level editor's files take). Each either
// plays, or shows that it cannot be played, logs why and goes back to the
// menu; none crashes.
#include <cmath>
#include <cstdint>

#include "tests/reliability/ReliabilitySupport.h"

namespace {

using namespace reliability;
using GS = game::GlobalSettings;

// A level 30 rows deep and `columns` wide: ground (code 2) on row 1 over a
// hazard fill, with `edit` applied to the rows before they are written.
std::string Map(int columns, const std::function<void(std::vector<std::vector<std::string>>&)>& edit = {}) {
  // Indexed as rows[row][column]. Cells are kept as text and not as numbers, so that an edit can
  // plant fields that no integer could represent.
  std::vector<std::vector<std::string>> rows(30, std::vector<std::string>(static_cast<size_t>(columns), "0"));
  for (size_t c = 0; c < rows[0].size(); ++c) {
    rows[1][c] = "2";
    for (size_t r = 2; r < rows.size(); ++r) rows[r][c] = "28";
  }
  // Runs after the fill so that it can overwrite any cell. It may also change a row's length, as
  // the case with one field too many does.
  if (edit) edit(rows);
  std::string out;
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + row[i];
    out += "\n";
  }
  return out;
}

// Builds one line for maps that do not have the 30 rows of Map: Row(3, "0") gives "0,0,0" and a
// newline.
std::string Row(int columns, const std::string& code) {
  std::string line;
  for (int c = 0; c < columns; ++c) line += (c ? "," : "") + code;
  return line + "\n";
}

struct LevelCase {
  const char* name;
  std::string text;   // written to the map file
  bool plays;         // false: the level cannot be built
  const char* logged; // part of a log line the case must leave
};

// The binary case passes its length explicitly, because it contains zero bytes and would otherwise
// end at the first. The three high codes are set in another order than they are logged: the one in
// row 0 comes first.
std::vector<LevelCase> LevelCases() {
  return {
      {"Empty", "", false, "no rows"},
      {"FirstLineBlank", "\n" + Map(40), false, "no rows"},
      {"BadField", Map(40, [](auto& g) { g[1][7] = "2x"; }), false, "line 2, field 8"},
      {"TrailingComma", Map(40, [](auto& g) { g[0].back() += ","; }), false, "empty field"},
      {"NumberPastInt32", Map(40, [](auto& g) { g[3][3] = "2147483648"; }), false, "not a 32-bit integer"},
      {"LineLongerThanTheFirst", Map(40, [](auto& g) { g[5].push_back("2"); }), false, "more than the 40 of line 1"},
      {"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false, "not a 32-bit integer"},
      {"CodesAbove74", Map(60, [](auto& g) { g[1][20] = "75"; g[1][21] = "2147483647"; g[0][30] = "1000"; }), true,
       "3 cells hold codes above the highest tile code 74 and are left empty: (30, 0) holds 1000, (20, 1) holds 75"},
      {"ARowOfCodesAbove74", Map(400, [](auto& g) { for (auto& cell : g[0]) cell = "99"; }), true,
       "400 cells hold codes above the highest tile code 74"},
      {"Int32Limits", Map(60, [](auto& g) { g[0][10] = "-2147483648"; g[0][11] = "-999"; g[2][12] = "-1"; }), true, ""},
      {"TheWidestMapAllowed", Map(4096), true, ""},
      {"ColumnsPastTheLimit", Map(4097), false, "line 1: the line has more than 4096 fields"},
      {"TenThousandColumns", Map(10000), false, "more than 4096 fields"},
      {"LargerThanALevelText", Map(40) + "\n" + std::string((1 << 20) + 1, '0'), false, "larger than 1 MiB"},
      {"ControlBytesInAField", Map(40, [](auto& g) { g[2][3] = "\x1b]0;owned\x07\x1b[2J"; }), false,
       "\"\\x1b]0;owned\\x07\\x1b[2J\" is not a 32-bit integer"},
      {"ThreeRowsTheLastShort", Row(40, "0") + Row(40, "2") + "28,28\n", true, ""},
      {"TokensOnEveryEdge",
       Map(50, [](auto& g) { g[0][0] = "42"; g[0].back() = "43"; g.back()[0] = "42"; g.back().back() = "43"; g[1][3] = "42"; }),
       true, ""},
      {"CheckpointsAndFinishEverywhere",
       Map(50, [](auto& g) { g[1][0] = "5"; g[1][49] = "46"; g[29][10] = "5"; g[0][5] = "46"; }), true, ""},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class BadLevel : public ::testing::TestWithParam<LevelCase> {};

// Writes the text to a file, starts the game on it and then follows one of two paths: the level
// must reach play and move the skater, or it must show its message and return to the menu. The log
// is examined after the game has been shut down.
TEST_P(BadLevel, PlaysOrSaysItCannotAndGoesBack) {
  const LevelCase& c = GetParam();
  const std::string dir = TempDir();
  const std::string file = dir + "/DUMP.TXT";
  WriteFile(file, c.text);
  engine::Log::StartCapture();
  {
    GameProcess run(dir);
    // A reference to the request that ApplyDirectStart acts on, so its fields have to be filled in
    // before that call.
    game::DirectStart& r = game::DirectStartRequest();
    r.mapFile = file;
    r.location = 2;
    ASSERT_TRUE(game::ApplyDirectStart(run.engine()));
    run.Steps(3);
    game::SkaterControl* sc = run.skater();
    ASSERT_NE(sc, nullptr);
    if (c.plays) {
      EXPECT_FALSE(sc->View().run.levelBroken);
      ASSERT_TRUE(run.StepUntil([&] { return sc->View().run.currentGameState == game::SkaterControl::GAME_STATE_PLAYING; }, 200));
      const float startX = run.engine().world().Position(sc->View().scene.theSkater).x;
      run.Ride(420);
      // During the ride the game may have left the scene or replaced the controller. The old
      // pointer is therefore compared before it is used, and startX only means something for the
      // same controller.
      if (run.scene() == game::kSceneGame && run.skater() == sc) {
        EXPECT_GT(run.engine().world().Position(sc->View().scene.theSkater).x, startX + 50) << "the skater never got going";
      }
      // Fetches the controller again, so the position is checked on whichever skater exists now.
      if (run.scene() == game::kSceneGame && (sc = run.skater())) {
        engine::Vec3 at = run.engine().world().Position(sc->View().scene.theSkater);
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
      }
    } else {
      EXPECT_TRUE(sc->View().run.levelBroken);
      EXPECT_NE(sc->LabelText(sc->View().scene.GUI_levelInfo).find("THIS LEVEL CANNOT BE PLAYED"), std::string::npos);
      // The message alone is not enough: the game must leave the level without input within 300
      // steps.
      EXPECT_TRUE(run.StepUntil([&] { return run.scene() == game::kSceneMenu; }, 300)) << "stayed on a broken level";
    }
  }
  std::vector<std::string> log = engine::Log::StopCapture();
  if (*c.logged) {
    EXPECT_TRUE(AnyLineHas(log, c.logged)) << "nothing logged with \"" << c.logged << "\"";
  }
  // Bytes from the file reach no log line raw, and faulty cells are one line however many.
  int aboveLines = 0;
  for (const std::string& line : log) {
    // The escape and bell bytes from the control byte case may appear only spelled out as text
    // such as \x1b.
    EXPECT_EQ(line.find_first_of("\x1b\x07"), std::string::npos) << line;
    if (line.find("above the highest tile code") != std::string::npos) ++aboveLines;
  }
  // The case with 400 faulty cells would exceed this if each cell were logged separately.
  EXPECT_LE(aboveLines, 1);
  RemoveTree(dir);
}

// The case name becomes part of the test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadLevel, ::testing::ValuesIn(LevelCases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BadLevelFile, AMissingFileSaysSoAndGoesBack) {
  const std::string dir = TempDir();
  engine::Log::StartCapture();
  {
    GameProcess run(dir);
    // The directory is new and no map is written to it, so opening the file must fail.
    game::DirectStartRequest().mapFile = dir + "/no-such-level.txt";
    ASSERT_TRUE(game::ApplyDirectStart(run.engine()));
    run.Steps(3);
    ASSERT_NE(run.skater(), nullptr);
    EXPECT_TRUE(run.skater()->View().run.levelBroken);
    EXPECT_TRUE(run.StepUntil([&] { return run.scene() == game::kSceneMenu; }, 300));
  }
  // Read after the inner block, once the game has been destroyed.
  EXPECT_TRUE(AnyLineHas(engine::Log::StopCapture(), "cannot open the file"));
  RemoveTree(dir);
}

}  // namespace

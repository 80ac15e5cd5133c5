/*
 * Runs the engine's whole entry point inside the test process, with a tiny made-up game, and
 * checks what a run leaves behind: exit code, log files, report and console text. RunOther turns a
 * list of arguments into a command line for RunGame. Runs that write files are pointed at a
 * temporary folder with --save-dir, and the tests read the results back from there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Run.h"

using namespace engine;

namespace {

// A game that is not this one: whatever the engine writes must carry its
// names, never names built into the engine.
GameDefinition OtherGame() {
  GameDefinition g;
  g.name = "Other";
  g.version = "1.2.3";
  g.program = "other";
  g.saveFolderName = "other";
  g.logFileName = "other-game.log";
  g.environmentPrefix = "OTHER_TEST_";
  // The headless screen takes this size when no --size is given, and the report test looks for
  // these numbers.
  g.windowSize = {640, 360};
  // Exactly one scene is registered, which is where "there are 1" in the bad scene message comes
  // from.
  g.registerScenes = [](Engine& e, const Options&) { e.RegisterScene("only", [](Engine&) {}); };
  // Puts the screen size in the JSON report, the only way these tests can see it from outside the
  // run.
  g.report = [](Engine& e, RunReport& r) {
    r.Add("width", e.screen().width);
    r.Add("height", e.screen().height);
  };
  return g;
}

// A save folder of its own, gone after the test.
struct TempFolder {
  std::string path;
  // mkdtemp writes the final name over the X's, so it needs a writable array, not a string
  // literal.
  TempFolder() {
    char name[] = "/tmp/rungame-XXXXXX";
    path = mkdtemp(name);
  }
  // A failed ASSERT returns from the test early; the destructor still runs then and removes the
  // folder with all its files.
  ~TempFolder() { std::filesystem::remove_all(path); }
};

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A file that cannot be opened gives an empty string, so the searches that follow fail as ordinary
// expectations.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program name goes in first, as argv[0]. The pointers refer to the strings inside args, so
// they are collected only after the insert, which may move those strings, and args must live until
// RunGame returns.
int RunOther(const GameDefinition& game, std::vector<std::string> args) {
  args.insert(args.begin(), "other");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return RunGame(static_cast<int>(argv.size()), argv.data(), game);
}

TEST(RunGame, TheLogFileIsTheGamesAndTheLastRunsIsKept) {
  const TempFolder folder;
  const std::string& dir = folder.path;
  const GameDefinition game = OtherGame();
  ASSERT_EQ(RunOther(game, {"--headless", "--quiet", "--frames", "2", "--save-dir", dir}), 0);
  EXPECT_TRUE(Exists(dir + "/other-game.log"));
  EXPECT_FALSE(Exists(dir + "/other-game.log.1"));
  // The second run in the same folder moves the first log to .1 and starts a new one under the
  // plain name.
  ASSERT_EQ(RunOther(game, {"--headless", "--quiet", "--frames", "2", "--save-dir", dir}), 0);
  EXPECT_TRUE(Exists(dir + "/other-game.log.1"));
  EXPECT_NE(ReadAll(dir + "/other-game.log").find("Other 1.2.3: assets in "), std::string::npos);
}

TEST(RunGame, TheHeadlessScreenIsTheGamesSizeUnlessTheCommandLineSays) {
  const TempFolder folder;
  const std::string& dir = folder.path;
  const GameDefinition game = OtherGame();
  ASSERT_EQ(RunOther(game, {"--headless", "--quiet", "--frames", "1", "--save-dir", dir, "--report", dir + "/r.json"}), 0);
  std::string report = ReadAll(dir + "/r.json");
  EXPECT_NE(report.find("\"width\": 640"), std::string::npos) << report;
  EXPECT_NE(report.find("\"height\": 360"), std::string::npos) << report;
  // The same report path is used again, so the 800 found below also shows that the second run
  // replaced the file.
  ASSERT_EQ(RunOther(game, {"--headless", "--quiet", "--frames", "1", "--save-dir", dir, "--size", "800x500", "--report",
                       dir + "/r.json"}),
            0);
  report = ReadAll(dir + "/r.json");
  EXPECT_NE(report.find("\"width\": 800"), std::string::npos) << report;
}

TEST(RunGame, UsageAndErrorsNameTheGamesProgram) {
  const GameDefinition game = OtherGame();
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunOther(game, {"--help"}), 0);
  // Searching backwards from position 0 can match only at the very start, so this checks the first
  // line and leaves the rest of the help free to change.
  EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Usage: other [options]\n", 0), 0u);
  testing::internal::CaptureStdout();
  EXPECT_EQ(RunOther(game, {"--version"}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Other 1.2.3\n");

  const TempFolder folder;
  const std::string& dir = folder.path;
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"--bogus"}, "other: unknown option: --bogus (try --help)\n"},
      {{"--until", "nothing"}, "other: bad value for --until: \"nothing\" is not an event (scene-change)\n"},
      {{"--headless", "--quiet", "--save-dir", dir, "--scene", "elsewhere"},
       "other: bad value for --scene: no scene \"elsewhere\" (there are 1)\n"},
  };
  // Exit code 2 stands for a command line that was refused. The whole of stderr is compared, so
  // any extra output there fails the case too.
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunOther(game, c.args), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

}  // namespace

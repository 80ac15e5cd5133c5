// The executable given what a hostile or careless user may give it: save
// folders that are not folders or that another run owns, outputs to a full
// disk, numbers past their range, devices and folders as files, and an
// environment without a home. Each is one clear line and a failing exit
// code, or a warning and a sound fallback; none runs on as if all were well.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>

#include "engine/platform/SaveFolder.h"
#include "engine/store/Store.h"
#include "tests/reliability/ReliabilitySupport.h"

namespace {

using namespace reliability;

// The code stays -1 when the shell cannot be started or does not exit normally. No case expects
// -1, so such a run fails its test and cannot pass for a clean exit.
struct Outcome {
  int code = -1;
  std::string output;
};

// Runs the game in `dir` with `env` (assignments and -u NAME for `env`) and
// `args`, collecting what it prints.
Outcome RunGameIn(const std::string& dir, const std::string& env, const std::string& args) {
  // The `cd` makes relative names in the arguments, such as `save` or `big.txt`, land in the
  // case's folder. The case's `env` text comes before the fixed assignments because `env` stops
  // reading options like `-u HOME` at the first assignment. The text reaches the shell unquoted,
  // so one string can carry several assignments or options. Error output is merged in, so a
  // message is found whichever stream it went to.
  const std::string cmd = "cd " + dir + " && env " + env +
                          " ALSOFT_DRIVERS=null VANDRO_NO_OPEN_URL=1 MESA_GLES_VERSION_OVERRIDE=2.0 " + VANDRO_BINARY +
                          " " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // A line longer than 511 characters arrives in pieces, and appending joins them again.
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  // This waits for the run to end and gives a wait status, not an exit code, so it has to be
  // decoded. A game killed by a signal shows as -1, or as 128 plus the signal if the shell reports
  // it; neither is a code the table uses.
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is in
// "aaa" twice. An empty part would match at every position, so a case needs real text.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct FaultCase {
  const char* name;
  // Prepares the folder the run starts in and gives its environment and arguments.
  std::function<void(const std::string& dir, std::string& env, std::string& args)> setup;
  // In this table 1 goes with a save folder or an output that cannot be used, 2 with a bad value,
  // script or map, and 0 with a warning and a fallback or an ordinary start.
  int code;             // the exit code
  // Matched as a substring, so it can stop before a part that varies, such as the folder after
  // "saving in ".
  const char* said;     // printed exactly once
  // Left empty when the exit code and the message are all there is to check.
  std::function<void(const std::string& dir)> after;  // what the run left, checked
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The run on a save folder of its own that the case does not care about.
std::function<void(const std::string&, std::string&, std::string&)> Args(const std::string& args) {
  // `args` is captured by copy because the returned function runs long after this call has ended.
  return [args](const std::string&, std::string&, std::string& a) { a = "--save-dir save " + args; };
}

std::string Settings(const std::string& entries) { return "{" + entries + "}\n"; }

// The table is built before any test has a folder, so each case holds functions that are given the
// folder later. The range cases take the first value past a limit: 2^63 for the frames, 2^64 for
// the seed, 2^31 for the screenshot interval.
std::vector<FaultCase> FaultCases() {
  return {
      {"SaveFolderIsAFile",
       [](const std::string& dir, std::string&, std::string& a) {
         WriteFile(dir + "/plain", "x");
         a = "--headless --quiet --frames 1 --save-dir plain";
       },
       1, "cannot use the save folder plain/: not a folder", {}},
      {"SaveFolderIsALinkToNothing",
       [](const std::string& dir, std::string&, std::string& a) {
         // A failed ASSERT leaves only this lambda, so the test body has to ask for fatal failures
         // after calling it.
         ASSERT_EQ(symlink((dir + "/gone").c_str(), (dir + "/link").c_str()), 0);
         a = "--headless --quiet --frames 1 --save-dir link";
       },
       1, "cannot use the save folder link/: a link to nothing", {}},
      {"ReportToAFullDisk", Args("--headless --quiet --frames 2 --report /dev/full"), 1,
       "could not write the report /dev/full: No space left on device", {}},
      {"ScreenshotToAFullDisk",
       [](const std::string&, std::string& env, std::string& a) {
         // A screenshot needs a rendered window, so this case drops `--headless` and has SDL draw
         // without a display.
         env = "SDL_VIDEODRIVER=offscreen";
         // `/dev/full` opens like any file and fails on writing, so the error can only be noticed
         // by checking the write itself.
         a = "--save-dir save --quiet --size 320x200 --frames 2 --screenshot /dev/full";
       },
       1, "could not write the screenshot /dev/full", {}},
      {"FramesPastTheirRange", Args("--headless --frames 9223372036854775808"), 2,
       "bad value for --frames: \"9223372036854775808\"", {}},
      {"SeedBelowZero", Args("--headless --frames 1 --seed -1"), 2, "bad value for --seed: \"-1\"", {}},
      {"SeedPastItsRange", Args("--headless --frames 1 --seed 18446744073709551616"), 2,
       "bad value for --seed: \"18446744073709551616\"", {}},
      {"ScreenshotEveryPastItsRange", Args("--frames 1 --screenshot-every 2147483648 shots"), 2,
       "bad value for --screenshot-every: \"2147483648\"", {}},
      {"ScriptIsAFolder",
       [](const std::string& dir, std::string&, std::string& a) {
         ASSERT_EQ(::mkdir((dir + "/moves").c_str(), 0700), 0);
         a = "--save-dir save --headless --frames 1 --script moves";
       },
       2, "moves: cannot use the script: a folder, not a file", {}},
      {"ScriptIsEndless", Args("--headless --frames 1 --script /dev/zero"), 2,
       "/dev/zero: cannot use the script: not a regular file", {}},
      {"ScriptLargerThanItsLimit",
       [](const std::string& dir, std::string&, std::string& a) {
         // Every line is a valid command, so only the size can be refused. At 7 bytes a line the
         // loop stops at 16777222 bytes, 6 past 16 MiB.
         std::string big;
         while (big.size() <= (16u << 20)) big += "wait 1\n";
         WriteFile(dir + "/big.txt", big);
         a = "--save-dir save --headless --frames 1 --script big.txt";
       },
       2, "big.txt: cannot use the script: larger than 16 MiB", {}},
      {"LocationZero", Args("--headless --frames 1 --location 0"), 2, "bad value for --location", {}},
      {"MapIsEndless", Args("--headless --frames 1 --map /dev/zero"), 2,
       "level /dev/zero: cannot use the file: not a regular file", {}},
      {"MapPreviewOfAnEndlessFile",
       [](const std::string&, std::string& env, std::string& a) {
         env = "SDL_VIDEODRIVER=offscreen";
         a = "--save-dir save --quiet --size 320x200 --map-preview /dev/zero --screenshot map.png";
       },
       2, "level /dev/zero: cannot use the file: not a regular file",
       [](const std::string& dir) { EXPECT_NE(::access((dir + "/map.png").c_str(), F_OK), 0); }},
      {"MapTooWide",
       [](const std::string& dir, std::string&, std::string& a) {
         // One row of 5000 fields: a "2" without a comma, then 4999 times ",2".
         std::string row;
         for (int c = 0; c < 5000; ++c) row += c ? ",2" : "2";
         WriteFile(dir + "/wide.txt", row + "\n");
         a = "--save-dir save --headless --frames 1 --map wide.txt";
       },
       2, "level wide.txt: line 1: the line has more than 4096 fields", {}},
      {"NoHomeAndNoDataFolder",
       [](const std::string& dir, std::string& env, std::string& a) {
         // Both variables are removed, as the test's own environment may have them set. TMPDIR
         // points into the case's folder, so the fallback can be checked there and is deleted with
         // it.
         env = "-u HOME -u XDG_DATA_HOME TMPDIR=" + dir + "/tmp";
         ASSERT_EQ(::mkdir((dir + "/tmp").c_str(), 0700), 0);
         a = "--headless --quiet --frames 1";
       },
       0, "neither XDG_DATA_HOME nor HOME is set; saving in ",
       [](const std::string& dir) {
         EXPECT_EQ(::access((dir + "/vandro.log").c_str(), F_OK), -1) << "saved in the working folder";
         EXPECT_EQ(::access((dir + "/tmp/vandro-" + std::to_string(::getuid()) + "/vandro.log").c_str(), F_OK), 0);
       }},
      {"RelativeDataFolder",
       [](const std::string& dir, std::string& env, std::string& a) {
         // HOME is a folder that does not exist yet, so the run has to create the whole path below
         // it. A relative data folder would resolve against the working folder, which is where the
         // check looks for it.
         env = "HOME=" + dir + "/home XDG_DATA_HOME=relative";
         a = "--headless --quiet --frames 1";
       },
       0, "XDG_DATA_HOME is not an absolute path (\"relative\"), so it is ignored",
       [](const std::string& dir) {
         EXPECT_NE(::access((dir + "/relative").c_str(), F_OK), 0) << "the relative folder was used";
         EXPECT_EQ(::access((dir + "/home/.local/share/vandro/vandro.log").c_str(), F_OK), 0);
       }},
      {"SettingsWithAByteOrderMark",
       [](const std::string& dir, std::string&, std::string& a) {
         ASSERT_EQ(::mkdir((dir + "/save").c_str(), 0700), 0);
         WriteFile(dir + "/save/settings.json", "\xEF\xBB\xBF" + Settings("\"vandro.kept\": {\"int\": 41}"));
         a = "--save-dir save --headless --frames 2 --verbose";  // the start line is an info line
       },
       0, "saves in save/",
       [](const std::string& dir) {
         // Read back after the run has ended and saved. The 41 is there only if the text behind
         // the byte order mark was parsed.
         engine::Store s(dir + "/save/settings.json");
         EXPECT_EQ(s.GetInt("vandro.kept"), 41);
         // The pipeline's status is grep's, and 0 means a match, so the comparison must be false:
         // no file with "corrupt" in its name.
         EXPECT_EQ(std::system(("ls " + dir + "/save | grep -q corrupt").c_str()) == 0, false) << "set aside";
       }},
      {"RememberedWindowOfIntMax",
       [](const std::string& dir, std::string& env, std::string& a) {
         env = "SDL_VIDEODRIVER=offscreen";
         ASSERT_EQ(::mkdir((dir + "/save").c_str(), 0700), 0);
         WriteFile(dir + "/save/settings.json",
                   Settings("\"vandro.window.width\": {\"int\": " + std::to_string(INT_MAX) +
                            "}, \"vandro.window.height\": {\"int\": " + std::to_string(INT_MAX) + "}"));
         a = "--save-dir save --frames 2 --screenshot window.png";
       },
       0, "is larger than the display; opening at most ",
       [](const std::string& dir) {
         // The picture is the window: its size is in the PNG header.
         const std::string png = ReadFile(dir + "/window.png");
         // The signature takes 8 bytes and the first chunk's length and type 8 more, so the width
         // is at byte 16, the height at 20, and both end at 24.
         ASSERT_GE(png.size(), 24u);
         // Reads four bytes, highest first: 00 00 05 00 gives 5 * 256 = 1280. The cast to unsigned
         // char comes first because a plain char may be signed, and a byte from 0x80 up would then
         // fill the higher bits with ones.
         auto at = [&](size_t i) {
           return static_cast<unsigned>(static_cast<unsigned char>(png[i])) << 24 |
                  static_cast<unsigned>(static_cast<unsigned char>(png[i + 1])) << 16 |
                  static_cast<unsigned>(static_cast<unsigned char>(png[i + 2])) << 8 |
                  static_cast<unsigned>(static_cast<unsigned char>(png[i + 3]));
         };
         EXPECT_GT(at(16), 0u);
         // A loose bound, as the display's size is not known here; it only has to tell a limited
         // window from one of INT_MAX.
         EXPECT_LT(at(16), 8192u);
         EXPECT_GT(at(20), 0u);
         EXPECT_LT(at(20), 8192u);
       }},
  };
}

class CommandLineFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CommandLineFault, OneClearLineAndTheRightExitCode) {
  const FaultCase& c = GetParam();
  const std::string dir = TempDir();
  std::string env, args;
  c.setup(dir, env, args);
  if (HasFatalFailure()) return;
  const Outcome r = RunGameIn(dir, env, args);
  // A machine that cannot open a window says nothing about the case, so this is asked before the
  // exit code is judged.
  if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no offscreen GL: " << r.output;
  EXPECT_EQ(r.code, c.code) << r.output;
  EXPECT_EQ(Count(r.output, c.said), 1u) << "\"" << c.said << "\" is not said once in:\n" << r.output;
  // Has to run before the folder is removed, since it looks at the files the run left.
  if (c.after) c.after(dir);
  RemoveTree(dir);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineFault, ::testing::ValuesIn(FaultCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// One run owns a save folder: while another holds it, a run on the same
// folder says so and stops before it touches anything; a run on a folder of
// its own goes ahead, and the folder is free again once its owner is gone.
TEST(SaveFolderOwner, ASecondRunOnTheSameFolderStops) {
  const std::string dir = TempDir();
  ASSERT_EQ(::mkdir((dir + "/save").c_str(), 0700), 0);
  WriteFile(dir + "/save/settings.json", Settings("\"LEVELS_UNLOCKED\": {\"int\": 3}"));
  const std::string before = ReadFile(dir + "/save/settings.json");
  {
    // The test process plays the first run, and holds the folder until this block ends.
    engine::SaveFolderLock owner;  // the first run, as the game takes it
    std::string error;
    ASSERT_EQ(owner.Acquire(dir + "/save/", error), engine::SaveFolderLock::Result::Owned) << error;
    // A plain start and a start straight into a level must both be refused.
    for (const char* mode : {"--headless", "--headless --level 2 --mode levelselect"}) {
      const Outcome second = RunGameIn(dir, "", std::string(mode) + " --frames 30 --save-dir save");
      EXPECT_EQ(second.code, 1) << second.output;
      EXPECT_EQ(Count(second.output, "Vandro is already running with this save folder"), 1u) << second.output;
      EXPECT_EQ(ReadFile(dir + "/save/settings.json"), before) << "the second run wrote the save";
    }
    // Run while the owner still holds its lock, which shows that the lock covers one folder and
    // not the whole game.
    const Outcome elsewhere = RunGameIn(dir, "", "--headless --frames 5 --save-dir other");
    EXPECT_EQ(elsewhere.code, 0) << elsewhere.output;
    // A second lock in the same process must be refused too, so ownership has to belong to the
    // lock object, not to the process.
    engine::SaveFolderLock again;
    EXPECT_EQ(again.Acquire(dir + "/save/", error), engine::SaveFolderLock::Result::HeldByAnother);
  }
  // Outside the block the owner is gone, so the folder that was refused above must now be
  // accepted.
  const Outcome after = RunGameIn(dir, "", "--headless --frames 5 --save-dir save");
  EXPECT_EQ(after.code, 0) << after.output;
  RemoveTree(dir);
}

}  // namespace

/*
 * Runs the built game as a child process and judges it from outside: by exit code, printed text,
 * the JSON report and the log in its save folder. Scripts and level maps are written to temporary
 * files and passed by path. Each run gets a new save folder, so settings saved by one run cannot
 * change the next.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A code of -1 means the program could not be started or did not exit by itself, for example when
// a signal ended it. The save folder is kept so that a test can read the log afterwards.
struct Result {
  int code;
  std::string output;
  std::string saveDir;
};

Result RunVandro(const std::string& args) {
  char dir[] = "/tmp/vandro-cli-XXXXXX";
  std::string save = mkdtemp(dir);
  // popen reads standard output only, so 2>&1 is what brings the error lines into the result. The
  // arguments go through the shell as they are, which splits them at spaces.
  std::string cmd = std::string(VANDRO_BINARY) + " --save-dir " + save + " " + args + " 2>&1";
  Result r{-1, "", save};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// mkstemp creates the file under a unique name; the descriptor is closed at once and the text is
// written by path. Level maps are written through here as well.
std::string WriteScript(const std::string& text) {
  char path[] = "/tmp/vandro-script-XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  std::ofstream(path) << text;
  return path;
}

}  // namespace

TEST(CommandLine, BadFlagsGiveOneLineAndExitCode2) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--bogus", "vandro: unknown option: --bogus (try --help)\n"},
      {"--headless --frames x", "vandro: bad value for --frames: \"x\" is not a whole number of frames\n"},
      {"--headless --dt 0", "vandro: bad value for --dt: \"0\" is not a frame time in seconds (0 to 1]\n"},
      {"--headless --scene", "vandro: --scene needs a scene name or index\n"},
      {"--headless --scene NoSuchScene --frames 1", "vandro: bad value for --scene: no scene \"NoSuchScene\""},
      {"--headless --size 10x10", "vandro: bad value for --size: \"10x10\" is not WIDTHxHEIGHT"},
      {"--headless --screenshot /tmp/x.png", "vandro: screenshots need a display"},
  };
  for (const Case& c : cases) {
    Result r = RunVandro(c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
    // The text is searched for, not compared whole, because some cases give only the start of
    // their message.
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(CommandLine, HelpAndVersion) {
  Result h = RunVandro("--help");
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.output.find("--script FILE"), std::string::npos);
  Result v = RunVandro("--version");
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.output.rfind("Vandro ", 0), 0u);
}

TEST(CommandLine, HeadlessScriptedRunExitsCleanly) {
  std::string s = WriteScript("# a short session\ntap 0.5 0.5\nwait 10\nswipe 0.7 0.4 45 120 6\nwait 10\nkey Escape\n");
  Result r = RunVandro("--headless --frames 120 --script " + s);
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(CommandLine, ScriptErrorsNameTheFileAndLine) {
  // The first line is valid, so the 2 in the expected message shows that lines are counted from 1.
  std::string s = WriteScript("wait 1\nfly 3\n");
  Result r = RunVandro("--headless --frames 5 --script " + s);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find(s + ":2: unknown command: fly"), std::string::npos) << r.output;
  std::string missing = WriteScript("tap-item noSuchButton\n");
  Result m = RunVandro("--headless --frames 5 --script " + missing);
  // This script parses, and fails only when the named object is looked up during the run, so the
  // code is 1 and not the 2 of a script that cannot be read.
  EXPECT_EQ(m.code, 1) << m.output;
  EXPECT_NE(m.output.find(missing + ":1: no object named \"noSuchButton\""), std::string::npos) << m.output;
}

namespace {

// A short level whose open pit near the start takes every life quickly.
std::string WritePitMap() {
  std::string text;
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 60; ++c) {
      // Later rules override earlier ones. Column 7 of row 1 is first 2 and then cleared to 0 by
      // the pit, while column 7 of row 29 keeps 28, because the pit stops one row short of the
      // bottom.
      int code = 0;
      if (r == 1) code = c == 59 ? 46 : 2;
      if (r >= 2) code = 28;
      if (c >= 6 && c <= 8 && r < 29) code = 0;
      text += (c ? "," : "") + std::to_string(code);
    }
    text += "\n";
  }
  return WriteScript(text);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The report without its step count and its labels (an ad's card animates):
// what the run itself is at.
std::string RunState(const std::string& report) {
  std::string out;
  size_t at = 0;
  while (at < report.size()) {
    size_t end = report.find('\n', at);
    // A last line without a newline still counts; at then passes the end and the loop stops.
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(at, end - at);
    if (line.find("\"frames\":") == std::string::npos && line.find("\"labels\":") == std::string::npos)
      out += line + "\n";
    at = end + 1;
  }
  return out;
}

}  // namespace

// Game over, RESTART, and the interstitial that follows: the restarted level
// takes no step while the card is up, and starts once it is closed.
TEST(CommandLine, ARestartedLevelWaitsUnderTheInterstitial) {
  const std::string map = WritePitMap();
  const std::string ads = "--headless --map " + map + " --ads on --ad-fill 1 --ad-delay 0.5 ";
  const std::string restart = "wait 3000\ntap-item ingameMenuContinueRestart\n";
  const std::string underCard = WriteScript(restart + "wait 600\n");
  std::string reports[2];
  // Both runs end inside the script's final 600-frame wait, 400 frames apart. If the level moved
  // at all under the card, the two states would differ.
  int frames[2] = {3100, 3500};
  for (int i = 0; i < 2; ++i) {
    const std::string report = underCard + ".report" + std::to_string(i) + ".json";
    Result r = RunVandro(ads + "--script " + underCard + " --frames " + std::to_string(frames[i]) + " --report " + report);
    ASSERT_EQ(r.code, 0) << r.output;
    reports[i] = ReadFile(report);
  }
  EXPECT_NE(reports[0].find("\"HouseAdTitle\""), std::string::npos) << reports[0];  // the card is up
  EXPECT_NE(reports[0].find("\"gameState\": 0,"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("\"lives\": 4,"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("\"slams\": 0,"), std::string::npos) << reports[0];
  EXPECT_EQ(RunState(reports[1]), RunState(reports[0]));

  const std::string closed = WriteScript(restart + "wait 100\ntap-item HouseAdClose\nwait 150\n");
  const std::string report = closed + ".report.json";
  Result r = RunVandro(ads + "--script " + closed + " --report " + report);
  ASSERT_EQ(r.code, 0) << r.output;
  const std::string after = ReadFile(report);
  // The cut-off name matches both HouseAdTitle and HouseAdClose, so no part of the card may
  // remain.
  EXPECT_EQ(after.find("\"HouseAd"), std::string::npos) << after;
  EXPECT_NE(after.find("\"gameState\": 3,"), std::string::npos) << after;  // rolling again, from the level start
  EXPECT_NE(after.find("\"lives\": 4,"), std::string::npos) << after;
  EXPECT_NE(after.find("\"slams\": 0,"), std::string::npos) << after;
}

// The terminal shows warnings and errors; every line goes to vandro.log,
// and --verbose puts the info lines on the terminal too.
TEST(CommandLine, TheTerminalGetsWarningsAndErrorsUnlessVerbose) {
  const std::string info = "v2 SHOULD NOT BE SEEING THIS MORE THAN ONCE!";  // the ad scheduler's start
  // Only the fixed start of the map's path is known here, since its last characters are random.
  const std::string warning = "warning: level " + std::string("/tmp/vandro-script-");
  // A level with one cell the game has no tile for: a warning.
  std::string map = ReadFile(WritePitMap());
  // Row 0 is all zeros, so the first match is the start of row 1. Replacing one character turns
  // "2,2,2" into "99,2,2", and the other cells keep their places.
  map.replace(map.find("2,2,2"), 1, "99");
  const std::string file = WriteScript(map);
  for (bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "default");
    Result r = RunVandro("--headless --map " + file + " --frames 20" + (verbose ? " --verbose" : ""));
    ASSERT_EQ(r.code, 0) << r.output;
    // One comparison covers both passes: the line must be absent by default and present with
    // --verbose.
    EXPECT_EQ(r.output.find(info) != std::string::npos, verbose) << r.output;
    EXPECT_NE(r.output.find(warning), std::string::npos) << r.output;
    const std::string log = ReadFile(r.saveDir + "/vandro.log");
    EXPECT_NE(log.find(info), std::string::npos) << log;
    EXPECT_NE(log.find(warning), std::string::npos) << log;
  }
}

// A script that says which screen it was made on: replayed at another
// aspect, the run says so; at the same aspect (any size) it does not.
TEST(CommandLine, AReplayAtAnotherAspectSaysSo) {
  const std::string script = WriteScript("# screen 1280x720 (aspect 1.78): made by the level bot\nwait 10\n");
  // 1920x1080 has the script's aspect of 1.78, while 2520x1080 is 2.33 and 1024x768 is 1.33.
  const struct {
    const char* size;
    bool warned;
  } cases[] = {{"1280x720", false}, {"1920x1080", false}, {"2520x1080", true}, {"1024x768", true}};
  for (const auto& c : cases) {
    Result r = RunVandro(std::string("--headless --level 1 --frames 5 --size ") + c.size + " --script " + script);
    EXPECT_EQ(r.code, 0) << r.output;
    const bool warned = r.output.find("warning: " + script + " was made on a 1280x720 screen (aspect 1.78); this one is " +
                                      c.size) != std::string::npos;
    EXPECT_EQ(warned, c.warned) << c.size << "\n" << r.output;
  }
}

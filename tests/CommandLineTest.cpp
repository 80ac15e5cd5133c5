/*
 * Runs the built program as a child process through the shell and checks its exit code and printed
 * text. RunVandro gives each run a new save directory and gathers both output streams; WriteScript
 * supplies script files by path. Bad flags and unknown script commands are expected to exit with
 * 2, a script naming an absent object with 1.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct Result {
  int code;
  std::string output;
};

// The arguments go to the shell as they are, so spaces split them. A code of -1 means the program
// could not be started through popen or did not exit normally, for instance on a signal.
Result RunVandro(const std::string& args) {
  // mkdtemp writes the chosen name into this array, so it must be writable.
  char dir[] = "/tmp/vandro-cli-XXXXXX";
  std::string save = mkdtemp(dir);
  std::string cmd = std::string(VANDRO_BINARY) + " --save-dir " + save + " " + args + " 2>&1";
  Result r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string WriteScript(const std::string& text) {
  char path[] = "/tmp/vandro-script-XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  // The temporary stream closes at the end of this statement, so the text is on file before the
  // path is returned.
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
    // A substring match: entries ending in a newline also pin the end of the message, the others
    // only its beginning.
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(CommandLine, HelpAndVersion) {
  Result h = RunVandro("--help");
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.output.find("--script FILE"), std::string::npos);
  Result v = RunVandro("--version");
  EXPECT_EQ(v.code, 0);
  // rfind with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(v.output.rfind("Vandro ", 0), 0u);
}

TEST(CommandLine, HeadlessScriptedRunExitsCleanly) {
  std::string s = WriteScript("# a short session\ntap 0.5 0.5\nwait 10\nswipe 0.7 0.4 45 120 6\nwait 10\nkey Escape\n");
  Result r = RunVandro("--headless --frames 120 --script " + s);
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST(CommandLine, ScriptErrorsNameTheFileAndLine) {
  std::string s = WriteScript("wait 1\nfly 3\n");
  Result r = RunVandro("--headless --frames 5 --script " + s);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find(s + ":2: unknown command: fly"), std::string::npos) << r.output;
  std::string missing = WriteScript("tap-item noSuchButton\n");
  Result m = RunVandro("--headless --frames 5 --script " + missing);
  EXPECT_EQ(m.code, 1) << m.output;
  EXPECT_NE(m.output.find(missing + ":1: no object named \"noSuchButton\""), std::string::npos) << m.output;
}

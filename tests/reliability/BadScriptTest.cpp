// Input scripts with garbage in them: every bad line stops the run before it
// starts, naming the file and the line; nothing that parses can exhaust the
// machine.
#include "tests/reliability/ReliabilitySupport.h"

namespace {

struct ScriptCase {
  const char* name;
  std::string text;
  int line;  // the line the error names
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class BadScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(BadScript, NamesTheFileAndLine) {
  const ScriptCase& c = GetParam();
  engine::Script script;
  std::string error;
  EXPECT_FALSE(engine::ParseScript(c.text, "s.txt", script, error));
  EXPECT_EQ(error.rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadScript,
    ::testing::ValuesIn(std::vector<ScriptCase>{
        {"UnknownCommand", "wait 3\njump 1\n", 2},
        {"NegativeWait", "wait -1\n", 1},
        {"WaitNotANumber", "# fine\nwait x\n", 2},
        {"WaitTooLong", "wait 99999999999\n", 1},
        {"TapOffScreen", "tap 2 0.5\n", 1},
        {"TapNotANumber", "tap nan 0.5\n", 1},
        {"SwipeOfNoFrames", "swipe 0.5 0.5 0 10 0\n", 1},
        {"SwipeInfiniteDistance", "swipe 0.5 0.5 0 inf 3\n", 1},
        {"UnknownKey", "key Nope\n", 1},
        {"HugeFinger", "down 99999999999 0.5 0.5\n", 1},
        {"MissingField", "down 1 0.5\n", 1},
        {"Binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "\n", 1},
    }),
    [](const auto& p) { return std::string(p.param.name); });

// Found by fuzzing: a swipe queued an event for each of its frames up front,
// so one line asking for a billion frames took gigabytes before the first step.
TEST(LongSwipe, MovesStepByStepWithoutQueueingItsFrames) {
  engine::Script script;
  std::string error;
  ASSERT_TRUE(engine::ParseScript("swipe 0 0.5 0 1000000000 1000000000\n", "s.txt", script, error)) << error;
  engine::Engine e(engine::EngineConfig{}, nullptr);
  e.SetHeadlessScreen({1000, 500});
  engine::ScriptPlayer player(script);
  for (int step = 0; step < 4; ++step) {
    player.Advance(e);
    e.Step();
  }
  ASSERT_EQ(e.input().touchCount(), 1);
  // Three steps of a billion pixels over a billion frames: three pixels along.
  EXPECT_FLOAT_EQ(e.input().GetTouch(0).position.x, 3.0f);
  EXPECT_FALSE(player.finished());
}

// Taps and keys with no waits between them: all go down in one step and
// are let go in the next, and then the script has ended.
TEST(ManyPresses, EveryOneIsLetGoAndTheScriptEnds) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += i % 2 ? "tap 0.25 0.25\n" : "key Space\n";
  engine::Script script;
  std::string error;
  ASSERT_TRUE(engine::ParseScript(text, "s.txt", script, error)) << error;
  engine::Engine e(engine::EngineConfig{}, nullptr);
  e.SetHeadlessScreen({1000, 500});
  engine::ScriptPlayer player(script);
  player.Advance(e);
  e.Step();
  EXPECT_TRUE(e.input().GetKey(engine::Key::Space));
  EXPECT_EQ(e.input().touchCount(), 1);
  EXPECT_FALSE(player.finished());
  player.Advance(e);
  e.Step();
  EXPECT_FALSE(e.input().GetKey(engine::Key::Space));
  EXPECT_TRUE(player.finished());
  e.Step();  // a lifted finger is gone the step after
  EXPECT_EQ(e.input().touchCount(), 0);
}

}  // namespace

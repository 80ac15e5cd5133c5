/*
 * Checks how raw touch, mouse and key events become the state a game step reads, and how text
 * scripts produce such events. The Input tests send events first, call BeginStep once per step,
 * and only then read, so each expectation is about one step. The Script tests turn text into
 * commands with ParseScript, which reports failure through a message. ScriptPlayer then feeds
 * those commands to a headless Engine, one Advance before each Step, and a recording behaviour
 * logs what arrived.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Script.h"

using namespace engine;

namespace {

// Keeps the order of touches(), so one comparison checks both the phases and how many touches
// there are.
std::vector<TouchPhase> Phases(const Input& in) {
  std::vector<TouchPhase> p;
  for (const Touch& t : in.touches()) p.push_back(t.phase);
  return p;
}

}  // namespace

TEST(Input, FingerPhasesFollowEvents) {
  Input in;
  in.FingerDown(3, {10, 20});
  in.BeginStep();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 3);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{10, 20}));

  // No event came for finger 3, which is still down: it stays listed as Stationary and does not
  // begin again.
  in.BeginStep();
  EXPECT_EQ(Phases(in), (std::vector<TouchPhase>{TouchPhase::Stationary}));

  in.FingerMove(3, {15, 20});
  in.BeginStep();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the position of the step before: (15, 20) - (10, 20) = (5, 0).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{5, 0}));

  in.FingerUp(3, {16, 21});
  in.BeginStep();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  // The last position comes from the up event, not from the earlier move to (15, 20).
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{16, 21}));

  // An ended touch stays listed for exactly one step, so that step is the only chance to react to
  // it.
  in.BeginStep();
  EXPECT_EQ(in.touchCount(), 0);
}

// Both events arrive before the first BeginStep. The end is held back one step, otherwise a quick
// tap would never show its Began phase.
TEST(Input, ATapWithinOneStepIsSeenAsBeganThenEnded) {
  Input in;
  in.FingerDown(0, {1, 1});
  in.FingerUp(0, {1, 1});
  in.BeginStep();
  EXPECT_EQ(Phases(in), (std::vector<TouchPhase>{TouchPhase::Began}));
  in.BeginStep();
  EXPECT_EQ(Phases(in), (std::vector<TouchPhase>{TouchPhase::Ended}));
  in.BeginStep();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TwoFingersAndCancel) {
  Input in;
  in.FingerDown(0, {1, 1});
  in.FingerDown(1, {2, 2});
  in.BeginStep();
  EXPECT_EQ(Phases(in), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));
  // Fingers dropped this way end as Canceled, not Ended, so a reader can tell an interruption from
  // a real lift.
  in.ReleaseAll();
  in.BeginStep();
  EXPECT_EQ(Phases(in), (std::vector<TouchPhase>{TouchPhase::Canceled, TouchPhase::Canceled}));
}

TEST(Input, MouseAndKeyEdges) {
  Input in;
  in.MouseMove({5, 6});
  in.MouseButton(0, true);
  in.KeyEvent(Key::Escape, true);
  in.BeginStep();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  EXPECT_EQ(in.mousePosition(), (Vec2{5, 6}));
  in.KeyEvent(Key::Escape, true);  // auto-repeat is not a new press
  in.BeginStep();
  // The Down edge lasts one step, while the held state goes on until the release.
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));
  EXPECT_TRUE(in.GetKey(Key::Escape));
  in.MouseButton(0, false);
  in.BeginStep();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(Script, ParseErrorsNameFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"wait 2\njump 1", "s.txt:2: unknown command: jump"},
      {"tap 0.5", "s.txt:1: usage: tap X Y"},
      {"tap 1.5 0.5", "s.txt:1: X must be a fraction of the screen (0 to 1): 1.5"},
      {"down x 0.1 0.1", "s.txt:1: finger id must be a whole number: x"},
      {"# ok\n\nwait -1", "s.txt:3: wait needs a whole number of steps: -1"},
      {"key Hyper", "s.txt:1: unknown key: Hyper"},
      {"swipe 0.5 0.5 45 100 0", "s.txt:1: frames must be a whole number above 0: 0"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "s.txt", s, error)) << c.text;
    EXPECT_EQ(error, c.message);
  }
  Script s;
  std::string error;
  // A trailing comment, a CRLF line end and a plain LF are mixed on purpose: none of them may add
  // a command or spoil an argument, so four lines give four commands.
  EXPECT_TRUE(ParseScript("wait 3 # comment\r\ntap 0.25 0.75\nkey Escape\ntap-item buttonStart\n", "s.txt", s, error))
      << error;
  EXPECT_EQ(s.commands.size(), 4u);
}

namespace {

class TouchRecorder : public BehaviourOf<TouchRecorder> {
 public:
  std::vector<std::string> log;
  // Writes one line per step, even with no touches: the frame, then finger/phase@x,y for each
  // touch. Phases are logged as enum numbers, so reordering TouchPhase changes the expected text.
  void Update() override {
    std::string line = std::to_string(time().frameCount) + ":";
    for (const Touch& t : input().touches())
      line += " " + std::to_string(t.fingerId) + "/" + std::to_string(static_cast<int>(t.phase)) + "@" +
              std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
    if (input().GetKeyDown(Key::Escape)) line += " esc";
    log.push_back(line);
  }
};

}  // namespace

// Script positions are fractions of the screen: on 1000x500, 0.5 0.5 is (500, 250) and 0.1 0.2 is
// (100, 100). The swipe at angle 0 covers 30 pixels in 3 frames, so x goes 100, 110, 120, 130, and
// the finger lifts one step later.
TEST(Script, PlaysTouchesAtTheirSteps) {
  Engine engine(EngineConfig{}, nullptr);
  engine.SetHeadlessScreen({1000, 500});
  engine.RegisterScene("s", [](Engine& e) { e.AddBehaviour<TouchRecorder>(e.world().Create("rec")); });
  engine.LoadScene(0);
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript("tap 0.5 0.5\nwait 2\nkey Escape\nswipe 0.1 0.2 0 30 3\n", "t", s, error)) << error;
  ScriptPlayer player(s);
  // Advance must come before Step, so that a command's events are seen in that same step. The
  // swipe ends at step 7, and the eighth shows that no touch is left behind.
  for (int i = 0; i < 8; ++i) {
    player.Advance(engine);
    engine.Step();
  }
  EXPECT_TRUE(player.finished());
  auto* rec = engine.FindBehaviour<TouchRecorder>();
  ASSERT_NE(rec, nullptr);
  std::vector<std::string> expected = {
      "1: 0/0@500,250",   // tap: began
      "2: 0/3@500,250",   // ended
      "3: 0/0@100,100 esc",  // wait 2 → key and swipe start at step 3
      "4: 0/1@110,100",
      "5: 0/1@120,100",
      "6: 0/1@130,100",
      "7: 0/3@130,100",
      "8:",
  };
  EXPECT_EQ(rec->log, expected);
}

// A "# screen WxH" comment records the screen a script was made on; any other
// comment, or none, leaves it unknown and never warns.
TEST(Script, TheScreenItWasMadeOn) {
  const struct {
    const char* text;
    int width, height;
  } cases[] = {
      {"# screen 1280x720 (aspect 1.78)\nwait 1\n", 1280, 720},
      {"wait 1   # screen 1950x900\n", 1950, 900},
      {"# a screen 1280x720\nwait 1\n", 0, 0},
      {"# screen 1280 by 720\nwait 1\n", 0, 0},
      {"wait 1\n", 0, 0},
  };
  // A size of 0 x 0 means unknown. The words must open the comment, which may itself follow a
  // command on its line.
  for (const auto& c : cases) {
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript(c.text, "s.txt", s, error)) << error;
    EXPECT_EQ(s.madeForWidth, c.width) << c.text;
    EXPECT_EQ(s.madeForHeight, c.height) << c.text;
  }
  Script made;
  std::string error;
  // The line is written by ScriptScreenLine and read back by ParseScript, so a change to the
  // format on one side only fails here.
  ASSERT_TRUE(ParseScript(ScriptScreenLine(1280, 720) + "wait 1\n", "run.txt", made, error)) << error;
  EXPECT_EQ(ScriptScreenMismatch(made, 1280, 720), "");
  EXPECT_EQ(ScriptScreenMismatch(made, 2560, 1440), "");  // the same shape, larger
  EXPECT_EQ(ScriptScreenMismatch(made, 1950, 900),
            "run.txt was made on a 1280x720 screen (aspect 1.78); this one is 1950x900 (aspect 2.17), so the run may "
            "not follow it (replay it with --size 1280x720)");
  // The same width is not enough: 1280x800 has an aspect of 1.6, not 1.78.
  EXPECT_NE(ScriptScreenMismatch(made, 1280, 800), "");
  Script unknown;
  ASSERT_TRUE(ParseScript("wait 1\n", "old.txt", unknown, error));
  EXPECT_EQ(ScriptScreenMismatch(unknown, 1950, 900), "");
}

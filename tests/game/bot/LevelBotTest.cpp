// The level bot on small fixture maps written here: it finishes a fair map
// with every token, proves a gap too wide for any jump impossible and names
// it, finds a token no finishing run can hold, flags a press a player could
// hardly time, and writes scripts that replay to the finish.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "GameTestSupport.h"
#include "engine/core/Log.h"
#include "game/bot/LevelBot.h"
#include "game/run/SkaterControl.h"
#include "game/scenes/DirectStart.h"
#include "game/state/GlobalSettings.h"

using namespace game;
using namespace game::bot;
using SC = SkaterControl;

namespace {

// 30 rows: ground on row 1 over hazard fill, pits open to the bottom row.
using game_test::FixtureMap;

std::string TempFile(const std::string& text, const char* pattern = "/tmp/vandro-bot-XXXXXX") {
  std::string path = pattern;
  int fd = mkstemp(path.data());
  close(fd);
  std::ofstream(path) << text;
  return path;
}

// Five tokens over five one-column gaps, a checkpoint, a rail, the finish.
std::string FairMap() {
  std::vector<std::array<int, 3>> cells = {{15, 0, 42}, {25, 0, 42}, {30, 1, 5},  {52, 0, 42},
                                           {62, 0, 42}, {72, 0, 42}, {80, 1, 46}};
  for (int c = 40; c < 48; ++c) cells.push_back({c, 1, 8});
  return FixtureMap(90, cells, {15, 25, 52, 62, 72});
}

class LevelBotTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetQuiet(true); }
  void TearDown() override {
    for (const std::string& f : files_) std::remove(f.c_str());
    DirectStartRequest() = DirectStart{};
    GlobalSettings::ResetState();
    engine::Log::SetQuiet(false);
  }
  SolveReport Solve(const std::string& map, const std::string& scheme = "auto", const std::string& mode = "levelselect") {
    files_.push_back(TempFile(map));
    SolveRequest r;
    r.setup.assetRoot = VANDRO_ASSETS;
    r.setup.start.mapFile = files_.back();
    r.setup.start.scheme = scheme;
    r.setup.start.mode = mode;
    r.name = "fixture";
    return SolveLevel(r);
  }
  std::vector<std::string> files_;
};

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST_F(LevelBotTest, ARestoredRunGoesOnToTheBitAsTheUnbrokenRunDid) {
  // Random tricks, a token, a checkpoint, then a slam and the respawn: all of
  // it must come back from a snapshot exactly.
  files_.push_back(TempFile(FixtureMap(70, {{12, 1, 5}, {20, 0, 42}}, {25, 26, 27})));
  RunSetup setup;
  setup.assetRoot = VANDRO_ASSETS;
  setup.start.mapFile = files_.back();
  auto play = [](BotRun& run, int steps) {
    std::ostringstream trace;
    for (int i = 0; i < steps; ++i) {
      if (!run.pressing() && run.frame() < 300 && run.frame() % 37 == 0)
        run.Begin(run.frame() % 74 ? Press::Tap() : Press::Push());
      run.Step();
      SC& c = run.control();
      const engine::Vec3 p = run.engine().world().Position(c.View().scene.theSkater);
      trace << p.x << ' ' << p.y << ' ' << c.View().motion.moveVector.x << ' ' << c.View().motion.moveVector.y << ' ' << c.View().motion.currentMoveType << ' '
            << c.View().tricks.currentTrick << ' ' << GlobalSettings::levelSelectCurrentScore << ' '
            << GlobalSettings::levelSelectNumberOfLives << ' ' << GlobalSettings::levelSelectTokensCollectedLevel << ' '
            << GlobalSettings::levelSelectCurrentCheckpointXPos << '\n';
    }
    return trace.str();
  };
  std::string unbroken;
  {
    BotRun run(setup);
    play(run, 200);
    unbroken = play(run, 700);
  }
  BotRun run(setup);
  play(run, 200);
  const BotRun::Snapshot mid = run.Take();
  EXPECT_EQ(play(run, 700), unbroken);
  EXPECT_GE(GlobalSettings::levelSelectLevelSlamCount, 1);  // the trace went through a slam
  run.Restore(mid);
  EXPECT_EQ(play(run, 700), unbroken);
}

TEST_F(LevelBotTest, FinishesAFairMapWithEveryTokenFromTheStartAndTheCheckpoint) {
  for (const char* scheme : {"auto", "manual"}) {
    const SolveReport r = Solve(FairMap(), scheme);
    EXPECT_TRUE(r.finished) << scheme;
    EXPECT_TRUE(r.fair) << scheme << ": " << (r.problems.empty() ? "" : r.problems[0]);
    EXPECT_TRUE(r.verified) << scheme;
    EXPECT_EQ(r.tokens, 5) << scheme;
    EXPECT_EQ(r.slams, 0);
    ASSERT_EQ(r.checkpoints.size(), 1u);
    EXPECT_TRUE(r.checkpoints[0].finished);
    EXPECT_EQ(r.checkpoints[0].column, 30);
    // Five gaps, each jumped once: at least five presses, each with room.
    EXPECT_GE(r.inputs.size(), 5u);
    for (const InputReport& in : r.inputs) {
      EXPECT_GE(in.window, 8) << scheme << " frame " << in.input.frame;
      EXPECT_LE(in.earliest, in.input.frame);
      EXPECT_GE(in.latest, in.input.frame);
    }
    EXPECT_GE(r.bestScore, r.score);
    EXPECT_GT(r.frames, r.goalFrame);  // the script runs on to the scene's own finish
  }
}

TEST_F(LevelBotTest, ProvesAGapTooWideForAnyJumpCannotBePassedAndNamesItsColumns) {
  const SolveReport r = Solve(FixtureMap(40, {{36, 1, 46}}, {8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_TRUE(r.built);
  EXPECT_FALSE(r.finished);
  EXPECT_TRUE(r.proved);
  EXPECT_FALSE(r.fair);
  ASSERT_FALSE(r.problems.empty());
  EXPECT_NE(r.problems[0].find("the gap of 8 columns (columns 8-15)"), std::string::npos) << r.problems[0];
}

TEST_F(LevelBotTest, NamesATokenThatNoFinishingRunCanHold) {
  // Four tokens over gaps; the fifth deep in a pit, where picking it up is a fall into the hazard.
  const SolveReport r = Solve(
      FixtureMap(40, {{6, 0, 42}, {9, 25, 42}, {14, 0, 42}, {20, 0, 42}, {26, 0, 42}, {32, 1, 46}}, {6, 9, 10, 14, 20, 26}));
  EXPECT_TRUE(r.finished);
  EXPECT_FALSE(r.fair);
  EXPECT_EQ(r.tokensInLevel, 5);
  EXPECT_EQ(r.tokens, 4);
  ASSERT_EQ(r.unreachableTokens.size(), 1u);
  const engine::Vec2 t = r.tokenCells[static_cast<size_t>(r.unreachableTokens[0])];
  EXPECT_EQ(t.x, 9);
  EXPECT_EQ(t.y, 25);
  EXPECT_TRUE(Mentions(r.problems, "the token at column 9, row 25 cannot be collected")) << r.problems.size();
}

TEST_F(LevelBotTest, FlagsAJumpThatOnlyAFewFramesClear) {
  // Four columns open: only a skater pushed to top speed clears it, and only just.
  const SolveReport r = Solve(FixtureMap(26, {{22, 1, 46}}, {12, 13, 14, 15}));
  EXPECT_TRUE(r.finished);
  EXPECT_TRUE(r.verified);
  EXPECT_FALSE(r.fair);
  int narrowest = 99;
  for (const InputReport& in : r.inputs) narrowest = std::min(narrowest, in.window);
  EXPECT_LT(narrowest, 8);
  EXPECT_TRUE(Mentions(r.problems, "for the gap of 4 columns (columns 12-15)")) << (r.problems.empty() ? "" : r.problems[0]);
}

TEST_F(LevelBotTest, AGameOfSkateAttemptLandsAScoringCombo) {
  const SolveReport r = Solve(FixtureMap(40, {{36, 1, 46}}, {}), "auto", "skate");
  EXPECT_TRUE(r.skate);
  EXPECT_TRUE(r.finished);
  EXPECT_TRUE(r.fair) << (r.problems.empty() ? "" : r.problems[0]);
  EXPECT_TRUE(r.verified);
  EXPECT_GT(r.score, 0);
  EXPECT_GE(r.bestScore, r.score);
  ASSERT_FALSE(r.inputs.empty());
  EXPECT_EQ(r.inputs[0].input.press.kind, Press::Kind::Tap);
}

namespace {

struct Result {
  int code = -1;
  std::string output;
};

Result Vandro(const std::string& args) {
  char dir[] = "/tmp/vandro-bot-save-XXXXXX";
  const std::string cmd = std::string(VANDRO_BINARY) + " --headless --quiet --save-dir " + mkdtemp(dir) + " " + args;
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LevelBotCommandLine, TheWrittenScriptReplaysToTheFinishAndAnUnfairMapExitsNonZero) {
  const std::string map = TempFile(FairMap());
  const std::string script = TempFile("", "/tmp/vandro-bot-script-XXXXXX");
  const std::string report = TempFile("", "/tmp/vandro-bot-report-XXXXXX");
  const Result solved = Vandro("--solve-map " + map + " --solve-script " + script + " --location 2");
  EXPECT_EQ(solved.code, 0) << solved.output;
  EXPECT_NE(solved.output.find("\"finished\":true"), std::string::npos) << solved.output;
  EXPECT_NE(solved.output.find("\"fair\":true"), std::string::npos) << solved.output;
  EXPECT_EQ(std::count(solved.output.begin(), solved.output.end(), '\n'), 1) << "one JSON line";
  // The script says which screen it was made on (the bot's, 16:9).
  EXPECT_EQ(ReadFile(script).rfind("# screen 1280x720 ", 0), 0u) << ReadFile(script);

  const Result replay =
      Vandro("--map " + map + " --location 2 --script " + script + " --until finish --report " + report);
  EXPECT_EQ(replay.code, 0) << replay.output;
  const std::string json = ReadFile(report);
  EXPECT_NE(json.find("\"finished\": true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"slams\": 0"), std::string::npos) << json;

  const std::string wide = TempFile(FixtureMap(40, {{36, 1, 46}}, {8, 9, 10, 11, 12, 13, 14, 15}));
  const Result unfair = Vandro("--solve-map " + wide + " 2>&1");
  EXPECT_EQ(unfair.code, 1) << unfair.output;
  EXPECT_NE(unfair.output.find("is not fair: it does not finish: no run gets past the gap of 8 columns (columns 8-15)"),
            std::string::npos)
      << unfair.output;
  for (const std::string& f : {map, script, report, wide}) std::remove(f.c_str());
}

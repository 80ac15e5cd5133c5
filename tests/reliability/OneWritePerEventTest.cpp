// Every game event reaches the disk as one write of the save, so a kill can
// never leave half of it: a level finish in either mode, a game over, a
// continue, a new run and the first start's migration.
#include "engine/store/Files.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/support/SkaterTestSeam.h"

namespace {

using namespace reliability;
using GS = game::GlobalSettings;
using SC = game::SkaterControl;
using Seam = game::SkaterControl::TestSeam;

struct EventCase {
  const char* name;
  bool levelSelect;
  std::function<void(SC&)> event;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class OneWritePerEvent : public ::testing::TestWithParam<EventCase> {};

TEST_P(OneWritePerEvent, TheEventIsOneWrite) {
  const EventCase& c = GetParam();
  const std::string dir = TempDir();
  engine::Log::StartCapture();
  {
    GameProcess run(dir);
    GS::LoadSavedDataAtMenuStart();
    GS::levelSelectMode = c.levelSelect;
    GS::gameOfSkateMode = false;
    if (c.levelSelect) {
      GS::resetStartLevel = 3;
      GS::ResetLevelSelectGame();
    }
    run.engine().LoadScene(game::kSceneGame);
    ASSERT_TRUE(run.StepUntil([&] { return run.skater() && run.skater()->View().run.currentGameState == SC::GAME_STATE_PLAYING; }, 600));
    // Something for every save of the event to change.
    GS::currentScore = GS::levelSelectCurrentScore = 12345;
    GS::tokensCollectedLevel = GS::levelSelectTokensCollectedLevel = 3;
    const int before = run.engine().store().fileWrites();
    c.event(*run.skater());
    EXPECT_FALSE(run.engine().store().inBatch());
    EXPECT_EQ(run.engine().store().fileWrites() - before, 1);
  }
  engine::Log::StopCapture();
  RemoveTree(dir);
}

std::vector<EventCase> EventCases() {
  return {
      {"CareerFinish", false, [](SC& sc) { Seam::OnReachedFinish(sc); }},
      {"LevelSelectFinish", true, [](SC& sc) { Seam::OnReachedFinish(sc); }},
      {"CareerGameOver", false, [](SC& sc) { Seam::OnGameOver(sc); }},
      {"LevelSelectGameOver", true, [](SC& sc) { Seam::OnGameOver(sc); }},
      {"Continue", false, [](SC& sc) { Seam::ContinueGame(sc); }},
      {"VideoContinue", false, [](SC& sc) { Seam::OnRewardedVideoFinish(sc); }},
      {"NewCareer", false, [](SC&) { GS::ResetGame(); }},
      {"NewLevelSelectRun", true, [](SC&) { GS::ResetLevelSelectGame(); }},
  };
}

INSTANTIATE_TEST_SUITE_P(Table, OneWritePerEvent, ::testing::ValuesIn(EventCases()),
                         [](const auto& p) { return std::string(p.param.name); });

// The first start, on no save and on one from before the tamper hashes.
TEST(OneWritePerEvent, TheFirstStartsMigrationIsOneWrite) {
  for (const char* old : {"", "{\"CURRENT_SCORE\": {\"int\": 50000}, \"NUMBER_OF_LIVES\": {\"int\": 7}, "
                              "\"TIMES_PLAYED2\": {\"int\": 3}, \"ACHIEVEMENTS\": {\"string\": \"1_2_3\"}}"}) {
    SCOPED_TRACE(*old ? "an old save" : "no save");
    const std::string dir = TempDir();
    if (*old) WriteFile(dir + "/settings.json", old);
    engine::Log::StartCapture();
    {
      GameProcess run(dir);
      GS::LoadSavedDataAtMenuStart();
      EXPECT_EQ(run.engine().store().fileWrites(), 1);
      EXPECT_EQ(GS::numberOfLives, *old ? 7 : GS::initNumberOfLives);
    }
    {
      GameProcess run(dir);  // the next start finds it all hashed
      EXPECT_TRUE(run.engine().store().HasKey("LUDV15"));
      GS::LoadSavedDataAtMenuStart();
      EXPECT_EQ(GS::numberOfLives, *old ? 7 : GS::initNumberOfLives);
      EXPECT_EQ(GS::currentScore, *old ? 50000 : 0);
    }
    engine::Log::StopCapture();
    RemoveTree(dir);
  }
}

}  // namespace

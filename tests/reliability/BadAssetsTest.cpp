// An install with its pictures and sounds gone (only the level texts left):
// the app still starts, opens the menu and plays a level, and every missing
// picture and sound is named in the log.
#include <sys/stat.h>

#include "tests/reliability/ReliabilitySupport.h"

namespace {

using namespace reliability;

TEST(MissingAssets, TheGameRunsAndLogsEveryMissingPictureAndSound) {
  const std::string dir = TempDir();
  const std::string assets = dir + "/assets";
  ASSERT_EQ(::mkdir(assets.c_str(), 0755), 0);
  ASSERT_EQ(::symlink(VANDRO_ASSETS "/Levels", (assets + "/Levels").c_str()), 0);
  engine::Log::StartCapture();
  {
    GameProcess run(dir, assets);
    ASSERT_TRUE(run.StartToMenu());
    std::string error;
    ASSERT_TRUE(run.Play("tap-item buttonStartGame\nwait 20\ntap-item selectControlsAutoPanelTex\nwait 30\n"
                         "tap-item levelSelectButtons[0]\n", error)) << error;
    ASSERT_TRUE(run.StepUntil([&] { return run.scene() == game::kSceneGame && run.skater(); }, 300));
    game::SkaterControl* sc = run.skater();
    ASSERT_TRUE(run.StepUntil([&] { return sc->View().run.currentGameState == game::SkaterControl::GAME_STATE_PLAYING; }, 300));
    run.Ride(300);
    EXPECT_EQ(run.scene(), game::kSceneGame);
  }
  std::vector<std::string> log = engine::Log::StopCapture();
  EXPECT_TRUE(AnyLineHas(log, "resource not found: texture \"GUI/ingame_gui_atlas\""));
  EXPECT_TRUE(AnyLineHas(log, "resource not found: texture \"location3_tiles_HD\""));
  EXPECT_TRUE(AnyLineHas(log, "resource not found: sound \"Sounds/"));
  RemoveTree(dir);
}

}  // namespace

// Playing the edited map: the game scene rides the dump and comes back to
// the editor, and nothing of the run reaches the player's save file.
#include "EditorTestSupport.h"
#include "engine/store/Store.h"

namespace editor_test {
namespace {

TEST(EditorPlay, ARunComesBackToTheSameMapAndLeavesTheSaveAlone) {
  enum End { kFinish, kEscape, kGameOver };
  for (End end : {kFinish, kEscape, kGameOver}) {
    const bool finish = end != kEscape;
    TempFolder folder;
    const std::string savePath = folder.path() + "/settings.json";
    {
      Store seed(savePath);
      seed.SetInt("vandro.test.marker", 7);
      ASSERT_TRUE(seed.Save());
    }
    const std::string saved = ReadFile(savePath);
    EditorRun run({0, true, VANDRO_ASSETS, savePath});
    LE& ed = run.ed();
    ed.SetTileAtPos(6, 1, 46);  // a finish right after the start
    ed.SetTileAtPos(3, 0, 43);
    if (end == kGameOver)
      for (int c = 0; c < 8; ++c) ed.SetTileAtPos(c, 1, 0);  // nothing to stand on: slams until no life is left
    const EditorMapGrid map = ed.blankLevel;
    const Vec3 camera = run.engine.world().Position(ed.mainCamera);
    const int unlocked = GlobalSettings::numberOfLevelsUnlocked;

    run.Key(Key::P);
    ASSERT_TRUE(EditorPlay::Active());
    ASSERT_EQ(run.engine.activeSceneName(), "SceneGame");
    EXPECT_EQ(ReadFile("DUMP.TXT"), DumpText(map) + "\n");
    std::string storeDuringRun;
    if (finish) {
      for (int i = 0; i < 20000 && EditorPlay::Active(); ++i) {
        storeDuringRun = run.engine.store().ToJson();
        run.engine.Step();
      }
      run.Steps(1);  // the switch back happens at the start of the next step
    } else {
      run.Steps(90);
      storeDuringRun = run.engine.store().ToJson();
      run.Key(Key::Escape);
    }
    ASSERT_EQ(run.engine.activeSceneName(), "SceneEditor");
    EXPECT_FALSE(EditorPlay::Active());
    // The run saved (play counts, and a finish's unlock and best score) into
    // its own copy only.
    EXPECT_NE(storeDuringRun, Store(savePath).ToJson());
    EXPECT_EQ(ReadFile(savePath), saved);
    EXPECT_EQ(run.engine.store().filePath(), savePath);
    EXPECT_EQ(run.engine.store().GetInt("vandro.test.marker"), 7);
    EXPECT_EQ(GlobalSettings::numberOfLevelsUnlocked, unlocked);
    EXPECT_TRUE(DirectStartRequest().mapFile.empty());

    LE& back = run.ed();
    EXPECT_EQ(DumpText(back.blankLevel), DumpText(map));
    EXPECT_EQ(back.blankLevel.at(5, 5), kNoTileCell);
    EXPECT_EQ(run.engine.world().Position(back.mainCamera).x, camera.x);
    const char* how = end == kFinish ? "FINISHED" : end == kEscape ? "RUN LEFT" : "GAME OVER";
    EXPECT_EQ(back.messageText().rfind(how, 0), 0u) << back.messageText();
  }
}

// The game hands the editor its way in when it registers the editor scene;
// an editor without one says so and stays as it was.
TEST(EditorPlay, WithoutAConnectedGameThePlayKeyLeavesTheEditorAsItWas) {
  TempFolder folder;
  EditorRun run;
  const EditorGameLink kept = EditorPlay::Connect({});
  const std::string storeBefore = run.engine.store().ToJson();
  run.Key(Key::P);
  EditorPlay::Connect(kept);
  EXPECT_FALSE(EditorPlay::Active());
  run.Steps(2);
  EXPECT_EQ(run.engine.activeSceneName(), "SceneEditor");
  EXPECT_EQ(run.engine.store().ToJson(), storeBefore);
  EXPECT_FALSE(EditorPlay::TakeReturningSession().has_value());
}

}  // namespace
}  // namespace editor_test

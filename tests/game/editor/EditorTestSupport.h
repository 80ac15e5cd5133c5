// Shared by the editor tests: the editor scene run headless in a folder of
// its own (the dump goes to the working folder), with fingers and keys.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/editor/EditorPlay.h"
#include "game/editor/EditorTile.h"
#include "game/editor/LevelEditor.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"

namespace editor_test {

using namespace engine;
using namespace game;
using LE = LevelEditor;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A temporary working folder for the test's lifetime.
class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/vandro-editor-XXXXXX";
    path_ = mkdtemp(tmpl);
    char here[4096];
    old_ = getcwd(here, sizeof here) ? here : "/tmp";
    EXPECT_EQ(chdir(path_.c_str()), 0);
  }
  ~TempFolder() {
    (void)chdir(old_.c_str());
    (void)std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_, old_;
};

struct EditorRequestSetup {
  int level = 0;
  bool newMap = false;
  std::string assets = VANDRO_ASSETS;
  std::string store;  // "" for a memory store
};

class EditorRun {
 public:
  explicit EditorRun(const EditorRequestSetup& setup = {})
      : engine(EngineConfig{setup.assets, setup.store, 1, 1.0 / 60.0, false}, nullptr) {
    GlobalSettings::ResetState();
    DirectStartRequest() = DirectStart{};
    EditorStartRequest() = EditorRequest{setup.level, setup.newMap};
    RegisterScenes(engine, Options{});
    engine.LoadScene("SceneEditor");
    engine.Step();
    editorId_ = engine.world().Find("LevelEditor");
  }
  ~EditorRun() {
    EditorStartRequest() = EditorRequest{};
    DirectStartRequest() = DirectStart{};
  }
  LE& ed() { return *engine.GetBehaviour<LE>(engine.world().Find("LevelEditor")); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // Where a world point shows on the screen through a camera.
  Vec2 ScreenOf(ObjectId camera, Vec3 world) {
    Vec3 s = CameraMath::WorldToScreenPoint(engine.world(), camera, engine.screen(), world);
    return {s.x, s.y};
  }
  Vec2 CellOnScreen(int column, int row) { return ScreenOf(ed().mainCamera, ed().GetTileWorldPosFromMapPos(column, row)); }
  Vec2 PictureCentre(ObjectId id) {
    const ScreenPicture& p = *engine.world().Get(id).picture;
    return {p.x + p.width / 2, p.y + p.height / 2};
  }
  // A finger down for one step and up on the next.
  void Tap(Vec2 p) {
    engine.input().FingerDown(0, p);
    engine.Step();
    engine.input().FingerUp(0, p);
    engine.Step();
  }
  void Key(engine::Key k) {
    engine.input().KeyEvent(k, true);
    engine.Step();
    engine.input().KeyEvent(k, false);
    engine.Step();
  }
  int Code(int column, int row) { return ed().blankLevel.at(row, column); }
  ObjectId Tile(int column, int row) { return ed().levelTiles.at(row, column); }
  int TagOf(ObjectId o) {
    const EditorTile* t = engine.GetBehaviour<EditorTile>(o);
    return t ? t->GetTileID() : -100;
  }

  Engine engine;

 private:
  ObjectId editorId_;
};

}  // namespace editor_test

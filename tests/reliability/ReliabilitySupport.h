// Shared by the reliability tests: temporary folders and files, and a whole
// game run in this process on a save folder of its own, started the way the
// app starts (start scene, then the menu loads the saved data).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Script.h"
#include "engine/platform/Options.h"
#include "game/run/SkaterControl.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/Tile.h"

namespace reliability {

inline std::string TempDir() {
  char tmpl[] = "/tmp/vandro-reliability-XXXXXX";
  return mkdtemp(tmpl);
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void RemoveTree(const std::string& dir) {
  if (dir.size() > 5 && dir.rfind("/tmp/", 0) == 0) (void)std::system(("rm -rf '" + dir + "'").c_str());
}

inline bool AnyLineHas(const std::vector<std::string>& log, const std::string& part) {
  for (const std::string& l : log)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// One run of the game in this process. Its store is <dir>/settings.json,
// so what a save flushed can be read back as the next start would.
class GameProcess {
 public:
  explicit GameProcess(const std::string& saveDir, const std::string& assetRoot = VANDRO_ASSETS)
      : path_(saveDir + "/settings.json") {
    game::GlobalSettings::ResetState();
    game::Tile::grindDepth = game::Tile::normalGrindDepth;
    game::DirectStartRequest() = game::DirectStart{};
    engine::EngineConfig config{assetRoot, path_, 1, 1.0 / 60.0, false};
    engine_ = std::make_unique<engine::Engine>(config, nullptr);
    engine_->SetHeadlessScreen({1280, 720});
    game::RegisterScenes(*engine_, engine::Options{});
  }
  ~GameProcess() { game::DirectStartRequest() = game::DirectStart{}; }

  engine::Engine& engine() { return *engine_; }
  int scene() const { return engine_->activeSceneIndex(); }
  game::SkaterControl* skater() { return engine_->FindBehaviour<game::SkaterControl>(); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  bool StepUntil(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      engine_->Step();
      if (done()) return true;
    }
    return false;
  }
  // The start scene, then the menu, as the app opens.
  bool StartToMenu() {
    engine_->LoadScene(game::kSceneStart);
    return StepUntil([&] { return scene() == game::kSceneMenu; }) && (Steps(30), true);
  }
  // Plays a script to its end; false (with the reason) when a line is bad
  // or an item to tap is not on screen.
  bool Play(const std::string& text, std::string& error, int limit = 6000) {
    engine::Script script;
    if (!engine::ParseScript(text, "reliability", script, error)) return false;
    engine::ScriptPlayer player(script);
    for (int i = 0; i < limit && !player.finished(); ++i) {
      player.Advance(*engine_);
      engine_->Step();
    }
    error = player.error();
    return error.empty() && player.finished();
  }
  // A rider's handful of presses: pushes on the left half, ollies and
  // swipes on the right, over about `frames` frames.
  void Ride(int frames) {
    std::string s;
    for (int done = 0; done < frames; done += 60)
      s += "down 1 0.2 0.4\nwait 20\nup 1 0.2 0.4\nwait 10\ntap 0.75 0.5\nwait 15\nswipe 0.75 0.5 90 120 4\nwait 11\n";
    std::string error;
    EXPECT_TRUE(Play(s, error)) << error;
  }

 private:
  std::string path_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace reliability

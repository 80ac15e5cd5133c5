// Shared by the game-scene tests: fixture maps and a headless game run.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/run/SkaterControl.h"
#include "SkaterTestSeam.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/Tile.h"

namespace game_test {

using namespace engine;
using namespace game;
using SC = SkaterControl;
using Seam = SkaterControl::TestSeam;

// A map 30 rows deep: plain ground (code 2) on row 1 over a hazard fill, with
// the given cells set (column, row, code) and the given columns left open as pits.
inline std::string FixtureMap(int columns, std::vector<std::array<int, 3>> cells, std::vector<int> pits = {}) {
  std::vector<std::vector<int>> g(30, std::vector<int>(static_cast<size_t>(columns), 0));
  for (int c = 0; c < columns; ++c) {
    g[1][static_cast<size_t>(c)] = 2;
    for (int r = 2; r < 30; ++r) g[static_cast<size_t>(r)][static_cast<size_t>(c)] = 28;
  }
  for (int c : pits) {
    g[1][static_cast<size_t>(c)] = 0;
    for (int r = 2; r < 29; ++r) g[static_cast<size_t>(r)][static_cast<size_t>(c)] = 0;
  }
  for (const auto& cell : cells) g[static_cast<size_t>(cell[1])][static_cast<size_t>(cell[0])] = cell[2];
  std::ostringstream out;
  for (const auto& row : g) {
    for (size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
    out << "\n";
  }
  return out.str();
}

class GameRun {
 public:
  // `dt` is the engine's fixed step in seconds.
  explicit GameRun(const std::string& map, const std::string& scheme = "auto", double dt = 1.0 / 60.0)
      : engine{EngineConfig{VANDRO_ASSETS, "", 1, dt, false}, nullptr} {
    GlobalSettings::ResetState();
    Tile::grindDepth = Tile::normalGrindDepth;
    char path[] = "/tmp/vandro-map-XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    std::ofstream(path) << map;
    file_ = path;
    DirectStart& r = DirectStartRequest();
    r = DirectStart{};
    r.mapFile = file_;
    r.scheme = scheme;
    r.location = 2;
    RegisterScenes(engine, Options{});
    ApplyDirectStart(engine);
  }
  ~GameRun() {
    DirectStartRequest() = DirectStart{};
    std::remove(file_.c_str());
  }
  SC& c() { return *engine.FindBehaviour<SC>(); }
  Vec3 skater() { return engine.world().Position(c().View().scene.theSkater); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  // Steps until the condition holds; false after `limit` steps.
  bool StepUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      engine.Step();
      if (done()) return true;
    }
    return false;
  }
  void Play() {  // through the ready state and the push-off
    ASSERT_TRUE(StepUntil([&] { return c().View().motion.currentMoveType == SC::MOVE_ROLLING; }));
  }
  Engine engine;

 private:
  std::string file_;
};

}  // namespace game_test

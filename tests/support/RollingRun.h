// A run of the game scene rolling on flat ground, for the tests of the
// control's rules.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.h"

namespace game_test {

// A rolling skater on flat ground, far from anything.
struct Rolling : GameRun {
  explicit Rolling(const std::string& scheme = "manual", std::vector<std::array<int, 3>> cells = {})
      : GameRun(FixtureMap(150, std::move(cells)), scheme) {
    Play();
    Steps(20);
  }
  // A swipe on the right half: down, then one move to the end point.
  void Swipe(Vec2 start, Vec2 end) {
    engine.input().FingerDown(3, start);
    Steps(1);
    engine.input().FingerMove(3, end);
    Steps(1);
    engine.input().FingerUp(3, end);
    Steps(1);
  }
};

}  // namespace game_test

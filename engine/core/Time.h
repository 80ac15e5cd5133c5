// Frame timing as the game sees it. Behaviours are stepped at a fixed rate,
// so deltaTime is the same on every display and machine.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  double deltaTime = 1.0 / 60.0;          // this step, scaled by timeScale
  double unscaledDeltaTime = 1.0 / 60.0;  // this step, ignoring timeScale
  double time = 0;                        // scaled seconds since start
  double unscaledTime = 0;                // seconds since start
  double timeSinceSceneLoad = 0;          // scaled seconds since the scene started
  double timeScale = 1;
  int64_t frameCount = 0;  // steps run so far
  int targetFrameRate = 60;
  double fixedStep = 1.0 / 60.0;  // length of one step in seconds
};

}  // namespace engine

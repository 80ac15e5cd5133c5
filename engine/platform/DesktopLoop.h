// The desktop's real-time loop: poll, up to a few fixed steps from the clock,
// sound, one frame; a fixed-stepping run (headless, offscreen, --dt) takes one
// step a frame. Ends at quit, --frames, --until, or a headless script's end.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Script.h"
#include "engine/platform/Options.h"

namespace engine {

struct DesktopLoopSettings {
  const Options& options;
  std::string saveDir;   // ends with '/': the developers' screenshots go there
  std::string iconFile;  // set as the window's icon after the first frame; "" for none
  double fixedStep;
  bool fixedStepping;
};

void RunDesktopLoop(Engine& engine, Platform& platform, ScriptPlayer* player, const DesktopLoopSettings& settings);

}  // namespace engine

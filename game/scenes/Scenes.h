// The authored scenes, registered in the order the game loads them by index.
#pragma once

#include "engine/core/Engine.h"

namespace game {

void RegisterScenes(engine::Engine& engine);
// Until the game's own scenes exist, scene 0 is this engine demo.
void BuildDemoScene(engine::Engine& engine);

}  // namespace game

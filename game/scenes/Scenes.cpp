#include "game/scenes/Scenes.h"

namespace game {

void RegisterScenes(engine::Engine& engine) { engine.RegisterScene("SceneDemo", BuildDemoScene); }

}  // namespace game

#include "game/GameMain.h"

#include "game/scenes/Scenes.h"

#ifndef VANDRO_VERSION
#define VANDRO_VERSION "0.0.0"
#endif

namespace game {

engine::GameDefinition MakeGameDefinition() {
  engine::GameDefinition g;
  g.name = "Vandro";
  g.version = VANDRO_VERSION;
  g.saveFolderName = "vandro";
  g.registerScenes = [](engine::Engine& e, const engine::Options&) { RegisterScenes(e); };
  return g;
}

}  // namespace game

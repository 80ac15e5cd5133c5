#include "game/GameMain.h"

#include <cstdlib>
#include <memory>

#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/world/MapPreview.h"

#ifndef VANDRO_VERSION
#define VANDRO_VERSION "0.0.0"
#endif

namespace game {

engine::GameDefinition MakeGameDefinition() {
  engine::GameDefinition g;
  g.name = "Vandro";
  g.version = VANDRO_VERSION;
  g.saveFolderName = "vandro";
  g.registerScenes = [](engine::Engine& e, const engine::Options& o) { RegisterScenes(e, o); };

  // Developer view: a level map drawn whole, without playing it.
  auto preview = std::make_shared<MapPreviewRequest>();
  g.extraFlags.push_back({"--map-preview", "FILE", "draw a level map whole with --screenshot, then exit",
                          [preview](const std::string& v, std::string&) {
                            preview->file = v;
                            return true;
                          }});
  g.extraFlags.push_back({"--location", "L", "the location (1-6) of --map-preview or --map",
                          [preview](const std::string& v, std::string& error) {
                            char* end = nullptr;
                            long n = std::strtol(v.c_str(), &end, 10);
                            if (v.empty() || *end || n < 1 || n > 6) {
                              error = "bad value for --location: \"" + v + "\" is not a location 1 to 6";
                              return false;
                            }
                            preview->location = static_cast<int>(n);
                            return true;
                          }});
  AddDirectStartFlags(g.extraFlags);
  g.runTool = [preview](engine::Engine& e, const engine::Options& o, int& exitCode) {
    DirectStartRequest().location = preview->location;
    if (preview->file.empty()) {
      ApplyDirectStart(e);
      return false;  // the game runs; the start scene was chosen above
    }
    exitCode = RunMapPreview(e, o, *preview);
    return true;
  };
  return g;
}

}  // namespace game

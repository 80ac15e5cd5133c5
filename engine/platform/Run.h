// The executable's main loop: command line, platform, engine, scenes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Options.h"

namespace engine {

struct GameDefinition {
  std::string name;     // window title, "Vandro"
  std::string version;  // "0.1.0"
  std::string saveFolderName;  // under the user's data folder
  // Registers the scenes in index order.
  std::function<void(Engine&, const Options&)> registerScenes;
  std::vector<ExtraFlag> extraFlags;
  // Runs instead of the game loop when it returns true (developer tools);
  // sets the exit code.
  std::function<bool(Engine&, const Options&, int& exitCode)> runTool;
};

int RunGame(int argc, const char* const* argv, const GameDefinition& game);

// The user's save folder for the game, created if needed (ends with '/').
std::string DefaultSaveFolder(const std::string& folderName);

}  // namespace engine

// Starting a run from the command line: --level N with --mode and --scheme
// sets the state as the menu would and opens the game scene; --map FILE
// plays a level text from disk (tests, maps from the level editor).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Run.h"

namespace game {

struct DirectStart {
  int level = 0;  // 0: not asked for
  std::string mode = "levelselect";
  std::string scheme = "auto";
  std::string mapFile;
  int location = 0;  // 0: the level's own
};

// The request of this process (empty when the game starts normally).
DirectStart& DirectStartRequest();
void AddDirectStartFlags(std::vector<engine::ExtraFlag>& flags);
// Sets up the state and loads the game scene; false when nothing was asked.
bool ApplyDirectStart(engine::Engine& engine);
// The level text of --map, parsed at the game scene's first frame instead
// of the level asset; empty when no --map was given.
const std::string& DirectStartMapFile();

}  // namespace game

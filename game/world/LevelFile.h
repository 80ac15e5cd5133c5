// A level text from a file named on the command line or by the editor, read
// through the bounded reader and parsed; the one error line says why not.
#pragma once

#include <optional>
#include <string>

#include "game/world/LevelMap.h"

namespace game {

std::optional<LevelMap> ReadLevelFile(const std::string& file, std::string& error);

}  // namespace game

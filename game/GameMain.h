// The game as the engine runs it: its scenes in index order and its flags.
#pragma once

#include "engine/platform/Run.h"

namespace game {

engine::GameDefinition MakeGameDefinition();

}  // namespace game

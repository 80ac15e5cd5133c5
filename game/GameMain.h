// The program's game: the base definition (game/scenes/GameDefinition.h)
// with the command line and the tools that can run instead of the game.
#pragma once

#include "engine/platform/Run.h"

namespace game {

engine::GameDefinition MakeGameDefinition();

}  // namespace game

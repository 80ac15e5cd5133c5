// The browser's entry: the same game definition as the desktop's RunGame,
// stepped from the page's animation frames instead of a blocking loop.
#pragma once

#ifdef __EMSCRIPTEN__

#include "engine/platform/Run.h"

namespace engine {

// Starts the game on the page's canvas and returns; the browser then calls
// the frame function on every animation frame. argv comes from the page
// (none by default). The save folder (/save) must already be loaded from the
// browser's storage, as the page's pre-run step does.
int RunWebGame(int argc, const char* const* argv, const GameDefinition& game);

}  // namespace engine

#endif  // __EMSCRIPTEN__

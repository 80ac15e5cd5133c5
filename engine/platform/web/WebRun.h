// The browser's entry: the same game definition as the desktop's RunGame,
// stepped from the page's animation frames instead of a blocking loop.
#pragma once

#ifdef __EMSCRIPTEN__

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Run.h"

namespace engine {

// Starts the game on the page's canvas and returns; the browser then calls
// the frame function on every animation frame. argv comes from the page
// (none by default). The save folder (/save) must already be loaded from the
// browser's storage, as the page's pre-run step does.
//
// The page's first download may leave asset files out (the build lists
// them); `assets` says which of them each scene needs before it is built
// and which are worth fetching in the background now.
struct WebAssetPlan {
  // Paths or folder prefixes ("SkaterFrames/SkaterFrames_2_HD.png",
  // "CutScene/") the scene needs; its load waits until they are in place.
  std::function<std::vector<std::string>(Engine&, int scene)> sceneNeeds;
  // What the game will probably want next, fetched a few files at a time.
  std::function<std::vector<std::string>(Engine&)> prefetch;
};

int RunWebGame(int argc, const char* const* argv, const GameDefinition& game, WebAssetPlan assets = {});

}  // namespace engine

#endif  // __EMSCRIPTEN__

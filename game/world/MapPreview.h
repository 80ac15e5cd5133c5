// Developer view of a level map: the whole grid drawn with a location's
// atlas over its background, written to a PNG, so a level can be looked at
// without playing it:
//   vandro --map-preview FILE [--location L] --screenshot OUT.png [--size WxH]
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Options.h"

namespace game {

struct MapPreviewRequest {
  std::string file;  // a level text on disk
  int location = 0;  // 1..6; 0: the location of a file named LevelN, else 3
};

// Renders the map and saves the screenshot named by --screenshot. Returns
// the exit code: 0 written, 1 the map or the picture failed, 2 a bad command line.
int RunMapPreview(engine::Engine& engine, const engine::Options& options, const MapPreviewRequest& request);

}  // namespace game

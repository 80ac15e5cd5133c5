// The skater sheets' frames. The six sheets share one packed layout, each
// frame trimmed to what any skater shows in it; the skater's quad stays the
// size of a whole frame and the material draws the frame on its part of it.
#pragma once

#include "engine/core/Components.h"
#include "engine/render/AtlasRect.h"

namespace game {

constexpr int kSkaterFrameCount = 121;  // frames 0..120

// Frame n's place in the packed sheets; nullptr outside 0..120.
const engine::AtlasRect* SkaterFrameRect(int frame);

// Shows frame n of a skater sheet on `m` (texture offset, scale and the part
// of the unit quad it fills). A frame outside 0..120 shows nothing; false then.
bool ShowSkaterFrame(engine::Material& m, int frame);

}  // namespace game

/*
 * Looks up a skater frame's packed rectangle and turns it into the texture window and quad part of
 * a material, with one range check serving both functions.
 */
#include "game/state/SkaterFrames.h"

#include <iterator>

#include "assets/SkaterFrames/SkaterFrames.uv.h"

namespace game {

static_assert(std::size(atlas::skater_frames::frames) == kSkaterFrameCount, "the sheets' table has a rectangle a frame");

const engine::AtlasRect* SkaterFrameRect(int frame) {
  if (frame < 0 || frame >= kSkaterFrameCount) return nullptr;
  return &atlas::skater_frames::frames[frame];
}

bool ShowSkaterFrame(engine::Material& m, int frame) {
  const engine::AtlasRect* r = SkaterFrameRect(frame);
  if (!r) {
    // Equal corners leave an empty part to draw; the texture offset and scale keep their earlier
    // values.
    m.quadPartMin = m.quadPartMax = {0, 0};
    return false;
  }
  m.textureOffset = engine::AtlasOffset(*r);
  m.textureScale = engine::AtlasScale(*r);
  m.quadPartMin = engine::AtlasQuadPartMin(*r);
  m.quadPartMax = engine::AtlasQuadPartMax(*r);
  return true;
}

}  // namespace game

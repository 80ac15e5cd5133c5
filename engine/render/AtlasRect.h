// A picture's place in a packed atlas, as the atlas tables artgen writes
// give it, and what a quad needs to show it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct AtlasRect {
  int x, y, w, h;                      // in the atlas, pixels from its top left
  int frameX, frameY, frameW, frameH;  // its place in the picture's own frame, the frame's size
  int atlasW, atlasH;
};

// Texture offset and scale (from the bottom left) that show the rectangle on a unit quad.
inline Vec2 AtlasOffset(const AtlasRect& r) {
  return {static_cast<float>(r.x) / static_cast<float>(r.atlasW),
          static_cast<float>(r.atlasH - r.y - r.h) / static_cast<float>(r.atlasH)};
}
inline Vec2 AtlasScale(const AtlasRect& r) {
  return {static_cast<float>(r.w) / static_cast<float>(r.atlasW), static_cast<float>(r.h) / static_cast<float>(r.atlasH)};
}

// The part of a unit quad (0..1, y up) that a trimmed picture covers when
// its whole frame would fill the quad: a material's quadPartMin / quadPartMax.
inline Vec2 AtlasQuadPartMin(const AtlasRect& r) {
  return {static_cast<float>(r.frameX) / static_cast<float>(r.frameW),
          1 - static_cast<float>(r.frameY + r.h) / static_cast<float>(r.frameH)};
}
inline Vec2 AtlasQuadPartMax(const AtlasRect& r) {
  return {static_cast<float>(r.frameX + r.w) / static_cast<float>(r.frameW),
          1 - static_cast<float>(r.frameY) / static_cast<float>(r.frameH)};
}

// A trimmed picture meant to fill a quad of `frameSize` centred on
// `frameCentre` (y up): the size and centre of the part it keeps.
inline Vec2 AtlasPartSize(const AtlasRect& r, Vec2 frameSize) {
  return {frameSize.x * static_cast<float>(r.w) / static_cast<float>(r.frameW),
          frameSize.y * static_cast<float>(r.h) / static_cast<float>(r.frameH)};
}
inline Vec2 AtlasPartCentre(const AtlasRect& r, Vec2 frameCentre, Vec2 frameSize) {
  const float cx = (static_cast<float>(r.frameX) + static_cast<float>(r.w) * 0.5f) / static_cast<float>(r.frameW);
  const float cy = (static_cast<float>(r.frameY) + static_cast<float>(r.h) * 0.5f) / static_cast<float>(r.frameH);
  return {frameCentre.x + (cx - 0.5f) * frameSize.x, frameCentre.y - (cy - 0.5f) * frameSize.y};
}

}  // namespace engine

// What a frame draws, worked out without a GPU: for each camera, the
// visible renderers, labels and particles in back-to-front order, merged
// into batches that share a texture, filter and blend. The GL renderer
// only uploads and draws these; tests inspect them headless.
#pragma once

#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Text.h"

namespace engine {

struct DrawVertex {
  float x, y, z;
  float u, v;        // v = 0 at the texture's top row
  float r, g, b, a;  // premultiplied, may exceed 1
};

struct DrawBatch {
  TextureId texture;  // none: plain colour
  TextureFilter filter = TextureFilter::Bilinear;
  BlendMode blend = BlendMode::Alpha;
  uint32_t first = 0;  // first vertex
  uint32_t count = 0;  // vertices (triangles × 3)
};

struct CameraPass {
  ObjectId camera;
  Mat4 viewProjection;
  float x = 0, y = 0, width = 0, height = 0;  // pixels
  CameraClear clear = CameraClear::SolidColor;
  Color background;
  std::vector<DrawBatch> batches;
  std::vector<ObjectId> drawn;  // objects drawn, in order
};

struct FrameDrawList {
  std::vector<DrawVertex> vertices;
  std::vector<CameraPass> passes;
  size_t batchCount() const;
};

void BuildDrawList(const World& world, const Resources& resources, const Fonts& fonts, ScreenSize screen,
                   FrameDrawList& out);

}  // namespace engine

// What a frame draws, worked out without a GPU: for each camera, the
// visible renderers, labels and particles in back-to-front order, merged
// into batches that share a texture, filter and blend. The GL renderer
// only uploads and draws these; tests inspect them headless.
#pragma once

#include <string>
#include <utility>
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
  bool opaqueTint = true;  // every vertex alpha is at least 1
  // Every vertex has the colour `tint`: the renderer can draw the batch
  // with the tint as a constant (a cheaper shader on software rasterisers).
  bool uniformTint = true;
  Color tint;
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

struct DrawItem {
  ObjectId id;
  float depth;
  int order;
  uint64_t serial;
  enum class Kind : uint8_t { Renderer, Text, Particles } kind;
};

// Local bounds of a mesh, whole and per run of triangles, so that a large
// mesh (a level map) is drawn only where it meets the view.
struct MeshBounds {
  uint64_t version = 0;
  const MeshData* data = nullptr;
  Vec3 lo, hi;
  std::vector<std::pair<Vec3, Vec3>> chunks;  // kMeshChunkTriangles each
};
constexpr uint32_t kMeshChunkTriangles = 64;

// A label's laid-out glyphs, kept while its text and layout do not change.
struct CachedText {
  uint32_t generation = 0;
  std::string text;
  FontId font = FontId::UI;
  float characterSize = 0, lineSpacing = 0;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  const Font* laidOutWith = nullptr;
  TextBlock block;
};

struct FrameDrawList {
  std::vector<DrawVertex> vertices;
  std::vector<CameraPass> passes;
  // False: every picture is drawn whole and blended as its material says,
  // without the cell optimisations (empty cells left out, opaque cells and
  // opaque textures unblended, cells hidden behind a later opaque picture
  // skipped). Those must never change a pixel; drawing both ways shows it.
  bool cellOptimisations = true;
  size_t batchCount() const;

  // Kept from frame to frame: a frame reuses the storage of the last one.
  struct Scratch {
    std::vector<DrawItem> items;
    std::vector<std::pair<int, ObjectId>> pictures;
    std::vector<MeshBounds> meshBounds;  // by mesh index
    std::vector<CachedText> texts;       // by object slot
    struct Occluder {
      size_t item;
      float x0, y0, x1, y1;
    };
    std::vector<Occluder> occluders;
    std::vector<Occluder> mapRects;  // a tile map's opaque bodies, being merged
    std::vector<std::pair<size_t, float>> bodies;  // a tile map's opaque parts: rectangle, where it starts
    size_t passCount = 0;
  } scratch;
};

void BuildDrawList(const World& world, const Resources& resources, const Fonts& fonts, ScreenSize screen,
                   FrameDrawList& out);

}  // namespace engine

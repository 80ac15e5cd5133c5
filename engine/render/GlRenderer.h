// Draws a FrameDrawList with OpenGL ES 2.0 (or GL 3.3 core with the same
// shader bodies). Textures are uploaded on first use and kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// What the last Draw cost, for the developer overlay and the benchmarks.
struct RenderStats {
  int drawCalls = 0;
  int vertices = 0;
  int textureBinds = 0;    // binds that changed the bound texture
  int textureUploads = 0;  // textures sent to the GPU (first use or changed)
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  // getProc looks up GL functions in the current context.
  bool Init(void* (*getProc)(const char*), bool gles, std::string& error);
  // Textures are decoded and uploaded the first time a frame draws them.
  void Draw(const FrameDrawList& frame, Resources& resources, ScreenSize screen);
  // True when the frame would draw exactly what the last Draw drew (same
  // vertices, batches, cameras and texture contents): the screen already
  // shows it, so a static menu costs no drawing and no swap.
  bool SameAsLastDrawn(const FrameDrawList& frame, const Resources& resources, ScreenSize screen) const;
  // A picture centred on a solid colour, `side` pixels square: what the
  // player sees while the first scene loads. rgba is premultiplied, top row
  // first; nothing of it is kept.
  void DrawSplash(ScreenSize screen, Color background, const uint8_t* rgba, int width, int height, int side);
  // RGBA rows, top row first, alpha forced opaque.
  bool ReadPixels(ScreenSize screen, std::vector<uint8_t>& rgba);
  const RenderStats& stats() const { return stats_; }
  int lastDrawCalls() const { return stats_.drawCalls; }
  std::string description() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
};

}  // namespace engine

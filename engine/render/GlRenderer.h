// Draws a FrameDrawList with OpenGL ES 2.0 (or GL 3.3 core with the same
// shader bodies). Textures are uploaded on first use and kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  // getProc looks up GL functions in the current context.
  bool Init(void* (*getProc)(const char*), bool gles, std::string& error);
  void Draw(const FrameDrawList& frame, const Resources& resources, ScreenSize screen);
  // RGBA rows, top row first, alpha forced opaque.
  bool ReadPixels(ScreenSize screen, std::vector<uint8_t>& rgba);
  int lastDrawCalls() const { return drawCalls_; }
  std::string description() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int drawCalls_ = 0;
};

}  // namespace engine

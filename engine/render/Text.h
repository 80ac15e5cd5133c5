// Fonts baked into glyph atlases, and the layout of text labels in world
// units. Layout needs no GPU, so tests can check it headless.
#pragma once

#include <array>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Components.h"
#include "engine/core/Resources.h"

namespace engine {

struct GlyphQuad {
  float x0, y0, x1, y1;  // label space, world units, y up
  float u0, v0, u1, v1;  // atlas, v down from the top row
};

struct TextBlock {
  std::vector<GlyphQuad> quads;
  float width = 0, height = 0;  // of the whole block
  float left = 0, top = 0;      // block's top-left corner in label space
  std::vector<float> lineWidths;
  std::vector<float> lineLefts;  // x where each line starts
};

class Font {
 public:
  struct Glyph {
    float x0, y0, x1, y1;  // pixels relative to the pen on the baseline, y down
    float u0, v0, u1, v1;
    float advance;
    bool present = false;
  };
  // A font file read and its glyphs rasterised: the part of loading that
  // touches nothing shared, so it may run on any thread.
  struct Baked {
    bool found = false;  // the file was there (a missing one may be looked for elsewhere)
    bool ok = false;
    std::string path;
    std::vector<std::string> errors, warnings;  // for the log, written by whoever adopts it
    float ascent = 0, descent = 0;
    std::vector<Glyph> glyphs;
    std::vector<unsigned char> alpha;  // the atlas's coverage
  };
  static Baked Bake(const std::string& path);
  // Logs what the bake found and takes it; false when it failed.
  bool Adopt(Baked baked, Resources& resources, bool makeAtlas);

  // False when the file cannot be read or is not a font.
  bool Load(const std::string& path, Resources& resources, bool makeAtlas);
  bool loaded() const { return loaded_; }
  TextureId atlas() const { return atlas_; }
  // Lays out the label's text with its size, anchor and alignment.
  void Layout(const TextLabel& label, TextBlock& out) const;
  const std::string& path() const { return path_; }

 private:
  const Glyph* Find(uint32_t codepoint) const;

  bool loaded_ = false;
  std::string path_;
  TextureId atlas_;
  float ascent_ = 0, descent_ = 0;  // baked pixels, descent negative
  std::vector<Glyph> glyphs_;       // indexed by codepoint up to 0x24F
};

// The game's two fonts, found in the asset folder's fonts/ or the system's.
// The UI font (every scene's labels) bakes on a worker thread from Load on,
// while the first scene is built; the heading font, which the first scenes
// do not show, bakes the first time something asks for it. Get waits for a
// bake still running. Without threads (a web build made without them) the
// UI font bakes on first use too.
class Fonts {
 public:
  void Load(Resources& resources, bool makeAtlases);
  const Font& Get(FontId id) const;

  // The first of the places a font is looked for that holds it, baked.
  static Font::Baked BakeFirst(const std::vector<std::string>& paths);

 private:
  std::vector<std::string> Paths(size_t font) const;

  mutable std::array<Font, 2> fonts_;  // baked on first use
  Resources* resources_ = nullptr;
  bool makeAtlases_ = false;
  mutable std::array<bool, 2> tried_{};
  mutable std::array<std::future<Font::Baked>, 2> baking_;
};

// Decodes UTF-8; bad bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s);

}  // namespace engine

// Text, textures and sound clips loaded by resource path and cached.
// "Levels/Level12" is <assets>/Levels/Level12.txt; textures are PNG files,
// clips WAV or Ogg Vorbis. A missing resource is logged with its path and
// gives none.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handles.h"

namespace engine {

enum class TexelFormat : uint8_t {
  Rgba8,           // premultiplied RGBA
  LuminanceAlpha8  // premultiplied grey and coverage (glyph atlases): half the memory
};

// A decoded picture's coarse coverage: kCoverageGrid × kCoverageGrid cells
// from the top-left, each wholly transparent, mixed, or wholly opaque (with
// the neighbours bilinear filtering reads at the cell's edges).
constexpr int kCoverageGrid = 16;
enum class CellCoverage : uint8_t { Empty, Partial, Opaque };

struct Texture {
  std::string path;
  std::string file;  // the PNG (or the build's packed form) it decodes from; empty for textures made in code
  bool packed = false;  // file is the packed form (PackedPicture.h)
  int width = 0;
  int height = 0;
  TexelFormat format = TexelFormat::Rgba8;
  // Made in code: the texels, top row first. A PNG's texels are not kept:
  // they are decoded when the renderer first draws the texture and freed
  // once it holds them.
  std::vector<uint8_t> pixels;
  uint64_t version = 1;  // grows when the pixels change
  bool releaseOnceUsed = false;  // made in code: pixels freed after UseRows
  // Every texel's alpha is 255 (known once decoded): drawn untinted, the
  // texture needs no blending.
  bool opaque = false;
  // Known once decoded, for pictures of at least kCoverageMinSize texels
  // each way (empty otherwise): the cells, row by row, and the largest
  // rectangle of opaque cells [x0, x1) × [y0, y1) (x0 == x1: none).
  std::vector<CellCoverage> coverage;
  int occluderX0 = 0, occluderY0 = 0, occluderX1 = 0, occluderY1 = 0;
  // Known once decoded, for the same pictures: per kOpaqueBlock-texel
  // square, row by row from the top, 1 when all its texels are opaque.
  // Fine enough to find the opaque part of an atlas picture.
  std::vector<uint8_t> opaqueBlocks;
  int blocksX = 0, blocksY = 0;
};
constexpr int kCoverageMinSize = 256;
constexpr int kOpaqueBlock = 8;

struct Clip {
  std::string path;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved; empty if not decoded or once the sound device holds them
  double length = 0;             // seconds
};

class Resources {
 public:
  explicit Resources(std::string assetRoot = "", bool decodePixels = true, bool decodeAudio = true);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  const std::string& root() const { return root_; }
  // The full file path of a resource path with an extension, or "" when the
  // resource path tries to leave the asset folder.
  std::string FilePath(std::string_view resourcePath, std::string_view extension) const;

  std::optional<std::string> LoadText(std::string_view resourcePath);
  // A missing or unreadable picture gives MissingTexture() (logged).
  TextureId LoadTexture(std::string_view resourcePath);
  // The checkerboard that stands in for a picture that is not there.
  TextureId MissingTexture();
  bool IsMissing(TextureId id) const { return id && id == missingTexture_; }
  ClipId LoadClip(std::string_view resourcePath);

  // A texture made in code (generated sprites, glyph atlases).
  TextureId CreateTexture(std::string name, int width, int height, std::vector<uint8_t> premultipliedTexels,
                          TexelFormat format = TexelFormat::Rgba8);
  void UpdateTexture(TextureId id, std::vector<uint8_t> premultipliedTexels);
  // A texture made in code whose texels are freed once handed out by
  // UseRows (to the GPU): a glyph atlas is baked once and never read back.
  void ReleasePixelsOnceUsed(TextureId id);

  // Size and path only; LoadTexture reads no more than a PNG's header.
  const Texture* GetTexture(TextureId id) const;
  // Hands the texture's texels (premultiplied, top row first) to `use` for
  // the time of the call: a PNG is decoded straight into one buffer that is
  // freed afterwards. False, logged once, when there are none to give.
  template <class F>
  bool UsePixels(TextureId id, F&& use) {
    const uint8_t* px = AcquirePixels(id);
    if (!px) return false;
    use(px);
    ReleaseDecoded(id);
    return true;
  }
  // The same a band of rows at a time: use(texels, firstRow, rows). A PNG
  // is decoded band by band, so only the band is ever in memory besides
  // what the caller keeps; a texture made in code comes as one band.
  bool UseRows(TextureId id, int bandRows, const std::function<void(const uint8_t*, int, int)>& use);
  size_t texturesDecoded() const { return decodes_; }
  const Clip* GetClip(ClipId id) const;
  // Frees a clip's decoded samples (its length and format stay): the sound
  // device has its own copy.
  void ReleaseSamples(ClipId id);
  size_t textureCount() const { return textures_.size(); }

 private:
  std::string root_;
  std::string packedRoot_;  // the build's packed pictures of root_, if any
  bool decodePixels_;
  bool decodeAudio_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, TextureId, std::less<>> textureByPath_;
  std::map<std::string, ClipId, std::less<>> clipByPath_;
  const uint8_t* AcquirePixels(TextureId id);
  void ReleaseDecoded(TextureId id);

  std::vector<Texture> textures_;
  std::vector<Clip> clips_;
  uint8_t* decoded_ = nullptr;  // the one PNG decode being handed out
  TextureId missingTexture_;
  size_t decodes_ = 0;
};

// The folder that holds the game's assets: --data-dir, else assets/ next to
// the executable, else ../share/<installFolder> from it, else the build's
// install folder, else the source tree.
std::string FindAssetRoot(const std::string& dataDirFlag, const std::string& executablePath,
                          const std::string& installFolder);

}  // namespace engine

#include "engine/core/Resources.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/PackedPicture.h"
#include "engine/store/Files.h"
#include "engine/core/PngRows.h"
#include "engine/core/WavDecode.h"

#include <stb/stb_image.h>

#ifndef ENGINE_SOURCE_ASSETS
#define ENGINE_SOURCE_ASSETS ""
#endif
#ifndef ENGINE_INSTALL_ASSETS
#define ENGINE_INSTALL_ASSETS ""
#endif

namespace engine {
namespace {

// Every asset file is read through the one bounded reader; a file past its
// limit (or not a file at all) is refused, with a log line naming it.
bool ReadFile(const std::string& path, std::string& out, size_t limit = kPictureFileLimit) {
  std::string why;
  const ReadResult r = ReadFileLimited(path, limit, out, why);
  if (r == ReadResult::TooLarge || r == ReadResult::NotAFile)
    Log::Error("asset " + EscapedForLog(path) + " cannot be used: " + why);
  return r == ReadResult::Ok;
}

// A picture this size or larger in either direction is refused from its
// header, before any of it is decoded.
constexpr int kMaxPictureSide = 8192;

// Other formats count as not opaque, since only Rgba8 has its alpha in every fourth byte.
bool AllOpaque(const Texture& t) {
  if (t.format != TexelFormat::Rgba8 || t.pixels.empty()) return false;
  for (size_t i = 3; i < t.pixels.size(); i += 4)
    if (t.pixels[i] != 255) return false;
  return true;
}

// Measures a picture's coverage (Texture::coverage, its opaque rectangle and
// whether it is opaque throughout) from premultiplied RGBA rows, fed in
// order a band at a time.
class CoverageMeter {
 public:
  explicit CoverageMeter(const Texture& t) : w_(t.width), h_(t.height) {
    measure_ = w_ >= kCoverageMinSize && h_ >= kCoverageMinSize;
    if (measure_) {
      lo_.assign(static_cast<size_t>(kCoverageGrid) * kCoverageGrid, 255);
      hi_.assign(lo_.size(), 0);
      bx_ = (w_ + kOpaqueBlock - 1) / kOpaqueBlock;
      by_ = (h_ + kOpaqueBlock - 1) / kOpaqueBlock;
      blocks_.assign(static_cast<size_t>(bx_) * by_, 255);
    }
  }

  void Rows(const uint8_t* px, int y0, int rows) {
    constexpr int n = kCoverageGrid;
    for (int r = 0; r < rows; ++r) {
      const int y = y0 + r;
      const uint8_t* row = px + static_cast<size_t>(r) * static_cast<size_t>(w_) * 4 + 3;
      if (opaque_)
        for (int x = 0; x < w_; ++x)
          if (row[static_cast<size_t>(x) * 4] != 255) {
            opaque_ = false;
            break;
          }
      if (!measure_) continue;
      Blocks(row, y);
      // One texel beyond each cell every way: what bilinear filtering reads there.
      const int mid = y * n / h_;
      for (int cy = std::max(0, mid - 1); cy <= std::min(n - 1, mid + 1); ++cy) {
        if (y < cy * h_ / n - 1 || y >= (cy + 1) * h_ / n + 1) continue;
        for (int cx = 0; cx < n; ++cx) {
          const int x0 = std::max(0, cx * w_ / n - 1), x1 = std::min(w_, (cx + 1) * w_ / n + 1);
          // All 255 (opaque) is an AND of 255; all 0 (empty) is an OR of 0.
          unsigned all = lo_[static_cast<size_t>(cy * n + cx)], any = hi_[static_cast<size_t>(cy * n + cx)];
          if (any != 0 && all != 255) continue;  // mixed already, whatever follows
          for (int x = x0; x < x1; ++x) {
            const unsigned a = row[static_cast<size_t>(x) * 4];
            all &= a;
            any |= a;
          }
          lo_[static_cast<size_t>(cy * n + cx)] = static_cast<uint8_t>(all);
          hi_[static_cast<size_t>(cy * n + cx)] = static_cast<uint8_t>(any);
        }
      }
    }
  }

  void Finish(Texture& t) const {
    constexpr int n = kCoverageGrid;
    t.opaque = opaque_;
    t.coverage.clear();
    t.opaqueBlocks.clear();
    t.blocksX = t.blocksY = 0;
    t.occluderX0 = t.occluderY0 = t.occluderX1 = t.occluderY1 = 0;
    if (!measure_) return;
    t.blocksX = bx_;
    t.blocksY = by_;
    t.opaqueBlocks.resize(blocks_.size());
    for (size_t i = 0; i < blocks_.size(); ++i) t.opaqueBlocks[i] = blocks_[i] == 255 ? 1 : 0;
    t.coverage.resize(lo_.size());
    for (size_t i = 0; i < lo_.size(); ++i)
      t.coverage[i] = hi_[i] == 0 ? CellCoverage::Empty : lo_[i] == 255 ? CellCoverage::Opaque : CellCoverage::Partial;
    // The largest all-opaque rectangle of cells (the grid is small: try them all).
    auto opaque = [&](int x, int y) { return t.coverage[static_cast<size_t>(y * n + x)] == CellCoverage::Opaque; };
    int best = 0;
    for (int y0 = 0; y0 < n; ++y0)
      for (int x0 = 0; x0 < n; ++x0) {
        if (!opaque(x0, y0)) continue;
        int xEnd = n;  // the rows so far are opaque over [x0, xEnd)
        for (int y1 = y0; y1 < n; ++y1) {
          int x = x0;
          while (x < xEnd && opaque(x, y1)) ++x;
          xEnd = x;
          if (xEnd == x0) break;
          const int area = (xEnd - x0) * (y1 + 1 - y0);
          if (area > best) {
            best = area;
            t.occluderX0 = x0, t.occluderY0 = y0, t.occluderX1 = xEnd, t.occluderY1 = y1 + 1;
          }
        }
      }
  }

 private:
  // Texel row y (its alpha bytes, 4 apart) into its row of blocks.
  void Blocks(const uint8_t* alpha, int y) {
    constexpr int b = kOpaqueBlock;
    if (opaque_) return;  // so far every texel is opaque: nothing to lower yet
    uint8_t* blocks = &blocks_[static_cast<size_t>(y / b) * bx_];
    for (int k = 0; k < bx_; ++k) {
      if (blocks[k] != 255) continue;
      unsigned all = 255;
      for (int x = k * b; x < std::min(w_, (k + 1) * b) && all == 255; ++x) all &= alpha[static_cast<size_t>(x) * 4];
      blocks[k] = static_cast<uint8_t>(all);
    }
  }

  int w_, h_;
  bool measure_ = false;
  bool opaque_ = true;
  std::vector<uint8_t> lo_, hi_;
  int bx_ = 0, by_ = 0;
  std::vector<uint8_t> blocks_;
};

// The appended "/." resolves only for a directory, so a plain file of that name is refused. An
// empty path is ruled out first because "/." alone would name the root folder.
bool IsDir(const std::string& p) { return !p.empty() && ::access((p + "/.").c_str(), F_OK) == 0; }

}  // namespace

Resources::Resources(std::string assetRoot, bool decodePixels, bool decodeAudio)
    : root_(std::move(assetRoot)), decodePixels_(decodePixels), decodeAudio_(decodeAudio) {
#if defined(ENGINE_BUILD_PICTURES) && defined(ENGINE_SOURCE_ASSETS)
  // The build packed the pictures of its own asset folder, no other.
  if (PackedPicturesAvailable() && root_ == ENGINE_SOURCE_ASSETS) packedRoot_ = ENGINE_BUILD_PICTURES;
#endif
}

std::string Resources::FilePath(std::string_view rp, std::string_view ext) const {
  // Resource paths are relative and stay inside the asset folder.
  if (rp.empty() || rp.front() == '/' || rp.find('\\') != std::string_view::npos ||
      rp.find('\0') != std::string_view::npos)
    return "";
  size_t start = 0;
  // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
  while (start <= rp.size()) {
    size_t end = rp.find('/', start);
    if (end == std::string_view::npos) end = rp.size();
    std::string_view part = rp.substr(start, end - start);
    if (part == ".." || part == ".") return "";
    start = end + 1;
  }
  return root_ + "/" + std::string(rp) + std::string(ext);
}

std::optional<std::string> Resources::LoadText(std::string_view rp) {
  if (auto it = texts_.find(rp); it != texts_.end()) return it->second;
  std::string file = FilePath(rp, ".txt");
  std::string text;
  if (file.empty() || !ReadFile(file, text, kLevelTextLimit)) {
    // A file that is there but refused has been named already.
    if (file.empty() || ::access(file.c_str(), F_OK) != 0)
      Log::Error("resource not found: text \"" + std::string(rp) + "\"" + (file.empty() ? "" : " (" + file + ")"));
    return std::nullopt;
  }
  texts_.emplace(std::string(rp), text);
  return text;
}

Resources::~Resources() { stbi_image_free(decoded_); }

TextureId Resources::LoadTexture(std::string_view rp) {
  if (auto it = textureByPath_.find(rp); it != textureByPath_.end()) return it->second;
  std::string file = FilePath(rp, ".png");
  FILE* f = file.empty() ? nullptr : std::fopen(file.c_str(), "rb");
  if (!f) {
    Log::Error("resource not found: texture \"" + std::string(rp) + "\"" + (file.empty() ? "" : " (" + file + ")") +
               "; drawn as a checkerboard");
    return MissingTexture();
  }
  // The header is enough until the texture is drawn: a scene may hold many
  // pictures it never shows, and headless runs draw none.
  Texture t;
  if (!packedRoot_.empty()) {
    // The build's packed form, unless the PNG changed after it was made.
    const std::string packed = packedRoot_ + file.substr(root_.size(), file.size() - root_.size() - 4) + ".vpx";
    struct stat ps {}, fs {};
    char head[kPackedHeaderSize];
    FILE* pf = ::stat(packed.c_str(), &ps) == 0 && ::stat(file.c_str(), &fs) == 0 && ps.st_mtime >= fs.st_mtime
                   ? std::fopen(packed.c_str(), "rb")
                   : nullptr;
    const bool headOk = pf && std::fread(head, 1, sizeof head, pf) == sizeof head &&
                        ReadPackedHeader(std::string_view(head, sizeof head), t.width, t.height) &&
                        t.width <= kMaxPictureSide && t.height <= kMaxPictureSide;
    if (pf) std::fclose(pf);
    if (headOk) {
      std::fclose(f);
      t.path = std::string(rp);
      t.file = packed;
      t.packed = true;
      textures_.push_back(std::move(t));
      TextureId id{static_cast<uint32_t>(textures_.size())};
      textureByPath_.emplace(std::string(rp), id);
      return id;
    }
  }
  int comp = 0;
  // A PNG's signature and IHDR chunk come first; a palette picture's size
  // is known only after its PLTE and tRNS chunks, which follow.
  unsigned char header[2048];
  const size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  const bool ok = stbi_info_from_memory(header, static_cast<int>(got), &t.width, &t.height, &comp) != 0;
  if (!ok) {
    Log::Error("texture \"" + std::string(rp) + "\" is not a readable PNG; drawn as a checkerboard");
    return MissingTexture();
  }
  if (t.width <= 0 || t.height <= 0 || t.width > kMaxPictureSide || t.height > kMaxPictureSide) {
    Log::Error("texture \"" + std::string(rp) + "\" says it is " + std::to_string(t.width) + " x " +
               std::to_string(t.height) + ", beyond the limit of " + std::to_string(kMaxPictureSide) +
               " a side; drawn as a checkerboard");
    return MissingTexture();
  }
  t.path = std::string(rp);
  t.file = std::move(file);
  textures_.push_back(std::move(t));
  TextureId id{static_cast<uint32_t>(textures_.size())};
  textureByPath_.emplace(std::string(rp), id);
  return id;
}

const uint8_t* Resources::AcquirePixels(TextureId id) {
  if (!id || id.index > textures_.size()) return nullptr;
  Texture& t = textures_[id.index - 1];
  if (t.file.empty()) return t.pixels.empty() ? nullptr : t.pixels.data();
  if (!decodePixels_) return nullptr;
  int w = 0, h = 0, comp = 0;
  stbi_image_free(decoded_);
  decoded_ = nullptr;
  if (t.packed) {
    // Already premultiplied; stb frees with free(), so its buffer comes from malloc.
    std::string bytes;
    const size_t row = static_cast<size_t>(t.width) * 4;
    decoded_ = static_cast<uint8_t*>(std::malloc(row * static_cast<size_t>(t.height)));
    if (!decoded_ || !ReadFile(t.file, bytes) ||
        !DecodePackedRows(bytes, t.width, t.height, 64, [&](const uint8_t* px, int y0, int rows) {
          std::memcpy(decoded_ + row * static_cast<size_t>(y0), px, row * static_cast<size_t>(rows));
        })) {
      std::free(decoded_);
      decoded_ = nullptr;
      Log::Error("texture \"" + t.path + "\" cannot be decoded from " + t.file);
      t.file.clear();
      return nullptr;
    }
    ++decodes_;
    CoverageMeter meter(t);
    meter.Rows(decoded_, 0, t.height);
    meter.Finish(t);
    return decoded_;
  }
  {
    std::string bytes;  // the compressed file, gone once decoded
    if (ReadFile(t.file, bytes))
      decoded_ = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                       &w, &h, &comp, 4);
  }
  if (!decoded_ || w != t.width || h != t.height) {
    Log::Error("texture \"" + t.path + "\" cannot be decoded: " +
               (decoded_ ? std::string("its size changed") : std::string(stbi_failure_reason() ? stbi_failure_reason() : "?")));
    stbi_image_free(decoded_);
    decoded_ = nullptr;
    t.file.clear();  // drawn plain from now on, and said once
    return nullptr;
  }
  ++decodes_;
  // Premultiply in place, so bilinear filtering never pulls dark fringes in
  // from fully transparent texels.
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  for (size_t i = 0; i < n; i += 4) {
    const unsigned a = decoded_[i + 3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) decoded_[i + c] = static_cast<uint8_t>((decoded_[i + c] * a + 127) / 255);
  }
  CoverageMeter meter(t);
  meter.Rows(decoded_, 0, h);
  meter.Finish(t);
  return decoded_;
}

bool Resources::UseRows(TextureId id, int bandRows, const std::function<void(const uint8_t*, int, int)>& use) {
  if (!id || id.index > textures_.size()) return false;
  Texture& t = textures_[id.index - 1];
  if (t.file.empty()) {
    const bool used = UsePixels(id, [&](const uint8_t* px) { use(px, 0, t.height); });
    if (used && t.releaseOnceUsed) std::vector<uint8_t>().swap(t.pixels);
    return used;
  }
  if (t.packed && decodePixels_) {
    std::string bytes;
    CoverageMeter meter(t);
    bool ok = ReadFile(t.file, bytes) && DecodePackedRows(bytes, t.width, t.height, bandRows,
                                                           [&](const uint8_t* px, int y0, int rows) {
                                                             meter.Rows(px, y0, rows);
                                                             use(px, y0, rows);
                                                           });
    if (ok) {
      ++decodes_;
      meter.Finish(t);
      return true;
    }
    Log::Error("texture \"" + t.path + "\" cannot be decoded from " + t.file + "; it is drawn plain");
    t.file.clear();
    t.packed = false;
    return false;
  }
  if (!decodePixels_ || !PngRowsAvailable()) {
    return UsePixels(id, [&](const uint8_t* px) { use(px, 0, t.height); });
  }
  std::string bytes;
  if (!ReadFile(t.file, bytes)) {
    Log::Error("texture \"" + t.path + "\" cannot be read");
    t.file.clear();
    return false;
  }
  CoverageMeter meter(t);
  int rowsGiven = 0;
  const bool ok = DecodePngRows(bytes, t.width, t.height, bandRows, [&](const uint8_t* px, int y0, int rows) {
    meter.Rows(px, y0, rows);
    use(px, y0, rows);
    rowsGiven += rows;
  });
  if (ok) {
    ++decodes_;
    meter.Finish(t);
    return true;
  }
  if (rowsGiven == 0) {
    bytes.clear();
    bytes.shrink_to_fit();
    return UsePixels(id, [&](const uint8_t* px) { use(px, 0, t.height); });  // a kind the band decoder leaves alone
  }
  Log::Error("texture \"" + t.path + "\" is damaged part way; it is drawn plain");
  t.file.clear();
  return false;
}

// Frees only the PNG buffer; texels made in code stay with their texture. When nothing was decoded
// the pointer is null, which stbi_image_free accepts.
void Resources::ReleaseDecoded(TextureId) {
  stbi_image_free(decoded_);
  decoded_ = nullptr;
}

// A missing picture shows as a loud checkerboard rather than as nothing, so
// it is seen at once. It is not remembered under the missing path: a file
// that arrives later (the web build fetches some during play) still loads.
TextureId Resources::MissingTexture() {
  if (missingTexture_) return missingTexture_;
  constexpr int kSize = 64, kSquare = 8;
  std::vector<uint8_t> px(static_cast<size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Squares alternate by the parity of their column plus row: texel (8, 0) gives 1 and is
      // dark, (8, 8) gives 2 and is bright.
      const bool on = ((x / kSquare) + (y / kSquare)) % 2 == 0;
      uint8_t* p = &px[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
      p[0] = on ? 255 : 40;
      p[1] = 0;
      p[2] = on ? 255 : 40;
      p[3] = 255;
    }
  missingTexture_ = CreateTexture("missing texture", kSize, kSize, std::move(px));
  return missingTexture_;
}

void Resources::ReleasePixelsOnceUsed(TextureId id) {
  if (id && id.index <= textures_.size()) textures_[id.index - 1].releaseOnceUsed = true;
}

// Leaving file empty is what marks the texture as made in code. The texels must match width,
// height and format, as no size is checked here.
TextureId Resources::CreateTexture(std::string name, int w, int h, std::vector<uint8_t> px, TexelFormat format) {
  Texture t;
  t.path = std::move(name);
  t.width = w;
  t.height = h;
  t.format = format;
  t.pixels = std::move(px);
  t.opaque = AllOpaque(t);
  textures_.push_back(std::move(t));
  return TextureId{static_cast<uint32_t>(textures_.size())};
}

// Width, height and format stay as they were, so the new texels must have the same layout. An
// invalid handle is ignored.
void Resources::UpdateTexture(TextureId id, std::vector<uint8_t> px) {
  if (!id || id.index > textures_.size()) return;
  Texture& t = textures_[id.index - 1];
  t.pixels = std::move(px);
  t.file.clear();  // the texels are the code's now
  t.opaque = AllOpaque(t);
  // Lets a holder of an older copy notice that the texels have changed.
  ++t.version;
}

const Texture* Resources::GetTexture(TextureId id) const {
  return id && id.index <= textures_.size() ? &textures_[id.index - 1] : nullptr;
}

ClipId Resources::LoadClip(std::string_view rp) {
  if (auto it = clipByPath_.find(rp); it != clipByPath_.end()) return it->second;
  Clip c;
  c.path = std::string(rp);
  std::string bytes, error;
  std::string wav = FilePath(rp, ".wav"), ogg = FilePath(rp, ".ogg");
  bool ok = false;
  // The Ogg file is tried only when the WAV cannot be read from disk; a WAV that is read but fails
  // to decode is an error and does not fall through.
  if (!wav.empty() && ReadFile(wav, bytes)) {
    ok = DecodeWav(bytes, c, decodeAudio_, error);
  } else if (!ogg.empty() && ReadFile(ogg, bytes)) {
    ok = DecodeOgg(bytes, c, decodeAudio_, error);
  } else {
    Log::Error("resource not found: sound \"" + std::string(rp) + "\"");
    return {};
  }
  if (!ok) {
    Log::Error("sound \"" + std::string(rp) + "\" cannot be read: " + error);
    return {};
  }
  clips_.push_back(std::move(c));
  ClipId id{static_cast<uint32_t>(clips_.size())};
  clipByPath_.emplace(std::string(rp), id);
  return id;
}

void Resources::ReleaseSamples(ClipId id) {
  if (!id || id.index > clips_.size()) return;
  std::vector<int16_t>().swap(clips_[id.index - 1].samples);
}

const Clip* Resources::GetClip(ClipId id) const {
  return id && id.index <= clips_.size() ? &clips_[id.index - 1] : nullptr;
}

std::string FindAssetRoot(const std::string& dataDir, const std::string& exe, const std::string& installFolder) {
  if (!dataDir.empty()) return dataDir;
  std::string exeDir = exe.find('/') == std::string::npos ? "." : exe.substr(0, exe.find_last_of('/'));
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    std::string real(buf);
    exeDir = real.substr(0, real.find_last_of('/'));
  }
  for (const std::string& c : {exeDir + "/assets", exeDir + "/../share/" + installFolder, std::string(ENGINE_INSTALL_ASSETS),
                               std::string(ENGINE_SOURCE_ASSETS)})
    if (IsDir(c)) return c;
  return "assets";
}

}  // namespace engine

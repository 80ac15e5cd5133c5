/*
 * Bakes fonts into glyph atlases and lays labels out as textured quads. Fonts::Load starts baking
 * the UI font on a worker thread where threads exist, and Fonts::Get collects the result or bakes
 * on first use. Baking reads the file and rasterises without touching Resources or the log; Adopt
 * then reports messages and creates the texture on the caller's thread. Layout needs just the
 * metrics and glyph table, so it also works when no atlas is made.
 */
#include "engine/render/Text.h"

#include <fstream>
#include <system_error>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/Files.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#ifndef ENGINE_BUILD_FONTS
#define ENGINE_BUILD_FONTS ""
#endif

namespace engine {
namespace {
// Texels per side. Coverage takes 1 MiB, and the two-channel copy made by Adopt takes 2 MiB.
constexpr int kAtlasSize = 1024;
// Fonts are baked once at this height and Layout scales the quads, so label size has no effect on
// the atlas.
constexpr float kBakePixels = 72;
constexpr uint32_t kLastCodepoint = 0x24F;  // Latin, Latin-1 and Latin Extended
}  // namespace

// Malformed input gives U+FFFD instead of failing. The bytes C3 A9 decode as (0x03 << 6) | 0x29 =
// 0xE9, "é".
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t n;
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      n = 4;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The text ends inside a sequence: one replacement stands for the whole tail.
    if (i + n > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence just its first byte is skipped, so C3 41 gives U+FFFD and then "A"
    // instead of swallowing the letter.
    i += ok ? n : 1;
  }
  return out;
}

// Can run on a worker thread, so messages are collected in the result for Adopt to log. `ok` stays
// false on each early return.
Font::Baked Font::Bake(const std::string& path) {
  Baked out;
  out.path = path;
  std::string data, why;
  const ReadResult read = ReadFileLimited(path, kPictureFileLimit, data, why);
  if (read != ReadResult::Ok) {
    if (read == ReadResult::TooLarge || read == ReadResult::NotAFile) {
      out.found = true;
      out.errors.push_back("font " + EscapedForLog(path) + " cannot be used: " + why);
    }
    return out;  // a missing font is the caller's to report: it may try another
  }
  out.found = true;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  stbtt_fontinfo info;
  int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&info, bytes, offset)) {
    out.errors.push_back("not a readable font: " + path);
    return out;
  }
  // Scales so that ascent minus descent is kBakePixels; descent is negative, below the baseline.
  float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  int asc, desc, gap;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  out.ascent = asc * scale;
  out.descent = desc * scale;

  out.alpha.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  // One entry per code point from 32 to kLastCodepoint, 560 in all, so code point cp sits at cp -
  // 32.
  std::vector<stbtt_packedchar> packed(kLastCodepoint + 1 - 32);
  stbtt_pack_context pc;
  // The padding of 2 texels keeps bilinear filtering from picking up a neighbouring glyph.
  if (!stbtt_PackBegin(&pc, out.alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) return out;
  stbtt_PackSetOversampling(&pc, 1, 1);
  int ok = stbtt_PackFontRange(&pc, bytes, offset, kBakePixels, 32, static_cast<int>(packed.size()), packed.data());
  stbtt_PackEnd(&pc);
  if (!ok) out.warnings.push_back("font atlas of " + path + " is full; some glyphs are missing");

  out.glyphs.assign(kLastCodepoint + 1, Glyph{});
  for (uint32_t cp = 32; cp <= kLastCodepoint; ++cp) {
    const stbtt_packedchar& p = packed[cp - 32];
    // Glyph index 0 means the font lacks the character. Its entry stays not present, so Find can
    // fall back to "?". The space is kept regardless, for its advance.
    if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0 && cp != 32) continue;
    Glyph& g = out.glyphs[cp];
    // Offsets from the pen in baked pixels with y pointing down, which is why Layout subtracts
    // them from the baseline.
    g.x0 = p.xoff;
    g.y0 = p.yoff;
    g.x1 = p.xoff2;
    g.y1 = p.yoff2;
    g.u0 = p.x0 / static_cast<float>(kAtlasSize);
    g.v0 = p.y0 / static_cast<float>(kAtlasSize);
    g.u1 = p.x1 / static_cast<float>(kAtlasSize);
    g.v1 = p.y1 / static_cast<float>(kAtlasSize);
    g.advance = p.xadvance;
    g.present = true;
  }
  out.ok = true;
  return out;
}

// Logs what baking collected and takes over its result. A failed bake changes nothing in the font
// and returns false.
bool Font::Adopt(Baked baked, Resources& resources, bool makeAtlas) {
  for (const std::string& e : baked.errors) Log::Error(e);
  for (const std::string& w : baked.warnings) Log::Warning(w);
  if (!baked.ok) return false;
  ascent_ = baked.ascent;
  descent_ = baked.descent;
  glyphs_ = std::move(baked.glyphs);
  if (makeAtlas) {
    // White glyphs, premultiplied: grey and alpha are both the coverage.
    const std::vector<unsigned char>& alpha = baked.alpha;
    std::vector<uint8_t> la(alpha.size() * 2);
    for (size_t i = 0; i < alpha.size(); ++i) la[i * 2] = la[i * 2 + 1] = alpha[i];
    atlas_ = resources.CreateTexture("font:" + baked.path, kAtlasSize, kAtlasSize, std::move(la),
                                     TexelFormat::LuminanceAlpha8);
    resources.ReleasePixelsOnceUsed(atlas_);  // the GPU's copy is the only one needed
  }
  path_ = baked.path;
  loaded_ = true;
  return true;
}

bool Font::Load(const std::string& path, Resources& resources, bool makeAtlas) {
  return Adopt(Bake(path), resources, makeAtlas);
}

// Falls back to "?" and then to null, so callers must check the result.
const Font::Glyph* Font::Find(uint32_t cp) const {
  if (cp < glyphs_.size() && glyphs_[cp].present) return &glyphs_[cp];
  if ('?' < glyphs_.size() && glyphs_['?'].present) return &glyphs_['?'];
  return nullptr;
}

// Positions are relative to the label's anchor point, with y pointing up. A font that is not
// loaded gives an empty block.
void Font::Layout(const TextLabel& label, TextBlock& out) const {
  out = TextBlock{};
  if (!loaded_) return;
  const float lineBox = ascent_ - descent_;
  const float s = lineBox > 0 ? label.characterSize / lineBox : 0;  // world units per baked pixel
  const float lineHeight = label.characterSize * label.lineSpacing;

  // Split into lines on "\n" and measure each.
  std::vector<std::vector<uint32_t>> lines(1);
  for (uint32_t cp : DecodeUtf8(label.text)) {
    if (cp == '\n') lines.emplace_back();
    else if (cp != '\r') lines.back().push_back(cp);
  }
  for (const auto& line : lines) {
    float w = 0;
    for (uint32_t cp : line)
      if (const Glyph* g = Find(cp)) w += g->advance * s;
    out.lineWidths.push_back(w);
    out.width = std::max(out.width, w);
  }
  // The last line adds its character size, not a full line height: three lines of size 1 with
  // spacing 1.2 make 2 × 1.2 + 1 = 3.4.
  out.height = static_cast<float>(lines.size() - 1) * lineHeight + label.characterSize;

  int col = 0, row = 0;
  switch (label.anchor) {
    case TextAnchor::UpperLeft: col = 0; row = 0; break;
    case TextAnchor::UpperCenter: col = 1; row = 0; break;
    case TextAnchor::UpperRight: col = 2; row = 0; break;
    case TextAnchor::MiddleLeft: col = 0; row = 1; break;
    case TextAnchor::MiddleCenter: col = 1; row = 1; break;
    case TextAnchor::MiddleRight: col = 2; row = 1; break;
    case TextAnchor::LowerLeft: col = 0; row = 2; break;
    case TextAnchor::LowerCenter: col = 1; row = 2; break;
    case TextAnchor::LowerRight: col = 2; row = 2; break;
  }
  // col and row count half sizes from the upper left. LowerRight with a block 4 wide and 2 high
  // gives left = -4 and top = 2, putting the anchor at the bottom right corner.
  out.left = -out.width * 0.5f * static_cast<float>(col);
  out.top = out.height * 0.5f * static_cast<float>(row);
  const float align = label.alignment == TextAlignment::Left ? 0.0f : label.alignment == TextAlignment::Center ? 0.5f : 1.0f;

  for (size_t li = 0; li < lines.size(); ++li) {
    float penX = out.left + (out.width - out.lineWidths[li]) * align;
    out.lineLefts.push_back(penX);
    float baseline = out.top - ascent_ * s - static_cast<float>(li) * lineHeight;
    for (uint32_t cp : lines[li]) {
      const Glyph* g = Find(cp);
      if (!g) continue;
      // Blank glyphs such as the space add no quad but still move the pen.
      if (g->x1 > g->x0)
        out.quads.push_back({penX + g->x0 * s, baseline - g->y1 * s, penX + g->x1 * s, baseline - g->y0 * s, g->u0,
                             g->v0, g->u1, g->v1});
      penX += g->advance * s;
    }
  }
}

namespace {
// Indexed by FontId, in step with kSystemFontDirs.
const char* const kFontNames[2] = {"LeagueSpartan-Bold.otf", "LeckerliOne-Regular.ttf"};
const char* const kSystemFontDirs[2] = {"/usr/share/fonts/opentype/league-spartan/",
                                        "/usr/share/fonts/truetype/leckerli-one/"};
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

// The order is the priority, as BakeFirst takes the first font that bakes.
std::vector<std::string> Fonts::Paths(size_t font) const {
  std::vector<std::string> out;
  for (const std::string& dir : {resources_->root() + "/fonts/", std::string(ENGINE_BUILD_FONTS) + "/",
                                 std::string(kSystemFontDirs[font])})
    out.push_back(dir + kFontNames[font]);
  return out;
}

// Errors from candidates that failed travel with the one that worked, so they are still logged. If
// none works, `ok` stays false.
Font::Baked Fonts::BakeFirst(const std::vector<std::string>& paths) {
  std::vector<std::string> errors;
  for (const std::string& path : paths) {
    Font::Baked b = Font::Bake(path);
    if (b.ok) {
      errors.insert(errors.end(), b.errors.begin(), b.errors.end());
      b.errors = std::move(errors);
      return b;
    }
    errors.insert(errors.end(), b.errors.begin(), b.errors.end());
  }
  Font::Baked none;
  none.errors = std::move(errors);
  return none;
}

void Fonts::Load(Resources& resources, bool makeAtlases) {
  // Waits for bakes from an earlier Load before their futures are replaced.
  for (auto& f : baking_)
    if (f.valid()) f.wait();
  baking_ = {};
  resources_ = &resources;
  makeAtlases_ = makeAtlases;
  tried_ = {};
  if (kThreads) {
    const size_t ui = static_cast<size_t>(FontId::UI);
    try {
      // Paths runs here, before the thread starts, so the worker gets its own strings and does not
      // read resources_.
      baking_[ui] = std::async(std::launch::async, &Fonts::BakeFirst, Paths(ui));
    } catch (const std::system_error&) {
      // No thread to be had: it bakes on first use.
    }
  }
}

// Blocks if the worker is still baking. Each font is tried once per Load, so a missing one is
// reported once and afterwards returned unloaded.
const Font& Fonts::Get(FontId id) const {
  const size_t i = static_cast<size_t>(id);
  if (!tried_[i] && resources_) {
    tried_[i] = true;
    Font::Baked baked = baking_[i].valid() ? baking_[i].get() : BakeFirst(Paths(i));
    if (!fonts_[i].Adopt(std::move(baked), *resources_, makeAtlases_))
      Log::Error(std::string("font not found: ") + kFontNames[i] + " (text in it will not show)");
  }
  return fonts_[i];
}

}  // namespace engine

/*
 * Packs a picture into a 16-byte header and one zstd stream, and unpacks it through a single
 * band-sized buffer that is handed to a callback. Both directions share the header layout and the
 * window size, so a change to either must be made on both sides. Without zstd only the header can
 * be read; packing gives an empty string and decoding gives false.
 */
#include "engine/core/PackedPicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef ENGINE_HAVE_ZSTD
#include <zstd.h>
#endif

namespace engine {
namespace {

// Goes through unsigned char, because a plain char of 0x80 or more may be negative and would
// spread its sign over the higher bytes.
uint32_t Le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint32_t>(u[0]) | static_cast<uint32_t>(u[1]) << 8 | static_cast<uint32_t>(u[2]) << 16 |
         static_cast<uint32_t>(u[3]) << 24;
}

void PutLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

constexpr int kMaxSide = 16384;
// A power of two: 2^20 bytes is 1 MiB. Raising it for the encoder alone would make files the
// decoder refuses.
constexpr int kWindowLog = 20;

}  // namespace

// Compares the sides while still unsigned, so a huge value cannot turn negative first. The outputs
// are set only on success.
bool ReadPackedHeader(std::string_view head, int& width, int& height) {
  if (head.size() < kPackedHeaderSize || head.substr(0, 4) != "VPX1") return false;
  const uint32_t w = Le32(head.data() + 4), h = Le32(head.data() + 8);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

#ifdef ENGINE_HAVE_ZSTD

bool PackedPicturesAvailable() { return true; }

bool DecodePackedRows(std::string_view file, int width, int height, int bandRows,
                      const std::function<void(const uint8_t*, int, int)>& band) {
  int w = 0, h = 0;
  if (!ReadPackedHeader(file, w, h) || w != width || h != height || bandRows <= 0) return false;
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> buf(row * static_cast<size_t>(std::min(bandRows, h)));
  ZSTD_DCtx* dctx = ZSTD_createDCtx();
  if (!dctx) return false;
  // Files the build made need no more; a larger window is refused, not allocated.
  ZSTD_DCtx_setParameter(dctx, ZSTD_d_windowLogMax, kWindowLog);
  ZSTD_inBuffer in{file.data() + kPackedHeaderSize, file.size() - kPackedHeaderSize, 0};
  int y = 0;
  bool ok = true;
  while (ok && y < h) {
    const int rows = std::min(bandRows, h - y);
    // Sized to exactly this band, so decompression stops at its edge and the next call carries on
    // from there. With 150 rows and bandRows 64 the bands are 64, 64 and 22.
    ZSTD_outBuffer out{buf.data(), row * static_cast<size_t>(rows), 0};
    while (out.pos < out.size) {
      const size_t before = out.pos, consumed = in.pos;
      const size_t r = ZSTD_decompressStream(dctx, &out, &in);
      if (ZSTD_isError(r) || (out.pos == before && in.pos == consumed)) {
        ok = false;  // damaged, or the data ends before the picture does
        break;
      }
    }
    if (!ok) break;
    band(buf.data(), y, rows);
    y += rows;
  }
  ZSTD_freeDCtx(dctx);
  return ok;
}

std::string PackPicture(const uint8_t* px, int width, int height, int level) {
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  std::string out = "VPX1";
  PutLe32(out, static_cast<uint32_t>(width));
  PutLe32(out, static_cast<uint32_t>(height));
  PutLe32(out, 0);  // flags: none yet
  const size_t bound = ZSTD_compressBound(n);
  // Room for the worst case; the resize after compression cuts it to the bytes really written.
  out.resize(kPackedHeaderSize + bound);
  ZSTD_CCtx* cctx = ZSTD_createCCtx();
  if (!cctx) return {};
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, level);
  // A 1 MiB window: the decoder streaming bands keeps no more than that
  // (level 19 would ask for 8 MiB at the moment a large atlas loads).
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_windowLog, kWindowLog);
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_contentSizeFlag, 1);
  const size_t got = ZSTD_compress2(cctx, &out[kPackedHeaderSize], bound, px, n);
  ZSTD_freeCCtx(cctx);
  if (ZSTD_isError(got)) return {};
  out.resize(kPackedHeaderSize + got);
  return out;
}

#else

bool PackedPicturesAvailable() { return false; }
bool DecodePackedRows(std::string_view, int, int, int, const std::function<void(const uint8_t*, int, int)>&) {
  return false;
}
std::string PackPicture(const uint8_t*, int, int, int) { return {}; }

#endif

}  // namespace engine

/*
 * Walks a PNG's chunks, inflates the IDAT data one row at a time, undoes each row's filter and
 * collects premultiplied RGBA rows into bands for the callback. The kind of picture is checked
 * before any row is decoded, so an unsupported file fails without a callback. Only the current
 * row, the row above and one band are held decoded.
 */
#include "engine/core/PngRows.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef ENGINE_HAVE_ZLIB
#include <zlib.h>
#endif

namespace engine {

#ifndef ENGINE_HAVE_ZLIB

bool PngRowsAvailable() { return false; }
bool DecodePngRows(std::string_view, int, int, int, const std::function<void(const uint8_t*, int, int)>&) {
  return false;
}

#else

namespace {

// Each byte is widened before the shift; as a plain int, a top byte of 128 or more would overflow.
uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Picks the neighbour (left, above, above left) nearest to a + b - c. For 10, 20, 15 the estimate
// is 15, so c wins. Ties go to a, then b, and that order must match the encoder's.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool PngRowsAvailable() { return true; }

bool DecodePngRows(std::string_view file, int width, int height, int bandRows,
                   const std::function<void(const uint8_t*, int, int)>& band) {
  const auto* d = reinterpret_cast<const unsigned char*>(file.data());
  const size_t n = file.size();
  static const unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, type 4, data 13, checksum
  // 4.
  if (n < 33 || std::memcmp(d, kSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
  const unsigned char* ihdr = d + 16;
  const int w = static_cast<int>(Be32(ihdr)), h = static_cast<int>(Be32(ihdr + 4));
  const int depth = ihdr[8], colour = ihdr[9], interlace = ihdr[12];
  // A side of 2^31 or more has become negative by here and is refused too.
  if (w != width || h != height || w <= 0 || h <= 0 || depth != 8 || (colour != 2 && colour != 6) || interlace != 0 ||
      ihdr[10] != 0 || ihdr[11] != 0)
    return false;
  // A colour key on an RGB picture would make texels transparent: leave it to the full decoder.
  for (size_t at = 8; at + 8 <= n;) {
    const uint32_t len = Be32(d + at);
    if (std::memcmp(d + at + 4, "tRNS", 4) == 0) return false;
    // A length beyond the file ends this scan; the decoding loop below then reports the damage.
    if (std::memcmp(d + at + 4, "IEND", 4) == 0 || len > n) break;
    at += 12 + static_cast<size_t>(len);
  }
  if (bandRows < 1) bandRows = 1;

  const int channels = colour == 6 ? 4 : 3;
  const size_t stride = static_cast<size_t>(w) * static_cast<size_t>(channels);
  // raw has one byte more than a row for the filter type in front. prev starts as zeros, which is
  // what the filters take as the row above the first.
  std::vector<unsigned char> raw(stride + 1), prev(stride, 0), cur(stride);
  std::vector<uint8_t> out(static_cast<size_t>(w) * 4 * static_cast<size_t>(std::min(bandRows, h)));
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  int row = 0, bandStart = 0, bandFill = 0;
  size_t rawFill = 0;
  bool ok = true, ended = false;

  // Turns the full raw row into texels and passes the band on when it is full or the picture ends.
  // False for an unknown filter type.
  auto finishRow = [&]() -> bool {
    const int filter = raw[0];
    const unsigned char* in = raw.data() + 1;
    const size_t bpp = static_cast<size_t>(channels);
    unsigned char* c = cur.data();
    const unsigned char* p = prev.data();
    // One loop per filter: the per-byte work is a single add.
    switch (filter) {
      case 0: std::memcpy(c, in, stride); break;
      case 1:
        for (size_t i = 0; i < bpp; ++i) c[i] = in[i];
        for (size_t i = bpp; i < stride; ++i) c[i] = static_cast<unsigned char>(in[i] + c[i - bpp]);
        break;
      case 2:
        for (size_t i = 0; i < stride; ++i) c[i] = static_cast<unsigned char>(in[i] + p[i]);
        break;
      case 3:
        for (size_t i = 0; i < bpp; ++i) c[i] = static_cast<unsigned char>(in[i] + p[i] / 2);
        for (size_t i = bpp; i < stride; ++i) c[i] = static_cast<unsigned char>(in[i] + (c[i - bpp] + p[i]) / 2);
        break;
      case 4:
        // The first pixel has nothing to its left, so the Paeth choice comes down to the byte
        // above.
        for (size_t i = 0; i < bpp; ++i) c[i] = static_cast<unsigned char>(in[i] + p[i]);
        for (size_t i = bpp; i < stride; ++i)
          c[i] = static_cast<unsigned char>(in[i] + Paeth(c[i - bpp], p[i], p[i - bpp]));
        break;
      default: return false;
    }
    uint8_t* dst = out.data() + static_cast<size_t>(bandFill) * static_cast<size_t>(w) * 4;
    if (channels == 4) {
      // Premultiplied as the full decoder's texels are.
      for (int x = 0; x < w; ++x, dst += 4) {
        const unsigned char* s = c + static_cast<size_t>(x) * 4;
        const unsigned alpha = s[3];
        if (alpha == 255) {
          std::memcpy(dst, s, 4);
        } else {
          // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255, which is 100.
          for (int k = 0; k < 3; ++k) dst[k] = static_cast<uint8_t>((s[k] * alpha + 127) / 255);
          dst[3] = static_cast<uint8_t>(alpha);
        }
      }
    } else {
      for (int x = 0; x < w; ++x, dst += 4) {
        const unsigned char* s = c + static_cast<size_t>(x) * 3;
        dst[0] = s[0], dst[1] = s[1], dst[2] = s[2], dst[3] = 255;
      }
    }
    // The next row's filters need this row's unfiltered bytes, so it becomes prev; the old prev is
    // overwritten next.
    prev.swap(cur);
    ++row;
    if (++bandFill == bandRows || row == h) {
      band(out.data(), bandStart, bandFill);
      bandStart = row;
      bandFill = 0;
    }
    return true;
  };

  for (size_t at = 8; ok && !ended && row < h && at + 12 <= n;) {
    const uint32_t len = Be32(d + at);
    // The loop condition keeps n - at - 12 from wrapping below zero.
    if (len > n - at - 12) {
      ok = false;
      break;
    }
    const unsigned char* type = d + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      z.next_in = const_cast<unsigned char*>(d + at + 8);
      z.avail_in = len;
      while (row < h) {
        z.next_out = raw.data() + rawFill;
        z.avail_out = static_cast<uInt>(raw.size() - rawFill);
        const int r = inflate(&z, Z_NO_FLUSH);
        if (r == Z_BUF_ERROR) break;  // wants the next chunk
        if (r != Z_OK && r != Z_STREAM_END) {
          ok = false;
          break;
        }
        // Kept across chunks, because a row may start in one IDAT and end in another.
        rawFill = raw.size() - z.avail_out;
        if (rawFill == raw.size()) {
          rawFill = 0;
          if (!finishRow()) {
            ok = false;
            break;
          }
        }
        // Tested after the row is finished, since the last row can arrive in the same call that
        // ends the stream.
        if (r == Z_STREAM_END) {
          ended = true;
          break;
        }
        // Leaves for the next chunk only if the row is still short; with the output full, inflate
        // may hold more bytes to give.
        if (z.avail_in == 0 && z.avail_out != 0) break;
      }
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + static_cast<size_t>(len);
  }
  inflateEnd(&z);
  // A stream that ended early leaves row below h and counts as failure.
  return ok && row == h;
}

#endif

}  // namespace engine

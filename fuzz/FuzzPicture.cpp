// Picture files: the banded PNG decoder the renderer uploads from, checked
// against the full decoder. Whatever it accepts must decode the same texels
// (premultiplied) as the full decoder gives, and it must never read or
// write outside its buffers on a damaged file.
#include <stb/stb_image.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/PngRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &comp)) return 0;
  if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > 1 << 22) return 0;  // what a test can hold
  std::vector<uint8_t> banded(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  int nextRow = 0;
  const bool ok = engine::DecodePngRows(
      std::string_view(reinterpret_cast<const char*>(data), size), w, h, 7, [&](const uint8_t* px, int first, int rows) {
        if (first != nextRow || rows <= 0 || first + rows > h) __builtin_trap();  // bands in order, inside the picture
        std::memcpy(&banded[static_cast<size_t>(first) * static_cast<size_t>(w) * 4], px,
                    static_cast<size_t>(rows) * static_cast<size_t>(w) * 4);
        nextRow = first + rows;
      });
  if (!ok) return 0;
  if (nextRow != h) __builtin_trap();  // success means every row was handed out
  int fw = 0, fh = 0, fc = 0;
  uint8_t* full = stbi_load_from_memory(data, static_cast<int>(size), &fw, &fh, &fc, 4);
  if (!full) return 0;  // the full decoder is stricter about some damage
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  for (size_t i = 0; i < n; i += 4) {
    const unsigned a = full[i + 3];
    for (int c = 0; c < 3; ++c)
      if (banded[i + c] != static_cast<uint8_t>((full[i + c] * a + 127) / 255)) __builtin_trap();
    if (banded[i + 3] != a) __builtin_trap();
  }
  stbi_image_free(full);
  return 0;
}

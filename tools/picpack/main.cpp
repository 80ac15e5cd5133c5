// picpack IN.png OUT.vpx: the build's form of a picture (see
// engine/core/PackedPicture.h), premultiplied exactly as the game does when
// it decodes the PNG itself, so both forms draw the same pixels.
#include <cstdio>
#include <string>

#include "engine/core/PackedPicture.h"

#include <stb/stb_image.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picpack IN.png OUT.vpx\n");
    return 2;
  }
  int w = 0, h = 0, comp = 0;
  stbi_uc* px = stbi_load(argv[1], &w, &h, &comp, 4);
  if (!px) {
    std::fprintf(stderr, "picpack: %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  for (size_t i = 0; i < n; i += 4) {
    const unsigned a = px[i + 3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) px[i + c] = static_cast<stbi_uc>((px[i + c] * a + 127) / 255);
  }
  const std::string packed = engine::PackPicture(px, w, h, 19);
  stbi_image_free(px);
  if (packed.empty()) {
    std::fprintf(stderr, "picpack: %s: compression failed\n", argv[1]);
    return 1;
  }
  const std::string tmp = std::string(argv[2]) + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f || std::fwrite(packed.data(), 1, packed.size(), f) != packed.size() || std::fclose(f) != 0 ||
      std::rename(tmp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "picpack: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

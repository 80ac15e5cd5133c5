// Level texts: the parser, and the layout built from whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/world/LevelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  game::LevelParseError error;
  std::optional<game::LevelMap> map = game::ParseLevelMap(text, &error);
  if (!map) {
    (void)game::DescribeLevelError("fuzz", error);
    return 0;
  }
  if (map->rows() < 1 || map->columns() < 1) std::abort();
  game::LevelLayout layout = game::LayOutLevel(*map, 10, 10);
  // Four corners and two triangles for every drawn cell, nothing else.
  if (layout.mesh.vertices.size() % 4 || layout.mesh.triangles.size() != layout.mesh.vertices.size() / 4 * 6) std::abort();
  for (uint32_t i : layout.mesh.triangles)
    if (i >= layout.mesh.vertices.size()) std::abort();
  return 0;
}

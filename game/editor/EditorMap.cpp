/*
 * Builds the editor's integer cell grids and turns them into text. A grid comes either from the
 * starter layout or from a stored level fitted to a given size, and the dump writes it out row by
 * row, top row first.
 */
#include "game/editor/EditorMap.h"

namespace game {

EditorMapGrid StarterMap(int rows, int columns) {
  EditorMapGrid map(rows, columns, kNoTileCell);
  // Both limits are tested, so a map smaller than 4 x 8 gets only the part that fits.
  for (int r = 0; r < 4 && r < rows; ++r)
    for (int c = 0; c < 8 && c < columns; ++c) map.at(r, c) = r == 1 ? kCellGround : kCellAir;
  return map;
}

EditorMapGrid FitLevelToSize(const LevelMap& level, int rows, int columns, std::string& note) {
  EditorMapGrid map(rows, columns, 0);
  for (int r = 0; r < rows && r < level.rows(); ++r)
    for (int c = 0; c < columns && c < level.columns(); ++c) map.at(r, c) = level.at(r, c);
  note.clear();
  // Past this point at least one dimension differs, so the note has at least one part: a 90 x 10
  // level fitted to 12 rows and 80 columns gives "90 x 10 cells, padded with air to 12 rows and
  // cut to 80 columns".
  if (level.rows() == rows && level.columns() == columns) return map;
  auto part = [](int have, int want, const char* what) -> std::string {
    if (have == want) return "";
    return std::string(have < want ? "padded with air to " : "cut to ") + std::to_string(want) + " " + what;
  };
  std::string rowPart = part(level.rows(), rows, "rows");
  std::string columnPart = part(level.columns(), columns, "columns");
  note = std::to_string(level.columns()) + " x " + std::to_string(level.rows()) + " cells, " + rowPart +
         (!rowPart.empty() && !columnPart.empty() ? " and " : "") + columnPart;
  return map;
}

std::string DumpText(const EditorMapGrid& map) {
  std::string text;
  text.reserve(static_cast<size_t>(map.rows * map.columns * 3));
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.columns; ++c) {
      if (c) text += ',';
      const int code = map.at(r, c);
      text += std::to_string(code < 0 ? kCellAir : code);
    }
    text += '\n';
  }
  return text;
}

}  // namespace game

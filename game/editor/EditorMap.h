// The map the level editor paints, as plain data: a grid of cell codes in
// which -1 marks a cell that has no tile object (not paintable yet), the
// starter map, fitting a stored level to the editable size, and the dump
// text in the level map format the game reads.
#pragma once

#include <string>
#include <vector>

#include "game/world/LevelMap.h"

namespace game {

// [row, column], row 0 at the top.
template <class T>
struct EditorGrid {
  int rows = 0;
  int columns = 0;
  std::vector<T> cells;

  EditorGrid() = default;
  EditorGrid(int rowCount, int columnCount, T fill)
      : rows(rowCount), columns(columnCount), cells(static_cast<size_t>(rowCount * columnCount), fill) {}
  bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < columns && row < rows; }
  T& at(int row, int column) { return cells[static_cast<size_t>(row * columns + column)]; }
  const T& at(int row, int column) const { return cells[static_cast<size_t>(row * columns + column)]; }
};

using EditorMapGrid = EditorGrid<int>;

constexpr int kNoTileCell = -1;  // a cell without a tile object

// rows x columns of -1 whose first 4 rows x 8 columns are air, except row 1,
// which is plain ground (code 2): the skater's start.
EditorMapGrid StarterMap(int rows, int columns);

// A stored level at the editable size: padded with air (0) where it is
// smaller, cut where it is larger. `note` says what was done ("" when the
// level already had the size).
EditorMapGrid FitLevelToSize(const LevelMap& level, int rows, int columns, std::string& note);

// One line per row, the codes of every column separated by ",", each line
// ended by "\n"; a cell below 0 (no tile object) is written as 0.
std::string DumpText(const EditorMapGrid& map);

}  // namespace game

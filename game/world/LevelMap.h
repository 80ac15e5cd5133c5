// The level map: a grid of cell codes read from a level text, and the
// static layout built from it (the map mesh's quads, checkpoint, finish and
// token cells). Pure code, so it can be tested on text alone.
//
// Level text: one row per line, fields separated by commas, each a signed
// decimal 32-bit integer with optional white space around it. The first
// blank line ends the map. The first line fixes the column count; a shorter
// line leaves its missing cells 0, a longer one is an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Components.h"
#include "engine/core/Math.h"
#include "game/world/CellCodes.h"

namespace game {

// The widest map a level may be: far beyond any real level, and small
// enough that the map and its mesh stay a few megabytes.
constexpr int kMaxMapColumns = 4096;

// [row, column] with row 0 at the top and column 0 at the left.
class LevelMap {
 public:
  LevelMap() = default;
  LevelMap(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows) * static_cast<size_t>(columns), 0) {}

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool empty() const { return cells_.empty(); }
  bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
  // The cell must be inside the map.
  int32_t& at(int row, int column) { return cells_[Index(row, column)]; }
  int32_t at(int row, int column) const { return cells_[Index(row, column)]; }

 private:
  size_t Index(int row, int column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  }
  int rows_ = 0;
  int columns_ = 0;
  std::vector<int32_t> cells_;
};

// Why a level text could not be read. Lines and fields count from 1; 0
// when the fault is not in one of them.
struct LevelParseError {
  int line = 0;
  int field = 0;
  std::string what;
};

// The grid of a level text; none (with the reason in error) when it has no
// rows, a field that is not an integer, or a line longer than the first.
std::optional<LevelMap> ParseLevelMap(std::string_view text, LevelParseError* error = nullptr);

// One log line: "level <asset>: line 3, field 7: "x" is not an integer".
std::string DescribeLevelError(std::string_view asset, const LevelParseError& error);

// Collects the quads of the map mesh in growable lists.
struct MapMeshBuilder {
  std::vector<engine::Vec3> verts;
  std::vector<engine::Vec2> uvs;
  std::vector<uint32_t> tris;
  int vertCount = 0;

  MapMeshBuilder();
  // The picture of code in the cell whose top-left corner is (x, y, z). The
  // locations' tile atlases are packed alike (assets/location_tiles_HD.uv.h):
  // each picture keeps only the part of its square cell that shows
  // anything, so the quad covers that part of the cell and sampling stays
  // what the whole cell sampled. A code with no picture adds nothing.
  void AddTile(float x, float y, float z, float width, float height, int code);
  // The mesh, in list order.
  engine::MeshData ToMeshData() const;
};

// A token cell: where its object goes and its key in the token table.
struct TokenCell {
  int column = 0;
  int row = 0;
  int code = 0;
  engine::Vec3 position;  // middle of the cell's bottom edge
  std::string key;        // "column_row"
};

struct CellRef {
  int column = 0;
  int row = 0;
  int code = 0;
};

// Everything static the scene builds from a map, in scan order (rows from
// the top, columns from the left).
struct LevelLayout {
  engine::MeshData mesh;
  std::vector<engine::Vec2> checkPoints;   // (column, row) of checkpoint cells
  std::vector<engine::Vec2> finishPoints;  // (column, row) of finish cells
  std::vector<TokenCell> tokens;           // level-token and 3x-token cells
  std::vector<CellRef> outsideCells;       // codes above kHighestCellCode: left out as air
};

LevelLayout LayOutLevel(const LevelMap& map, float tileWidth, float tileHeight);

std::string TokenKey(int column, int row);

}  // namespace game

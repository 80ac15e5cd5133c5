#include "game/world/LevelMap.h"

#include <iterator>
#include <limits>

#include "assets/location_tiles_HD.uv.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Each edge of a cell's picture is sampled this part of a cell inward, so
// the neighbouring texels beyond the cell never bleed in.
constexpr double kCellInset = 0.003;

// Where the atlas is sampled at a point of a cell (0..1 from its top left
// edge, along one axis), in texels of the packed atlas: the mapping a whole
// cell has always had, moved to where the picture now lies.
double SampledTexel(int packedStart, int frameStart, int frameSize, double along) {
  const double inCell = (kCellInset + along * (1.0 - 2.0 * kCellInset)) * frameSize;
  return packedStart - frameStart + inCell;
}

// Counting '\r' as space lets files with Windows line ends parse like any other.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Accepts the field only if it is a number from end to end; out is left untouched on failure. An
// empty field or a lone sign is refused.
bool ParseInt32(std::string_view s, int32_t& out) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  int64_t v = 0;
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : static_cast<int64_t>(std::numeric_limits<int32_t>::max());
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Testing after every digit keeps v small enough that the next multiplication by 10 cannot
    // overflow 64 bits, however long the field.
    if (v > limit) return false;
  }
  out = static_cast<int32_t>(negative ? -v : v);
  return true;
}

// The field as it stands, shortened so one bad field cannot flood the log.
std::string Quoted(std::string_view field) {
  constexpr size_t kMax = 24;
  std::string s(field.substr(0, kMax));
  if (field.size() > kMax) s += "...";
  return "\"" + s + "\"";
}

}  // namespace

std::optional<LevelMap> ParseLevelMap(std::string_view text, LevelParseError* error) {
  auto fail = [&](int line, int field, std::string what) -> std::optional<LevelMap> {
    if (error) *error = LevelParseError{line, field, std::move(what)};
    return std::nullopt;
  };
  // A byte-order mark some editors put first would spoil the first field.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::vector<std::vector<int32_t>> rows;
  size_t columns = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) break;  // the first blank line ends the map

    const int lineNumber = static_cast<int>(rows.size()) + 1;
    std::vector<int32_t> cells;
    size_t start = 0;
    while (true) {
      if (cells.size() == static_cast<size_t>(kMaxMapColumns))
        return fail(lineNumber, 0, "the line has more than " + std::to_string(kMaxMapColumns) + " fields, the most columns a map may have");
      size_t comma = line.find(',', start);
      std::string_view field = Trim(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
      const int fieldNumber = static_cast<int>(cells.size()) + 1;
      int32_t value = 0;
      if (field.empty()) return fail(lineNumber, fieldNumber, "empty field");
      if (!ParseInt32(field, value)) return fail(lineNumber, fieldNumber, Quoted(field) + " is not a 32-bit integer");
      cells.push_back(value);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (rows.empty()) {
      columns = cells.size();
    } else if (cells.size() > columns) {
      return fail(lineNumber, static_cast<int>(columns) + 1,
                  "the line has " + std::to_string(cells.size()) + " fields, more than the " +
                      std::to_string(columns) + " of line 1");
    }
    rows.push_back(std::move(cells));
  }
  if (rows.empty()) return fail(1, 0, "no rows (the first line is blank)");

  LevelMap map(static_cast<int>(rows.size()), static_cast<int>(columns));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) map.at(static_cast<int>(r), static_cast<int>(c)) = rows[r][c];
  return map;
}

std::string DescribeLevelError(std::string_view asset, const LevelParseError& error) {
  // The name and the fields come from a file: no byte of theirs may reach a terminal as a command.
  std::string s = "level " + engine::EscapedForLog(asset) + ": ";
  if (error.line > 0) s += "line " + std::to_string(error.line);
  if (error.field > 0) s += ", field " + std::to_string(error.field);
  if (error.line > 0) s += ": ";
  return s + engine::EscapedForLog(error.what) + "; the level cannot be built";
}

MapMeshBuilder::MapMeshBuilder() {
  verts.reserve(1000);
  uvs.reserve(1000);
  tris.reserve(2000);
}

void MapMeshBuilder::AddTile(float x, float y, float z, float width, float height, int code) {
  namespace tiles = atlas::location_tiles;
  if (code < 0 || code >= static_cast<int>(std::size(tiles::cells))) return;
  const engine::AtlasRect& r = tiles::cells[code];
  if (r.w <= 0 || r.h <= 0) return;  // nothing to show

  // The kept part, as parts of the cell from its top left (y down).
  const double left = static_cast<double>(r.frameX) / r.frameW, right = static_cast<double>(r.frameX + r.w) / r.frameW;
  const double top = static_cast<double>(r.frameY) / r.frameH, bottom = static_cast<double>(r.frameY + r.h) / r.frameH;
  const auto n = static_cast<uint32_t>(vertCount);
  const float x0 = x + width * static_cast<float>(left), x1 = x + width * static_cast<float>(right);
  const float y0 = y - height * static_cast<float>(top), y1 = y - height * static_cast<float>(bottom);
  verts.push_back({x0, y0, z});
  verts.push_back({x1, y0, z});
  verts.push_back({x1, y1, z});
  verts.push_back({x0, y1, z});

  // u from the left, v from the bottom of the atlas.
  const auto u = [&](double along) { return static_cast<float>(SampledTexel(r.x, r.frameX, r.frameW, along) / r.atlasW); };
  const auto v = [&](double along) {
    return static_cast<float>(1.0 - SampledTexel(r.y, r.frameY, r.frameH, along) / r.atlasH);
  };
  const float uL = u(left), uR = u(right), vT = v(top), vB = v(bottom);
  uvs.push_back({uL, vT});
  uvs.push_back({uR, vT});
  uvs.push_back({uR, vB});
  uvs.push_back({uL, vB});

  tris.insert(tris.end(), {n, n + 1, n + 2, n + 2, n + 3, n});
  vertCount += 4;
}

engine::MeshData MapMeshBuilder::ToMeshData() const {
  engine::MeshData m;
  m.vertices = verts;
  m.uv = uvs;
  m.triangles = tris;
  m.disjointQuads = true;  // at most one rectangle per grid cell, inside it
  return m;
}

std::string TokenKey(int column, int row) { return std::to_string(column) + "_" + std::to_string(row); }

LevelLayout LayOutLevel(const LevelMap& map, float tileWidth, float tileHeight) {
  const float w = tileWidth, h = tileHeight;
  const float halfW = w * 0.5f, halfH = h * 0.5f;
  LevelLayout out;
  MapMeshBuilder mesh;
  for (int r = 0; r < map.rows(); ++r) {
    for (int c = 0; c < map.columns(); ++c) {
      const int code = map.at(r, c);
      if (code <= kCellAir) continue;
      const auto fc = static_cast<float>(c), fr = static_cast<float>(r);
      if (code > kHighestCellCode) {
        out.outsideCells.push_back({c, r, code});
        continue;
      }
      if (IsTokenCell(code)) {
        const float down = -h * fr;
        out.tokens.push_back({c, r, code, {w * fc, down - halfH, 0}, TokenKey(c, r)});
        continue;
      }
      if (code == kCellCheckpoint) out.checkPoints.push_back({fc, fr});
      if (code == kCellFinish) out.finishPoints.push_back({fc, fr});
      const float across = w * fc;
      const float down = -h * fr;
      mesh.AddTile(across - halfW, down + halfH, 0, w, h, code);
    }
  }
  out.mesh = mesh.ToMeshData();
  return out;
}

}  // namespace game

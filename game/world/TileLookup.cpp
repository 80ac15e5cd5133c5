#include "game/world/TileLookup.h"

#include <cmath>

#include "game/state/GlobalSettings.h"

namespace game {
namespace {

// A cell index from a whole-numbered float cell coordinate. Anything too
// far off for an int (or not a number) becomes a cell far outside every
// map, that stays outside when the grind range adds its few cells.
int CellIndex(float v) {
  constexpr int kFarOff = -1000000000;
  if (!(v > -1e9f && v < 1e9f)) return kFarOff;
  return static_cast<int>(v);
}

}  // namespace

bool IsHazard(int code) { return IsHazardCell(code); }

TileLookup::TileLookup() : tileWidth(GlobalSettings::tileWidth), tileHeight(GlobalSettings::tileHeight) {}

engine::Vec2 TileLookup::GetCurrentTileIndex(TileLookupOwner& owner) const {
  const engine::Vec3 s = owner.LookupSkater().position();
  const float halfSw = GlobalSettings::skaterWidth / 2.0f;
  const float halfSh = GlobalSettings::skaterHeight / 2.0f;
  const float halfTh0 = GlobalSettings::tileHeight / 2.0f;
  const float across = s.x + halfSw;
  const float column = std::trunc(across / tileWidth);
  const float feet = s.y - halfSh;
  const float below = feet - halfTh0;
  const float row = -std::trunc(below / tileHeight);
  // -trunc of a small negative number is -0; a cell index is never negative zero.
  return {column, row + 0.0f};
}

Tile* TileLookup::FindCurrentTile(TileLookupOwner& owner) {
  const engine::Vec2 cell = GetCurrentTileIndex(owner);
  return GetTileAtIndex(owner, CellIndex(cell.x), CellIndex(cell.y), true);
}

Tile* TileLookup::GetTileAtIndex(TileLookupOwner& owner, int xPos, int yPos, bool checkSlams) {
  const LevelMap& map = owner.LookupMap();
  if (!map.Contains(xPos, yPos)) return nullptr;
  const int code = map.at(yPos, xPos);
  if (code <= kCellAir) return nullptr;
  if (IsHazard(code)) {
    if (checkSlams && !owner.IsSlamming()) owner.OnSlamStart();
    return nullptr;
  }
  Tile* tile = tileMappings.TileForCode(code);
  if (tile) {
    const float x = tileWidth * static_cast<float>(xPos);
    const float y = tileHeight * static_cast<float>(yPos);
    tile->tilePos = {x, -y, 0};
  }
  return tile;
}

engine::Vec2 TileLookup::GetTilePositionFromXY(float xp, float yp) const {
  const float halfSh = GlobalSettings::skaterHeight / 2.0f;
  const float down = tileHeight * yp;
  const float centre = halfSh - down;
  return {tileWidth * xp, centre - Tile::collisionBuffer};
}

bool TileLookup::IsInRangeOfGrindableTile(TileLookupOwner& owner) {
  if (owner.IsSlamming()) return false;
  SkaterBody skater = owner.LookupSkater();
  if (Tile* current = owner.CurrentTile(); current && current->IsGrind(skater)) return true;

  const engine::Vec2 foot = GetCurrentTileIndex(owner);
  const int x = CellIndex(foot.x), y = CellIndex(foot.y);
  // At and below the feet, up to three columns ahead; never behind or above.
  static constexpr int kRange[10][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1},
                                        {1, 2}, {2, 2}, {2, 3}, {3, 2}, {3, 3}};
  Tile* rangeTiles[10];
  for (int i = 0; i < 10; ++i) rangeTiles[i] = GetTileAtIndex(owner, x + kRange[i][0], y + kRange[i][1], false);
  for (Tile* t : rangeTiles)
    if (t && t->IsGrind(skater)) return true;
  return false;
}

}  // namespace game

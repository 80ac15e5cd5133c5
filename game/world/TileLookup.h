// The tile lookups of the game scene's controller: which cell is under the
// skater's feet, which tile answers for a cell, where the skater stands on
// a cell's ground, and whether a grind can start. The controller holds one
// TileLookup and forwards its operations of the same names to it; what the
// lookups need from the controller comes through TileLookupOwner.
#pragma once

#include "engine/core/Math.h"
#include "game/world/LevelMap.h"
#include "game/world/TileRegistry.h"

namespace game {

// The fill codes: below the ground they are solid, and a foot cell holding
// one is a fall into it.
bool IsHazard(int code);

class TileLookupOwner {
 public:
  virtual ~TileLookupOwner() = default;
  virtual const LevelMap& LookupMap() const = 0;
  virtual SkaterBody LookupSkater() = 0;
  virtual bool IsSlamming() const = 0;
  // A hazard cell under the feet.
  virtual void OnSlamStart() = 0;
  // The tile found under the feet this frame (currTile), or none.
  virtual Tile* CurrentTile() const = 0;
};

class TileLookup {
 public:
  TileLookup();

  // The map cell under the middle of the skater's feet, as (column, row).
  engine::Vec2 GetCurrentTileIndex(TileLookupOwner& owner) const;
  // The tile of the foot cell; a hazard cell there starts a slam.
  Tile* FindCurrentTile(TileLookupOwner& owner);
  // The tile of a cell with its tilePos set to the cell's centre; none for
  // air, hazards, tokens, codes without a tile and cells off the map. With
  // checkSlams a hazard cell starts a slam unless one is under way.
  Tile* GetTileAtIndex(TileLookupOwner& owner, int xPos, int yPos, bool checkSlams);
  // Where the skater's centre is when he stands on the ground of cell (xp, yp).
  engine::Vec2 GetTilePositionFromXY(float xp, float yp) const;
  // May a grind trick start: the tile under the feet, or one of ten cells
  // at and below the feet up to three columns ahead, is a grind surface.
  bool IsInRangeOfGrindableTile(TileLookupOwner& owner);

  TileRegistry tileMappings;
  // The controller's tile size: the global one until LevelSetup's copy is
  // taken after the map is loaded.
  float tileWidth;
  float tileHeight;
};

}  // namespace game

// One object of every tile class and the registry tileMappings from cell
// code to tile. All cells with the same code, and all codes of one class,
// share one object. A copy of the registry (a snapshot of a run) owns its
// own objects and points at them.
#pragma once

#include <array>

#include "game/world/TileBlocks.h"
#include "game/world/TileGrinds.h"
#include "game/world/TileObstacles.h"
#include "game/world/TileRamps.h"
#include "game/world/TileVehicles.h"

namespace game {

constexpr int numberOfTiles = 75;  // cell codes 0 to 74

class TileRegistry {
 public:
  TileRegistry() { FillTileMappings(); }
  TileRegistry(const TileRegistry& o) : tiles_(o.tiles_) { FillTileMappings(); }
  TileRegistry& operator=(const TileRegistry& o) {
    tiles_ = o.tiles_;
    FillTileMappings();
    return *this;
  }

  // Points every code at its class's object; codes that are not solid
  // (air, hazards, tokens) get none.
  void FillTileMappings();

  // The tile of a cell code; none for any code without an entry, including
  // codes outside 0..74.
  Tile* TileForCode(int code) const {
    return code >= 0 && code < numberOfTiles ? tileMappings[static_cast<size_t>(code)] : nullptr;
  }

  // The object of this registry that plays the part `tile` plays in `other`
  // (a pointer kept across a copy of the registry); none for none.
  Tile* Same(const Tile* tile, const TileRegistry& other) const;

  std::array<Tile*, numberOfTiles> tileMappings{};

 private:
  struct Tiles {
    Tile1 t1;
    Tile2 t2;
    Tile3 t3;
    Tile4 t4;
    Tile6 t6;
    Tile7 t7;
    Tile8 t8;
    Tile9 t9;
    Tile10 t10;
    Tile11 t11;
    Tile16 t16;
    Tile17 t17;
    Tile18 t18;
    Tile19 t19;
    Tile20 t20;
    Tile21 t21;
    Tile23 t23;
    Tile24 t24;
    Tile25 t25;
    Tile26 t26;
    Tile32 t32;
    Tile33 t33;
    Tile34 t34;
    Tile35 t35;
    Tile36 t36;
    Tile37 t37;
    Tile38 t38;
    Tile39 t39;
    Tile40 t40;
    Tile41 t41;
    Tile44 t44;
    Tile46 t46;
    Tile47 t47;
    Tile48 t48;
    Tile49 t49;
    Tile50 t50;
    Tile51 t51;
    Tile52 t52;
    Tile53 t53;
    Tile54 t54;
    Tile55 t55;
    Tile56 t56;
    Tile57 t57;
    Tile59 t59;
    Tile61 t61;
    Tile62 t62;
    Tile67 t67;
    Tile70 t70;
    Tile71 t71;
    Tile72 t72;
    Tile74 t74;
  };
  Tiles tiles_;
};

}  // namespace game

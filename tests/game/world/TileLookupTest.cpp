// The controller's tile lookups on small maps.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/core/World.h"
#include "game/state/GlobalSettings.h"
#include "game/world/TileLookup.h"

using namespace game;

namespace {

// The parts of the skater's controller the lookups ask about.
class FakeController : public TileLookupOwner {
 public:
  explicit FakeController(LevelMap m) : map(std::move(m)) { skater = world.Create("skater"); }
  const LevelMap& LookupMap() const override { return map; }
  SkaterBody LookupSkater() override { return SkaterBody(world, skater); }
  bool IsSlamming() const override { return slamming; }
  void OnSlamStart() override {
    ++slamsStarted;
    slamming = true;
  }
  Tile* CurrentTile() const override { return currTile; }

  void Place(float x, float y) { world.SetPosition(skater, {x, y, 0}); }

  LevelMap map;
  engine::World world;
  engine::ObjectId skater;
  bool slamming = false;
  int slamsStarted = 0;
  Tile* currTile = nullptr;
};

LevelMap Filled(int rows, int columns, std::initializer_list<std::tuple<int, int, int>> cells) {
  LevelMap m(rows, columns);
  for (auto [column, row, code] : cells) m.at(row, column) = code;
  return m;
}

class TileLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalSettings::ResetState(); }
};

TEST_F(TileLookupTest, FootCellIsTheCellUnderTheMiddleOfTheFeet) {
  FakeController c(LevelMap(5, 5));
  TileLookup lookup;
  struct { float x, y, column, row; } cases[] = {
      {24, -5.7f, 2, 1},  // the level start
      {5, -5.7f, 1, 1},   // a centre on a column border counts to the right column
      {4.99f, -5.7f, 0, 1},
      {0, 0, 0, 1},       // feet on the top edge of row 1 count to row 1
      {0, 0.01f, 0, 0},
      {0, 19.9f, 0, 0},   // feet less than 10 above the map still give row 0
      {0, 20, 0, -1},
      {-4.9f, -5.7f, 0, 1},
  };
  for (auto k : cases) {
    c.Place(k.x, k.y);
    engine::Vec2 cell = lookup.GetCurrentTileIndex(c);
    EXPECT_EQ(cell.x, k.column) << k.x << ", " << k.y;
    EXPECT_EQ(cell.y, k.row) << k.x << ", " << k.y;
    if (k.row == 0) {
      EXPECT_FALSE(std::signbit(cell.y)) << "row 0 is +0";
    }
  }
}

TEST_F(TileLookupTest, SharedTileGetsTheCentreOfTheCellLookedUp) {
  FakeController c(Filled(5, 10, {{2, 1, 5}, {7, 3, 22}}));
  TileLookup lookup;
  Tile* a = lookup.GetTileAtIndex(c, 2, 1, true);
  Tile* b = lookup.GetTileAtIndex(c, 7, 3, true);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->GetTileID(), 2);
  EXPECT_EQ(b->tilePos, (engine::Vec3{70, -30, 0}));
}

TEST_F(TileLookupTest, NoTileOffTheMapOrOnCellsWithoutOne) {
  FakeController c(Filled(3, 4, {{0, 0, -957}, {1, 0, 42}, {2, 0, 14}, {3, 0, 80}, {0, 1, 2147483647},
                                 {1, 1, 75}, {2, 1, 1}}));
  TileLookup lookup;
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}, {-1000000000, -1000000000}})
    EXPECT_EQ(lookup.GetTileAtIndex(c, x, y, true), nullptr) << x << ", " << y;
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {3, 2}})
    EXPECT_EQ(lookup.GetTileAtIndex(c, x, y, true), nullptr) << x << ", " << y;
  EXPECT_NE(lookup.GetTileAtIndex(c, 2, 1, true), nullptr);
  // A skater far off any map, or at a position that is not a number, finds nothing.
  c.Place(1e30f, -1e30f);
  EXPECT_EQ(lookup.FindCurrentTile(c), nullptr);
  c.Place(NAN, NAN);
  EXPECT_EQ(lookup.FindCurrentTile(c), nullptr);
}

TEST_F(TileLookupTest, HazardUnderTheFeetStartsOneSlam) {
  FakeController c(Filled(3, 5, {{2, 1, 29}, {3, 1, 27}}));
  TileLookup lookup;
  c.Place(24, -5.7f);  // foot cell (2, 1)
  EXPECT_EQ(lookup.FindCurrentTile(c), nullptr);
  EXPECT_EQ(lookup.FindCurrentTile(c), nullptr);
  EXPECT_EQ(c.slamsStarted, 1);
  // Without checkSlams a hazard is only air.
  c.slamming = false;
  EXPECT_EQ(lookup.GetTileAtIndex(c, 3, 1, false), nullptr);
  EXPECT_EQ(c.slamsStarted, 1);
}

TEST_F(TileLookupTest, StandingPositionOnACellsGround) {
  TileLookup lookup;
  EXPECT_EQ(lookup.GetTilePositionFromXY(5, 2), (engine::Vec2{50, -15.7f}));
  // It is where Tile2 puts the skater (to the last bit of a float).
  FakeController c(Filled(4, 8, {{5, 2, 2}}));
  c.Place(50, -20);
  Tile* t = lookup.GetTileAtIndex(c, 5, 2, false);
  SkaterBody s = c.LookupSkater();
  ASSERT_TRUE(t->CheckCollision(s));
  EXPECT_FLOAT_EQ(c.world.Position(c.skater).y, lookup.GetTilePositionFromXY(5, 2).y);
}

TEST_F(TileLookupTest, GrindRangeIsTenCellsAtAndBelowTheFeetAhead) {
  // Foot cell (3, 3): skater centre (30, -25), feet at -30.
  const std::pair<int, int> inRange[] = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1},
                                         {1, 2}, {2, 2}, {2, 3}, {3, 2}, {3, 3}};
  const std::pair<int, int> outOfRange[] = {{0, 0},  {-1, 0}, {-1, 1}, {-1, 3}, {0, -1}, {1, -1},
                                            {3, -1}, {2, 0},  {2, 1},  {3, 1},  {1, 3},  {4, 2}, {0, 4}};
  for (auto [dx, dy] : inRange) {
    FakeController c(Filled(10, 10, {{3 + dx, 3 + dy, 8}}));
    c.Place(30, -25);
    TileLookup lookup;
    EXPECT_TRUE(lookup.IsInRangeOfGrindableTile(c)) << dx << ", " << dy;
  }
  for (auto [dx, dy] : outOfRange) {
    FakeController c(Filled(10, 10, {{3 + dx, 3 + dy, 8}}));
    c.Place(30, -25);
    TileLookup lookup;
    EXPECT_FALSE(lookup.IsInRangeOfGrindableTile(c)) << dx << ", " << dy;
  }
}

TEST_F(TileLookupTest, GrindRangeAsksTheTilesAndNeverSlams) {
  // A ground tile and a hazard in range: no grind, no slam.
  FakeController c(Filled(10, 10, {{3, 4, 2}, {4, 4, 29}}));
  c.Place(30, -25);
  TileLookup lookup;
  EXPECT_FALSE(lookup.IsInRangeOfGrindableTile(c));
  EXPECT_EQ(c.slamsStarted, 0);
  // Tile7 grinds only on its right half, judged at the cell it was looked up for.
  FakeController half(Filled(10, 10, {{4, 3, 7}}));
  half.Place(30, -25);  // left of that cell's centre
  EXPECT_FALSE(lookup.IsInRangeOfGrindableTile(half));
  // The tile under the feet counts first; a slamming skater never grinds.
  FakeController onRail(LevelMap(10, 10));
  onRail.Place(30, -25);
  onRail.currTile = lookup.tileMappings.TileForCode(8);
  EXPECT_TRUE(lookup.IsInRangeOfGrindableTile(onRail));
  onRail.slamming = true;
  EXPECT_FALSE(lookup.IsInRangeOfGrindableTile(onRail));
}

TEST_F(TileLookupTest, UsesTheControllersTileSize) {
  FakeController c(Filled(3, 3, {{1, 1, 2}}));
  TileLookup lookup;
  lookup.tileWidth = 20;
  lookup.tileHeight = 20;
  Tile* t = lookup.GetTileAtIndex(c, 1, 1, false);
  EXPECT_EQ(t->tilePos, (engine::Vec3{20, -20, 0}));
  EXPECT_EQ(lookup.GetTilePositionFromXY(1, 1), (engine::Vec2{20, -15.7f}));
}

}  // namespace

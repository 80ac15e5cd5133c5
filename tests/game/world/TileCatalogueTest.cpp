// The tile catalogue against a cell centred on (100, -50): top edge T = -45,
// left edge L = 95, sizes 10. Heights are the skater's feet (his centre is
// 5 above them); the exact boundaries are compared as 32-bit floats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "game/state/GlobalSettings.h"
#include "game/world/TileRegistry.h"

using namespace game;

namespace {

// NaN equals nothing, itself included, so a reader of the table must test for it with std::isnan;
// a comparison with == would not match.
constexpr float kNone = NAN;  // feet stay where they were

// Shared ground for the table tests. TileAt moves the tile for a code onto the test cell, Place
// puts the skater at a chosen x and feet height and returns a body bound to the same world, the
// test calls one tile method, and Feet reads the outcome back from the world. A body is made
// afresh for each new position.
class TileCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tiles hold sizes drawn from GlobalSettings, so the defaults have to be back before the
    // registry is built. The numbers in the tables hold for tiles of 10 by 10 only.
    GlobalSettings::ResetState();
    // The grind depth is a static shared by all tiles and outlives a test. It is set here and
    // again in TearDown, so a test that changes it cannot shift the rail heights of the next one.
    Tile::grindDepth = Tile::normalGrindDepth;
    registry = std::make_unique<TileRegistry>();
    skater = world.Create("skater");
  }
  void TearDown() override { Tile::grindDepth = Tile::normalGrindDepth; }

  // Several codes can share one Tile object, so the position is written again on each call, and
  // references got for two such codes are the same tile. A code without a tile records a failure
  // but still yields a usable object, which lets the calling loop go on.
  Tile& TileAt(int code) {
    Tile* t = registry->TileForCode(code);
    // An ASSERT would not compile here, because GoogleTest's fatal checks return without a value
    // and this method returns a reference.
    EXPECT_NE(t, nullptr) << "code " << code;
    // Static, so that the returned reference stays valid after the call ends.
    static Tile none;
    if (!t) return none;
    t->tilePos = {100, -50, 0};
    return *t;
  }
  // Converts feet to centre: feet at -46 put the centre at y = -41. The z of 3 is an arbitrary
  // non-zero depth, so a tile that reset z would be noticed.
  SkaterBody Place(float sx, float feet) {
    world.SetPosition(skater, {sx, feet + 5.0f, 3});
    return SkaterBody(world, skater);
  }
  // The inverse of the offset in Place. In float the round trip can differ from the original
  // number in its last bits.
  float Feet() const { return world.Position(skater).y - 5.0f; }

  engine::World world;
  engine::ObjectId skater;
  std::unique_ptr<TileRegistry> registry;
};

// One CheckCollision call. In this table a row without contact has kNone, and a row with contact
// gives the height the feet are set to, however deep they started: code 2 ends at -50.7 from -51
// and from -60 alike.
struct SurfaceCase {
  int code;
  float sx, feet;
  bool contact;
  float feetAfter;  // kNone: not moved
};

// Every row of the surface table: a point on each side of its contact line
// or half, and where the feet end.
const SurfaceCase kSurfaces[] = {
    // full-height blocks: contact at T - cb = -45.7
    {1, 100, -45.7f, true, -45.7f}, {1, 100, -45.6f, false, kNone},
    {56, 97, -46, true, -45.7f}, {35, 103, -46, true, -45.7f}, {35, 103, -45.6f, false, kNone},
    // half-height blocks: contact at ty - cb = -50.7
    {2, 100, -50.7f, true, -50.7f}, {2, 100, -50.6f, false, kNone}, {2, 100, -60, true, -50.7f},
    {5, 96, -51, true, -50.7f}, {15, 96, -51, true, -50.7f}, {22, 104, -51, true, -50.7f},
    {45, 104, -51, true, -50.7f}, {46, 100, -51, true, -50.7f}, {46, 100, -50.6f, false, kNone},
    {48, 100, -51, true, -50.7f}, {36, 100, -51, true, -50.7f}, {44, 100, -51, true, -50.7f},
    {44, 100, -50.6f, false, kNone},
    // half-height in the left half (centre included)
    {19, 100, -51, true, -50.7f}, {19, 100.01f, -51, false, kNone}, {19, 96, -50.6f, false, kNone},
    {41, 100, -51, true, -50.7f}, {41, 100.01f, -51, false, kNone},
    {47, 100, -51, true, -50.7f}, {47, 100.01f, -51, false, kNone},
    // half-height in the right half (centre included)
    {18, 100, -51, true, -50.7f}, {18, 99.99f, -51, false, kNone}, {18, 104, -50.6f, false, kNone},
    {49, 100, -51, true, -50.7f}, {49, 99.99f, -51, false, kNone},
    // full-height halves
    {20, 100, -46, true, -45.7f}, {20, 100.01f, -46, false, kNone}, {20, 96, -45.6f, false, kNone},
    {21, 100, -46, true, -45.7f}, {21, 99.99f, -46, false, kNone}, {21, 104, -45.6f, false, kNone},
    // step down: high left, low right; the high half wins at the centre
    {25, 99, -46, true, -45.7f}, {25, 101, -46, false, kNone}, {25, 101, -51, true, -50.7f},
    {25, 100, -46, true, -45.7f}, {25, 99, -45.6f, false, kNone},
    {40, 99, -46, true, -45.7f}, {40, 101, -46, false, kNone}, {40, 101, -51, true, -50.7f},
    // step up: low left, high right
    {26, 101, -46, true, -45.7f}, {26, 99, -46, false, kNone}, {26, 99, -51, true, -50.7f},
    {26, 100, -46, true, -45.7f}, {26, 101, -45.6f, false, kNone},
    // ground only at and left of the left edge
    {59, 95, -51, true, -50.7f}, {59, 95.1f, -51, false, kNone}, {59, 94, -50.6f, false, kNone},
    // flat rails and ledges: T - gd = -45.45
    {6, 100, -45.45f, true, -45.45f}, {6, 100, -45.44f, false, kNone}, {13, 97, -46, true, -45.45f},
    {55, 97, -46, true, -45.45f}, {57, 103, -46, true, -45.45f}, {8, 100, -45.45f, true, -45.45f},
    {8, 100, -45.44f, false, kNone}, {38, 103, -46, true, -45.45f},
    // ground left, rail right; the ground wins at the centre
    {7, 100, -50.7f, true, -50.7f}, {7, 99, -46, false, kNone}, {7, 101, -46, true, -45.45f},
    {7, 100, -46, true, -45.45f}, {7, 101, -45.44f, false, kNone}, {37, 99, -51, true, -50.7f},
    {37, 101, -46, true, -45.45f},
    // rail left, ground right; the rail wins at the centre
    {9, 99, -46, true, -45.45f}, {9, 101, -46, false, kNone}, {9, 101, -51, true, -50.7f},
    {9, 100, -51, true, -45.45f}, {9, 99, -45.44f, false, kNone}, {39, 99, -46, true, -45.45f},
    {39, 101, -51, true, -50.7f},
    // downhill rail from the top-left corner, at u = 4: -47.45
    {10, 99, -47.45f, true, -47.45f}, {10, 99, -47.44f, false, kNone}, {10, 95, -45.45f, true, -45.45f},
    {12, 99, -48, true, -47.45f}, {52, 99, -48, true, -47.45f}, {53, 99, -48, true, -47.45f},
    // downhill rail from the middle of the left edge, at u = 4: -52.45
    {11, 99, -52.45f, true, -52.45f}, {11, 99, -52.44f, false, kNone}, {11, 105, -55.5f, true, -55.45f},
    {54, 99, -53, true, -52.45f}, {61, 99, -53, true, -52.45f}, {62, 99, -53, true, -52.45f},
    {62, 99, -52.44f, false, kNone},
    // ramps: contact at the line, feet cb below it
    {24, 99, -47, true, -47.7f}, {24, 99, -46.99f, false, kNone}, {51, 99, -47, true, -47.7f},
    {33, 99, -52, true, -52.7f}, {33, 99, -51.99f, false, kNone},
    {23, 99, -48, true, -48.7f}, {23, 99, -47.99f, false, kNone}, {50, 99, -48, true, -48.7f},
    {32, 99, -53, true, -53.7f}, {32, 99, -52.99f, false, kNone},
    // vehicles
    {70, 100, -45, true, -45}, {70, 100, -44.99f, false, kNone},
    {71, 100, -50.05f, true, -50.05f}, {71, 100, -50.04f, false, kNone},
    {72, 100, -50.05f, true, -50.05f}, {72, 100, -50.04f, false, kNone}, {73, 104, -51, true, -50.05f},
    {74, 100, -52.95f, true, -52.95f}, {74, 100, -52.94f, false, kNone},
    // no surface at all, however deep
    {3, 100, -60, false, kNone}, {60, 100, -60, false, kNone}, {4, 100, -60, false, kNone},
    {16, 100, -60, false, kNone}, {17, 100, -60, false, kNone}, {67, 100, -60, false, kNone},
    {68, 100, -60, false, kNone}, {69, 100, -60, false, kNone},
};

TEST_F(TileCatalogue, SurfacesContactAndSnapAsTheTableSays) {
  for (const SurfaceCase& c : kSurfaces) {
    // Names the row in each failure message. The checks below are non-fatal, so one run reports
    // all the bad rows.
    SCOPED_TRACE("code " + std::to_string(c.code) + " at sx " + std::to_string(c.sx) + ", feet " +
                 std::to_string(c.feet));
    SkaterBody s = Place(c.sx, c.feet);
    // Read back from the world instead of taken from c.feet, because adding and subtracting 5 may
    // round. This way the check that the feet did not move can be exact.
    const float before = Feet();
    EXPECT_EQ(TileAt(c.code).CheckCollision(s), c.contact);
    if (std::isnan(c.feetAfter)) {
      EXPECT_EQ(Feet(), before);
    } else {
      // The snapped height passes through several float operations, so it is compared with a
      // tolerance. The next test repeats selected rows without one.
      EXPECT_NEAR(Feet(), c.feetAfter, 1e-4f);
    }
    EXPECT_EQ(world.Position(skater).x, c.sx);  // only y ever changes
    EXPECT_EQ(world.Position(skater).z, 3);
  }
}

// Pins the contact line as inclusive: feet exactly on it touch, and the next float above does not.
// The rows cover flat ground, downhill rails and ramps. On a ramp the line and the resting height
// differ: code 24 touches at -47 and leaves the feet at -47.7.
TEST_F(TileCatalogue, BoundaryExamplesHoldExactlyInFloat) {
  struct Exact {
    int code;
    float sx, feet;
    bool contact;
    float feetAfter;
  } cases[] = {
      {2, 100, -50.7f, true, -50.7f},
      {10, 99, -47.45f, true, -47.45f},
      {11, 99, -52.45f, true, -52.45f},
      {24, 99, -47, true, -47.7f},
      {23, 99, -48, true, -48.7f},
      {59, 95, -50.7f, true, -50.7f},
  };
  // The body is placed twice per row, since the first CheckCollision may have moved the skater.
  for (const Exact& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    SkaterBody s = Place(c.sx, c.feet);
    ASSERT_EQ(TileAt(c.code).CheckCollision(s), c.contact);
    EXPECT_EQ(Feet(), c.feetAfter);
    // One float step higher is above the line.
    s = Place(c.sx, std::nextafter(c.feet, 0.0f));
    // The heights in this table are negative, so the step toward 0.0f goes up.
    EXPECT_FALSE(TileAt(c.code).CheckCollision(s));
  }
}

// SetUp built the registry under the normal depth, so these results need the tiles to read the
// static at the time of the call and not keep a copy from construction.
TEST_F(TileCatalogue, GrindSurfacesReadTheCurrentGrindDepth) {
  Tile::grindDepth = Tile::smithGrindDepth;
  SkaterBody s = Place(100, -46);
  EXPECT_FALSE(TileAt(8).CheckCollision(s));  // the rail is now 2 below the top
  s = Place(100, -47.5f);
  EXPECT_TRUE(TileAt(8).CheckCollision(s));
  EXPECT_NEAR(Feet(), -47, 1e-4f);
  // Here u = 99 - 95 = 4, so the rail is at -45 - 2 - 2 = -49. Feet at -50 are below it and are
  // lifted onto it.
  s = Place(99, -50);
  EXPECT_TRUE(TileAt(10).CheckCollision(s));
  EXPECT_NEAR(Feet(), -49, 1e-4f);  // T - 0.5u - 2
  // With the depth at 2 the vehicle's line is -50 + 0.4 - 2 = -51.6. Feet at -51 are above it and
  // those at -52 below, while under the normal depth -51 would already touch.
  s = Place(100, -51);
  EXPECT_FALSE(TileAt(71).CheckCollision(s));
  s = Place(100, -52);
  EXPECT_TRUE(TileAt(71).CheckCollision(s));
  EXPECT_NEAR(Feet(), -51.6f, 1e-4f);  // ty + 0.4 - 2
}

// Contact is reported from feet at 60, far above the top edge at -45, down to the bottom edge at
// -55. A caller therefore cannot take a true result to mean that the feet were snapped to a
// surface.
TEST_F(TileCatalogue, Tile34TouchesEverywhereWithoutMovingTheSkater) {
  for (float feet : {60.0f, -45.0f, -50.0f, -55.0f}) {
    SkaterBody s = Place(97, feet);
    EXPECT_TRUE(TileAt(34).CheckCollision(s));
    // The expected y uses the same float expression as Place, so exact equality is sound.
    EXPECT_EQ(world.Position(skater), (engine::Vec3{97, feet + 5.0f, 3}));
  }
}

// One CheckSlam call. Many limits lie 2.7 (sb in the notes below) under the tile's own surface:
// code 18 has ground at -50.7, giving -53.4, so feet at -53.5 slam and at -53.3 do not. Code 21
// has its top at -45.7, giving -48.4 in the same way.
struct SlamCase {
  int code;
  float sx, feet;
  bool slam;
};

// Most limits are bracketed by a slamming row and a harmless one close by. For codes 16, 17 and 41
// the rows vary the side instead: 16 slams at x = 100 with feet at 0, yet not at 100.01 with feet
// at -60.
const SlamCase kSlams[] = {
    // wedge below a line from the middle of the left edge, past the first third
    {3, 100, -52.5f, true}, {3, 100, -52.4f, false}, {3, 98, -60, false}, {3, 98.4f, -52, true},
    {60, 100, -53, true},
    {4, 99, -49.8f, true}, {4, 99, -49.6f, false},
    // sb below the downhill rail: at u = 4, -50.15
    {10, 99, -50.15f, true}, {10, 99, std::nextafter(-50.15f, 0.0f), false}, {12, 99, -51, true},
    {52, 99, -51, true}, {53, 99, -51, true},
    {24, 99, -49.8f, true}, {24, 99, -49.6f, false}, {51, 99, -49.8f, true},
    {16, 100, 0, true}, {16, 100.01f, -60, false},
    {17, 100, 0, true}, {17, 99.99f, -60, false},
    {41, 100, -60, false}, {41, 100.01f, 0, true},
    {18, 100, -53.5f, true}, {18, 100, -53.3f, false}, {18, 99.9f, -53.5f, false},
    {21, 100, -48.5f, true}, {21, 100, -48.3f, false}, {21, 99.9f, -48.5f, false},
    {26, 100, -48.5f, true}, {26, 100, -48.3f, false}, {26, 99.9f, -48.5f, false},
    {47, 100, -50.7f, true}, {47, 100, -50.6f, false}, {47, 99.9f, -50.7f, false},
    {49, 100, -50.7f, true}, {49, 100, -50.6f, false}, {49, 100.1f, -50.7f, false},
    {48, 95, -50.7f, true}, {48, 105, -50.6f, false},
    {67, 100, -52.8f, true}, {67, 100, -52.6f, false}, {68, 100, -52.8f, true}, {69, 100, -52.8f, true},
    // rail half: sb below the rail; ground half: sb below ty - gd
    {7, 101, -48.2f, true}, {7, 101, -48.1f, false}, {7, 100, -48.2f, true}, {7, 99, -48.2f, false},
    {7, 99, -53.2f, true}, {7, 99, -53.1f, false}, {37, 101, -48.2f, true}, {37, 99, -53.2f, true},
    {71, 100, -52.5f, true}, {71, 100, -52.45f, false},
    // obstacle in the middle half, 2.1 high
    {36, 102, -47.2f, true}, {36, 103, -47.2f, false}, {36, 97.5f, -47.2f, false}, {36, 97.6f, -47.2f, true},
    {36, 100, -47.1f, false},
    // narrow post in the middle third
    {61, 101.6f, -52.2f, true}, {61, 101.7f, -52.2f, false}, {61, 98.4f, -52.2f, true},
    {61, 98.3f, -52.2f, false}, {61, 100, -52.1f, false}, {62, 100, -52.2f, true}, {62, 101.7f, -52.2f, false},
};

// CheckSlam is asked straight after placing the skater, with no CheckCollision before it. A
// collision would first lift the feet to the surface and so hide the depth that the slam limits
// measure.
TEST_F(TileCatalogue, SlamsAsTheTableSays) {
  for (const SlamCase& c : kSlams) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " at sx " + std::to_string(c.sx) + ", feet " +
                 std::to_string(c.feet));
    SkaterBody s = Place(c.sx, c.feet);
    EXPECT_EQ(TileAt(c.code).CheckSlam(s), c.slam);
  }
}

// Checks both directions: a listed tile must slam at some sampled point, and an unlisted one at
// none. A new slamming tile needs its code in the list and a point of the grid inside its slam
// area.
TEST_F(TileCatalogue, OnlyTheListedTilesSlamAndOnlyTile44Boosts) {
  const int slamming[] = {3, 4, 7, 10, 12, 16, 17, 18, 21, 24, 26, 36, 37, 41, 47, 48, 49,
                          51, 52, 53, 60, 61, 62, 67, 68, 69, 71};
  for (int code = 0; code < numberOfTiles; ++code) {
    // TileAt reports a failure for a code without a tile, so such codes are passed over first.
    if (!registry->TileForCode(code)) continue;
    SCOPED_TRACE("code " + std::to_string(code));
    const bool canSlam = std::find(std::begin(slamming), std::end(slamming), code) != std::end(slamming);
    bool slammedSomewhere = false, boosted = false;
    // 5 by 7 points, from above the cell to well below it. The columns 98, 100 and 102 matter for
    // narrow obstacles: code 36, for example, slams between x = 97.5 and 102.5 only, so the two
    // edge columns would miss it.
    for (float sx : {95.0f, 98.0f, 100.0f, 102.0f, 105.0f})
      for (float feet : {-40.0f, -46.0f, -47.5f, -51.0f, -53.0f, -56.0f, -70.0f}) {
        SkaterBody s = Place(sx, feet);
        slammedSomewhere |= TileAt(code).CheckSlam(s);
        boosted |= TileAt(code).CheckBoost(s);
      }
    EXPECT_EQ(slammedSomewhere, canSlam);
    EXPECT_EQ(boosted, code == 44);
  }
  // The same points and answers as in code 36's slam rows: the shape is alike, but here it boosts
  // instead.
  struct { float sx, feet; bool boost; } boosts[] = {
      {102, -47.2f, true}, {103, -47.2f, false}, {97.5f, -47.2f, false}, {100, -47.1f, false}};
  for (auto b : boosts) {
    SkaterBody s = Place(b.sx, b.feet);
    EXPECT_EQ(TileAt(44).CheckBoost(s), b.boost) << b.sx << ", " << b.feet;
  }
}

// Expected answers of the property getters. The id is what GetTileID returns and may differ from
// the map code: 5, 15, 22 and 45 all report 2. An equal id does not mean a shared object either,
// as 11 and 61 both report 11 but are separate tiles.
struct FlagCase {
  int code, id;
  bool grind, ledge, vehicle;
  float slope, target;
};

// Needs a row for each code that has a tile, except the four half rails, or the closing loop of
// the test below fails. The target does not follow from the slope: codes 6, 13, 55 and 57 are flat
// and still have 26.
const FlagCase kFlags[] = {
    {1, 1, false, false, false, 0, 0},       {56, 56, false, true, false, 0, 0},
    {2, 2, false, false, false, 0, 0},       {5, 2, false, false, false, 0, 0},
    {15, 2, false, false, false, 0, 0},      {22, 2, false, false, false, 0, 0},
    {45, 2, false, false, false, 0, 0},      {46, 46, false, false, false, 0, 0},
    {47, 47, false, false, false, 0, 0},     {48, 48, false, false, false, 0, 0},
    {49, 49, false, false, false, 0, 0},     {3, 3, false, false, false, 0, 0},
    {60, 3, false, false, false, 0, 0},      {4, 4, false, false, false, 0, 0},
    {6, 6, true, false, false, 0, 26},       {13, 6, true, false, false, 0, 26},
    {55, 55, true, true, false, 0, 26},      {57, 57, true, true, false, 0, 26},
    {8, 8, true, false, false, 0, 0},        {38, 38, true, true, false, 0, 0},
    {10, 10, true, false, false, 22.5f, 26}, {12, 10, true, false, false, 22.5f, 26},
    {52, 52, true, true, false, 22.5f, 26},  {53, 53, true, true, false, 22.5f, 26},
    {11, 11, true, false, false, 22.5f, 26}, {61, 11, true, false, false, 22.5f, 26},
    {54, 54, true, true, false, 22.5f, 26},  {62, 62, true, true, false, 22.5f, 26},
    {16, 16, false, false, false, 0, 0},     {17, 17, false, false, false, 0, 0},
    {18, 18, false, false, false, 0, 0},     {19, 19, false, false, false, 0, 0},
    {20, 20, false, false, false, 0, 0},     {21, 21, false, false, false, 0, 0},
    {25, 25, false, false, false, 0, 0},     {26, 26, false, false, false, 0, 0},
    {36, 36, false, false, false, 0, 0},     {40, 40, false, false, false, 0, 0},
    {41, 41, false, false, false, 0, 0},     {44, 44, false, false, false, 0, 0},
    {59, 59, false, false, false, 0, 0},     {23, 23, false, false, false, -22.5f, -26},
    {50, 50, false, false, false, -22.5f, -26}, {24, 24, false, false, false, 22.5f, 26},
    {51, 51, false, false, false, 22.5f, 26},   {32, 32, false, false, false, -22.5f, -26},
    {33, 33, false, false, false, 22.5f, 26},   {34, 34, false, false, false, -22.5f, -26},
    {35, 35, false, false, false, 22.5f, 26},   {67, 67, false, false, false, 0, 0},
    {68, 67, false, false, false, 0, 0},     {69, 67, false, false, false, 0, 0},
    {70, 70, true, true, true, 0, 0},        {71, 71, true, true, true, 0, 0},
    {72, 72, true, true, true, 0, 0},        {73, 72, true, true, true, 0, 0},
    {74, 74, true, true, true, 0, 0},
};

TEST_F(TileCatalogue, FlagsAnglesAndIdsAsTheTableSays) {
  // Tile7 and Tile9 grind only on their rail half; checked below.
  for (const FlagCase& c : kFlags) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    // Feet at -70 are far under the cell, so the flags are shown to hold without the skater
    // resting on the surface.
    SkaterBody s = Place(100, -70);
    Tile& t = TileAt(c.code);
    EXPECT_EQ(t.GetTileID(), c.id);
    EXPECT_EQ(t.IsGrind(s), c.grind);
    EXPECT_EQ(t.IsLedge(s), c.ledge);
    EXPECT_EQ(t.IsVehicle(s), c.vehicle);
    EXPECT_EQ(t.GetSlope(), c.slope);
    EXPECT_EQ(t.GetTargetRotation(), c.target);
  }
  // Every code of the registry is in the table above or is 7, 9, 37, 39.
  for (int code = 0; code < numberOfTiles; ++code) {
    // These four answer IsGrind by the skater's x, which a single flag per code cannot express.
    if (!registry->TileForCode(code) || code == 7 || code == 9 || code == 37 || code == 39) continue;
    bool listed = false;
    for (const FlagCase& c : kFlags) listed |= c.code == code;
    EXPECT_TRUE(listed) << "code " << code;
  }
}

// The centre belongs to neither rail half: IsGrind is false at x = 100 for all four codes. That
// differs from contact, where code 9 snaps the feet to its rail at the centre. The ledge flag, id
// and angles are the same on both halves.
TEST_F(TileCatalogue, HalfRailsGrindOnlyOnTheirRailHalf) {
  struct { int code, id; bool ledge; float sx; bool grind; } cases[] = {
      {7, 7, false, 100, false},  {7, 7, false, 100.1f, true},  {37, 37, true, 100, false},
      {37, 37, true, 101, true},  {9, 9, false, 100, false},    {9, 9, false, 99.9f, true},
      {39, 39, true, 100, false}, {39, 39, true, 99, true},
  };
  for (auto c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " at " + std::to_string(c.sx));
    SkaterBody s = Place(c.sx, -46);
    Tile& t = TileAt(c.code);
    EXPECT_EQ(t.IsGrind(s), c.grind);
    EXPECT_EQ(t.IsLedge(s), c.ledge);
    EXPECT_EQ(t.GetTileID(), c.id);
    EXPECT_EQ(t.GetSlope(), 0);
    EXPECT_EQ(t.GetTargetRotation(), 0);
  }
}

// For codes 11, 54, 61 and 62 the rotation line lies 5 above the contact line: at x = 99 they
// allow rotation from -47.45 down but are first touched at -52.45. Rotation can thus apply before
// contact.
TEST_F(TileCatalogue, RotationAppliesOnTheLowerRailsOnlyOnceDownAtTheLine) {
  // d >= 0.5u + gd; at u = 4 the line is at feet -47.45.
  for (int code : {11, 54, 61, 62, 33}) {
    SCOPED_TRACE("code " + std::to_string(code));
    SkaterBody s = Place(99, -47.45f);
    EXPECT_TRUE(TileAt(code).ApplyRotation(s));
    s = Place(99, -47.44f);
    EXPECT_FALSE(TileAt(code).ApplyRotation(s));
  }
  // The remaining tiles answer true without regard to height; feet at 20 are 65 above the top
  // edge.
  for (int code = 0; code < numberOfTiles; ++code) {
    if (!registry->TileForCode(code) || code == 11 || code == 54 || code == 61 || code == 62 || code == 33) continue;
    SkaterBody s = Place(99, 20);
    EXPECT_TRUE(TileAt(code).ApplyRotation(s)) << "code " << code;
  }
}

// Guards the defaults: a tile that starts to override one of these methods shows up here. Only
// codes 1 and 56 count as rolling.
TEST_F(TileCatalogue, BaseAnswersOfTheRemainingSlots) {
  for (int code = 0; code < numberOfTiles; ++code) {
    if (!registry->TileForCode(code)) continue;
    SCOPED_TRACE("code " + std::to_string(code));
    SkaterBody s = Place(100, -50);
    Tile& t = TileAt(code);
    EXPECT_EQ(t.IsRolling(), code == 1 || code == 56);
    EXPECT_FALSE(t.IsJumpTile());
    EXPECT_EQ(t.TestCollision(s), Tile::COLLISION_NONE);
    EXPECT_EQ(t.GetTileIndex(), -1);
  }
}

// A plain TEST without the fixture, so it resets the settings itself.
TEST(TileRegistryTest, CodesShareOneObjectPerClassAndNonTilesHaveNone) {
  GlobalSettings::ResetState();
  TileRegistry r;
  for (int code : {0, 14, 27, 28, 29, 30, 31, 42, 43, 58, 63, 64, 65, 66})
    EXPECT_EQ(r.TileForCode(code), nullptr) << code;
  // Map cells can hold numbers outside the table, so negative and very large codes must yield null
  // and not be used as an index.
  for (int code : {-1, -957, 75, 120, 1 << 30}) EXPECT_EQ(r.TileForCode(code), nullptr) << code;
  // Rows have a fixed width of five, so shorter groups are padded by repeating their codes. The
  // padding only repeats a comparison.
  const int groups[][5] = {{2, 5, 15, 22, 45}, {3, 60, 3, 3, 3}, {6, 13, 6, 6, 6}, {10, 12, 10, 10, 10},
                           {67, 68, 69, 67, 67}, {72, 73, 72, 72, 72}};
  for (const auto& g : groups)
    for (int code : g) EXPECT_EQ(r.TileForCode(code), r.TileForCode(g[0])) << code;
  // Everything else is its own object.
  std::set<Tile*> distinct;
  for (int code = 1; code < numberOfTiles; ++code)
    if (r.TileForCode(code)) distinct.insert(r.TileForCode(code));
  // Codes 1 to 74 less the 13 without a tile leave 61. The six groups above fold away 4 + 1 + 1 +
  // 1 + 2 + 1 = 10 of them, which makes 51.
  EXPECT_EQ(distinct.size(), 51u);  // the catalogue's classes
}

// A copy must have new tiles yet keep the sharing among codes, since a shared tile carries its
// position for all of its codes. Same translates a tile pointer held against the source registry
// into the copy's counterpart.
TEST(TileRegistryTest, ACopyOwnsItsTiles) {
  GlobalSettings::ResetState();
  TileRegistry a;
  a.TileForCode(2)->tilePos = {70, -30, 0};
  TileRegistry b = a;
  ASSERT_NE(b.TileForCode(2), a.TileForCode(2));
  EXPECT_EQ(b.TileForCode(2), b.TileForCode(22));
  EXPECT_EQ(b.TileForCode(2)->tilePos, (engine::Vec3{70, -30, 0}));
  // Writing through the copy must leave the source's tile where it was.
  b.TileForCode(2)->tilePos = {0, 0, 0};
  EXPECT_EQ(a.TileForCode(2)->tilePos, (engine::Vec3{70, -30, 0}));
  EXPECT_EQ(b.Same(a.TileForCode(61), a), b.TileForCode(61));
  EXPECT_EQ(b.Same(nullptr, a), nullptr);
  TileRegistry c;
  // Assignment is checked apart from the copy constructor, because the target already owns tiles.
  // Codes 5 and 2 share an object, so translating the tile of 5 gives the tile of 2.
  c = a;
  EXPECT_EQ(c.Same(a.TileForCode(5), a), c.TileForCode(2));
  EXPECT_NE(c.TileForCode(5), a.TileForCode(5));
}

// The depth is a static outside the engine's world, so it has to be registered before the snapshot
// is taken. Changing it in between shows that the restore really writes it back.
TEST(TileRegistryTest, SnapshotsCarryTheGrindDepth) {
  engine::Engine e(engine::EngineConfig{}, nullptr);
  Tile::RegisterSnapshotState(e);
  Tile::grindDepth = Tile::ledgeSmithGrindDepth;
  auto snapshot = e.TakeSnapshot();
  Tile::grindDepth = Tile::normalGrindDepth;
  e.RestoreSnapshot(*snapshot);
  EXPECT_EQ(Tile::grindDepth, Tile::ledgeSmithGrindDepth);
  // No fixture cleans up here, and a depth left behind would move the rails for later code.
  Tile::grindDepth = Tile::normalGrindDepth;
}

TEST(TileRegistryTest, TilesTakeTheirSizesFromTheGlobalState) {
  GlobalSettings::ResetState();
  // Set before the registry is built. Only two of the four sizes change, so the untouched 10s show
  // that the values are not mixed up.
  GlobalSettings::tileWidth = 20;
  GlobalSettings::skaterHeight = 8;
  TileRegistry r;
  Tile* t = r.TileForCode(2);
  EXPECT_EQ(t->tileWidth, 20);
  EXPECT_EQ(t->tileHeight, 10);
  EXPECT_EQ(t->skaterWidth, 10);
  EXPECT_EQ(t->skaterHeight, 8);
  GlobalSettings::ResetState();
}

}  // namespace

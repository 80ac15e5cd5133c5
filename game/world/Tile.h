// The tile base class: what the skater meets instead of the map mesh. One
// shared object serves every cell of its code; the lookup writes the centre
// of the cell being asked about into tilePos before the tests run.
//
// Every test works in 32-bit floats, step by step in the order the surface
// formulas are written, so the exact boundaries (a foot at -50.7 lands, one
// at -50.6 does not) hold on every compiler and never fuse into one
// multiply-add.
#pragma once

#include "engine/core/Handles.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class World;
}

namespace game {

// The skater as a tile sees him: his scene object, whose world position is
// his centre. The tests read it; only CheckCollision moves him.
class SkaterBody {
 public:
  SkaterBody(engine::World& world, engine::ObjectId object) : world_(&world), object_(object) {}
  engine::Vec3 position() const;
  void SetPosition(engine::Vec3 p);

 private:
  engine::World* world_;
  engine::ObjectId object_;
};

class Tile {
 public:
  Tile();
  virtual ~Tile() = default;
  Tile(const Tile&) = default;
  Tile& operator=(const Tile&) = default;

  // Distances below a drawn edge, in world units.
  static constexpr float collisionBuffer = 0.7f;  // walking surface below the drawn top
  static constexpr float slamBuffer = 2.7f;       // how far feet may sink before it is a crash
  // Grind depths by grind trick; the controller picks one into grindDepth.
  static constexpr float normalGrindDepth = 0.45f;
  static constexpr float ledgeGrindDepth = 0.9f;
  static constexpr float smithGrindDepth = 2.0f;
  static constexpr float ledgeSmithGrindDepth = 2.3f;
  static constexpr float boardSlideGrindDepth = 1.7f;
  static constexpr float ledgeBoardSlideGrindDepth = 1.9f;
  static constexpr float noseSlideGrindDepth = 1.2f;
  static constexpr float ledgeNoseSlideGrindDepth = 1.4f;
  // The current depth of every grind surface below its rail or ledge top;
  // process-wide, so a deeper grind trick lowers the skater on any rail.
  static float grindDepth;
  // Makes engine snapshots of a run carry grindDepth too.
  static void RegisterSnapshotState(engine::Engine& engine);

  static constexpr int COLLISION_NONE = 0;
  static constexpr int COLLISION_ROLL = 1;
  static constexpr int COLLISION_GRIND = 2;
  static constexpr int COLLISION_SLAM = 3;

  // The thirteen tests, in slot order.
  virtual bool IsGrind(const SkaterBody& skater);
  virtual bool ApplyRotation(const SkaterBody& skater);
  virtual bool IsLedge(const SkaterBody& skater);
  virtual bool IsJumpTile();
  virtual bool CheckSlam(const SkaterBody& skater);
  virtual bool CheckBoost(const SkaterBody& skater);
  virtual bool IsRolling();
  virtual int GetTileID();
  virtual float GetSlope();
  virtual bool IsVehicle(const SkaterBody& skater);
  virtual int TestCollision(const SkaterBody& skater);
  // True when the feet are on or below the surface; the skater has then
  // been put on it.
  virtual bool CheckCollision(SkaterBody& skater);
  virtual float GetTargetRotation();

  int GetTileIndex() const { return mTileIndex; }
  void SetTileIndex(int index) { mTileIndex = index; }

  float tileX = 0, tileY = 0;
  float tileWidth, tileHeight;
  float skaterWidth, skaterHeight;
  engine::Vec3 tilePos{0, 0, 0};

 protected:
  // The skater against this cell: T top edge, L left edge, F feet, u how far
  // into the cell from its left edge, d how far the feet are below the top.
  struct Probe {
    float tx, ty, T, L, sx, sy, F, u, d;
  };
  // Takes tilePos into tileX, tileY and measures the skater against it.
  Probe Measure(const SkaterBody& skater);
  // Puts the feet at height h.
  void SnapFeet(SkaterBody& skater, float h) const;
  // The common surface: contact when F <= h, then the feet go to h.
  bool LandAt(SkaterBody& skater, const Probe& p, float h) const;

  static constexpr float cb = collisionBuffer;
  static constexpr float sb = slamBuffer;

 private:
  int mTileIndex = -1;
};

}  // namespace game

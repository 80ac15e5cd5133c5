/*
 * Supplies the neutral answers a tile gives unless its class overrides them, plus the geometry
 * that the surface tests share. A typical CheckCollision calls Measure, works out a surface height
 * and passes both to LandAt. Since tilePos selects the cell, it must be set before a test measures
 * anything.
 */
#include "game/world/Tile.h"

#include <any>

#include "engine/core/Engine.h"
#include "game/state/GlobalSettings.h"

namespace game {

engine::Vec3 SkaterBody::position() const { return world_->Position(object_); }
void SkaterBody::SetPosition(engine::Vec3 p) { world_->SetPosition(object_, p); }

float Tile::grindDepth = Tile::normalGrindDepth;

void Tile::RegisterSnapshotState(engine::Engine& engine) {
  // Both lambdas must agree on float, as any_cast throws for another stored type.
  engine.RegisterSnapshotState([] { return std::any(grindDepth); },
                               [](const std::any& v) { grindDepth = std::any_cast<float>(v); });
}

Tile::Tile()
    : tileWidth(GlobalSettings::tileWidth),
      tileHeight(GlobalSettings::tileHeight),
      skaterWidth(GlobalSettings::skaterWidth),
      skaterHeight(GlobalSettings::skaterHeight) {}

bool Tile::IsGrind(const SkaterBody&) { return false; }
bool Tile::ApplyRotation(const SkaterBody&) { return true; }
bool Tile::IsLedge(const SkaterBody&) { return false; }
bool Tile::IsJumpTile() { return false; }
bool Tile::CheckSlam(const SkaterBody&) { return false; }
bool Tile::CheckBoost(const SkaterBody&) { return false; }
bool Tile::IsRolling() { return false; }
int Tile::GetTileID() { return -1; }
float Tile::GetSlope() { return 0; }
bool Tile::IsVehicle(const SkaterBody&) { return false; }
int Tile::TestCollision(const SkaterBody&) { return COLLISION_NONE; }
bool Tile::CheckCollision(SkaterBody&) { return false; }
float Tile::GetTargetRotation() { return 0; }

// For a 10 x 10 cell centred at (20, -30), T is -25 and L is 15; a skater at x 18 with feet at -26
// gets u = 3 and d = 1.
Tile::Probe Tile::Measure(const SkaterBody& skater) {
  tileX = tilePos.x;
  tileY = tilePos.y;
  const engine::Vec3 s = skater.position();
  Probe p;
  p.tx = tileX;
  p.ty = tileY;
  const float halfTh = tileHeight / 2.0f;
  p.T = p.ty + halfTh;
  const float halfTw = tileWidth / 2.0f;
  p.L = p.tx - halfTw;
  p.sx = s.x;
  p.sy = s.y;
  const float halfSh = skaterHeight / 2.0f;
  p.F = p.sy - halfSh;
  p.u = p.sx - p.L;
  p.d = p.T - p.F;
  return p;
}

void Tile::SnapFeet(SkaterBody& skater, float h) const {
  engine::Vec3 s = skater.position();
  const float halfSh = skaterHeight / 2.0f;
  s.y = h + halfSh;
  skater.SetPosition(s);
}

bool Tile::LandAt(SkaterBody& skater, const Probe& p, float h) const {
  // Feet exactly at h count as contact; feet above it leave the skater unmoved.
  if (!(p.F <= h)) return false;
  SnapFeet(skater, h);
  return true;
}

}  // namespace game

// Cars and other vehicles: ledge grinds that earn the vehicle bonus.
#pragma once

#include "game/world/TileBlocks.h"

namespace game {

// A grind surface exactly at the cell's top.
class Tile70 : public Tile2 {
 public:
  bool IsGrind(const SkaterBody&) override { return true; }
  bool IsLedge(const SkaterBody&) override { return true; }
  bool IsVehicle(const SkaterBody&) override { return true; }
  int GetTileID() override { return 70; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return LandAt(s, p, p.T);
  }
};

// A roof 0.4 above the cell's centre. The crash line hangs slamBuffer below
// a line a little higher (th/15), so feet that sink well under the roof hit
// the car's side.
class Tile71 : public Tile {
 public:
  bool IsGrind(const SkaterBody&) override { return true; }
  bool IsLedge(const SkaterBody&) override { return true; }
  bool IsVehicle(const SkaterBody&) override { return true; }
  int GetTileID() override { return 71; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float roof = p.ty + tileHeight / 25.0f;
    return LandAt(s, p, roof - grindDepth);
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float side = p.ty + tileHeight / 15.0f;
    const float surface = side - grindDepth;
    return p.F <= surface - sb;
  }
};

// The same roof without the crash.
class Tile72 : public Tile {
 public:
  bool IsGrind(const SkaterBody&) override { return true; }
  bool IsLedge(const SkaterBody&) override { return true; }
  bool IsVehicle(const SkaterBody&) override { return true; }
  int GetTileID() override { return 72; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float roof = p.ty + tileHeight / 25.0f;
    return LandAt(s, p, roof - grindDepth);
  }
};

// A low vehicle: its surface a quarter cell below the centre.
class Tile74 : public Tile {
 public:
  bool IsGrind(const SkaterBody&) override { return true; }
  bool IsLedge(const SkaterBody&) override { return true; }
  bool IsVehicle(const SkaterBody&) override { return true; }
  int GetTileID() override { return 74; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float surface = p.ty - grindDepth;
    return LandAt(s, p, surface - tileHeight / 4.0f);
  }
};

}  // namespace game

// Ramps on a 1 : 2 gradient. Contact starts as soon as the feet touch the
// ramp's line; the feet are then put collisionBuffer below it.
#pragma once

#include "game/world/Tile.h"

namespace game {

// Uphill from the middle of the left edge to the top-right corner.
class Tile23 : public Tile {
 public:
  int GetTileID() override { return 23; }
  float GetSlope() override { return -22.5f; }
  float GetTargetRotation() override { return -26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float rise = (tileWidth - p.u) / 2.0f;
    if (!(p.d >= rise)) return false;
    const float line = p.T - rise;
    SnapFeet(s, line - cb);
    return true;
  }
};

class Tile50 : public Tile23 {
 public:
  int GetTileID() override { return 50; }
};

// Downhill from the top-left corner to the middle of the right edge.
class Tile24 : public Tile {
 public:
  int GetTileID() override { return 24; }
  float GetSlope() override { return 22.5f; }
  float GetTargetRotation() override { return 26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float fall = 0.5f * p.u;
    if (!(p.d >= fall)) return false;
    const float line = p.T - fall;
    SnapFeet(s, line - cb);
    return true;
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float fall = 0.5f * p.u;
    return p.d >= fall + sb;
  }
};

class Tile51 : public Tile24 {
 public:
  int GetTileID() override { return 51; }
};

// Uphill from the bottom-left corner to the middle of the right edge.
class Tile32 : public Tile {
 public:
  int GetTileID() override { return 32; }
  float GetSlope() override { return -22.5f; }
  float GetTargetRotation() override { return -26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float rise = (tileWidth - p.u) / 2.0f;
    const float halfTh = tileHeight / 2.0f;
    if (!(p.d >= rise + halfTh)) return false;
    const float upper = p.T - rise;
    const float line = upper - halfTh;
    SnapFeet(s, line - cb);
    return true;
  }
};

// Downhill from the middle of the left edge to the bottom-right corner.
// The skater tips only once he is down at the line.
class Tile33 : public Tile {
 public:
  bool ApplyRotation(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float fall = 0.5f * p.u;
    return p.d >= fall + grindDepth;
  }
  int GetTileID() override { return 33; }
  float GetSlope() override { return 22.5f; }
  float GetTargetRotation() override { return 26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float fall = 0.5f * p.u;
    const float halfTh = tileHeight / 2.0f;
    if (!(p.d >= fall + halfTh)) return false;
    const float mid = p.T - halfTh;
    const float line = mid - fall;
    SnapFeet(s, line - cb);
    return true;
  }
};

// An uphill cell that holds the skater wherever he is in it, without
// moving him.
class Tile34 : public Tile {
 public:
  int GetTileID() override { return 34; }
  float GetSlope() override { return -22.5f; }
  float GetTargetRotation() override { return -26; }
  bool CheckCollision(SkaterBody& s) override {
    Measure(s);
    return true;
  }
};

}  // namespace game

// Things to crash into, and the ground tiles that carry an obstacle or a
// booster. None of the pure obstacles has a surface to land on.
#pragma once

#include "game/world/TileBlocks.h"

namespace game {

// A wedge: crash below a line falling from the middle of the left edge,
// once past the first third of the cell.
class Tile3 : public Tile {
 public:
  int GetTileID() override { return 3; }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float half = 0.5f * p.u;
    const float halfTh = tileHeight / 2.0f;
    return p.d >= half + halfTh && p.u > tileWidth / 3.0f;
  }
};

// A wedge from the top-left corner: crash once sb below its line.
class Tile4 : public Tile {
 public:
  int GetTileID() override { return 4; }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float half = 0.5f * p.u;
    return p.d >= half + sb;
  }
};

// A wall filling the left half.
class Tile16 : public Tile {
 public:
  int GetTileID() override { return 16; }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx <= p.tx;
  }
};

// A wall filling the right half.
class Tile17 : public Tile {
 public:
  int GetTileID() override { return 17; }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx >= p.tx;
  }
};

// A low obstacle: crash when the feet are sb below the cell's centre.
class Tile67 : public Tile {
 public:
  int GetTileID() override { return 67; }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.F <= p.ty - sb;
  }
};

// Ground with an obstacle 2.1 high in the middle half of the cell.
class Tile36 : public Tile {
 public:
  int GetTileID() override { return 36; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return LandAt(s, p, p.ty - cb);
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float quarter = tileWidth / 4.0f;
    const float high = 3.0f * cb;
    return p.tx - quarter < p.sx && p.sx < p.tx + quarter && p.F < p.T - high;
  }
};

// Ground with a booster where Tile36 has its obstacle.
class Tile44 : public Tile {
 public:
  int GetTileID() override { return 44; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return LandAt(s, p, p.ty - cb);
  }
  bool CheckBoost(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float quarter = tileWidth / 4.0f;
    const float high = 3.0f * cb;
    return p.tx - quarter < p.sx && p.sx < p.tx + quarter && p.F < p.T - high;
  }
};

// Ground in the left half; touching the right half is a crash.
class Tile47 : public Tile2 {
 public:
  int GetTileID() override { return 47; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx <= p.tx && LandAt(s, p, p.ty - cb);
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.F <= p.ty - cb && p.sx >= p.tx;
  }
};

// Ground that is a crash wherever it is touched.
class Tile48 : public Tile2 {
 public:
  int GetTileID() override { return 48; }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.F <= p.ty - cb;
  }
};

// Ground in the right half; touching the left half is a crash.
class Tile49 : public Tile2 {
 public:
  int GetTileID() override { return 49; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx >= p.tx && LandAt(s, p, p.ty - cb);
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.F <= p.ty - cb && p.sx <= p.tx;
  }
};

}  // namespace game

// Solid blocks and steps: full height (top 0.7 below the cell's top edge)
// and half height (top 0.7 below its centre), whole or half cells wide.
#pragma once

#include "game/world/Tile.h"

namespace game {

// Full-height block.
class Tile1 : public Tile {
 public:
  bool IsRolling() override { return true; }
  int GetTileID() override { return 1; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return LandAt(s, p, p.T - cb);
  }
};

// A full-height block that grinds as a ledge.
class Tile56 : public Tile1 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 56; }
};

// A level full-height block that still counts as downhill.
class Tile35 : public Tile {
 public:
  int GetTileID() override { return 35; }
  float GetSlope() override { return 22.5f; }
  float GetTargetRotation() override { return 26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return LandAt(s, p, p.T - cb);
  }
};

// Plain ground: a half-height block.
class Tile2 : public Tile {
 public:
  int GetTileID() override { return 2; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return LandAt(s, p, p.ty - cb);
  }
};

// The finish marker's ground.
class Tile46 : public Tile2 {
 public:
  int GetTileID() override { return 46; }
};

// Half-height block in the right half; sinking into it is a crash.
class Tile18 : public Tile {
 public:
  int GetTileID() override { return 18; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx >= p.tx && LandAt(s, p, p.ty - cb);
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float top = p.ty - cb;
    return p.F <= top - sb && p.sx >= p.tx;
  }
};

// Half-height block in the left half.
class Tile19 : public Tile {
 public:
  int GetTileID() override { return 19; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx <= p.tx && LandAt(s, p, p.ty - cb);
  }
};

// Half-height block in the left half with a wall in the right half.
class Tile41 : public Tile {
 public:
  int GetTileID() override { return 41; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx <= p.tx && LandAt(s, p, p.ty - cb);
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx > p.tx;
  }
};

// Full-height block in the left half.
class Tile20 : public Tile {
 public:
  int GetTileID() override { return 20; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx <= p.tx && LandAt(s, p, p.T - cb);
  }
};

// Full-height block in the right half; sinking into it is a crash.
class Tile21 : public Tile {
 public:
  int GetTileID() override { return 21; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx >= p.tx && LandAt(s, p, p.T - cb);
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float top = p.T - cb;
    return p.F <= top - sb && p.sx >= p.tx;
  }
};

// Step down from full height (left half) to half height (right half).
class Tile25 : public Tile {
 public:
  int GetTileID() override { return 25; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return (p.sx <= p.tx && LandAt(s, p, p.T - cb)) || (p.sx >= p.tx && LandAt(s, p, p.ty - cb));
  }
};

// The same step down in another picture.
class Tile40 : public Tile {
 public:
  int GetTileID() override { return 40; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return (p.sx <= p.tx && LandAt(s, p, p.T - cb)) || (p.sx >= p.tx && LandAt(s, p, p.ty - cb));
  }
};

// Step up from half height (left half) to full height (right half); running
// into the high half from below is a crash.
class Tile26 : public Tile {
 public:
  int GetTileID() override { return 26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return (p.sx >= p.tx && LandAt(s, p, p.T - cb)) || (p.sx <= p.tx && LandAt(s, p, p.ty - cb));
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float top = p.T - cb;
    return p.F <= top - sb && p.sx >= p.tx;
  }
};

// Ground only at and left of the cell's left edge: the lip of a drop.
class Tile59 : public Tile {
 public:
  int GetTileID() override { return 59; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx <= p.L && LandAt(s, p, p.ty - cb);
  }
};

}  // namespace game

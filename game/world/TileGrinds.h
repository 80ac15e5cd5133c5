// Rails and ledges. A grind surface lies grindDepth below the drawn top of
// the rail, read at the moment of the test, so a deeper grind trick draws
// the skater lower on the same rail.
#pragma once

#include "game/world/Tile.h"

namespace game {

// A flat rail across the whole cell, tipping the skater's nose down.
class Tile6 : public Tile {
 public:
  bool IsGrind(const SkaterBody&) override { return true; }
  int GetTileID() override { return 6; }
  float GetTargetRotation() override { return 26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return LandAt(s, p, p.T - grindDepth);
  }
};

class Tile55 : public Tile6 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 55; }
};

class Tile57 : public Tile6 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 57; }
};

// A flat rail across the whole cell.
class Tile8 : public Tile {
 public:
  bool IsGrind(const SkaterBody&) override { return true; }
  int GetTileID() override { return 8; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return LandAt(s, p, p.T - grindDepth);
  }
};

class Tile38 : public Tile8 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 38; }
};

// Half-height ground on the left, the start of a rail on the right.
class Tile7 : public Tile {
 public:
  bool IsGrind(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx > p.tx;
  }
  int GetTileID() override { return 7; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return (p.sx <= p.tx && LandAt(s, p, p.ty - cb)) || (p.sx >= p.tx && LandAt(s, p, p.T - grindDepth));
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float rail = p.T - grindDepth;
    const float ground = p.ty - grindDepth;
    return (p.F <= rail - sb && p.sx >= p.tx) || (p.F <= ground - sb && p.sx <= p.tx);
  }
};

class Tile37 : public Tile7 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 37; }
};

// The end of a rail on the left, half-height ground on the right.
class Tile9 : public Tile {
 public:
  bool IsGrind(const SkaterBody& s) override {
    Probe p = Measure(s);
    return p.sx < p.tx;
  }
  int GetTileID() override { return 9; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    return (p.sx <= p.tx && LandAt(s, p, p.T - grindDepth)) || (p.sx >= p.tx && LandAt(s, p, p.ty - cb));
  }
};

class Tile39 : public Tile9 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 39; }
};

// A downhill rail from the top-left corner to the middle of the right edge.
class Tile10 : public Tile {
 public:
  bool IsGrind(const SkaterBody&) override { return true; }
  int GetTileID() override { return 10; }
  float GetSlope() override { return 22.5f; }
  float GetTargetRotation() override { return 26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float half = 0.5f * p.u;
    const float line = half + grindDepth;
    if (!(p.d >= line)) return false;
    const float below = p.T - half;
    SnapFeet(s, below - grindDepth);
    return true;
  }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float half = 0.5f * p.u;
    const float line = half + grindDepth;
    return p.d >= line + sb;
  }
};

class Tile52 : public Tile10 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 52; }
};

class Tile53 : public Tile10 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 53; }
};

// A downhill rail from the middle of the left edge to the bottom-right
// corner. The skater tips only once he is down at the rail's line.
class Tile11 : public Tile {
 public:
  bool IsGrind(const SkaterBody&) override { return true; }
  bool ApplyRotation(const SkaterBody& s) override {
    Probe p = Measure(s);
    const float half = 0.5f * p.u;
    return p.d >= half + grindDepth;
  }
  int GetTileID() override { return 11; }
  float GetSlope() override { return 22.5f; }
  float GetTargetRotation() override { return 26; }
  bool CheckCollision(SkaterBody& s) override {
    Probe p = Measure(s);
    const float half = 0.5f * p.u;
    const float halfTh = tileHeight / 2.0f;
    const float start = half + halfTh;
    if (!(p.d >= start + grindDepth)) return false;
    const float mid = p.T - halfTh;
    const float below = mid - half;
    SnapFeet(s, below - grindDepth);
    return true;
  }
};

// A narrow post in the middle third of the cell: crash below 2.1 under its centre.
inline bool HitsNarrowPost(float tx, float ty, float sx, float F, float tileWidth) {
  const float sixth = tileWidth / 6.0f;
  const float high = 3.0f * Tile::collisionBuffer;
  return tx - sixth < sx && sx < tx + sixth && F < ty - high;
}

// Tile11's rail over a post; it answers Tile11's id, so the controller
// treats it as that rail.
class Tile61 : public Tile11 {
 public:
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return HitsNarrowPost(p.tx, p.ty, p.sx, p.F, tileWidth);
  }
};

class Tile54 : public Tile11 {
 public:
  bool IsLedge(const SkaterBody&) override { return true; }
  int GetTileID() override { return 54; }
};

class Tile62 : public Tile54 {
 public:
  int GetTileID() override { return 62; }
  bool CheckSlam(const SkaterBody& s) override {
    Probe p = Measure(s);
    return HitsNarrowPost(p.tx, p.ty, p.sx, p.F, tileWidth);
  }
};

}  // namespace game

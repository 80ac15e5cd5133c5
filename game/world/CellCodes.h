// The level cell codes the game looks for by number. Every other code from 1
// to kHighestCellCode is a tile of the registry (TileRegistry.cpp); the level
// composer (tools/levelgen) reads these names from this file.
#pragma once

namespace game {

constexpr int kCellAir = 0;          // and every code below it
constexpr int kCellGround = 2;       // half-height ground: where a level starts
constexpr int kCellCheckpoint = 5;
constexpr int kCellHazardFirst = 27;  // hazard fill: solid below the ground, a fall where a foot is
constexpr int kCellHazardLast = 31;
constexpr int kCellTokenLife = 42;
constexpr int kCellToken3x = 43;
constexpr int kCellFinish = 46;
constexpr int kHighestCellCode = 74;  // the registry's last entry; above is outside the data model

// A taken token's cell holds its code less this until the tokens come back,
// so it no longer reads as a token.
constexpr int kTakenTokenOffset = 999;

constexpr bool IsHazardCell(int code) { return code >= kCellHazardFirst && code <= kCellHazardLast; }
constexpr bool IsTokenCell(int code) { return code == kCellTokenLife || code == kCellToken3x; }

}  // namespace game

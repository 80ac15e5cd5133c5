// Skater sprite sheets, drawn in a loose layout: 2048 x 2048, 11 cells of 184 px per row,
// cell n at column n % 11 and row n / 11 from the top, every cell drawn from the posed
// skeleton. The art tool packs the six into one tight layout for the game.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace skater {

constexpr int kSheetSize = 2048;
constexpr int kCellsAcross = 11;
constexpr int kCellSize = kSheetSize * 23 / 256;  // 184 px
// Poses and parts are measured in cell units, 92 across the cell (9.2 to the game's world
// unit), whatever the pixel size of the sheet; drawing scales them to the cell.
constexpr double kCellUnits = 92.0;
constexpr double kPixelsPerUnit = kCellSize / kCellUnits;
// The outer ring that must stay transparent: one cell unit, the clearance the cells had on
// the 92 px sheet, so a sheet scaled down for small screens still keeps its cells apart.
constexpr int kClearRing = static_cast<int>(kPixelsPerUnit + 0.5);

// Problems found while drawing one skater's cells: a figure reaching into the cell's clear
// ring (cells touch in the atlas) or a planted foot that cannot reach its spot.
struct SheetReport {
    std::vector<std::string> problems;
};

// Draws the loose sheet of one skater (0..5), adding its problems to `report`; the
// caller owns the surface.
cairo_surface_t* DrawSkaterSheet(int skater, SheetReport& report);

// Draws the loose sheet of one skater and writes it as a PNG.
SheetReport WriteSkaterSheet(int skater, const std::string& path);

}  // namespace skater

// Draws the six sheets, packs them into one shared layout and writes
// outDir/SkaterFrames/SkaterFrames_{n}_HD.png for n = 0..5 and the layout's table
// outDir/SkaterFrames/SkaterFrames.uv.h, creating the folder. Drawing problems are
// reported on stderr, and the sheets are written either way; false when the packing
// or a write fails. Built with the art tool (SkaterFramesPack.cpp).
bool GenerateSkaterSheets(const std::string& outDir);

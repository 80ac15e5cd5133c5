// Skater sprite sheets: six 1024 x 1024 PNGs, 11 cells of 92 px per row, cell n at column
// n % 11 and row n / 11 from the top, every cell drawn from the posed skeleton.
#pragma once

#include <string>
#include <vector>

namespace skater {

constexpr int kSheetSize = 1024;
constexpr int kCellsAcross = 11;
constexpr int kCellSize = 92;  // 23/256 of the sheet

// Problems found while drawing one skater's cells: a figure reaching into the cell's outer
// pixel ring (cells touch in the atlas) or a planted foot that cannot reach its spot.
struct SheetReport {
    std::vector<std::string> problems;
};

// Draws the sheet of one skater (0..5) and writes it as a PNG.
SheetReport WriteSkaterSheet(int skater, const std::string& path);

}  // namespace skater

// Writes outDir/SkaterFrames/SkaterFrames_{n}_HD.png for n = 0..5, creating the folder.
// Problems are reported on stderr; the sheets are written either way.
void GenerateSkaterSheets(const std::string& outDir);

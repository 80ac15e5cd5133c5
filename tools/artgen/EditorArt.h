// The app icon and the level editor's pictures: its 16 x 16 tile atlases and
// its on-screen buttons.
#pragma once

#include "Outputs.h"

#include <cairo.h>

#include <vector>

namespace art {

// The app icon, size x size (256 and 512 are written).
cairo_surface_t* MakeAppIcon(int size);

// Editor atlas of a location: 16 x 16 cells of 64 px, code t at column
// t mod 16, row t div 16 from the top, each the game atlas's picture of t
// scaled down and tagged with its code; code 0 and unused cells transparent.
constexpr int kEditorAtlasSize = 1024;
constexpr int kEditorCells = 16;
constexpr double kEditorCellPx = 64;
constexpr int kEditorCodes = 75; // the palette offers codes 0..74
cairo_surface_t* MakeEditorTileAtlas(int location);

// The editor atlases and the button pictures under Editor/.
void AddEditorOutputs(std::vector<Output>& out);

} // namespace art

// Tile pictures of a location. They are drawn on a loose sheet of 11 x 11
// cells of 184 px (23/256 of 2048), code k at column k mod 11, row k div 11
// from the top; the game's atlases are those sheets packed tight, all six
// in one layout (location{n}_tiles_HD.png and location_tiles_HD.uv.h).
#pragma once

#include "LocationStyle.h"
#include "Outputs.h"

#include <cairo.h>

#include <vector>

namespace art {

constexpr int kAtlasSize = 2048;
constexpr int kAtlasCells = 11;
constexpr double kAtlasCellPx = kAtlasSize * 23.0 / 256.0; // 184

// Draws the picture of one cell code in cell units (0..10, y down); the
// caller has set up the transform and the clip to the cell.
void DrawTile(cairo_t* cr, const LocationStyle& st, int code);

// Families, split by concern; each returns false for codes it does not draw.
bool DrawGroundTile(cairo_t* cr, const LocationStyle& st, int code);
bool DrawGrindTile(cairo_t* cr, const LocationStyle& st, int code);
bool DrawPropTile(cairo_t* cr, const LocationStyle& st, int code);
bool DrawCarTile(cairo_t* cr, const LocationStyle& st, int code);
bool DrawDecorTile(cairo_t* cr, const LocationStyle& st, int code);

// The loose sheet, newly drawn (the caller owns it).
cairo_surface_t* BuildTileAtlas(const LocationStyle& st);
// The loose sheet of location 1..6, drawn once per run and kept.
cairo_surface_t* LooseTileSheet(int location);

constexpr int kTileCodes = 75; // codes 0..74 have a picture (0 and some stay empty)

// The game's six packed tile atlases and their table.
void AddTileOutputs(std::vector<Output>& out);

} // namespace art

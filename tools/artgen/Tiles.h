// Tile atlas of a location: 11 x 11 cells of 184 px (23/256 of 2048), code k
// at column k mod 11, row k div 11 from the top.
#pragma once

#include "LocationStyle.h"

#include <cairo.h>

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

cairo_surface_t* BuildTileAtlas(const LocationStyle& st);

} // namespace art

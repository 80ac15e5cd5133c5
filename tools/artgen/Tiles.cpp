/*
 * Fills an atlas by walking the cell codes row by row and handing each one, under a cell-sized
 * clip and transform, to a chain of family painters that stops at the first to claim it.
 */
#include "Tiles.h"

#include "TileKit.h"

namespace art {

void DrawTile(cairo_t* cr, const LocationStyle& st, int code) {
    if (code <= 0 || code > 74) return;
    if (DrawGroundTile(cr, st, code)) return;
    if (DrawGrindTile(cr, st, code)) return;
    if (DrawPropTile(cr, st, code)) return;
    if (DrawCarTile(cr, st, code)) return;
    DrawDecorTile(cr, st, code);
}

cairo_surface_t* BuildTileAtlas(const LocationStyle& st) {
    cairo_surface_t* s = NewSurface(kAtlasSize, kAtlasSize);
    cairo_t* cr = cairo_create(s);
    // 184 px over 10 units gives 18.4 px per unit.
    const double scale = kAtlasCellPx / kCell;
    for (int code = 0; code < kAtlasCells * kAtlasCells; ++code) {
        int col = code % kAtlasCells, row = code / kAtlasCells;
        cairo_save(cr);
        cairo_translate(cr, col * kAtlasCellPx, row * kAtlasCellPx);
        cairo_scale(cr, scale, scale);
        // Cells touch in the atlas: nothing may be drawn outside its own.
        cairo_rectangle(cr, 0, 0, kCell, kCell);
        cairo_clip(cr);
        DrawTile(cr, st, code);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Ownership of the surface passes to the caller.
    return s;
}

} // namespace art

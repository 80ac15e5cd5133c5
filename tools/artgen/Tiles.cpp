#include "Tiles.h"

#include "TileKit.h"

#include <cstring>
#include <map>
#include <string>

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

cairo_surface_t* LooseTileSheet(int location) {
    static std::map<int, cairo_surface_t*> drawn;
    cairo_surface_t*& s = drawn[location];
    if (!s) s = BuildTileAtlas(StyleFor(location));
    return s;
}

namespace {

// One piece per code, trimmed to what shows in any location. Aligned to
// the renderer's 8-texel opaque blocks (184 is 23 of them), so every kept
// part covers the same blocks of its picture as its cell did.
const PackedSet& PackedTiles() {
    static PackedSet set;
    static bool done = false;
    if (done) return set;
    done = true;
    const int cell = static_cast<int>(kAtlasCellPx);
    std::vector<Piece> layout;
    for (int code = 0; code < kTileCodes; ++code)
        layout.push_back({"cells", code, nullptr, code % kAtlasCells * cell, code / kAtlasCells * cell, cell, cell, true});
    std::vector<cairo_surface_t*> sheets;
    for (int n = 1; n <= 6; ++n) sheets.push_back(LooseTileSheet(n));
    PackOptions options;
    options.align = 8;
    options.allowEmpty = true; // code 0, air
    set = PackAlike(layout, sheets, options, "location_tiles", "artgen assets --only tiles");
    return set;
}

// A copy the caller owns, as the writer destroys what it is given.
cairo_surface_t* Copy(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* out = NewSurface(w, h);
    cairo_surface_flush(s);
    cairo_surface_flush(out);
    const int stride = cairo_image_surface_get_stride(s);
    std::memcpy(cairo_image_surface_get_data(out), cairo_image_surface_get_data(s), static_cast<size_t>(stride) * h);
    cairo_surface_mark_dirty(out);
    return out;
}

} // namespace

void AddTileOutputs(std::vector<Output>& out) {
    for (int n = 1; n <= 6; ++n) {
        Output o{"location" + std::to_string(n) + "_tiles_HD.png", "tiles", nullptr, [n] {
                     const PackedSet& set = PackedTiles();
                     if (set.atlases.size() != 6) return PackedAtlas{};
                     return PackedAtlas{Copy(set.atlases[static_cast<size_t>(n - 1)]), set.table};
                 }};
        // Any one of them may be written alone, so each brings the shared table.
        o.table = "location_tiles_HD.uv.h";
        out.push_back(std::move(o));
    }
}

} // namespace art

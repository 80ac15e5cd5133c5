/*
 * Renders one skater's poses into a grid on a single cairo surface and can save it as a PNG. Each
 * cell is drawn on a small surface of its own, has its border pixels inspected, and is then
 * painted into its place. Faults don't stop the work: they gather as text in the SheetReport, so
 * an empty list means success.
 */
#include "SkaterSheets.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <utility>

#include "SkaterDraw.h"
#include "SkaterLooks.h"
#include "SkaterPoses.h"

namespace skater {

namespace {

// Draws one cell on its own surface, so its edge ring can be checked before it joins the
// sheet.
cairo_surface_t* DrawCell(int cell, const SkaterLook& look, bool& reached) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCellSize, kCellSize);
    cairo_t* cr = cairo_create(s);
    // Puts the origin at the cell's bottom middle with y up: at 2 px per unit, (0, 92) lands on
    // pixel (92, 0). Scaling first would scale this pixel offset too.
    cairo_translate(cr, kCellSize / 2.0, kCellSize);
    cairo_scale(cr, kPixelsPerUnit, -kPixelsPerUnit);
    reached = DrawSkater(cr, CellPose(cell), look);
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before EdgesTouched reads them directly.
    cairo_surface_flush(s);
    return s;
}

// Names the cell edges whose clear ring (the outermost kClearRing pixel rows or columns) is
// not fully transparent.
std::string EdgesTouched(cairo_surface_t* s) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto opaque = [&](int x, int y) {
        // ARGB32 keeps alpha in the top byte of a native-endian word, while the stride counts
        // bytes.
        return (*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) >> 24) != 0;
    };
    bool top = false, bottom = false, left = false, right = false;
    for (int d = 0; d < kClearRing; ++d) {
        for (int i = 0; i < kCellSize; ++i) {
            // A corner pixel counts for both its edges: (0, 0) sets top and left.
            top = top || opaque(i, d);
            bottom = bottom || opaque(i, kCellSize - 1 - d);
            left = left || opaque(d, i);
            right = right || opaque(kCellSize - 1 - d, i);
        }
    }
    std::string out;
    for (auto [hit, name] : {std::pair{top, "top"}, {bottom, "bottom"}, {left, "left"}, {right, "right"}})
        if (hit) out += std::string(out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

cairo_surface_t* DrawSkaterSheet(int skater, SheetReport& report) {
    const SkaterLook& look = GetSkaterLook(skater);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetSize, kSheetSize);
    cairo_t* cr = cairo_create(sheet);
    for (int cell = 0; cell < kSheetCells; ++cell) {
        bool reached = true;
        cairo_surface_t* c = DrawCell(cell, look, reached);
        const std::string where = "skater " + std::to_string(skater) + " cell " + std::to_string(cell);
        if (!reached) report.problems.push_back(where + ": a foot cannot reach the board");
        const std::string edges = EdgesTouched(c);
        if (!edges.empty()) report.problems.push_back(where + ": drawing reaches the cell's " + edges + " edge");
        // Cell 13 is column 2, row 1, so x = 368 and y = 184.
        const int x = (cell % kCellsAcross) * kCellSize, y = (cell / kCellsAcross) * kCellSize;
        cairo_set_source_surface(cr, c, x, y);
        cairo_paint(cr);
        // Drops only this reference; cr holds its own while c is its source.
        cairo_surface_destroy(c);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    return sheet;
}

SheetReport WriteSkaterSheet(int skater, const std::string& path) {
    SheetReport report;
    cairo_surface_t* sheet = DrawSkaterSheet(skater, report);
    // The sheet is saved even when drawing problems were found.
    if (cairo_surface_write_to_png(sheet, path.c_str()) != CAIRO_STATUS_SUCCESS)
        report.problems.push_back("could not write " + path);
    cairo_surface_destroy(sheet);
    return report;
}

}  // namespace skater

// The app icon: the menu skater mid-kickflip on a bold rounded tile.
#include "EditorArt.h"

#include "SkaterArt.h"
#include "UiKit.h"

#include <cmath>

namespace art {

using namespace ui;

namespace {

// Paints the current group's alpha as a solid colour ring around it: the
// mask drawn again at `radius` in every direction. A sticker edge like this
// keeps the figure apart from the tile when the icon is shown at 48 px.
void StickerEdge(cairo_t* cr, cairo_pattern_t* figure, double radius, const Colour& c) {
    SetColour(cr, c);
    for (int i = 0; i < 24; ++i) {
        double a = i * 2 * M_PI / 24;
        cairo_save(cr);
        cairo_translate(cr, std::cos(a) * radius, std::sin(a) * radius);
        cairo_mask(cr, figure);
        cairo_restore(cr);
    }
    // An inner ring closes the gaps a thin limb leaves between the outer copies.
    for (int i = 0; i < 12; ++i) {
        double a = i * 2 * M_PI / 12;
        cairo_save(cr);
        cairo_translate(cr, std::cos(a) * radius * 0.5, std::sin(a) * radius * 0.5);
        cairo_mask(cr, figure);
        cairo_restore(cr);
    }
}

} // namespace

cairo_surface_t* MakeAppIcon(int size) {
    // Drawn on a 512 grid and scaled, so both sizes are the same picture.
    cairo_surface_t* s = NewSurface(size, size);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, size / 512.0, size / 512.0);
    const double m = 14, r = 112;
    auto tile = [&](cairo_t* c) { RoundedRect(c, m, m, 512 - 2 * m, 512 - 2 * m - 8, r); };
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, m, m + 8, 512 - 2 * m, 512 - 2 * m - 8, r); },
             WithAlpha(Hex("#000000"), 0.3));
    cairo_save(cr);
    cairo_new_path(cr);
    tile(cr);
    cairo_clip(cr);
    PaintVertical(cr, m, Hex("#33e0c4"), 512 - m, Hex("#1f5fd6"));
    cairo_push_group(cr);
    Sunburst(cr, 256, 230, 560, {0, 0, 0, 0}, Hex("#ffffff"), 14, 0.12);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.14);
    PaintGlow(cr, 256, 230, 230, WithAlpha(Hex("#ffffff"), 0.45));

    // The flip's swoosh: arcs trailing the board's roll.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        double rr = 150 + i * 30;
        for (double side : {0.0, 1.0}) {
            double a0 = side == 0 ? M_PI * (0.62 + i * 0.03) : M_PI * (1.62 + i * 0.03);
            cairo_new_path(cr);
            cairo_arc(cr, 250, 372, rr, a0, a0 + M_PI * (0.3 - i * 0.07));
            SetColour(cr, WithAlpha(kWhite, 0.85 - i * 0.22));
            cairo_set_line_width(cr, 15 - i * 3);
            cairo_stroke(cr);
        }
    }

    // The skater, tilted into the trick, with an ink and white sticker edge.
    cairo_push_group(cr);
    cairo_translate(cr, 262, 468);
    cairo_rotate(cr, -0.1);
    DrawSkaterFigure(cr, SheetPoseBetween(23, 24, 0.45), skater::GetSkaterLook(3), 0, 0, 4.7);
    cairo_pattern_t* figure = cairo_pop_group(cr);
    StickerEdge(cr, figure, 13, kInk);
    StickerEdge(cr, figure, 7, kWhite);
    cairo_set_source(cr, figure);
    cairo_paint(cr);
    cairo_pattern_destroy(figure);
    cairo_restore(cr);

    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, m + 12, m + 12, 512 - 2 * m - 24, 512 - 2 * m - 32, r - 12); },
               WithAlpha(kWhite, 0.5), 6);
    StrokePath(cr, tile, kInk, 12);
    cairo_destroy(cr);
    return s;
}

} // namespace art

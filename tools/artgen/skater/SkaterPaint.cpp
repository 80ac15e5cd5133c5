#include "SkaterPaint.h"

namespace skater {

void FillGrow(cairo_t* cr, double grow) {
    if (grow > 0) {
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, grow * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void StrokeGrow(cairo_t* cr, double width, double grow) {
    cairo_set_line_width(cr, width + grow * 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

namespace {

// Paints, atop what is already in the group, the part of the shape that the shape moved by
// (dx, dy) does not cover: a crescent on the side opposite to the move.
void PaintRim(cairo_t* cr, const Shape& shape, Rgb colour, double alpha, double dx, double dy) {
    cairo_push_group(cr);
    SetRgb(cr, colour);
    shape(cr, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_set_source_rgb(cr, 0, 0, 0);
    shape(cr, 0);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_paint_with_alpha(cr, alpha);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void PaintPart(cairo_t* cr, const Shape& shape, const PartStyle& style, bool outline) {
    cairo_save(cr);
    if (outline) {
        SetRgb(cr, kInk);
        shape(cr, style.outline);
    }
    cairo_push_group(cr);
    SetRgb(cr, style.base);
    shape(cr, 0);
    // Drawing space has y up: light from the upper left means the shadow rim lies where the
    // shape moved up-left does not reach, and the light rim where it moved down-right.
    const double r = style.rim;
    if (style.shade > 0) {
        const Rgb dark = ShadeOf(style.base);
        PaintRim(cr, shape, dark, 0.55 * style.shade, -r * 0.5, r * 0.5);
        PaintRim(cr, shape, dark, 0.65 * style.shade, -r, r);
    }
    if (style.highlight > 0) {
        const Rgb light = LightOf(style.base);
        PaintRim(cr, shape, light, 0.35 * style.highlight, r * 0.45, -r * 0.45);
        PaintRim(cr, shape, light, 0.30 * style.highlight, r * 0.9, -r * 0.9);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace skater

// Colours and the outlined, softly shaded fill every skater part is painted with.
#pragma once

#include <cairo.h>

#include <functional>

namespace skater {

struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Scale(Rgb c, double s) { return {c.r * s, c.g * s, c.b * s}; }
inline Rgb Hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
// Shadow side of a colour: darker and a little cooler, so shaded cloth does not turn muddy.
inline Rgb ShadeOf(Rgb c) { return {c.r * 0.70, c.g * 0.72, c.b * 0.82}; }
inline Rgb LightOf(Rgb c) { return Mix(c, Rgb{1, 1, 1}, 0.38); }

inline void SetRgb(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Dark ink used for every outline and facial line.
constexpr Rgb kInk{0.11, 0.10, 0.16};
// How far the outline reaches outside a shape, in cell units (92 across the cell).
constexpr double kOutline = 1.45;

// Builds its path and paints it with the current source; `grow` widens it by that many
// units on every side (a fill adds a stroke of twice the width, a stroke gets wider).
using Shape = std::function<void(cairo_t*, double grow)>;

struct PartStyle {
    Rgb base;
    double shade = 1.0;      // strength of the lower-right shadow rim
    double highlight = 1.0;  // strength of the upper-left light rim
    double rim = 1.6;        // width of both rims, cell units
    double outline = kOutline;
};

// Outline, then a flat fill with a shadow rim away from the light (upper left) and a soft
// light rim toward it. The rims are clipped to the shape, so the outline stays clean.
void PaintPart(cairo_t* cr, const Shape& shape, const PartStyle& style, bool outline = true);

// Fill helpers for shapes.
void FillGrow(cairo_t* cr, double grow);    // fill the current path, widened by grow
void StrokeGrow(cairo_t* cr, double width, double grow);

}  // namespace skater

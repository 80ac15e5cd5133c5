/*
 * Paints coin-shaped tokens from back to front: a shared coin body, then an emblem, then a
 * highlight. The two tokens differ in the colours passed to the coin and in what lies on its face,
 * a deck with wheels or the text 3x. Measures are fractions of r, so a token keeps its proportions
 * at any size. Clips are undone before the outlines are stroked, as a clip would cut off the outer
 * half of the line.
 */
#include "Tokens.h"

#include "ArtCommon.h"

#include <cmath>

namespace art {

namespace {

const Colour kInk = Hex("#2a1a12");

// Coin body: dark outline, rim ring with notches, bevelled inner face.
void Coin(cairo_t* cr, double cx, double cy, double r, const Colour& rimLight,
          const Colour& rim, const Colour& rimDark, const Colour& face, const Colour& faceDark) {
    // The outline is centred on r - ow / 2, so its outer edge lands exactly on r.
    double ow = r * 0.075;
    cairo_save(cr);
    cairo_new_path(cr);
    Circle(cr, cx, cy, r - ow * 0.5);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, rimLight.r, rimLight.g, rimLight.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, rim.r, rim.g, rim.b);
    cairo_pattern_add_color_stop_rgb(g, 1, rimDark.r, rimDark.g, rimDark.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Notches round the rim.
    SetColour(cr, WithAlpha(rimDark, 0.55));
    // 28 bars, about 12.86 degrees apart, each from 0.8 r to r. The save and restore in each turn
    // keep the rotations from adding up.
    for (int i = 0; i < 28; ++i) {
        double a = i * 2 * M_PI / 28;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, r * 0.8, -r * 0.025, r * 0.2, r * 0.05);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Inner face, sunk: dark ring above (shadow), light ring below.
    double fr = r * 0.74;
    // Both discs are slightly larger than the face and shifted in opposite directions; the face,
    // painted last, covers all but a crescent of each.
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx - r * 0.02, cy - r * 0.03, fr + r * 0.03); },
             WithAlpha(rimDark, 0.9));
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx + r * 0.02, cy + r * 0.03, fr + r * 0.02); },
             WithAlpha(rimLight, 0.95));
    cairo_pattern_t* fg = cairo_pattern_create_radial(cx - fr * 0.35, cy - fr * 0.4, fr * 0.1, cx,
                                                      cy, fr * 1.1);
    cairo_pattern_add_color_stop_rgb(fg, 0, Lighter(face, 0.35).r, Lighter(face, 0.35).g,
                                     Lighter(face, 0.35).b);
    cairo_pattern_add_color_stop_rgb(fg, 0.6, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(fg, 1, faceDark.r, faceDark.g, faceDark.b);
    cairo_set_source(cr, fg);
    cairo_new_path(cr);
    Circle(cr, cx, cy, fr);
    cairo_fill(cr);
    cairo_pattern_destroy(fg);
    cairo_restore(cr);
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r - ow * 0.5); }, kInk, ow);
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, fr); }, WithAlpha(kInk, 0.55), ow * 0.45);
}

// Glint: a soft white crescent at the upper left of the coin.
void Glint(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_new_path(cr);
    Circle(cr, cx, cy, r * 0.9);
    cairo_clip(cr);
    cairo_new_path(cr);
    // With y down, cairo angles grow clockwise, so 1.08 to 1.42 pi (194 to 256 degrees) is the
    // upper left.
    cairo_arc(cr, cx, cy, r * 0.82, M_PI * 1.08, M_PI * 1.42);
    SetColour(cr, WithAlpha(Hex("#ffffff"), 0.75));
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn after the restore so that the sparkle's glow is not cut by the clip at 0.9 r.
    DrawSparkle(cr, cx - r * 0.55, cy - r * 0.55, r * 0.28);
}

} // namespace

void DrawSparkle(cairo_t* cr, double cx, double cy, double r) {
    PaintGlow(cr, cx, cy, r * 1.1, WithAlpha(Hex("#fff6c8"), 0.7));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points of a side coincide close to the centre, 0.12 r out on each axis, which
    // pulls the edge inwards into a thin four-pointed star.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    SetColour(cr, Hex("#ffffff"));
    cairo_fill(cr);
}

void DrawLevelToken(cairo_t* cr, double cx, double cy, double r) {
    Coin(cr, cx, cy, r, Hex("#fff1a1"), Hex("#f6c330"), Hex("#b9740f"), Hex("#ffd84a"),
         Hex("#e59a16"));
    // Emblem: a deck seen from above with its four wheels, symmetric so the
    // coin reads the same from both sides of a spin.
    double w = r * 0.36, h = r * 0.98;
    Colour deck = Hex("#fff7d6"), ink = kInk;
    auto deckPath = [&](cairo_t* c) { RoundedRect(c, cx - w / 2, cy - h / 2, w, h, w / 2); };
    for (double sy : {-1.0, 1.0}) {
        for (double sx : {-1.0, 1.0}) {
            auto wheel = [&](cairo_t* c) {
                // The left wheels are moved by their own width to mirror the right ones: with r =
                // 100 and w = 36 the right pair spans 18.7 to 30.2 from the centre, the left pair
                // -30.2 to -18.7.
                RoundedRect(c, cx + sx * w * 0.52 - (sx < 0 ? w * 0.32 : 0), cy + sy * h * 0.28 - w * 0.2,
                            w * 0.32, w * 0.4, w * 0.1);
            };
            FillPath(cr, wheel, Hex("#c8541e"));
            StrokePath(cr, wheel, ink, r * 0.035);
        }
    }
    FillPath(cr, deckPath, deck);
    cairo_save(cr);
    cairo_new_path(cr);
    deckPath(cr);
    cairo_clip(cr);
    SetColour(cr, Hex("#e8452c"));
    // The bands are 2 w wide and rely on the deck clip for their ends.
    cairo_rectangle(cr, cx - w, cy - h * 0.1, 2 * w, h * 0.2);
    cairo_fill(cr);
    SetColour(cr, Hex("#2f8fd8"));
    cairo_rectangle(cr, cx - w, cy - h * 0.32, 2 * w, h * 0.1);
    cairo_rectangle(cr, cx - w, cy + h * 0.22, 2 * w, h * 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
    StrokePath(cr, deckPath, ink, r * 0.05);
    Glint(cr, cx, cy, r);
}

void DrawMultiplierToken(cairo_t* cr, double cx, double cy, double r) {
    Coin(cr, cx, cy, r, Hex("#ffb0c8"), Hex("#ee3f6e"), Hex("#95123c"), Hex("#ff5d86"),
         Hex("#c2204f"));
    SetFont(cr, Font::SpartanBlack, r * 0.95);
    // A darker, thicker copy shifted right and down goes first and shows as relief behind the
    // light one.
    DrawTextCentred(cr, "3x", cx + r * 0.03, cy + r * 0.05, Hex("#5c0b24"), Hex("#5c0b24"), r * 0.16);
    DrawTextCentred(cr, "3x", cx, cy, Hex("#fff4f7"), kInk, r * 0.1);
    Glint(cr, cx, cy, r);
}

} // namespace art

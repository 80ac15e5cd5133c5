// Obstacles, the booster, walls and the token pictures.
#include "TileKit.h"
#include "Tiles.h"
#include "Tokens.h"

#include <cmath>

namespace art {

namespace {

// Paints a handful of tile codes in cell units onto a cairo context, layering from back to front.
// DrawPropTile picks the tile: it lays the ground first where one is wanted, then a helper paints
// the prop over it, while token codes go straight to the token painters. The helpers share nothing
// but the context and the location's colours, so the order of the calls alone decides what covers
// what. Each clip is set inside a save and restore pair, so it cannot cut off what is drawn next.
constexpr double kHalf = 5.0;

void Ground(cairo_t* cr, const LocationStyle& st) {
    DrawGroundSolid(cr, st, {{0, kHalf}, {kCell, kHalf}});
}

// Concrete road barrier filling the obstacle zone: the middle half of the
// cell, from the ground up to 2.1 below the cell top, where it slams.
void Barrier(cairo_t* cr, const LocationStyle& st) {
    // The foot sits at y = 5.55, a little below the ground line at 5, so the barrier appears to
    // stand on the visible top face rather than on its back edge.
    double top = 2.1, base = kHalf + 0.55;
    auto body = [&](cairo_t* c) {
        cairo_move_to(c, 2.5, base);
        cairo_line_to(c, 3.0, base - 1.1);
        cairo_line_to(c, 3.55, top + 0.25);
        cairo_curve_to(c, 3.6, top, 3.7, top, 3.9, top);
        cairo_line_to(c, 6.1, top);
        cairo_curve_to(c, 6.3, top, 6.4, top, 6.45, top + 0.25);
        cairo_line_to(c, 7.0, base - 1.1);
        cairo_line_to(c, 7.5, base);
        cairo_close_path(c);
    };
    // Soft contact shadow on the top face of the ground.
    cairo_save(cr);
    // The unit circle is stretched into an ellipse 6 wide and 0.7 high. Cairo keeps the path
    // across the restore, so the fill still gets the stretched shape.
    cairo_translate(cr, 5, base - 0.05);
    cairo_scale(cr, 3.0, 0.35);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColour(cr, WithAlpha(Hex("#000000"), 0.22));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    SetColour(cr, st.obstacleB);
    cairo_paint(cr);
    SetColour(cr, st.obstacleA);
    // Each stripe is 0.8 wide with an equal gap and leans 3.5 to the right. Starting at -2 and
    // running to 12 covers the whole body despite the lean; the clip trims the excess.
    for (double x = -2; x < 12; x += 1.6) {
        Polygon(cr, {x, base, x + 0.8, base, x + 0.8 + 3.5, top, x + 3.5, top});
        cairo_fill(cr);
    }
    PaintVertical(cr, top, WithAlpha(Hex("#ffffff"), 0.35), base, WithAlpha(Hex("#000000"), 0.25));
    cairo_restore(cr);
    // Stroked after the clip is gone, otherwise the outer half of the line would be lost.
    StrokePath(cr, body, st.outline, kOutline);
    // Reflector on the face.
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 4.4, 3.0, 1.2, 0.55, 0.2); }, Hex("#fff2a0"));
    StrokePath(cr, [](cairo_t* c) { RoundedRect(c, 4.4, 3.0, 1.2, 0.55, 0.2); }, st.outline, kThin);
}

// Launch pad in the booster zone (middle half), arrows glowing up to the
// top of the zone.
void Booster(cairo_t* cr, const LocationStyle& st) {
    double base = kHalf + 0.6;
    auto pad = [&](cairo_t* c) { RoundedRect(c, 2.55, base - 1.05, 4.9, 1.05, 0.3); };
    DrawShaded(cr, pad, {st.metalDark, st.outline, kOutline * 0.9, 0.25, 0.25});
    auto plate = [&](cairo_t* c) { RoundedRect(c, 2.9, base - 1.35, 4.2, 0.5, 0.2); };
    DrawShaded(cr, plate, {st.accent, st.outline, kOutline * 0.8, 0.45, 0.2});
    for (double x : {3.4, 6.6}) {
        FillPath(cr, [&](cairo_t* c) { Circle(c, x, base - 0.5, 0.16); }, st.metalLight);
    }
    PaintGlow(cr, 5, base - 1.4, 2.6, WithAlpha(Lighter(st.accent, 0.3), 0.55));
    for (int i = 0; i < 2; ++i) {
        // Chevrons stack upwards: y is 3.5 for the first and 2.35 for the second, whose tip
        // reaches 2.25. The upper one is fainter, so the glow seems to fade with height.
        double y = base - 2.1 - i * 1.15;
        auto chevron = [&](cairo_t* c) {
            cairo_move_to(c, 3.6, y + 0.75);
            cairo_line_to(c, 5.0, y - 0.1);
            cairo_line_to(c, 6.4, y + 0.75);
            cairo_line_to(c, 6.4, y + 1.25);
            cairo_line_to(c, 5.0, y + 0.4);
            cairo_line_to(c, 3.6, y + 1.25);
            cairo_close_path(c);
        };
        FillPath(cr, chevron, WithAlpha(Lighter(st.accent, 0.35), i == 0 ? 1.0 : 0.75));
        StrokePath(cr, chevron, WithAlpha(st.outline, i == 0 ? 1.0 : 0.7), kThin);
    }
}

// Tall wall between x0 and x1 (a slam wherever the skater meets it).
void Wall(cairo_t* cr, const LocationStyle& st, double x0, double x1, bool faceL, bool faceR) {
    double top = 0.55;
    // A side without a face runs one unit past the cell, so its end and its outline fall outside
    // the clip and the wall looks continuous there.
    double l = faceL ? x0 : -1, r = faceR ? x1 : kCell + 1;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    cairo_rectangle(cr, l, top, r - l, kCell + 1);
    cairo_clip(cr);
    SetColour(cr, Darker(st.wallDark, 0.1));
    cairo_paint(cr);
    for (int j = 0; j < 8; ++j) {
        double y = top + 1.1 + j * 1.25;
        // Odd rows move by half a brick for a running bond. Starting at -2.5 leaves no gap at the
        // left edge after the shift.
        double shift = (j % 2) ? 1.25 : 0;
        for (double x = -2.5 + shift; x < kCell + 2.5; x += 2.5) {
            // The shade comes from the brick's position, not a random generator, so repeated runs
            // give the same wall. A t of 0.2 mixes in wallDark with weight 0.3, and 0.9 mixes in
            // wallLight with weight 0.4.
            double t = Hash01(static_cast<int>(std::lround((x + 5) * 4)) % 16, j, 51);
            cairo_new_path(cr);
            // Bricks are 0.2 smaller than their 2.5 by 1.25 slot, and the dark base colour shows
            // through as mortar.
            RoundedRect(cr, x + 0.1, y + 0.1, 2.3, 1.05, 0.15);
            SetColour(cr, Mix(st.wallBase, t < 0.5 ? st.wallDark : st.wallLight, std::fabs(t - 0.5)));
            cairo_fill(cr);
        }
    }
    if (faceL) {
        cairo_rectangle(cr, l, top, 0.6, kCell);
        SetColour(cr, WithAlpha(Hex("#ffffff"), 0.22));
        cairo_fill(cr);
    }
    if (faceR) {
        cairo_rectangle(cr, r - 0.7, top, 0.7, kCell);
        SetColour(cr, WithAlpha(Hex("#000000"), 0.25));
        cairo_fill(cr);
    }
    // Coping on the wall.
    cairo_rectangle(cr, l, top, r - l, 1.1);
    SetColour(cr, st.wallCap);
    cairo_fill(cr);
    cairo_rectangle(cr, l, top, r - l, 0.3);
    SetColour(cr, Lighter(st.wallCap, 0.4));
    cairo_fill(cr);
    cairo_rectangle(cr, l, top + 1.0, r - l, 0.1);
    SetColour(cr, Darker(st.wallCap, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // Inner-half outline.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    cairo_rectangle(cr, l, top, r - l, kCell + 1);
    cairo_clip(cr);
    cairo_new_path(cr);
    if (faceL) {
        cairo_move_to(cr, l, kCell + 1);
        cairo_line_to(cr, l, top);
    } else {
        cairo_move_to(cr, l, top);
    }
    cairo_line_to(cr, r, top);
    if (faceR) cairo_line_to(cr, r, kCell + 1);
    SetColour(cr, st.outline);
    // Double width, because the clip to the wall's own shape hides the outer half. The visible
    // line is kOutline wide and never spills past x0 or x1.
    cairo_set_line_width(cr, kOutline * 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Warning sign: the wall is not something to ride into.
    double cx = (std::fmax(x0, 0.0) + std::fmin(x1, kCell)) / 2;
    auto sign = [&](cairo_t* c) {
        cairo_move_to(c, cx, 3.0);
        cairo_line_to(c, cx + 1.4, 5.4);
        cairo_line_to(c, cx - 1.4, 5.4);
        cairo_close_path(c);
    };
    DrawShaded(cr, sign, {Hex("#ffc629"), st.outline, kThin * 1.3, 0.3, 0.1});
    SetColour(cr, st.outline);
    cairo_rectangle(cr, cx - 0.12, 3.75, 0.24, 0.9);
    cairo_fill(cr);
    Circle(cr, cx, 4.95, 0.14);
    cairo_fill(cr);
}

} // namespace

// Returns true once the tile is painted. An unknown code returns false with nothing drawn.
bool DrawPropTile(cairo_t* cr, const LocationStyle& st, int code) {
    switch (code) {
    case 36:
        Ground(cr, st);
        Barrier(cr, st);
        return true;
    case 44:
        Ground(cr, st);
        Booster(cr, st);
        return true;
    case 16: Wall(cr, st, kInset, 5.0, true, true); return true;
    case 17: Wall(cr, st, 5.0, kCell - kInset, true, true); return true;
    case 41:
        // The ground stops at x = 5, where the wall's left face begins; the wall is painted second
        // so that it covers the joint.
        DrawGroundSolid(cr, st, {{0, kHalf}, {5, kHalf}});
        Wall(cr, st, 5.0, kCell - kInset, true, true);
        return true;
    case 42: DrawLevelToken(cr, 5, 5, 3.2); return true;
    case 43: DrawMultiplierToken(cr, 5, 5, 3.2); return true;
    default: return false;
    }
}

} // namespace art

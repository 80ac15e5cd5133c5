// Ground, ramps, steps, stairs, fill and the hazards set into the ground.
#include "TileKit.h"
#include "Tiles.h"

#include <cmath>

namespace art {

namespace {

constexpr double kFull = kInset; // top of a full-height block, one pixel in
constexpr double kHalf = 5.0;    // top of a half-height block: the cell centre

// The top profile runs left to right across the cell; two points at the same x make a vertical
// step.
void Solid(cairo_t* cr, const LocationStyle& st, std::vector<Pt> top,
           CapKind cap = CapKind::Ground) {
    DrawGroundSolid(cr, st, top, cap);
}

void Half(cairo_t* cr, const LocationStyle& st, CapKind cap = CapKind::Ground) {
    Solid(cr, st, {{0, kHalf}, {kCell, kHalf}}, cap);
}

// A pennant on a pole standing on the ground at x.
void Pennant(cairo_t* cr, const LocationStyle& st, double x, bool checkered) {
    // The pole runs 0.4 below the ground line, so its foot is set into the ground drawn before it.
    // The flag reaches x + 3.6, which stays inside the 10-unit cell for the callers' 5.9 (ends at
    // 9.5) and 5.4 (ends at 9.0).
    double top = 0.7, base = kHalf + 0.4;
    DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, x - 0.22, top, 0.44, base - top, 0.2); },
               {st.metal, st.outline, kThin * 1.2, 0.3, 0.2});
    auto flag = [&](cairo_t* c) {
        cairo_move_to(c, x + 0.2, top + 0.15);
        cairo_curve_to(c, x + 1.6, top - 0.25, x + 2.4, top + 0.65, x + 3.6, top + 0.35);
        cairo_line_to(c, x + 3.6, top + 2.35);
        cairo_curve_to(c, x + 2.4, top + 2.65, x + 1.6, top + 1.75, x + 0.2, top + 2.15);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    flag(cr);
    cairo_clip(cr);
    if (checkered) {
        // Six columns of 0.6 span x + 0.2 to x + 3.8 and four rows of 0.75 span top - 0.4 to top +
        // 2.6. That is more than the waving outline needs, so the clip cuts the board to shape
        // with no bare strip.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 4; ++j) {
                cairo_rectangle(cr, x + 0.2 + i * 0.6, top - 0.4 + j * 0.75, 0.6, 0.75);
                SetColour(cr, (i + j) % 2 ? Hex("#fafafa") : Hex("#22222a"));
                cairo_fill(cr);
            }
    } else {
        SetColour(cr, st.accent);
        cairo_paint(cr);
        SetColour(cr, WithAlpha(Hex("#ffffff"), 0.9));
        Star(cr, x + 1.9, top + 1.2, 0.7, 0.3, 5, 0.1);
        cairo_fill(cr);
    }
    PaintVertical(cr, top - 0.4, WithAlpha(Hex("#ffffff"), 0.25), top + 2.6,
                  WithAlpha(Hex("#000000"), 0.15));
    cairo_restore(cr);
    // Stroked after the restore: inside the flag's own clip the outer half of the line would be
    // lost.
    StrokePath(cr, flag, st.outline, kThin * 1.3);
    Circle(cr, x, top, 0.38);
    FillPath(cr, [&](cairo_t* c) { Circle(c, x, top, 0.38); }, st.accent2);
    StrokePath(cr, [&](cairo_t* c) { Circle(c, x, top, 0.38); }, st.outline, kThin);
}

void Drain(cairo_t* cr, const LocationStyle& st) {
    auto grate = [](cairo_t* c) { RoundedRect(c, 2.8, 6.9, 4.4, 1.2, 0.2); };
    FillPath(cr, grate, Darker(st.mortar, 0.55));
    SetColour(cr, WithAlpha(st.metal, 0.9));
    // Bars start at 3.3, 4.0, 4.7, 5.4, 6.1 and 6.8; the last ends at 7.08, inside the grate's
    // right edge at 7.2.
    for (double x = 3.3; x < 7.0; x += 0.7) {
        cairo_rectangle(cr, x, 7.0, 0.28, 1.0);
        cairo_fill(cr);
    }
    StrokePath(cr, grate, st.outline, kThin);
}

void WeedTuft(cairo_t* cr, const LocationStyle& st, double x) {
    Colour g = st.night ? Hex("#3f8a6a") : Hex("#5cb85a");
    auto tuft = [&](cairo_t* c) {
        // The roots sit 0.3 below the ground line and the tallest blade tips at y = 3. Sideways
        // the tuft spans x - 1.4 to x + 1.5, so x = 7.2 stays within the cell.
        cairo_move_to(c, x - 0.9, kHalf + 0.3);
        cairo_curve_to(c, x - 0.9, kHalf - 0.6, x - 1.2, kHalf - 1.2, x - 1.4, kHalf - 1.5);
        cairo_curve_to(c, x - 0.7, kHalf - 1.1, x - 0.4, kHalf - 0.7, x - 0.2, kHalf - 0.4);
        cairo_curve_to(c, x - 0.1, kHalf - 1.2, x, kHalf - 1.7, x + 0.2, kHalf - 2.0);
        cairo_curve_to(c, x + 0.4, kHalf - 1.4, x + 0.4, kHalf - 0.8, x + 0.3, kHalf - 0.4);
        cairo_curve_to(c, x + 0.7, kHalf - 0.9, x + 1.1, kHalf - 1.1, x + 1.5, kHalf - 1.2);
        cairo_curve_to(c, x + 1.2, kHalf - 0.7, x + 0.9, kHalf - 0.2, x + 0.9, kHalf + 0.3);
        cairo_close_path(c);
    };
    DrawShaded(cr, tuft, {g, st.outline, kThin * 1.2, 0.3, 0.2});
}

void Crack(cairo_t* cr, const LocationStyle& st) {
    cairo_new_path(cr);
    // Starts at the lower edge of the cap, so the break shows in the wall and leaves the riding
    // surface whole. Trunk and branch share one stroke: with a translucent colour, two strokes
    // would darken where they meet.
    cairo_move_to(cr, 6.2, kHalf + kCapDepth);
    cairo_line_to(cr, 5.7, 7.2);
    cairo_line_to(cr, 6.4, 8.0);
    cairo_line_to(cr, 5.9, 9.1);
    cairo_move_to(cr, 5.7, 7.2);
    cairo_line_to(cr, 4.8, 7.7);
    SetColour(cr, WithAlpha(Darker(st.bodyDark, 0.5), 0.85));
    cairo_set_line_width(cr, 0.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Stencil(cairo_t* cr, const LocationStyle& st) {
    // A faded painted board logo on the wall of the ground.
    cairo_save(cr);
    // Everything below is drawn around (5, 8). The ring reaches 1.45 + 0.14 = 1.59 from there, so
    // it spans y 6.41 to 9.59, between the ground line and the cell's bottom.
    cairo_translate(cr, 5, 8.0);
    Colour c = WithAlpha(st.accent, 0.55);
    Circle(cr, 0, 0, 1.45);
    SetColour(cr, c);
    cairo_set_line_width(cr, 0.28);
    cairo_stroke(cr);
    RoundedRect(cr, -1.05, -0.28, 2.1, 0.42, 0.21);
    cairo_fill(cr);
    Circle(cr, -0.6, 0.42, 0.22);
    Circle(cr, 0.6, 0.42, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
}

void SpikeHalf(cairo_t* cr, const LocationStyle& st, bool left, bool right) {
    // Ground everywhere; stripes and spikes on the slamming halves.
    Half(cr, st);
    // A side without the hazard pulls its end back to the middle: (false, true) gives 5 to 10,
    // (true, false) gives 0 to 5, (true, true) the full width.
    double x0 = left ? 0 : 5, x1 = right ? 10 : 5;
    cairo_save(cr);
    cairo_rectangle(cr, x0, kHalf, x1 - x0, kCapDepth + 0.2);
    cairo_clip(cr);
    PaintHazardStripes(cr, x0 - 0.01, kHalf, x1 + 0.01, kHalf + kCapDepth + 0.2);
    cairo_restore(cr);
    SetColour(cr, st.outline);
    cairo_set_line_width(cr, kOutline);
    cairo_move_to(cr, x0, kHalf + kOutline / 2);
    cairo_line_to(cr, x1, kHalf + kOutline / 2);
    cairo_move_to(cr, x0, kHalf + kCapDepth + 0.2);
    cairo_line_to(cr, x1, kHalf + kCapDepth + 0.2);
    cairo_stroke(cr);
    // One spike per 2.5 units: a half cell gives 2, a full one 4. The row is inset by 0.15 only
    // where it ends inside the cell; at a cell border it runs to the edge, so neighbouring spike
    // tiles join up.
    int n = static_cast<int>(std::lround((x1 - x0) / 2.5));
    DrawSpikes(cr, st, x0 + (left ? 0 : 0.15), x1 - (right ? 0 : 0.15), kHalf + 0.15, 2.6, n);
}

void Pothole(cairo_t* cr, const LocationStyle& st) {
    double lip = 0.8;
    // Two separate strips, 0 to 0.8 and 9.2 to 10, leave the gap that the pit then fills.
    Solid(cr, st, {{0, kHalf}, {lip, kHalf}});
    Solid(cr, st, {{kCell - lip, kHalf}, {kCell, kHalf}});
    // The pit: dark, deepening towards the bottom, a few shards at its floor.
    cairo_save(cr);
    cairo_rectangle(cr, lip, kHalf, kCell - 2 * lip, kCell - kHalf);
    cairo_clip(cr);
    PaintVertical(cr, kHalf, Darker(st.bodyDark, 0.35), kCell, Darker(st.bodyDark, 0.75));
    SetColour(cr, WithAlpha(Darker(st.mortar, 0.5), 0.6));
    cairo_set_line_width(cr, 0.12);
    // Courses fall at 6.25, 7.5 and 8.75; y = 10 is excluded because it is the cell's bottom edge.
    for (double y = kHalf + 1.25; y < kCell; y += 1.25) {
        cairo_move_to(cr, lip, y);
        cairo_line_to(cr, kCell - lip, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    DrawSpikes(cr, st, lip + 0.3, kCell - lip - 0.3, kCell - kInset, 1.6, 4);
}

void Kicker(cairo_t* cr, const LocationStyle& st) {
    Half(cr, st);
    Colour wood = Hex("#d9a35f"), woodDark = Hex("#a8703a"), woodLight = Hex("#f2c98c");
    // The riding line climbs 1 in 2 from y = 5 at x = 0 to y = 0.4 at x = 9.2, stopping short of
    // the cell's top and right edges to leave room for the lip's outline.
    double x0 = 0.0, x1 = 9.2;
    auto yAt = [](double x) { return kHalf - 0.5 * x; };
    // Side frame: a triangle of timber with a brace, seen from the side.
    auto side = [&](cairo_t* c) {
        cairo_move_to(c, x0 + 0.6, kHalf + 0.35);
        cairo_line_to(c, x1, yAt(x1) + 0.5);
        cairo_line_to(c, x1, kHalf + 0.35);
        cairo_close_path(c);
    };
    DrawShaded(cr, side, {woodDark, st.outline, kOutline * 0.8, 0.15, 0.2});
    SetColour(cr, WithAlpha(Darker(woodDark, 0.3), 0.9));
    cairo_set_line_width(cr, 0.35);
    cairo_move_to(cr, 4.0, kHalf + 0.2);
    cairo_line_to(cr, x1 - 0.3, yAt(x1) + 1.0);
    cairo_move_to(cr, 6.4, kHalf + 0.2);
    cairo_line_to(cr, 6.4, yAt(6.4) + 0.6);
    cairo_stroke(cr);
    // Riding surface: a plywood sheet along the 1 : 2 line, steel plate at the lip.
    auto sheet = [&](cairo_t* c) {
        cairo_move_to(c, x0 - 1, yAt(x0 - 1));
        cairo_line_to(c, x1, yAt(x1));
        cairo_line_to(c, x1, yAt(x1) + 0.75);
        cairo_line_to(c, x0 - 1, yAt(x0 - 1) + 0.75);
        cairo_close_path(c);
    };
    // The sheet starts at x = -1, outside the cell's clip, so no end line appears at the left edge
    // and the ramp flows out of the neighbouring ground. It covers the frame's upper edge and
    // therefore has to come after it.
    DrawShaded(cr, sheet, {wood, st.outline, kOutline * 0.9, 0.35, 0.2});
    auto plate = [&](cairo_t* c) {
        cairo_move_to(c, x1 - 1.8, yAt(x1 - 1.8));
        cairo_line_to(c, x1, yAt(x1));
        cairo_line_to(c, x1, yAt(x1) + 0.75);
        cairo_line_to(c, x1 - 1.8, yAt(x1 - 1.8) + 0.75);
        cairo_close_path(c);
    };
    DrawShaded(cr, plate, {st.metal, st.outline, kThin, 0.5, 0.2});
    SetColour(cr, WithAlpha(woodLight, 0.9));
    cairo_set_line_width(cr, 0.14);
    cairo_move_to(cr, x0 + 0.5, yAt(x0 + 0.5) + 0.22);
    cairo_line_to(cr, x1 - 2.0, yAt(x1 - 2.0) + 0.22);
    cairo_stroke(cr);
}

} // namespace

// Returning false passes the code on to the next painter in DrawTile, so a code listed here never
// reaches the later families. Profiles meet their neighbours at shared heights: kFull, kHalf, or
// kCell + kFull, which is kFull of the cell below.
bool DrawGroundTile(cairo_t* cr, const LocationStyle& st, int code) {
    switch (code) {
    case 1: Solid(cr, st, {{0, kFull}, {kCell, kFull}}); return true;
    case 35:
        Solid(cr, st, {{0, kFull}, {kCell, kFull}});
        Drain(cr, st);
        return true;
    case 2: Half(cr, st); return true;
    case 15:
        Half(cr, st);
        Drain(cr, st);
        return true;
    case 22:
        Half(cr, st);
        Crack(cr, st);
        WeedTuft(cr, st, 7.2);
        return true;
    case 45:
        Half(cr, st);
        Stencil(cr, st);
        return true;
    case 5:
        Half(cr, st, CapKind::Checkpoint);
        Pennant(cr, st, 5.9, false);
        return true;
    case 46:
        Half(cr, st, CapKind::Checker);
        Pennant(cr, st, 5.4, true);
        return true;
    case 18: Solid(cr, st, {{5, kHalf}, {kCell, kHalf}}); return true;
    case 19: Solid(cr, st, {{0, kHalf}, {5, kHalf}}); return true;
    case 20: Solid(cr, st, {{0, kFull}, {5, kFull}}); return true;
    case 21: Solid(cr, st, {{5, kFull}, {kCell, kFull}}); return true;
    case 25:
    case 40:
        Solid(cr, st, {{0, kFull}, {5, kFull}, {5, kHalf}, {kCell, kHalf}});
        if (code == 40) {
            // Steel nosing on the step's edge.
            DrawShaded(cr, [](cairo_t* c) { RoundedRect(c, 3.2, kFull + 0.12, 1.8, 0.65, 0.15); },
                       {st.metal, st.outline, kThin, 0.5, 0.2});
        }
        return true;
    case 26: Solid(cr, st, {{0, kHalf}, {5, kHalf}, {5, kFull}, {kCell, kFull}}); return true;
    case 23: Solid(cr, st, {{0, kHalf}, {kCell, kFull}}); return true;
    case 50: Solid(cr, st, {{0, kHalf}, {kCell, kFull}}, CapKind::Bank); return true;
    case 24: Solid(cr, st, {{0, kFull}, {kCell, kHalf}}); return true;
    case 51: Solid(cr, st, {{0, kFull}, {kCell, kHalf}}, CapKind::Bank); return true;
    // The low end lies at kCell + kFull, just under this cell, so the slope carries on without a
    // break into a kFull corner one row down.
    case 32: Solid(cr, st, {{0, kCell + kFull}, {kCell, kHalf}}); return true;
    case 33: Solid(cr, st, {{0, kHalf}, {kCell, kCell + kFull}}); return true;
    case 4: DrawStairs(cr, st, kFull, kHalf); return true;
    case 3: DrawStairs(cr, st, kHalf, kCell + kFull); return true;
    case 60:
        DrawStairs(cr, st, kHalf, kCell + kFull);
        // Yellow safety strips on the treads tell this flight apart.
        SetColour(cr, Hex("#ffc629"));
        for (int k = 0; k < 4; ++k) {
            double x = 1.25 + 2.5 * k;
            // Each tread lies one more quarter of the drop below kHalf. The fourth (k = 3) comes
            // out at kCell + kFull, below the cell, and is skipped, so three strips are drawn.
            double y = kHalf + (kCell + kFull - kHalf) / 4 * (k + 1);
            if (y > kCell - 0.3) continue;
            cairo_rectangle(cr, x + 0.15, y + 0.18, 1.2, 0.3);
            cairo_fill(cr);
        }
        return true;
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
        // Layer order matters: body, then the feature picked by the code, then shading over both.
        PaintBody(cr, st, code);
        DrawFillFeature(cr, st, code);
        ShadeFill(cr, st);
        return true;
    case 47: SpikeHalf(cr, st, false, true); return true;
    case 48: SpikeHalf(cr, st, true, true); return true;
    case 49: SpikeHalf(cr, st, true, false); return true;
    case 59: Pothole(cr, st); return true;
    case 34: Kicker(cr, st); return true;
    default: return false;
    }
}

} // namespace art

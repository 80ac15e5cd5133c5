// Rails and ledges: everything the skater grinds except the cars.
#include "TileKit.h"
#include "Tiles.h"

#include <cmath>

namespace art {

namespace {

constexpr double kFull = kInset;
constexpr double kHalf = 5.0;

void Ground(cairo_t* cr, const LocationStyle& st) {
    DrawGroundSolid(cr, st, {{0, kHalf}, {kCell, kHalf}});
}

// Flat rail with its top on y = kRailTop between x0 and x1.
void FlatRail(cairo_t* cr, const LocationStyle& st, double x0, double x1, bool capL, bool capR) {
    DrawRailTube(cr, st, {{capL ? x0 : -1.0, kRailTop}, {capR ? x1 : kCell + 1, kRailTop}}, capL,
                 capR);
}

// Down rail whose top runs along the catalogue line y = y0 + x / 2 and, at
// the start of a flight (y0 = 0), bends up to meet a flat rail's top.
std::vector<Pt> DownRailLine(double y0) {
    std::vector<Pt> p;
    for (int i = -4; i <= 24; ++i) {
        double x = i * 0.5;
        double y = y0 + 0.5 * x;
        if (y0 == 0.0 && x < 2.0) y += kRailTop * (1.0 - std::fmax(x, 0.0) / 2.0);
        p.push_back({x, y});
    }
    return p;
}

void PostOnGround(cairo_t* cr, const LocationStyle& st, double x) {
    // Posts stand in the middle of the walkable top face, as the skater does.
    DrawRailPost(cr, st, x, kRailTop + kRailThick * 0.6, kHalf + 0.6, true);
}

// Skate stopper clamped on a sloped edge whose top follows y = y0 + x / 2:
// a bolted hump across the middle third of the cell.
void Stopper(cairo_t* cr, const LocationStyle& st, double y0, double lift) {
    double xa = 3.4, xb = 6.6;
    auto yAt = [&](double x) { return y0 + 0.5 * x; };
    auto hump = [&](cairo_t* c) {
        cairo_move_to(c, xa, yAt(xa) + 0.35);
        cairo_curve_to(c, xa + 0.2, yAt(xa) - lift, xb - 0.2, yAt(xb) - lift, xb, yAt(xb) + 0.35);
        cairo_close_path(c);
    };
    DrawShaded(cr, hump, {st.accent2, st.outline, kOutline * 0.8, 0.35, 0.25});
    for (double x : {4.4, 5.6}) {
        FillPath(cr, [&](cairo_t* c) { Circle(c, x, yAt(x) - lift * 0.35, 0.2); }, st.metalLight);
        StrokePath(cr, [&](cairo_t* c) { Circle(c, x, yAt(x) - lift * 0.35, 0.2); }, st.outline,
                   kThin * 0.7);
    }
}

// Concrete slab top of a full-height block (codes 55, 56, 57).
void SlabBlock(cairo_t* cr, const LocationStyle& st, bool coping, bool stripe) {
    DrawGroundSolid(cr, st, {{0, kFull + 2.4}, {kCell, kFull + 2.4}}, CapKind::None);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    double y0 = kFull, y1 = kFull + 2.4;
    cairo_rectangle(cr, -1, y0, kCell + 2, y1 - y0);
    cairo_save(cr);
    cairo_clip(cr);
    PaintVertical3(cr, y0, Lighter(st.concrete, 0.35), y0 + 0.9, st.concrete, y1, st.concreteDark);
    SetColour(cr, WithAlpha(st.concreteDark, 0.9));
    cairo_set_line_width(cr, 0.14);
    for (double x = 0; x <= kCell; x += 5.0) {
        cairo_move_to(cr, x, y0 + (coping ? 0.85 : 0.3));
        cairo_line_to(cr, x, y1);
    }
    cairo_stroke(cr);
    if (coping) {
        cairo_rectangle(cr, -1, y0, kCell + 2, 0.85);
        cairo_save(cr);
        cairo_clip(cr);
        PaintVertical3(cr, y0, st.metalLight, y0 + 0.35, st.metal, y0 + 0.85, st.metalDark);
        cairo_restore(cr);
        for (double x = 1.25; x < kCell; x += 2.5) {
            Circle(cr, x, y0 + 0.48, 0.11);
            SetColour(cr, st.metalDark);
            cairo_fill(cr);
        }
    }
    if (stripe) {
        cairo_rectangle(cr, -1, y0 + 1.35, kCell + 2, 0.45);
        SetColour(cr, WithAlpha(st.accent, 0.85));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    SetColour(cr, st.outline);
    cairo_set_line_width(cr, kOutline);
    cairo_move_to(cr, -1, y0 + kOutline / 2);
    cairo_line_to(cr, kCell + 1, y0 + kOutline / 2);
    cairo_move_to(cr, -1, y1);
    cairo_line_to(cr, kCell + 1, y1);
    cairo_stroke(cr);
    if (coping) {
        cairo_set_line_width(cr, kThin);
        cairo_move_to(cr, -1, y0 + 0.85);
        cairo_line_to(cr, kCell + 1, y0 + 0.85);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Sloped ledge (hubba): slab along y = y0 + x / 2 with ground below.
void SlopedLedge(cairo_t* cr, const LocationStyle& st, double y0, bool tagged) {
    double slab = 2.4;
    double top0 = y0 == 0.0 ? kFull : y0, top1 = y0 + 5.0;
    DrawGroundSolid(cr, st, {{0, top0 + slab}, {kCell, top1 + slab}}, CapKind::None);
    DrawLedgeSlab(cr, st, {0, top0}, {kCell, top1}, slab);
    if (tagged) {
        // A painted tag on the slab's face.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, kCell, kCell);
        cairo_clip(cr);
        cairo_translate(cr, 5, top0 + 0.5 * 5 + 1.55);
        cairo_rotate(cr, std::atan(0.5));
        SetFont(cr, Font::Leckerli, 1.1);
        DrawTextCentred(cr, "rad", 0, 0, st.accent2, Darker(st.accent2, 0.5), 0.12);
        cairo_restore(cr);
    }
}

} // namespace

bool DrawGrindTile(cairo_t* cr, const LocationStyle& st, int code) {
    switch (code) {
    case 6: // start of a free-standing rail: capped end, post down to the cell bottom
        DrawRailPost(cr, st, 1.7, kRailTop + kRailThick * 0.6, kCell - 2.5 * kInset, true);
        FlatRail(cr, st, 0.8, kCell, true, false);
        return true;
    case 13: FlatRail(cr, st, 0, kCell, false, false); return true;
    case 7:
        Ground(cr, st);
        PostOnGround(cr, st, 5.7);
        FlatRail(cr, st, 5.0, kCell, true, false);
        return true;
    case 8:
        Ground(cr, st);
        PostOnGround(cr, st, 5.0);
        FlatRail(cr, st, 0, kCell, false, false);
        return true;
    case 9:
        Ground(cr, st);
        PostOnGround(cr, st, 4.3);
        FlatRail(cr, st, 0, 5.0, false, true);
        return true;
    case 10:
        DrawRailPost(cr, st, 5.0, 2.5 + kRailThick * 0.6, kCell - 2.5 * kInset, true);
        DrawRailTube(cr, st, DownRailLine(0.0), false, false);
        return true;
    case 12:
        // Handrail over a flight of stairs: rail above, steps 5 below it.
        DrawStairs(cr, st, kHalf, kCell + kFull);
        DrawRailPost(cr, st, 0.55, kRailTop + kRailThick * 0.6, kHalf + 0.35, true);
        DrawRailPost(cr, st, 5.6, 2.8 + kRailThick * 0.6, kHalf + 2 * (kCell + kFull - kHalf) / 4 + 0.35,
                     true);
        DrawRailTube(cr, st, DownRailLine(0.0), false, false);
        return true;
    case 11: DrawRailTube(cr, st, DownRailLine(5.0), false, false); return true;
    case 61:
        DrawRailTube(cr, st, DownRailLine(5.0), false, false);
        Stopper(cr, st, 5.0, 1.0);
        return true;
    case 37:
        Ground(cr, st);
        DrawLedgeBlock(cr, st, {5, kFull}, {kCell, kFull}, kHalf + 0.2, true, false);
        return true;
    case 38:
        Ground(cr, st);
        DrawLedgeBlock(cr, st, {0, kFull}, {kCell, kFull}, kHalf + 0.2, false, false);
        return true;
    case 39:
        Ground(cr, st);
        DrawLedgeBlock(cr, st, {0, kFull}, {5, kFull}, kHalf + 0.2, false, true);
        return true;
    case 52: SlopedLedge(cr, st, 0.0, false); return true;
    case 53: SlopedLedge(cr, st, 0.0, true); return true;
    case 54: SlopedLedge(cr, st, 5.0, false); return true;
    case 62:
        SlopedLedge(cr, st, 5.0, false);
        Stopper(cr, st, 5.0, 1.1);
        return true;
    case 55: SlabBlock(cr, st, true, false); return true;
    case 56: SlabBlock(cr, st, false, false); return true;
    case 57: SlabBlock(cr, st, true, true); return true;
    default: return false;
    }
}

} // namespace art

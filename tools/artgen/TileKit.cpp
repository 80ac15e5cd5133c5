/*
 * Paints the parts of one terrain cell with cairo, in units where the literals 5, 10 and 11 fit a
 * cell ten units wide and y grows downward. The style supplies colours and body kind, and
 * PaintBody turns the kind into a block pattern or poured concrete. DrawGroundSolid and DrawStairs
 * clip to an outline first, then layer body, depth shade and surface details, and stroke the edge
 * last. Seams between cells hold because shapes run past the cell edge, patterns repeat on the
 * cell width and variation comes from hashes of position. Most helpers change the cairo context
 * passed in, so save and restore pairs must stay balanced.
 */
#include "TileKit.h"

#include "Tiles.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// C++ keeps the sign of the dividend in %, so n is added and the remainder taken again. Mod(-1, 4)
// gives (-1 + 4) % 4 = 3. n must be above zero.
int Mod(int a, int n) { return ((a % n) + n) % n; }

// t = 0.5 gives plain bodyBase, and the weight grows linearly to amount at either end. With t =
// 0.25 and amount = 0.75 the weight towards bodyDark is 0.25 * 2 * 0.75 = 0.375.
Colour Vary(const LocationStyle& st, double t, double amount) {
    if (t < 0.5) return Mix(st.bodyBase, st.bodyDark, (0.5 - t) * 2 * amount);
    return Mix(st.bodyBase, st.bodyLight, (t - 0.5) * 2 * amount);
}

// Block pattern of one material, in cell units. courseH and blockW should divide the cell evenly,
// because PaintBlocks rounds the counts and wraps block ids on them. vary is the amount passed to
// Vary, and gap is the full joint width, taken half from each side of a block.
struct BlockGrid {
    double courseH, blockW, offset; // offset: shift of odd courses as a fraction of blockW
    double gap, radius, vary;
    int speckles;
    bool strata, sparkle, granite;
};

// The values follow the field order of BlockGrid. Note that BodyKind::Granite sets the sparkle
// flag, while the granite flag belongs to Slabs. ParkConcrete has no pattern and takes the single
// plain block at the end, though PaintBody paints that kind by another route.
BlockGrid GridFor(BodyKind k) {
    switch (k) {
    case BodyKind::Brick: return {1.25, 2.5, 0.5, 0.2, 0.16, 0.75, 0, false, false, false};
    case BodyKind::Sandstone: return {2.5, 5.0, 0.5, 0.24, 0.55, 0.55, 5, true, false, false};
    case BodyKind::Terracotta: return {2.5, 2.5, 0.0, 0.22, 0.3, 0.6, 2, false, false, false};
    case BodyKind::Granite: return {2.5, 5.0, 0.5, 0.18, 0.14, 0.5, 9, false, true, false};
    case BodyKind::Slabs: return {10.0 / 3.0, 5.0, 0.5, 0.18, 0.18, 0.45, 16, false, false, true};
    case BodyKind::ParkConcrete: break;
    }
    return {10, 10, 0, 0, 0, 0, 0, false, false, false};
}

// Floods the clip with mortar and lays the blocks over it, so the joints are simply what stays
// uncovered. Brick has 4 blocks to a cell and shifts odd courses by 1.25: there i = -1 starts at
// -1.25 and i = 3 at 8.75, both with id 3, so the halves on either side of a seam match.
void PaintBlocks(cairo_t* cr, const LocationStyle& st, const BlockGrid& g, int variant) {
    SetColour(cr, st.mortar);
    cairo_paint(cr);
    // Rounding is needed because 10 / (10 / 3) may land just under 3, and truncation would then
    // drop a course.
    int courses = static_cast<int>(std::lround(kCell / g.courseH));
    int perCell = static_cast<int>(std::lround(kCell / g.blockW));
    unsigned seed = static_cast<unsigned>(st.seed);
    for (int j = 0; j < courses; ++j) {
        double y = j * g.courseH;
        double shift = (j % 2 == 1) ? g.offset * g.blockW : 0.0;
        // Starts two blocks early and ends late so that shifted courses still cover both edges;
        // the test below drops blocks wholly outside the cell.
        for (int i = -2; i <= perCell + 1; ++i) {
            double x = i * g.blockW + shift;
            if (x > kCell + 0.01 || x + g.blockW < -0.01) continue;
            int id = Mod(i, perCell);
            // Blocks that cross a cell edge are shared with the neighbour, so
            // only blocks wholly inside may change shade with the variant.
            bool inside = x >= -0.01 && x + g.blockW <= kCell + 0.01;
            // Variant 0 adds nothing, so edge blocks in every variant carry the shades of variant
            // 0 and any two variants can sit side by side.
            int shadeSeed = static_cast<int>(seed) + (inside ? variant * 7919 : 0);
            double t = Hash01(id, j, shadeSeed);
            Colour c = Vary(st, t, g.vary);
            double bx = x + g.gap / 2, by = y + g.gap / 2;
            double bw = g.blockW - g.gap, bh = g.courseH - g.gap;
            cairo_new_path(cr);
            RoundedRect(cr, bx, by, bw, bh, g.radius);
            SetColour(cr, c);
            cairo_fill(cr);
            // Bevel: light along the top, shade along the bottom (light from above).
            cairo_save(cr);
            // This clip lasts until the restore at the end of the block, and holds the bevel,
            // strata and speckles inside the rounded corners.
            cairo_new_path(cr);
            RoundedRect(cr, bx, by, bw, bh, g.radius);
            cairo_clip(cr);
            SetColour(cr, WithAlpha(Lighter(c, 0.45), 0.8));
            cairo_rectangle(cr, bx, by, bw, std::fmin(0.22, bh * 0.2));
            cairo_fill(cr);
            SetColour(cr, WithAlpha(Darker(c, 0.3), 0.7));
            // The band is 0.3 high but starts at most 0.2 above the foot, so the clip cuts its
            // lower part. For brick, bh is 1.05 and the band starts 0.189 above the foot.
            cairo_rectangle(cr, bx, by + bh - std::fmin(0.2, bh * 0.18), bw, 0.3);
            cairo_fill(cr);
            if (g.strata) {
                for (int s = 0; s < 2; ++s) {
                    // The two lines sit at 35 and 65 percent of the height. A hash between 0 and 1
                    // moves each by up to 0.15 either way.
                    double sy = by + bh * (0.35 + 0.3 * s) + (Hash01(id, j, 77 + s) - 0.5) * 0.3;
                    SetColour(cr, WithAlpha(Lighter(c, 0.25), 0.55));
                    cairo_set_line_width(cr, 0.12);
                    cairo_move_to(cr, bx + 0.4, sy);
                    cairo_curve_to(cr, bx + bw * 0.35, sy - 0.18, bx + bw * 0.65, sy + 0.18,
                                   bx + bw - 0.4, sy);
                    cairo_stroke(cr);
                }
            }
            // The offsets 100, 200, 300 and 400 give position, radius and tone separate hash
            // streams, which stay apart while speckles is at most 100. Neither the style seed nor
            // the variant enters here, so speckles keep their places when the shade changes.
            for (int k = 0; k < g.speckles; ++k) {
                double sx = bx + 0.35 + Hash01(id, j, 100 + k) * (bw - 0.7);
                double sy = by + 0.35 + Hash01(id, j, 200 + k) * (bh - 0.7);
                double r = 0.05 + 0.07 * Hash01(id, j, 300 + k);
                double pick = Hash01(id, j, 400 + k);
                // One number picks the tone: the lower half darkens, the upper half lightens, and
                // the two flags then override the top of the range. With granite set, values above
                // 0.8 turn pinkish; with sparkle set, values above 0.7 become much lighter.
                Colour sc = pick < 0.5 ? Darker(c, 0.28) : Lighter(c, 0.3);
                if (g.granite && pick > 0.8) sc = Mix(c, Hex("#e6b8a8"), 0.7);
                if (g.sparkle && pick > 0.7) sc = Lighter(c, 0.75);
                Circle(cr, sx, sy, r);
                SetColour(cr, WithAlpha(sc, 0.85));
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    }
}

// Uses no seed or variant, so the blotches fall in the same places in every cell of this material.
void PaintParkConcrete(cairo_t* cr, const LocationStyle& st) {
    SetColour(cr, st.bodyBase);
    cairo_paint(cr);
    // Soft blotches inside each 5 x 5 panel give the poured look.
    for (int p = 0; p < 4; ++p) {
        // p counts the panels row by row: p = 3 gives column 1 and row 1, so the corner is (5, 5).
        double px = (p % 2) * 5.0, py = (p / 2) * 5.0;
        for (int k = 0; k < 3; ++k) {
            // For hashes between 0 and 1 the centre lies 1 to 4 units into the panel and the
            // radius is 0.5 to 1.1. A blotch can thus reach 0.1 past the panel, which the mortar
            // joint covers along the cell edges.
            double cx = px + 1 + Hash01(p, k, 11) * 3, cy = py + 1 + Hash01(p, k, 12) * 3;
            double r = 0.5 + Hash01(p, k, 13) * 0.6;
            Circle(cr, cx, cy, r);
            SetColour(cr, WithAlpha(k % 2 ? st.bodyLight : st.bodyDark, 0.18));
            cairo_fill(cr);
        }
    }
    // Slab joints on the cell edges, drawn half here and half in the neighbour.
    SetColour(cr, st.mortar);
    cairo_set_line_width(cr, 0.2);
    for (double v : {0.0, 10.0}) {
        cairo_move_to(cr, v, -1);
        cairo_line_to(cr, v, 11);
        cairo_move_to(cr, -1, v);
        cairo_line_to(cr, 11, v);
    }
    cairo_stroke(cr);
    SetColour(cr, WithAlpha(st.bodyLight, 0.9));
    cairo_set_line_width(cr, 0.1);
    // The joint reaches 0.1 into the cell and this line covers 0.11 to 0.21, so it lies just
    // beside the joint as a lit edge. The copies at 10.16 fall outside the cell.
    for (double v : {0.0, 10.0}) {
        cairo_move_to(cr, v + 0.16, -1);
        cairo_line_to(cr, v + 0.16, 11);
        cairo_move_to(cr, -1, v + 0.16);
        cairo_line_to(cr, 11, v + 0.16);
    }
    cairo_stroke(cr);
    // Form-tie holes.
    for (double hx : {2.5, 7.5})
        for (double hy : {2.5, 7.5}) {
            Circle(cr, hx, hy, 0.2);
            SetColour(cr, st.mortar);
            cairo_fill(cr);
            // The darker disc is shifted right and down, leaving a mortar rim on the upper left
            // that makes the hole look sunken.
            Circle(cr, hx + 0.05, hy + 0.07, 0.12);
            SetColour(cr, Darker(st.mortar, 0.3));
            cairo_fill(cr);
        }
}

// Divides by the difference in x, so a vertical segment must be ruled out before the call.
double SegSlope(Pt a, Pt b) { return (b.y - a.y) / (b.x - a.x); }

// Extends a top outline past the cell edges so clipping, not the path's end,
// decides what is seen at a seam.
std::vector<Pt> Extend(const std::vector<Pt>& top) {
    // An end that touches a cell edge is continued along its own segment: (0, 2) to (10, 4) gains
    // (-1, 1.8) and (11, 4.2). An end inside the cell is left alone, because the solid has a real
    // vertical face there. Vertical end segments have no slope to follow and are skipped.
    std::vector<Pt> p = top;
    if (p.size() >= 2 && p.front().x <= 0.001 && std::fabs(p[1].x - p[0].x) > 1e-6) {
        double m = SegSlope(p[0], p[1]);
        p.insert(p.begin(), Pt{-1.0, p[0].y - m * (p[0].x + 1.0)});
    }
    if (p.size() >= 2 && p.back().x >= kCell - 0.001) {
        Pt a = p[p.size() - 2], b = p.back();
        if (std::fabs(b.x - a.x) > 1e-6) {
            double m = SegSlope(a, b);
            p.push_back(Pt{kCell + 1.0, b.y + m * (kCell + 1.0 - b.x)});
        }
    }
    return p;
}

// Closes the outline one unit below the cell, so the bottom of the region never shows as an edge.
// ext must hold at least one point.
void RegionPath(cairo_t* cr, const std::vector<Pt>& ext) {
    cairo_new_path(cr);
    cairo_move_to(cr, ext.front().x, kCell + 1);
    for (const Pt& q : ext) cairo_line_to(cr, q.x, q.y);
    cairo_line_to(cr, ext.back().x, kCell + 1);
    cairo_close_path(cr);
}

// Sets all three outputs on every path. Ground and Checkpoint share the default colours;
// DrawCapSegment handles None, Hazard and Checker before it would come here.
void CapColours(const LocationStyle& st, CapKind cap, Colour& top, Colour& base, Colour& low) {
    switch (cap) {
    case CapKind::Concrete:
        top = Lighter(st.concrete, 0.4);
        base = st.concrete;
        low = st.concreteDark;
        return;
    case CapKind::Bank:
        top = Lighter(st.bankTop, 0.3);
        base = st.bankTop;
        low = st.bankBase;
        return;
    default:
        top = st.capTop;
        base = st.capBase;
        low = st.capShadow;
        return;
    }
}

// Maps y = 0 onto the line through a and b while leaving x unchanged and verticals upright. For a
// = (0, 2) and b = (10, 4), the point (5, 0) lands at y = 3. Callers can thus draw a slope as if
// it were flat, with depths measured straight down. The transform stays in force until the caller
// restores the context.
void ShearTo(cairo_t* cr, Pt a, Pt b) {
    double m = SegSlope(a, b);
    cairo_matrix_t mat;
    cairo_matrix_init(&mat, 1, m, 0, 1, 0, a.y - m * a.x);
    cairo_transform(cr, &mat);
}

} // namespace

// Both painters begin by filling the whole clip, so set the clip before calling. The variant has
// no effect on ParkConcrete.
void PaintBody(cairo_t* cr, const LocationStyle& st, int variant) {
    if (st.body == BodyKind::ParkConcrete)
        PaintParkConcrete(cr, st);
    else
        PaintBlocks(cr, st, GridFor(st.body), variant);
}

// Takes the stronger of two ramps, limited to 0..1. One starts at the surface and is full
// kShadeDepth below it; the other rises over the last kShadeEdge of the cell. The second makes the
// bottom edge fully shaded however low the surface lies, which lets the shade meet a ShadeFill
// cell below without a step.
double DepthShade(double y, double top) {
    double a = (y - top) / kShadeDepth;
    double b = (y - (kCell - kShadeEdge)) / kShadeEdge;
    return std::fmin(1.0, std::fmax(0.0, std::fmax(a, b)));
}

// Works column by column, since a single gradient could not follow a sloping or stepped surface.
// Columns with no outline above them stay unshaded.
void ShadeBelow(cairo_t* cr, const LocationStyle& st, const std::vector<Pt>& top) {
    // One pixel wide strips, each with the exact piecewise linear ramp.
    const int strips = static_cast<int>(std::lround(kAtlasCellPx));
    const double strip = kCell / strips;
    Colour c = st.outline;
    cairo_save(cr);
    // The strips are translucent and touch, so antialiased edges could show as faint vertical
    // lines between them.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int i = 0; i < strips; ++i) {
        double x = (i + 0.5) * strip;
        double t = 1e9;
        for (size_t k = 0; k + 1 < top.size(); ++k) {
            const Pt &a = top[k], &b = top[k + 1];
            double lo = std::fmin(a.x, b.x), hi = std::fmax(a.x, b.x);
            if (x < lo || x > hi) continue;
            // A vertical segment has no single height at x, so its upper end is used, which also
            // avoids dividing by zero. Where segments share an x, the smallest y, the highest
            // surface, wins.
            double y = std::fabs(b.x - a.x) < 1e-9 ? std::fmin(a.y, b.y)
                                                    : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            t = std::fmin(t, y);
        }
        if (t > kCell) continue;
        // These are the corners of the two ramps. The gradient is linear between stops, so a stop
        // is needed wherever the slope of the shade changes.
        std::vector<double> ys = {t, t + kShadeDepth, kCell - kShadeEdge, kCell};
        // Solves for the y where the two ramps are equal, the last possible corner. With a sample
        // depth of 4, edge of 2, cell of 10 and t = 7, it gives (1.75 - 4) / (0.25 - 0.5) = 9,
        // where both ramps are 0.5.
        double cross = (t / kShadeDepth - (kCell - kShadeEdge) / kShadeEdge) /
                       (1.0 / kShadeDepth - 1.0 / kShadeEdge);
        ys.push_back(cross);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, t, 0, kCell);
        // Corners outside the column are dropped, as cairo would clamp their offsets onto an end
        // stop and distort the ramp there.
        std::vector<double> sorted;
        for (double y : ys)
            if (y >= t && y <= kCell) sorted.push_back(y);
        std::sort(sorted.begin(), sorted.end());
        for (double y : sorted) {
            // A surface exactly on the bottom edge gives a column of zero height, and the guard
            // avoids dividing by it.
            double off = kCell - t > 1e-9 ? (y - t) / (kCell - t) : 0;
            cairo_pattern_add_color_stop_rgba(g, off, c.r, c.g, c.b, kShadeAlpha * DepthShade(y, t));
        }
        cairo_set_source(cr, g);
        cairo_rectangle(cr, i * strip, t, strip, kCell - t);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
}

// Uses the full strength that DepthShade reaches at the bottom of a surface cell, so solid cells
// underneath carry on at the same tone.
void ShadeFill(cairo_t* cr, const LocationStyle& st) {
    SetColour(cr, WithAlpha(st.outline, kShadeAlpha));
    cairo_paint(cr);
}

// Draws in sheared space, where y = 0 is the surface and the cap fills 0 to kCapDepth. Expects a
// left of b. Vertical segments return early because they have no slope. DrawGroundSolid relies on
// this when it passes in each segment of a stepped outline.
void DrawCapSegment(cairo_t* cr, const LocationStyle& st, Pt a, Pt b, CapKind cap) {
    if (cap == CapKind::None || std::fabs(b.x - a.x) < 1e-6) return;
    double depth = kCapDepth;
    // An end on a cell edge runs one unit further, so the cap has no visible end at a seam; an end
    // inside the cell stays exact.
    double x0 = a.x <= 0.001 ? -1.0 : a.x;
    double x1 = b.x >= kCell - 0.001 ? kCell + 1.0 : b.x;
    cairo_save(cr);
    ShearTo(cr, a, b);
    // Cast shade of the top face's lip on the body below it.
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, depth, 0, depth + 1.0);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.28);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
    cairo_set_source(cr, sh);
    cairo_rectangle(cr, x0, depth, x1 - x0, 1.0);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);

    if (cap == CapKind::Hazard) {
        cairo_save(cr);
        cairo_rectangle(cr, x0, 0, x1 - x0, depth);
        // The slanted stripes overrun the rectangle they are given, so they must be clipped to the
        // cap.
        cairo_clip(cr);
        PaintHazardStripes(cr, x0, 0, x1, depth);
        cairo_restore(cr);
    } else if (cap == CapKind::Checker) {
        double sq = depth / 2;
        for (int row = 0; row < 2; ++row)
            for (int i = -1; i < 12 / sq + 2; ++i) {
                double x = i * sq;
                if (x + sq < x0 || x > x1) continue;
                // Adding 2 keeps the parity right for the negative start: i = -1 in row 0 gives
                // -1, then 1, and the square is light.
                bool dark = ((i + row) % 2 + 2) % 2 == 0;
                cairo_rectangle(cr, x, row * sq, sq, sq);
                SetColour(cr, dark ? Hex("#22222a") : Hex("#fafafa"));
                cairo_fill(cr);
            }
    } else {
        Colour top, base, low;
        CapColours(st, cap, top, base, low);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, depth);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.35, base.r, base.g, base.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, Mix(base, low, 0.55).r, Mix(base, low, 0.55).g,
                                          Mix(base, low, 0.55).b, 1);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, x0, 0, x1 - x0, depth);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        if (cap == CapKind::Checkpoint) {
            // Painted arrows on the top face mark the checkpoint.
            SetColour(cr, st.accent);
            for (double x = 0.6; x < kCell; x += 3.2) {
                Polygon(cr, {x, 0.3, x + 1.3, 0.3, x + 2.0, depth * 0.55, x + 1.3, depth - 0.2,
                             x, depth - 0.2, x + 0.7, depth * 0.55});
                cairo_fill(cr);
            }
        }
        // Joints of the kerb stones.
        double joint = (st.body == BodyKind::Brick || st.body == BodyKind::Terracotta) ? 2.5 : 5.0;
        if (cap == CapKind::Ground) {
            SetColour(cr, WithAlpha(low, 0.9));
            cairo_set_line_width(cr, 0.14);
            // Steps from the cell edge and not from a.x, so joints keep one spacing across all
            // segments and neighbouring cells. A joint at 0 or 10 is drawn half in each cell.
            for (double x = 0; x <= kCell + 0.01; x += joint) {
                if (x < a.x - 0.01 || x > b.x + 0.01) continue;
                cairo_move_to(cr, x, 0.25);
                cairo_line_to(cr, x, depth - 0.05);
            }
            cairo_stroke(cr);
        }
        // Terrazzo specks for the dark Hollywood kerb.
        if (st.body == BodyKind::Terracotta && cap == CapKind::Ground) {
            for (int k = 0; k < 14; ++k) {
                double x = 0.3 + Hash01(k, 5, 9) * 9.4;
                // The margin of 0.2 exceeds the speck radius of 0.07, so a speck near a segment
                // end is drawn whole or left out.
                if (x < a.x + 0.2 || x > b.x - 0.2) continue;
                Circle(cr, x, 0.35 + Hash01(k, 6, 9) * (depth - 0.6), 0.07);
                SetColour(cr, WithAlpha(Hex("#f2c6a0"), 0.8));
                cairo_fill(cr);
            }
        }
        SetColour(cr, WithAlpha(Darker(low, 0.25), 0.9));
        cairo_rectangle(cr, x0, depth - 0.12, x1 - x0, 0.12);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The outline must run left to right and needs two points; fewer draws nothing. The order counts:
// shade darkens only the body, face strips go over it, caps cover the strips at the surface, and
// the outline goes over everything.
void DrawGroundSolid(cairo_t* cr, const LocationStyle& st, const std::vector<Pt>& top,
                     CapKind cap) {
    if (top.size() < 2) return;
    std::vector<Pt> ext = Extend(top);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    // Cairo intersects successive clips, so from here on paint reaches only the part of the solid
    // inside the cell.
    RegionPath(cr, ext);
    cairo_clip(cr);
    PaintBody(cr, st);
    ShadeBelow(cr, st, top);

    // Vertical faces: lit when they face the light (left), shaded when not.
    auto faceStrip = [&](double x, double y0, double y1, bool facesLeft) {
        // The strip runs from the face into the solid: rightwards from a left face, leftwards from
        // a right one.
        double w = 0.7;
        cairo_pattern_t* g = facesLeft ? cairo_pattern_create_linear(x, 0, x + w, 0)
                                       : cairo_pattern_create_linear(x, 0, x - w, 0);
        if (facesLeft)
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.3);
        else
            cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.32);
        // The far stop keeps the colour and loses only its opacity, so a white highlight does not
        // turn grey as it fades.
        cairo_pattern_add_color_stop_rgba(g, 1, facesLeft ? 1 : 0, facesLeft ? 1 : 0,
                                          facesLeft ? 1 : 0, 0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, facesLeft ? x : x - w, y0, w, y1 - y0);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    };
    // An end short of the cell edge is a real side wall. An end on the edge continues in the
    // neighbour and gets no strip, which would show as a line at the seam.
    if (top.front().x > 0.001) faceStrip(top.front().x, top.front().y, kCell, true);
    if (top.back().x < kCell - 0.001) faceStrip(top.back().x, top.back().y, kCell, false);
    for (size_t i = 0; i + 1 < top.size(); ++i) {
        if (std::fabs(top[i + 1].x - top[i].x) > 1e-6) continue;
        // Going right from y = 4 to y = 7 steps down, so the solid lies to the left and the face
        // looks right.
        bool down = top[i + 1].y > top[i].y;
        faceStrip(top[i].x, std::fmin(top[i].y, top[i + 1].y), std::fmax(top[i].y, top[i + 1].y),
                  !down);
    }
    for (size_t i = 0; i + 1 < top.size(); ++i) DrawCapSegment(cr, st, top[i], top[i + 1], cap);

    // Outline: twice the width, clipped to the solid, so exactly the inner
    // half shows and the drawn edge is the geometric edge.
    cairo_new_path(cr);
    // A side wall is traced from below the cell up to the surface, so its foot stays open; at a
    // seam the path starts on the extended outline instead.
    if (top.front().x > 0.001) cairo_move_to(cr, top.front().x, kCell + 1);
    for (size_t i = 0; i < ext.size(); ++i) {
        if (i == 0 && !(top.front().x > 0.001))
            cairo_move_to(cr, ext[i].x, ext[i].y);
        else
            cairo_line_to(cr, ext[i].x, ext[i].y);
    }
    if (top.back().x < kCell - 0.001) cairo_line_to(cr, top.back().x, kCell + 1);
    SetColour(cr, st.outline);
    cairo_set_line_width(cr, kOutline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Expects y1 below y0, a flight going down to the right. With y0 = 0 and y1 = 5 the rise is 1.25,
// and the first riser drops from (1.25, 0) to (1.25, 1.25). The first and last treads are only
// 1.25 wide, half of the others, so flights in adjoining cells join into a full tread.
void DrawStairs(cairo_t* cr, const LocationStyle& st, double y0, double y1) {
    double rise = (y1 - y0) / 4;
    std::vector<Pt> top;
    top.push_back({0, y0});
    for (int k = 0; k < 4; ++k) {
        double x = 1.25 + 2.5 * k;
        top.push_back({x, y0 + rise * k});
        top.push_back({x, y0 + rise * (k + 1)});
    }
    top.push_back({kCell, y1});
    // Treads are concrete; the flight sits on ground material.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    RegionPath(cr, Extend(top));
    cairo_clip(cr);
    PaintBody(cr, st);
    // Depth is measured from the flight's slope, as under a ramp: measured
    // from each tread it left a lighter column under every step, with hard
    // edges at the risers.
    ShadeBelow(cr, st, {{0, y0}, {kCell, y1}});
    for (int k = 0; k <= 4; ++k) {
        // Gives the five treads their spans: k = 2 runs from 3.75 to 6.25. The outer two run past
        // the cell, so no tread ends at a seam.
        double xa = k == 0 ? -1.0 : 1.25 + 2.5 * (k - 1);
        double xb = k == 4 ? kCell + 1 : 1.25 + 2.5 * k;
        double y = y0 + rise * k;
        // Tread nosing: a light concrete strip with a dark riser below it.
        cairo_rectangle(cr, xa, y, xb - xa, 0.55);
        SetColour(cr, Lighter(st.concrete, 0.3));
        cairo_fill(cr);
        cairo_rectangle(cr, xa, y + 0.55, xb - xa, 0.7);
        SetColour(cr, st.concrete);
        cairo_fill(cr);
        cairo_rectangle(cr, xa, y + 1.1, xb - xa, 0.15);
        SetColour(cr, st.concreteDark);
        cairo_fill(cr);
        // Riser shade on the face that looks away from the light.
        cairo_pattern_t* g = cairo_pattern_create_linear(xb, 0, xb - 0.8, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
        cairo_set_source(cr, g);
        // The strip lies left of the riser, inside the solid. For the last tread it starts at 10.2
        // and is clipped away.
        cairo_rectangle(cr, xb - 0.8, y, 0.8, rise);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_new_path(cr);
    std::vector<Pt> e = Extend(top);
    cairo_move_to(cr, e[0].x, e[0].y);
    for (size_t i = 1; i < e.size(); ++i) cairo_line_to(cr, e[i].x, e[i].y);
    SetColour(cr, st.outline);
    cairo_set_line_width(cr, kOutline * 1.7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// top is the upper edge of the tube, and thick is measured straight down from it. The whole shape
// is a clip filled with the base colour and three bands. There is no clip to the cell here, so any
// trimming at the edge is left to the caller.
void DrawRailTube(cairo_t* cr, const LocationStyle& st, const std::vector<Pt>& top,
                  bool capLeft, bool capRight, double thick) {
    if (top.size() < 2) return;
    Colour base = st.paintedRails ? st.railPaint : st.metal;
    Colour light = st.paintedRails ? Lighter(st.railPaint, 0.55) : st.metalLight;
    Colour dark = st.paintedRails ? Darker(st.railPaint, 0.45) : st.metalDark;
    double r = thick / 2;
    // Adds to the current path without starting one. The forward pass along the top and the
    // reverse pass along the bottom let the two edges form one loop.
    auto line = [&](cairo_t* c, double off, bool reverse) {
        size_t n = top.size();
        for (size_t k = 0; k < n; ++k) {
            const Pt& p = top[reverse ? n - 1 - k : k];
            cairo_line_to(c, p.x, p.y + off);
        }
    };
    auto tube = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, top.front().x, top.front().y);
        line(c, 0, false);
        // With y downward, this arc goes from the top edge round the right to the bottom edge,
        // where the reverse pass begins. The left arc closes the loop the same way, and reversing
        // either would cross the path.
        if (capRight)
            cairo_arc(c, top.back().x, top.back().y + r, r, -M_PI / 2, M_PI / 2);
        line(c, thick, true);
        if (capLeft)
            cairo_arc(c, top.front().x, top.front().y + r, r, M_PI / 2, 1.5 * M_PI);
        cairo_close_path(c);
    };
    cairo_save(cr);
    tube(cr);
    cairo_clip(cr);
    SetColour(cr, base);
    cairo_paint(cr);
    auto band = [&](double off, double w, const Colour& c) {
        cairo_new_path(cr);
        // The band runs a radius further into a rounded end, so it reaches the tip and the clip
        // shapes its finish.
        cairo_move_to(cr, top.front().x - (capLeft ? r : 0), top.front().y + off);
        line(cr, off, false);
        cairo_line_to(cr, top.back().x + (capRight ? r : 0), top.back().y + off);
        SetColour(cr, c);
        cairo_set_line_width(cr, w);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    // Later bands cover earlier ones, so the order is dark, light, glint. For a thickness of 1
    // they cover about 0.63 to 1.08, 0.12 to 0.52 and 0.17 to 0.31, the first trimmed by the clip.
    band(thick * 0.85, thick * 0.45, WithAlpha(dark, 0.8));
    band(thick * 0.32, thick * 0.4, WithAlpha(light, 0.7));
    band(thick * 0.24, thick * 0.14, WithAlpha(Hex("#ffffff"), 0.9));
    cairo_restore(cr);
    // Outline along the tube and its rounded ends, never across a cut end.
    cairo_new_path(cr);
    cairo_move_to(cr, top.front().x, top.front().y);
    line(cr, 0, false);
    if (capRight) cairo_arc(cr, top.back().x, top.back().y + r, r, -M_PI / 2, M_PI / 2);
    else cairo_move_to(cr, top.back().x, top.back().y + thick);
    line(cr, thick, true);
    if (capLeft) cairo_arc(cr, top.front().x, top.front().y + r, r, M_PI / 2, 1.5 * M_PI);
    SetColour(cr, st.outline);
    // The clip is gone by now, so half of this stroke falls outside the tube.
    cairo_set_line_width(cr, kOutline * 0.85);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void DrawRailPost(cairo_t* cr, const LocationStyle& st, double x, double yTop, double yBottom,
                  bool footPlate) {
    Colour base = st.paintedRails ? Darker(st.railPaint, 0.1) : st.metal;
    double w = 0.62;
    // Only the outline colour and width are read from this style; the gradient below supplies the
    // fill.
    ShadeStyle s{base, st.outline, kOutline * 0.8, 0.0, 0.0};
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - w / 2, yTop, w, yBottom - yTop);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    Colour l = st.paintedRails ? Lighter(st.railPaint, 0.55) : st.metalLight;
    Colour d = st.paintedRails ? Darker(st.railPaint, 0.4) : st.metalDark;
    cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    StrokePath(cr, [&](cairo_t* c) { cairo_rectangle(c, x - w / 2, yTop, w, yBottom - yTop); },
               s.outline, s.outlineWidth);
    if (footPlate) {
        // Drawn last so it covers the foot of the post. It is 1.7 wide, centred on x, with its
        // bottom level with yBottom.
        DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, x - 0.85, yBottom - 0.42, 1.7, 0.42, 0.12); },
                   {st.metalDark, st.outline, kOutline * 0.7, 0.3, 0.1});
    }
}

// The top is flat at a.y and b.y is not used. A side without a face runs past the cell to join its
// neighbour. yBottom must lie more than the coping height of 0.9 below a.y.
void DrawLedgeBlock(cairo_t* cr, const LocationStyle& st, Pt a, Pt b, double yBottom,
                    bool faceLeft, bool faceRight) {
    double x0 = faceLeft ? a.x : -1.0, x1 = faceRight ? b.x : kCell + 1;
    double y = a.y;
    double cope = 0.9;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    // Steel coping angle along the top.
    cairo_save(cr);
    cairo_rectangle(cr, x0, y, x1 - x0, cope);
    cairo_clip(cr);
    PaintVertical3(cr, y, st.metalLight, y + cope * 0.4, st.metal, y + cope, st.metalDark);
    cairo_restore(cr);
    // Concrete face: light at the top, darker at the foot.
    cairo_save(cr);
    cairo_rectangle(cr, x0, y + cope, x1 - x0, yBottom - y - cope);
    cairo_clip(cr);
    PaintVertical3(cr, y + cope, Lighter(st.concrete, 0.15), y + cope + (yBottom - y) * 0.4,
                   st.concrete, yBottom, st.concreteDark);
    SetColour(cr, WithAlpha(st.concreteDark, 0.8));
    cairo_set_line_width(cr, 0.14);
    for (double x = 0; x <= kCell; x += 5.0) {
        cairo_move_to(cr, x, y + cope);
        cairo_line_to(cr, x, yBottom);
    }
    cairo_stroke(cr);
    SetColour(cr, WithAlpha(Darker(st.concrete, 0.4), 0.3));
    cairo_rectangle(cr, x0, y + cope, x1 - x0, 0.3);
    cairo_fill(cr);
    if (faceLeft) {
        // This strip starts at the top of the block, but the clip begins under the coping, so the
        // steel is not tinted.
        cairo_rectangle(cr, x0, y, 0.6, yBottom - y);
        SetColour(cr, WithAlpha(Hex("#ffffff"), 0.28));
        cairo_fill(cr);
    }
    if (faceRight) {
        cairo_rectangle(cr, x1 - 0.6, y, 0.6, yBottom - y);
        SetColour(cr, WithAlpha(Hex("#000000"), 0.22));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The dots sit at 1.25, 3.75, 6.25 and 8.75, so the 2.5 spacing carries on across a seam.
    // Those within 0.4 of an end face are left out.
    for (double x = 1.25; x < kCell; x += 2.5) {
        if (x < x0 + 0.4 || x > x1 - 0.4) continue;
        Circle(cr, x, y + cope * 0.55, 0.11);
        SetColour(cr, st.metalDark);
        cairo_fill(cr);
    }
    // Outline: top, coping line and the end faces, inside the block.
    SetColour(cr, st.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, kOutline);
    // Moving the path in by half the line width keeps the whole stroke inside the block, at full
    // width where it meets the cell clip.
    double h = kOutline / 2;
    cairo_new_path(cr);
    if (faceLeft) {
        cairo_move_to(cr, x0 + h, yBottom + 1);
        cairo_line_to(cr, x0 + h, y + h);
    } else {
        cairo_move_to(cr, x0, y + h);
    }
    cairo_line_to(cr, faceRight ? x1 - h : x1, y + h);
    if (faceRight) cairo_line_to(cr, x1 - h, yBottom + 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, kThin);
    cairo_move_to(cr, x0, y + cope);
    cairo_line_to(cr, x1, y + cope);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawLedgeSlab(cairo_t* cr, const LocationStyle& st, Pt a, Pt b, double slab) {
    double cope = 0.85;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    ShearTo(cr, a, b);
    double x0 = -1.5, x1 = kCell + 1.5;
    // Shade cast by the slab on the ground below it.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, slab, 0, slab + 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x0, slab, x1 - x0, 0.9);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_rectangle(cr, x0, 0, x1 - x0, cope);
    cairo_clip(cr);
    PaintVertical3(cr, 0, st.metalLight, cope * 0.4, st.metal, cope, st.metalDark);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x0, cope, x1 - x0, slab - cope);
    cairo_clip(cr);
    PaintVertical3(cr, cope, Lighter(st.concrete, 0.2), cope + (slab - cope) * 0.5, st.concrete,
                   slab, st.concreteDark);
    SetColour(cr, WithAlpha(Darker(st.concrete, 0.4), 0.3));
    cairo_rectangle(cr, x0, cope, x1 - x0, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    for (double x = 1.25; x < kCell; x += 2.5) {
        Circle(cr, x, cope * 0.55, 0.11);
        SetColour(cr, st.metalDark);
        cairo_fill(cr);
    }
    SetColour(cr, st.outline);
    cairo_set_line_width(cr, kOutline);
    double h = kOutline / 2;
    // The top line is moved down by half its width to stay on the slab, while the lower one is
    // centred on the edge and covers the join with the cast shade.
    cairo_move_to(cr, x0, h);
    cairo_line_to(cr, x1, h);
    cairo_move_to(cr, x0, slab);
    cairo_line_to(cr, x1, slab);
    cairo_stroke(cr);
    cairo_set_line_width(cr, kThin);
    cairo_move_to(cr, x0, cope);
    cairo_line_to(cr, x1, cope);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Dark stripes 1.25 wide on a 2.5 period leave equal yellow gaps. They lean by the full height, at
// 45 degrees, and overrun the rectangle, so the caller must clip.
void PaintHazardStripes(cairo_t* cr, double x0, double y0, double x1, double y1) {
    SetColour(cr, Hex("#ffc629"));
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    SetColour(cr, Hex("#26222b"));
    double h = y1 - y0;
    // Stripes on a 2.5 grid so neighbouring cells continue them.
    for (double x = std::floor(x0 / 2.5) * 2.5 - 2.5; x < x1 + 2.5; x += 2.5) {
        // The loop starts at least 2.5 left of x0 because the tops lean right into view: x0 = -1
        // starts at -5. This covers heights up to 3.75; a taller strip could need one more stripe
        // on the left.
        Polygon(cr, {x, y1, x + 1.25, y1, x + 1.25 + h, y0, x + h, y0});
        cairo_fill(cr);
    }
}

// base is the y of the feet and the tips point up to base - height. count must be above zero. From
// 0 to 10 with four spikes, each is 2.5 wide and the first tip is at x = 1.25.
void DrawSpikes(cairo_t* cr, const LocationStyle& st, double x0, double x1, double base,
                double height, int count) {
    double w = (x1 - x0) / count;
    for (int i = 0; i < count; ++i) {
        double l = x0 + i * w, r = l + w, c = (l + r) / 2;
        auto path = [&](cairo_t* q) {
            cairo_move_to(q, l + 0.05, base);
            cairo_line_to(q, c, base - height);
            cairo_line_to(q, r - 0.05, base);
            cairo_close_path(q);
        };
        cairo_save(cr);
        cairo_new_path(cr);
        path(cr);
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(l, 0, r, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, st.metalLight.r, st.metalLight.g, st.metalLight.b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, st.metal.r, st.metal.g, st.metal.b);
        // Two stops almost on top of each other make a hard change at the middle, which reads as a
        // ridge between a lit and a shaded side.
        cairo_pattern_add_color_stop_rgb(g, 0.51, st.metalDark.r, st.metalDark.g, st.metalDark.b);
        cairo_pattern_add_color_stop_rgb(g, 1, Darker(st.metalDark, 0.2).r,
                                         Darker(st.metalDark, 0.2).g, Darker(st.metalDark, 0.2).b);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
        StrokePath(cr, path, st.outline, kOutline * 0.8);
    }
}

void DrawFillFeature(cairo_t* cr, const LocationStyle& st, int code) {
    // Quiet details: the fill covers half the screen, it must not shout.
    Rng rng(st.seed * 31 + static_cast<uint64_t>(code));
    Colour stoneBase = Mix(st.bodyDark, Hex("#8d8a86"), 0.35);
    Colour edge = WithAlpha(Mix(st.outline, st.bodyDark, 0.35), 0.75);
    auto pebbles = [&](double cx, double cy, int n) {
        for (int i = 0; i < n; ++i) {
            // Centres the row on cx: three pebbles sit at -0.95, 0 and 0.95 before jitter. Odd
            // ones are smaller and raised, so the row looks less regular.
            double px = cx + (i - (n - 1) / 2.0) * 0.95 + rng.Range(-0.15, 0.15);
            double py = cy + (i % 2 ? -0.3 : 0.25) + rng.Range(-0.15, 0.15);
            double rx = 0.55 - 0.1 * (i % 2), ry = 0.4 - 0.06 * (i % 2);
            ShadeStyle s{Mix(stoneBase, st.bodyLight, 0.12 * i), edge, kThin * 0.8, 0.3, 0.25};
            DrawShaded(cr, [&](cairo_t* c) {
                // Cairo keeps the path across a restore, so the ellipse survives while the scaling
                // is undone. Stroked under the scaling, its outline would have uneven width.
                cairo_save(c);
                cairo_translate(c, px, py);
                cairo_scale(c, rx, ry);
                Circle(c, 0, 0, 1);
                cairo_restore(c);
            }, s);
        }
    };
    switch (code) {
    case 27: pebbles(3.0 + rng.Range(0, 4.0), 3.0 + rng.Range(0, 4.0), 3); break;
    case 30: pebbles(3.0 + rng.Range(0, 4.0), 3.0 + rng.Range(0, 4.0), 2); break;
    case 29: { // a hairline crack through the stone
        double x = 3.0 + rng.Range(0, 3.0), y = 2.2;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int i = 0; i < 4; ++i) {
            // Each of the four steps goes down 1.3 and sideways by up to 0.8, so the crack ends at
            // y = 7.4, clear of the cell's bottom edge.
            x += rng.Range(-0.8, 0.8);
            y += 1.3;
            cairo_line_to(cr, x, y);
        }
        SetColour(cr, WithAlpha(Darker(st.bodyDark, 0.35), 0.6));
        cairo_set_line_width(cr, 0.16);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        break;
    }
    default: break; // 28 and 31 differ only in their block shades
    }
}

} // namespace art

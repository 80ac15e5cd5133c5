/*
 * Draws the parts of a landscape onto a caller's cairo context: rolling hills, sky, clouds, sun,
 * sea, plants, buildings and stars. A Ridge, or another height function, gives the y of a surface
 * for each x, and PathUnder turns it into a closed shape that FillLayer paints. Later drawing
 * covers earlier drawing and y grows downwards, so callers work from the far layers to the near
 * ones. Functions that take an Rng advance the caller's generator, so the order of calls and the
 * number of draws in each decide how everything after them looks. Clips are undone before
 * returning, but colour and line width stay changed on the context.
 */
#include "SceneKit.h"

#include <cmath>

namespace art {

// Lays down random control points one period apart. With a positive wrap the curve repeats after n
// * period, so wrap should be a whole multiple of period: 2048 and 128 give 16 points and an exact
// repeat. A wrap below half a period would round to no points, which the lookup cannot handle.
// Without wrap the curve repeats after 64 periods.
Ridge::Ridge(uint64_t seed, double period_, double amplitude_, double wrap_)
    : period(period_), amplitude(amplitude_), wrap(wrap_) {
    Rng rng(seed);
    int n = wrap > 0 ? static_cast<int>(std::lround(wrap / period)) : 64;
    for (int i = 0; i < n; ++i) pts.push_back(rng.Range(-1.0, 1.0));
}

double Ridge::operator()(double x) const {
    int n = static_cast<int>(pts.size());
    double t = x / period;
    // Floor, not truncation, keeps f in 0..1 left of the origin: t = -0.0625 gives i = -1 and f =
    // 0.9375.
    int i = static_cast<int>(std::floor(t));
    double f = t - i;
    // The second modulo handles negative indices, as % keeps the sign in C++: with n = 16, k = -1
    // becomes 15.
    auto at = [&](int k) { return pts[static_cast<size_t>(((k % n) + n) % n)]; };
    double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Catmull-Rom spline: it passes through p1 at f = 0 and p2 at f = 1 with matching slopes
    // between segments. It can overshoot the points: -1, 1, 1, -1 gives 1.25 at f = 0.5, so
    // heights may exceed amplitude.
    double v = 0.5 * ((2 * p1) + (-p0 + p2) * f + (2 * p0 - 5 * p1 + 4 * p2 - p3) * f * f +
                      (-p0 + 3 * p1 - 3 * p2 + p3) * f * f * f);
    return v * amplitude;
}

// Leaves the closed path current for the caller to fill or clip. The step must be positive or the
// loop never ends.
void PathUnder(cairo_t* cr, const HeightFn& f, double x0, double x1, double yBottom, double step) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, yBottom);
    // The half step of slack keeps rounding from dropping the last sample. If the span is not a
    // multiple of step, that sample can pass x1: 0 to 10 by 4 ends at 12.
    for (double x = x0; x <= x1 + step * 0.5; x += step) cairo_line_to(cr, x, f(x));
    cairo_line_to(cr, x1, yBottom);
    cairo_close_path(cr);
}

void FillLayer(cairo_t* cr, const HeightFn& f, double w, double h, const Colour& top,
               const Colour& bottom, const Colour& edge, double edgeWidth) {
    // Finds the highest point of the surface, so the gradient starts at the peak and not at the
    // top of the picture. The 8 pixel margin puts the shape's side edges out of view.
    double minY = h;
    for (double x = -8; x <= w + 8; x += 8) minY = std::fmin(minY, f(x));
    cairo_save(cr);
    PathUnder(cr, f, -8, w + 8, h + 8);
    cairo_clip(cr);
    PaintVertical(cr, minY, top, h, bottom);
    cairo_restore(cr);
    // Only the surface line is stroked, not the closed shape, and after the restore, so the clip
    // does not cut off the upper half of the line.
    if (edgeWidth > 0) {
        cairo_new_path(cr);
        for (double x = -8; x <= w + 8; x += 4) {
            if (x == -8)
                cairo_move_to(cr, x, f(x));
            else
                cairo_line_to(cr, x, f(x));
        }
        SetColour(cr, edge);
        cairo_set_line_width(cr, edgeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

// midAt is a fraction of horizonY, not of h: 0.5 with a horizon at 600 puts mid at y = 300. Below
// the horizon the pad mode holds the last colour.
void PaintSky(cairo_t* cr, double w, double h, const Colour& top, const Colour& mid, double midAt,
              const Colour& horizon, double horizonY) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, horizonY);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, midAt, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, horizon.r, horizon.g, horizon.b);
    cairo_pattern_set_extend(g, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Cloud(cairo_t* cr, Rng& rng, double x, double y, double width, const Colour& fill,
           const Colour& shade, const Colour& edge) {
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs;
    int n = 4 + rng.Int(3);
    double h = width * 0.22;
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        double px = x - width / 2 + t * width;
        // The sine makes middle puffs larger and lifts them, which domes the cloud. For width 200,
        // h is 44; with five puffs the radii before jitter are about 32 at the ends and 51 in the
        // middle.
        double bump = std::sin(t * M_PI);
        double r = h * (0.55 + 0.6 * bump) * rng.Range(0.85, 1.15);
        puffs.push_back({px, y - r * 0.55 * bump, r});
    }
    auto shape = [&](cairo_t* c) {
        for (const Puff& p : puffs) Circle(c, p.x, p.y, p.r);
        RoundedRect(c, x - width / 2 - h * 0.2, y - h * 0.4, width + h * 0.4, h * 0.7, h * 0.35);
    };
    // Outline: a slightly darker rim drawn as a fat stroke under the fill.
    cairo_new_path(cr);
    // Stroking first lets the fill hide the inner half of the rim and the puff outlines inside the
    // cloud. The path is preserved for that fill.
    shape(cr);
    SetColour(cr, edge);
    cairo_set_line_width(cr, std::fmax(3.0, width * 0.02));
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
    // Shade along the bottom.
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    // The shade reaches full strength at y + 0.3 h, the lower edge of the base slab.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - h * 0.9, 0, y + h * 0.3);
    cairo_pattern_add_color_stop_rgba(g, 0, shade.r, shade.g, shade.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, shade.r, shade.g, shade.b, 1);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Highlight on the upper left of each puff.
    for (const Puff& p : puffs) {
        Circle(cr, p.x - p.r * 0.25, p.y - p.r * 0.3, p.r * 0.55);
        SetColour(cr, WithAlpha(Hex("#ffffff"), 0.35));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The wide glow goes down first, then the tighter one, then the disc. The pale highlight reaches
// 0.98 r at most, so it stays inside the disc.
void Sun(cairo_t* cr, double x, double y, double r, const Colour& core, const Colour& glow) {
    PaintGlow(cr, x, y, r * 4.5, WithAlpha(glow, 0.55));
    PaintGlow(cr, x, y, r * 2.0, WithAlpha(glow, 0.6));
    Circle(cr, x, y, r);
    SetColour(cr, core);
    cairo_fill(cr);
    Circle(cr, x - r * 0.2, y - r * 0.2, r * 0.7);
    SetColour(cr, WithAlpha(Hex("#ffffff"), 0.3));
    cairo_fill(cr);
}

void Sea(cairo_t* cr, Rng& rng, double w, double y0, double y1, const Colour& far,
         const Colour& nearCol, const Colour& glint) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_clip(cr);
    PaintVertical(cr, y0, far, y1, nearCol);
    for (int i = 0; i < 140; ++i) {
        double t = rng.Unit();
        // Squaring t crowds the glints towards the horizon, where they are also shorter and
        // thinner: t = 0.5 lands a quarter of the way down. The 4 pixels keep them clear of the
        // horizon line.
        double y = y0 + 4 + t * t * (y1 - y0);
        double len = 12 + 70 * t * rng.Unit();
        double x = rng.Range(-20, w);
        RoundedRect(cr, x, y, len, 1.5 + 2.5 * t, 2);
        SetColour(cr, WithAlpha(glint, 0.25 + 0.4 * rng.Unit()));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Bright line on the horizon.
    cairo_rectangle(cr, 0, y0, w, 2.5);
    SetColour(cr, WithAlpha(glint, 0.7));
    cairo_fill(cr);
}

// Uses no random numbers, so equal arguments give an equal palm. An edgeWidth of 0 gives a flat
// version without outline, rings or frond shading.
void Palm(cairo_t* cr, double x, double baseY, double h, double lean, const Colour& trunk,
          const Colour& leaves, const Colour& edge, double edgeWidth) {
    double tx = x + lean, ty = baseY - h;
    double w0 = h * 0.04, w1 = h * 0.022;
    // Curved, tapering trunk.
    auto trunkPath = [&](cairo_t* c) {
        cairo_move_to(c, x - w0, baseY);
        cairo_curve_to(c, x - w0 + lean * 0.15, baseY - h * 0.45, tx - w1 - lean * 0.2, ty + h * 0.3,
                       tx - w1, ty);
        cairo_line_to(c, tx + w1, ty);
        cairo_curve_to(c, tx + w1 - lean * 0.2, ty + h * 0.3, x + w0 + lean * 0.15, baseY - h * 0.45,
                       x + w0, baseY);
        cairo_close_path(c);
    };
    cairo_new_path(cr);
    trunkPath(cr);
    if (edgeWidth > 0) {
        SetColour(cr, edge);
        // Doubled because the fill covers the inner half, leaving edgeWidth visible outside. The
        // fronds and Tree do the same.
        cairo_set_line_width(cr, edgeWidth * 2);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, trunk);
    cairo_fill(cr);
    if (edgeWidth > 0) {
        // Growth rings.
        cairo_save(cr);
        cairo_new_path(cr);
        trunkPath(cr);
        cairo_clip(cr);
        SetColour(cr, WithAlpha(Darker(trunk, 0.35), 0.7));
        cairo_set_line_width(cr, std::fmax(1.0, h * 0.006));
        for (double t = 0.08; t < 0.95; t += 0.07) {
            // The square of t roughly follows the bend of the trunk. The rings are drawn wider
            // than the trunk and the clip trims them.
            double px = x + lean * t * t, py = baseY - h * t;
            cairo_move_to(cr, px - w0 * 1.5, py + 2);
            cairo_line_to(cr, px + w0 * 1.5, py - 2);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Fronds: a curved spine that rises and droops, with a saw-toothed leaf.
    double len = h * 0.56;
    // Radians with y down, so -1.57 points up. The fan runs over the top, and both outer fronds
    // start slightly below horizontal.
    const double angles[] = {-3.3, -2.75, -2.25, -1.8, -1.35, -0.9, -0.4, 0.15};
    auto frond = [&](cairo_t* c, double a, double lenK) {
        double L = len * lenK;
        double dx = std::cos(a), dy = std::sin(a);
        auto spine = [&](double t, double& px, double& py) {
            px = tx + dx * L * t;
            // The sine lifts the spine and the square pulls it down. For a level frond it is about
            // 0.14 L above the crown at t = 0.5 and 0.34 L below at t = 1.
            py = ty + dy * L * t * 0.5 - L * 0.3 * std::sin(M_PI * t * 0.75) + L * 0.55 * t * t;
        };
        const int n = 26;
        double px, py;
        cairo_move_to(c, tx, ty);
        for (int i = 1; i <= n; ++i) {
            double t = static_cast<double>(i) / n;
            spine(t, px, py);
            // Capping t at 0.97 keeps the sine clear of zero, so the tip stays slightly blunt.
            double w = L * 0.085 * std::pow(std::sin(M_PI * std::fmin(t, 0.97)), 0.6);
            cairo_line_to(c, px - dy * w * 0.4, py - w);
        }
        for (int i = n; i >= 1; --i) {
            double t = static_cast<double>(i) / n;
            spine(t, px, py);
            double w = L * 0.14 * std::pow(std::sin(M_PI * std::fmin(t, 0.97)), 0.6);
            // The way back along the lower edge alternates full and 0.6 depth, which cuts the
            // teeth.
            double tooth = (i % 2) ? 1.0 : 0.6;
            cairo_line_to(c, px + dy * w * 0.3, py + w * tooth);
        }
        cairo_close_path(c);
    };
    auto allFronds = [&](cairo_t* c) {
        for (size_t i = 0; i < sizeof(angles) / sizeof(angles[0]); ++i)
            frond(c, angles[i], 0.85 + 0.15 * std::sin(i * 1.7));
    };
    // All fronds are outlined before any is filled, so no outline shows where they overlap.
    if (edgeWidth > 0) {
        cairo_new_path(cr);
        allFronds(cr);
        SetColour(cr, edge);
        cairo_set_line_width(cr, edgeWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    allFronds(cr);
    SetColour(cr, leaves);
    cairo_fill(cr);
    if (edgeWidth > 0) {
        // Lighter upper sides of the fronds (light from above).
        cairo_save(cr);
        cairo_new_path(cr);
        allFronds(cr);
        cairo_clip(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, ty - len * 0.4, 0, ty + len * 0.6);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.25);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    Circle(cr, tx, ty + h * 0.015, h * 0.03);
    SetColour(cr, Darker(trunk, 0.25));
    cairo_fill(cr);
}

void Tree(cairo_t* cr, Rng& rng, double x, double baseY, double h, const Colour& trunk,
          const Colour& leaves, const Colour& leavesLight, const Colour& edge, double edgeWidth) {
    double tw = h * 0.07;
    auto trunkPath = [&](cairo_t* c) {
        cairo_move_to(c, x - tw, baseY);
        cairo_line_to(c, x - tw * 0.6, baseY - h * 0.55);
        cairo_line_to(c, x + tw * 0.6, baseY - h * 0.55);
        cairo_line_to(c, x + tw, baseY);
        cairo_close_path(c);
    };
    struct Blob {
        double x, y, r;
    };
    std::vector<Blob> blobs;
    double cy = baseY - h * 0.62, rr = h * 0.3;
    blobs.push_back({x, cy - rr * 0.5, rr});
    for (int i = 0; i < 5; ++i) {
        double a = M_PI + i * M_PI / 4;
        blobs.push_back({x + std::cos(a) * rr * 0.85, cy + std::sin(a) * rr * 0.45 + rr * 0.35,
                         rr * rng.Range(0.55, 0.75)});
    }
    auto crown = [&](cairo_t* c) {
        for (const Blob& b : blobs) Circle(c, b.x, b.y, b.r);
    };
    if (edgeWidth > 0) {
        // Trunk and crown are outlined together, so the fills hide the line where they join.
        cairo_new_path(cr);
        trunkPath(cr);
        crown(cr);
        SetColour(cr, edge);
        cairo_set_line_width(cr, edgeWidth * 2);
        cairo_stroke(cr);
    }
    FillPath(cr, trunkPath, trunk);
    cairo_new_path(cr);
    crown(cr);
    SetColour(cr, leaves);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    crown(cr);
    cairo_clip(cr);
    for (const Blob& b : blobs) {
        Circle(cr, b.x - b.r * 0.25, b.y - b.r * 0.3, b.r * 0.6);
        SetColour(cr, WithAlpha(leavesLight, 0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Each window takes one draw from rng, so changing a building's size or its win changes everything
// drawn later from that generator. A null win leaves the wall plain.
void Building(cairo_t* cr, Rng& rng, double x, double w, double topY, double baseY,
              const Colour& wall, const Colour& edge, double edgeWidth, const Windows* win) {
    auto body = [&](cairo_t* c) { cairo_rectangle(c, x, topY, w, baseY - topY); };
    FillPath(cr, body, wall);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // Light from the upper left: a lit strip on the left face.
    cairo_rectangle(cr, x, topY, w * 0.12, baseY - topY);
    SetColour(cr, WithAlpha(Hex("#ffffff"), 0.12));
    cairo_fill(cr);
    if (win) {
        // Columns are centred by sharing out the leftover width: w = 100, cellW = 30 and winW = 12
        // start at 14 and leave 14 on the right. A wall narrower than one cell gets no windows.
        // Both cell sizes must be positive.
        for (double wy = topY + win->cellH * 0.6; wy + win->winH < baseY - 4; wy += win->cellH)
            for (double wx = x + (std::fmod(w, win->cellW) + win->cellW - win->winW) / 2;
                 wx + win->winW <= x + w - 2; wx += win->cellW) {
                bool lit = rng.Chance(win->litChance);
                cairo_rectangle(cr, wx, wy, win->winW, win->winH);
                SetColour(cr, lit ? win->lit : win->dark);
                cairo_fill(cr);
            }
    }
    cairo_restore(cr);
    if (edgeWidth > 0) StrokePath(cr, body, edge, edgeWidth);
}

void Stars(cairo_t* cr, Rng& rng, double w, double h, int count, const Colour& c) {
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, h);
        // The product of two draws favours small stars: radii run from 0.6 to 2.2 and average 1.0.
        double r = 0.6 + 1.6 * rng.Unit() * rng.Unit();
        Circle(cr, x, y, r);
        SetColour(cr, WithAlpha(c, 0.4 + 0.6 * rng.Unit()));
        cairo_fill(cr);
        // Only about one star in eighteen is large enough to get the cross of rays, which reaches
        // three radii each way.
        if (r > 1.7) {
            SetColour(cr, WithAlpha(c, 0.5));
            cairo_set_line_width(cr, 0.8);
            cairo_move_to(cr, x - r * 3, y);
            cairo_line_to(cr, x + r * 3, y);
            cairo_move_to(cr, x, y - r * 3);
            cairo_line_to(cr, x, y + r * 3);
            cairo_stroke(cr);
        }
    }
}

} // namespace art

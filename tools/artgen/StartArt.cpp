// Start scene and credits: our studio's logo, the publisher's splash behind
// it and the backdrop of the scrolling credits.
#include "FrontEnd.h"

#include "SceneKit.h"
#include "UiKit.h"

#include <cmath>

namespace art {

using namespace ui;

// The emblem is drawn in a frame whose origin is the icon's centre, so its coordinates run from -r
// to r with y pointing down; the lettering follows in sheet pixels once that frame is restored.
// The new surface is handed to the caller, who has to destroy it.
cairo_surface_t* MakeStudioLogo() {
    // 1024 x 512: an app-icon emblem (a half-pipe under a star) and the name
    // "Vandro Studio". The logo skater rides along its bottom edge.
    cairo_surface_t* s = NewSurface(1024, 512);
    cairo_t* cr = cairo_create(s);
    const double cx = 200, cy = 250, r = 160;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // About 4.6 degrees counter-clockwise. Everything up to the matching restore tilts together,
    // drop shadow and outline included.
    cairo_rotate(cr, -0.08);
    auto icon = [&](cairo_t* c) { RoundedRect(c, -r, -r, 2 * r, 2 * r, r * 0.36); };
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, -r, -r + 14, 2 * r, 2 * r, r * 0.36); }, WithAlpha(Hex("#000000"), 0.3));
    // This inner save holds the icon-shaped clip. The rays, pipe and floor run past the icon's
    // edge and rely on it to be cut at the rounded corners.
    cairo_save(cr);
    cairo_new_path(cr);
    icon(cr);
    cairo_clip(cr);
    PaintVertical(cr, -r, Hex("#ffb347"), r, Hex("#ff4f8b"));
    // The rays go into a group so that the 0.16 alpha applies to them as one picture.
    cairo_push_group(cr);
    Sunburst(cr, 0, -20, r * 2.2, {0, 0, 0, 0}, Hex("#ffffff"), 14, 0.1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.16);
    DrawIcon(cr, Icon::Star, 0, -58, 150, Hex("#fff27a"));
    // The half-pipe in section: two walls curving into a flat bottom.
    auto pipe = [&](cairo_t* c) {
        // The path overshoots the icon by 10 at the sides and bottom. The 9 wide stroke reaches
        // only 4.5 inward from there, so the clip hides it and ink shows only along the riding
        // surface.
        cairo_move_to(c, -r - 10, 10);
        cairo_line_to(c, -r * 0.74, 10);
        cairo_curve_to(c, -r * 0.74, 80, -r * 0.52, 104, -r * 0.3, 104);
        cairo_line_to(c, r * 0.3, 104);
        cairo_curve_to(c, r * 0.52, 104, r * 0.74, 80, r * 0.74, 10);
        cairo_line_to(c, r + 10, 10);
        cairo_line_to(c, r + 10, r + 10);
        cairo_line_to(c, -r - 10, r + 10);
        cairo_close_path(c);
    };
    FillPath(cr, pipe, Hex("#f4f6fb"));
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, -r, 118, 2 * r, r); }, Hex("#d9dfec"));
    StrokePath(cr, pipe, kInk, 9);
    for (double x : {-r * 0.74, r * 0.74})
        DrawShaded(cr, [&](cairo_t* c) { Circle(c, x, 10, 12); }, {Hex("#c9d1de"), kInk, 5, 0.4, 0.2});
    // The 4.5 equals half the pipe's stroke, so the height is counted from the top of the ink line
    // at 99.5 and comes to 74.65. The 140 inside the expression repeats the next argument; change
    // both together.
    SideBoard(cr, 0, 104 - 4.5 - 140 * 0.05 * 3.55, 140, 0, Hex("#27b4e8"), Hex("#ffd93a"));
    cairo_restore(cr);
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, -r + 12, -r + 12, 2 * r - 24, 2 * r - 24, r * 0.3); },
               WithAlpha(kWhite, 0.55), 6);
    // Stroked after the icon clip is gone, since the clip would cut away the outer half of the
    // line.
    StrokePath(cr, icon, kInk, 12);
    cairo_restore(cr);
    TextStyle name;
    name.font = Font::Leckerli;
    name.size = 150;
    name.gradient = true;
    name.fill = Hex("#ffffff");
    name.fillBottom = Hex("#dff6ff");
    name.outlineWidth = 9;
    name.outer = Hex("#2f5fd8");
    name.outerWidth = 8;
    name.shadow = 11;
    const double left = 410;
    double w = Text(cr, "Vandro", left, 205, name, -1);
    TextStyle studio;
    studio.size = 76;
    studio.fill = Hex("#ffd93a");
    studio.outlineWidth = 7;
    studio.shadow = 7;
    // Letter-spaced by hand, centred under the name.
    const std::string word = "STUDIO";
    const double gap = 20;
    SetFont(cr, studio.font, studio.size);
    // Starts one gap short because the loop adds a gap after every letter: six letters give five
    // gaps, 100 px, plus their advances.
    double total = -gap;
    for (char ch : word) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, std::string(1, ch).c_str(), &e);
        total += e.x_advance + gap;
    }
    double x = left + w / 2 - total / 2;
    for (char ch : word) {
        std::string g(1, ch);
        // Set again for each letter, so that measuring does not depend on the font the previous
        // Text call left in the context.
        SetFont(cr, studio.font, studio.size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, g.c_str(), &e);
        // x is the pen position and x_bearing leads from it to the glyph's left ink edge; only the
        // advance and the gap move the pen on.
        Text(cr, g, x + e.x_bearing, 352, studio, -1);
        x += e.x_advance + gap;
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakePublisherSplash() {
    // 2048 x 1024: the publisher's mark at the top, room for the studio logo
    // in the middle.
    const double W = 2048, H = 1024;
    cairo_surface_t* s = NewSurface(2048, 1024);
    cairo_t* cr = cairo_create(s);
    // The farthest corners lie about 1169 px from the centre, inside the outer radius of about
    // 1229, so the gradient spans the whole sheet.
    cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, H * 0.55, 50, W / 2, H * 0.55, W * 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.2, 0.52);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.06, 0.18);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    Stripes(cr, {0, 0, W, H}, WithAlpha(Hex("#ffffff"), 0.03), 60, 90, 0.8);
    cairo_restore(cr);
    Rng rng(31);
    Stars(cr, rng, W, H, 160, Hex("#ffffff"));
    // Publisher mark: a rounded hexagon with a P.
    const double mx = W / 2 - 250, my = 150, mr = 72;
    auto hex = [&](cairo_t* c) {
        for (int i = 0; i < 6; ++i) {
            // Corners at 30, 90, 150 degrees and so on put a point at the top and bottom and
            // upright edges at the sides.
            double a = M_PI / 6 + i * M_PI / 3;
            double x = mx + std::cos(a) * mr, y = my + std::sin(a) * mr;
            if (i == 0)
                cairo_move_to(c, x, y);
            else
                cairo_line_to(c, x, y);
        }
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    hex(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 22);
    // Both strokes keep the path for the next step. The ink reaches 11 px outward and the pink
    // covers 5 of them, leaving a 6 px ink rim; the fill then hides the ink inside.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex("#ff4f8b"));
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex("#ff4f8b"));
    cairo_fill(cr);
    cairo_restore(cr);
    TextStyle p;
    p.size = 100;
    p.outlineWidth = 0;
    Text(cr, "P", mx + 2, my + 2, p);
    TextStyle name;
    name.size = 96;
    name.outlineWidth = 6;
    name.shadow = 6;
    Text(cr, "PEMMICK", mx + mr + 40, my - 12, name, -1);
    TextStyle sub;
    sub.size = 40;
    sub.fill = Hex("#ffd93a");
    Text(cr, "PRESENTS", mx + mr + 44, my + 62, sub, -1);
    cairo_destroy(cr);
    return s;
}

// Painted from back to front, with the darkening for the text laid over everything at the end.
cairo_surface_t* MakeCreditsBackground() {
    // 2048 x 1024: a skatepark at night; dark in the middle where the credits
    // scroll.
    const double W = 2048, H = 1024;
    cairo_surface_t* s = NewSurface(2048, 1024);
    cairo_t* cr = cairo_create(s);
    PaintSky(cr, W, H, Hex("#0a0f2c"), Hex("#1d2260"), 0.6, Hex("#4b3a86"), 760);
    Rng rng(88);
    Stars(cr, rng, W, 600, 240, Hex("#ffffff"));
    PaintGlow(cr, 1700, 200, 220, WithAlpha(Hex("#cfd8ff"), 0.3));
    FillPath(cr, [](cairo_t* c) { Circle(c, 1700, 200, 80); }, Hex("#f5f1dc"));
    Skyline(cr, 41, W, 760, 120, 300, Hex("#262c68"), WithAlpha(Hex("#8fa4ff"), 0.55), 0.2);
    // Park: a bowl's lip, a quarter pipe and floodlights.
    auto park = [&](cairo_t* c) {
        cairo_move_to(c, 0, 700);
        cairo_curve_to(c, 150, 700, 260, 820, 420, 850);
        cairo_line_to(c, 1500, 850);
        cairo_curve_to(c, 1700, 850, 1800, 760, 1820, 640);
        cairo_line_to(c, 1880, 640);
        cairo_line_to(c, 1880, 850);
        cairo_line_to(c, W, 850);
        cairo_line_to(c, W, H);
        cairo_line_to(c, 0, H);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    park(cr);
    cairo_clip(cr);
    // The gradient begins at 640, the highest point of the park outline, and ends at the bottom of
    // the sheet.
    PaintVertical(cr, 640, Hex("#5a5f96"), H, Hex("#23264f"));
    cairo_restore(cr);
    StrokePath(cr, park, kInk, 8);
    StrokePath(cr, [](cairo_t* c) {
        // The same curve as the left side of the park, raised 4 px, so the two must be changed
        // together. The second move starts a separate line over the quarter pipe's deck, 5 px
        // longer at each end.
        cairo_move_to(c, 0, 696);
        cairo_curve_to(c, 150, 696, 260, 816, 420, 846);
        cairo_move_to(c, 1815, 640);
        cairo_line_to(c, 1885, 640);
    }, Hex("#c9d1de"), 8);
    // Floodlights only at the sides: the middle stays clear for the text.
    for (double x : {420.0, 1640.0}) {
        // The pole runs from 380 down to 850, the level of the park's flat floor. The glow comes
        // after it but before the lamp, which keeps its own colour.
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x - 6, 380, 12, 470); }, Hex("#1b1f45"));
        PaintGlow(cr, x, 380, 160, WithAlpha(Hex("#fff1b8"), 0.35));
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x - 34, 366, 68, 26, 8); }, Hex("#fff6d8"));
        StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, x - 34, 366, 68, 26, 8); }, kInk, 5);
    }
    // Darkening peaks at 0.35 in the middle (x = 1024) and fades to nothing at about 410 and 1638.
    // Beyond those the gradient repeats its transparent end stops, so painting the whole sheet
    // leaves the sides unchanged.
    cairo_pattern_t* v = cairo_pattern_create_linear(W * 0.2, 0, W * 0.8, 0);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(v, 0.5, 0, 0, 0.05, 0.35);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0.05, 0);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    cairo_destroy(cr);
    return s;
}

} // namespace art

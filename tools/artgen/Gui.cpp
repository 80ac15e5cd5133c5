// In-game HUD atlas (1024 x 1024, the fixed rectangles of the 512 layout at
// twice their size), loading icon and tokens.
#include "ArtCommon.h"
#include "Outputs.h"
#include "Tokens.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace art {

namespace {

const Colour kInk = Hex("#1d2236");

struct Rect {
    double x1, y1, x2, y2;
};

// Runs `draw` in the quad's own display units (the world size the game
// gives the quad), mapped into the atlas rectangle one pixel inside, so
// a circle drawn here is round on screen even where the rectangle's
// aspect differs from the quad's.
template <typename F>
void InRect(cairo_t* cr, Rect r, double dispW, double dispH, F draw) {
    cairo_save(cr);
    cairo_rectangle(cr, r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1);
    cairo_clip(cr);
    cairo_translate(cr, r.x1 + 1, r.y1 + 1);
    cairo_scale(cr, (r.x2 - r.x1 - 2) / dispW, (r.y2 - r.y1 - 2) / dispH);
    draw();
    cairo_restore(cr);
}

void Skull(cairo_t* cr) {
    // Display units: 2 x 2.
    double ow = 0.12;
    auto head = [](cairo_t* c) {
        cairo_move_to(c, 0.55, 1.55);
        cairo_curve_to(c, 0.2, 1.35, 0.1, 1.05, 0.1, 0.85);
        cairo_curve_to(c, 0.1, 0.35, 0.5, 0.08, 1.0, 0.08);
        cairo_curve_to(c, 1.5, 0.08, 1.9, 0.35, 1.9, 0.85);
        cairo_curve_to(c, 1.9, 1.05, 1.8, 1.35, 1.45, 1.55);
        cairo_line_to(c, 1.45, 1.86);
        cairo_curve_to(c, 1.2, 1.94, 0.8, 1.94, 0.55, 1.86);
        cairo_close_path(c);
    };
    DrawShaded(cr, head, {Hex("#f7f3ea"), kInk, ow, 0.2, 0.3});
    for (double x : {0.62, 1.38}) {
        auto eye = [&](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, x, 0.92);
            cairo_scale(c, 0.3, 0.27);
            Circle(c, 0, 0, 1);
            cairo_restore(c);
        };
        FillPath(cr, eye, kInk);
        FillPath(cr, [&](cairo_t* c) { Circle(c, x - 0.08, 0.86, 0.07); }, Hex("#ffffff"));
    }
    FillPath(cr, [](cairo_t* c) { Polygon(c, {1.0, 1.16, 1.12, 1.38, 0.88, 1.38}); }, kInk);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 0.08);
    for (double x : {0.78, 1.0, 1.22}) {
        cairo_move_to(cr, x, 1.58);
        cairo_line_to(cr, x, 1.86);
    }
    cairo_stroke(cr);
}

void Button(cairo_t* cr, bool down, const Colour& base, const std::string& label, bool trick) {
    // Display units: 11.2 x 6.8. The pressed picture sits lower, without
    // the raised lip, darker.
    double w = 11.2, h = 6.8;
    double lip = 0.55, y0 = down ? 0.45 + lip : 0.45;
    double bw = w - 0.9, bh = h - 0.9 - lip;
    Colour face = down ? Darker(base, 0.18) : base;
    // Soft shadow and the lip (the button's side).
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, 0.45, 0.45 + lip + 0.1, bw, bh, bh / 2); },
             WithAlpha(Hex("#000000"), 0.25));
    if (!down)
        DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, 0.45, 0.45 + lip, bw, bh, bh / 2); },
                   {Darker(base, 0.45), kInk, 0.26, 0.0, 0.0});
    auto pill = [&](cairo_t* c) { RoundedRect(c, 0.45, y0, bw, bh, bh / 2); };
    DrawShaded(cr, pill, {face, kInk, 0.26, down ? 0.05 : 0.35, 0.25});
    // Glossy band on the upper half.
    if (!down) {
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, 1.4, y0 + 0.35, bw - 1.9, bh * 0.32, bh * 0.16); },
                 WithAlpha(Hex("#ffffff"), 0.35));
    }
    double cy = y0 + bh / 2;
    // Icon at the left of the label.
    double ix = 2.25;
    if (trick) {
        FillPath(cr, [&](cairo_t* c) { Star(c, ix, cy, 1.05, 0.45, 5, 0.2); }, Hex("#fff3b0"));
        StrokePath(cr, [&](cairo_t* c) { Star(c, ix, cy, 1.05, 0.45, 5, 0.2); }, kInk, 0.18);
    } else {
        auto arrow = [&](cairo_t* c) {
            Polygon(c, {ix - 0.9, cy - 0.35, ix + 0.1, cy - 0.35, ix + 0.1, cy - 0.9, ix + 1.1, cy,
                        ix + 0.1, cy + 0.9, ix + 0.1, cy + 0.35, ix - 0.9, cy + 0.35});
        };
        FillPath(cr, arrow, Hex("#ffffff"));
        StrokePath(cr, arrow, kInk, 0.18);
    }
    SetFont(cr, Font::SpartanBlack, 2.5);
    DrawTextCentred(cr, label, 6.6, cy + 0.08, Hex("#ffffff"), kInk, 0.36);
}

void JoyRing(cairo_t* cr) {
    // Display units: 12 x 9.6; a round ring of radius 4.55.
    double cx = 6.0 - 0.08, cy = 4.8 - 0.06, r = 4.5;
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, WithAlpha(Hex("#10162c"), 0.38));
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r - 0.12); }, WithAlpha(Hex("#ffffff"), 0.9), 0.22);
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r * 0.62); }, WithAlpha(Hex("#ffffff"), 0.3), 0.12);
    for (int i = 0; i < 8; ++i) {
        double a = -M_PI / 2 + i * M_PI / 4;
        double ax = cx + std::cos(a) * r * 0.82, ay = cy + std::sin(a) * r * 0.82;
        cairo_save(cr);
        cairo_translate(cr, ax, ay);
        cairo_rotate(cr, a + M_PI / 2);
        double s = i % 2 == 0 ? 0.42 : 0.3;
        auto tri = [&](cairo_t* c) { Polygon(c, {0, -s, s * 0.9, s * 0.55, -s * 0.9, s * 0.55}); };
        FillPath(cr, tri, WithAlpha(Hex("#ffffff"), i % 2 == 0 ? 0.95 : 0.7));
        cairo_restore(cr);
    }
}

void JoyKnob(cairo_t* cr) {
    // Display units: 7.6 x 6.
    double cx = 3.8 - 0.05, cy = 3.0 - 0.05, r = 2.75;
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx + 0.08, cy + 0.14, r); }, WithAlpha(Hex("#000000"), 0.3));
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.86, 0.9, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.58, 0.64, 0.76);
    cairo_set_source(cr, g);
    Circle(cr, cx, cy, r - 0.1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r - 0.1); }, kInk, 0.24);
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r * 0.55); }, WithAlpha(kInk, 0.25), 0.14);
}

void Pause(cairo_t* cr, bool light) {
    // Display units: 5.6 x 5.6. Dark for bright scenes, light for the night.
    // The icon stays clear of the skull, which the HUD anchors 2.5 units to
    // the right of the pause icon's centre.
    double c = 2.8, r = 1.9;
    Colour face = light ? Hex("#f4f6ff") : Hex("#283253");
    Colour bars = light ? Hex("#283253") : Hex("#ffffff");
    Colour rim = light ? Hex("#0c1024") : Hex("#0c1024");
    FillPath(cr, [&](cairo_t* q) { Circle(q, c + 0.06, c + 0.12, r); }, WithAlpha(Hex("#000000"), 0.3));
    DrawShaded(cr, [&](cairo_t* q) { Circle(q, c, c, r); }, {face, rim, 0.2, 0.25, 0.2});
    StrokePath(cr, [&](cairo_t* q) { Circle(q, c, c, r - 0.28); }, WithAlpha(bars, 0.35), 0.08);
    for (double x : {c - 0.47, c + 0.47}) {
        FillPath(cr, [&](cairo_t* q) { RoundedRect(q, x - 0.25, c - 0.8, 0.5, 1.6, 0.16); }, bars);
    }
}

// Fill level (y in display units) below which the star's area is `frac`
// of its whole area, found on a fine raster so the nine steps look even.
double StarLevelForArea(double frac) {
    const int n = 400;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, n, n);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, n / 2.0, n / 2.0);
    Star(cr, 1.0, 1.04, 0.92, 0.42, 5, 0);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* px = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<double> rows(n, 0.0);
    double total = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) rows[y] += px[y * stride + x] / 255.0;
        total += rows[y];
    }
    cairo_surface_destroy(s);
    double acc = 0;
    for (int y = n - 1; y >= 0; --y) {
        acc += rows[y];
        if (acc >= frac * total) return y * 2.0 / n;
    }
    return 0;
}

void ProgressStar(cairo_t* cr, int k) {
    // Display units: 2 x 2; gold fills k ninths of the star's area from the
    // bottom up.
    double c = 1.0, ro = 0.92, ri = 0.42;
    auto star = [&](cairo_t* q) { Star(q, c, c + 0.04, ro, ri, 5, 0); };
    double top = c + 0.04 - ro, bottom = c + 0.04 + ro * std::cos(M_PI / 5);
    double level = k >= 9 ? top - 0.1 : StarLevelForArea(k / 9.0);
    FillPath(cr, star, WithAlpha(Hex("#ffffff"), 0.55));
    cairo_save(cr);
    cairo_new_path(cr);
    star(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, level, 2, 2);
    cairo_clip(cr);
    PaintVertical(cr, top, Hex("#fff07a"), bottom, Hex("#f29d0c"));
    cairo_restore(cr);
    if (k < 9) {
        cairo_save(cr);
        cairo_new_path(cr);
        star(cr);
        cairo_clip(cr);
        SetColour(cr, WithAlpha(Hex("#ffffff"), 0.9));
        cairo_set_line_width(cr, 0.06);
        cairo_move_to(cr, 0, level);
        cairo_line_to(cr, 2, level);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    StrokePath(cr, star, kInk, 0.12);
    if (k == 9) DrawSparkle(cr, 0.62, 0.55, 0.28);
}

} // namespace

namespace {

// The HUD's rectangles in the 512 layout they are drawn in, with the size
// of the game's quad each fills and what it shows.
struct GuiRect {
    const char* name;
    int index;
    double x1, y1, x2, y2;
    double quadW, quadH;
    std::function<void(cairo_t*)> draw;
};

std::vector<GuiRect> GuiRects() {
    const Colour push = Hex("#27b4e8"), trick = Hex("#ff8a2b");
    std::vector<GuiRect> r = {
        {"token", -1, 2, 2, 68, 68, 2, 2, [](cairo_t* cr) { DrawLevelToken(cr, 1, 1, 0.96); }},
        {"skull", -1, 71, 2, 128, 68, 2, 2, [](cairo_t* cr) { Skull(cr); }},
        {"pushUp", -1, 1, 74, 146, 158, 11.2, 6.8, [=](cairo_t* cr) { Button(cr, false, push, "PUSH", false); }},
        {"pushDown", -1, 147, 74, 292, 158, 11.2, 6.8, [=](cairo_t* cr) { Button(cr, true, push, "PUSH", false); }},
        {"trickUp", -1, 1, 164, 146, 248, 11.2, 6.8, [=](cairo_t* cr) { Button(cr, false, trick, "TRICK", true); }},
        {"trickDown", -1, 147, 164, 292, 248, 11.2, 6.8, [=](cairo_t* cr) { Button(cr, true, trick, "TRICK", true); }},
        {"joyRing", -1, 319, 90, 491, 237, 12, 9.6, [](cairo_t* cr) { JoyRing(cr); }},
        {"joyKnob", -1, 418, 2, 509, 80, 7.6, 6, [](cairo_t* cr) { JoyKnob(cr); }},
        {"pause", -1, 305, 273, 400, 368, 5.6, 5.6, [](cairo_t* cr) { Pause(cr, false); }},
        {"pauseLight", -1, 402, 273, 497, 368, 5.6, 5.6, [](cairo_t* cr) { Pause(cr, true); }},
    };
    for (int k = 1; k <= 9; ++k) {
        double x1 = 5 + 85 * ((k - 1) % 3), y1 = 253 + 85 * ((k - 1) / 3);
        r.push_back({"star", k - 1, x1, y1, x1 + 85, y1 + 85, 2, 2, [k](cairo_t* cr) { ProgressStar(cr, k); }});
    }
    return r;
}

} // namespace

cairo_surface_t* MakeGuiLayout() {
    // Drawn in the 512 layout at twice the size, which only sharpens it.
    cairo_surface_t* s = NewSurface(kGuiAtlasSize, kGuiAtlasSize);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, kGuiAtlasSize / 512.0, kGuiAtlasSize / 512.0);
    for (const GuiRect& g : GuiRects())
        InRect(cr, {g.x1, g.y1, g.x2, g.y2}, g.quadW, g.quadH, [&] { g.draw(cr); });
    cairo_destroy(cr);
    return s;
}

PackedAtlas MakeGuiAtlas() {
    // The rectangles as laid out, moved close together; the game reads their
    // places from the table.
    cairo_surface_t* layout = MakeGuiLayout();
    const double k = kGuiAtlasSize / 512.0;
    std::vector<Piece> pieces;
    for (const GuiRect& g : GuiRects())
        pieces.push_back({g.name, g.index, layout, static_cast<int>(g.x1 * k), static_cast<int>(g.y1 * k),
                          static_cast<int>((g.x2 - g.x1) * k), static_cast<int>((g.y2 - g.y1) * k), false});
    PackedAtlas packed = Pack(pieces, "ingame_gui_atlas", "artgen assets --only gui");
    cairo_surface_destroy(layout);
    return packed;
}

cairo_surface_t* MakeLoadingIcon() {
    // A skateboard wheel rolling: urethane with a bearing, and a trail.
    cairo_surface_t* s = NewSurface(256, 256);
    cairo_t* cr = cairo_create(s);
    double c = 128, r = 78;
    for (int i = 0; i < 3; ++i) {
        double a0 = M_PI * (0.95 + i * 0.22), a1 = a0 + 0.14;
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r + 26, a0, a1);
        SetColour(cr, WithAlpha(Hex("#ffffff"), 0.9 - i * 0.25));
        cairo_set_line_width(cr, 12 - i * 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    DrawShaded(cr, [&](cairo_t* q) { Circle(q, c, c, r); }, {Hex("#ff7a45"), kInk, 9, 0.3, 0.25});
    StrokePath(cr, [&](cairo_t* q) { Circle(q, c, c, r * 0.72); }, WithAlpha(Hex("#ffffff"), 0.35), 6);
    DrawShaded(cr, [&](cairo_t* q) { Circle(q, c, c, r * 0.45); }, {Hex("#dfe5ee"), kInk, 7, 0.4, 0.2});
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        FillPath(cr, [&](cairo_t* q) { Circle(q, c + std::cos(a) * r * 0.3, c + std::sin(a) * r * 0.3, 5); },
                 Hex("#8a93a6"));
    }
    DrawShaded(cr, [&](cairo_t* q) { Circle(q, c, c, r * 0.14); }, {Hex("#4a5266"), kInk, 4, 0.3, 0.2});
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeTokenLife() {
    cairo_surface_t* s = NewSurface(256, 256);
    cairo_t* cr = cairo_create(s);
    DrawLevelToken(cr, 128, 128, 120);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeToken3x() {
    cairo_surface_t* s = NewSurface(256, 256);
    cairo_t* cr = cairo_create(s);
    DrawMultiplierToken(cr, 128, 128, 120);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeTokenParticle() {
    cairo_surface_t* s = NewSurface(64, 64);
    cairo_t* cr = cairo_create(s);
    DrawSparkle(cr, 32, 32, 29);
    cairo_destroy(cr);
    return s;
}

} // namespace art

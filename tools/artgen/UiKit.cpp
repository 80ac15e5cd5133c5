/*
 * Draws interface pieces as cairo vector paths: fitted and outlined text, icons, buttons, panels,
 * ribbons, background patterns, badges and a skyline. The larger pieces are built from the smaller
 * ones: a pill button measures its label with FitSize, then calls DrawIcon and Text, and a badge
 * reuses the icons and the level token. Painting goes back to front, usually shadow, side, face,
 * gloss and outline, so the order of the calls decides what stays visible. The cairo context is
 * the only state passed between them; the current path and font live there and outlast a call
 * unless cleared or set again.
 */
#include "UiKit.h"

#include "SceneKit.h"
#include "Tokens.h"

#include <cmath>

namespace art {
namespace ui {

const Colour kInk = Hex("#1d2236");
const Colour kWhite = Hex("#ffffff");

namespace {

// Strokes with cairo_stroke_preserve, so the path is still current afterwards. The caller has to
// fill it or start a new one, or the next shape is added to it.
void StrokeCurrent(cairo_t* cr, const Colour& c, double width) {
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

// Paints an icon shape: outline stroked outside (twice the width, the fill
// covers the inner half), then the fill, both in the current transform.
void Shape(cairo_t* cr, const PathFn& path, const Colour& fill, const Colour& ink, double ow) {
    // Of a stroke 2 * ow wide, ow stays visible outside the edge. The final cairo_fill consumes
    // the path, so consecutive calls do not run into each other.
    cairo_new_path(cr);
    path(cr);
    StrokeCurrent(cr, ink, ow * 2);
    SetColour(cr, fill);
    cairo_fill(cr);
}

} // namespace

// Measures the text once at size 100 and scales in proportion, taking the tighter of the two
// directions. Text of 300 by 70 at size 100 in a box of 150 by 70 gives min(0.5, 1) * 100 = 50,
// then the cap at maxSize applies. Text without ink, such as an empty string, returns maxSize,
// which also avoids a division by zero. The font is left at size 100, so set it again before
// drawing.
double FitSize(cairo_t* cr, Font f, const std::string& text, double w, double h, double maxSize) {
    SetFont(cr, f, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (e.width <= 0 || e.height <= 0) return maxSize;
    double s = std::fmin(w / e.width, h / e.height) * 100;
    return std::fmin(s, maxSize);
}

// Places text by its ink box, not its baseline: cy is the vertical middle of the ink, and cx is
// its left edge for a negative align, its right edge for a positive one and its centre for 0. The
// layers go down as shadow, outer rim, outline, fill and shine, each covering the inner part of
// the one before. The result is the ink width without the rims.
double Text(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st,
            int align) {
    SetFont(cr, st.font, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    double left = align < 0 ? cx : align > 0 ? cx - e.width : cx - e.width / 2;
    // The bearings lead from the text origin to the corner of the ink, so subtracting them turns
    // the wanted ink position into an origin. A y_bearing of -70 with height 70 puts the baseline
    // at cy + 35.
    double tx = left - e.x_bearing;
    double ty = cy - (e.y_bearing + e.height / 2);
    auto path = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, tx, ty + dy);
        cairo_text_path(cr, text.c_str());
    };
    // Strokes are centred on the glyph edge, so a rim needs twice its width. With outline 4 and
    // outer 3 the outer stroke is 14 wide and reaches 7 out; the outline's 8 then covers 4 of that
    // and leaves 3 showing.
    double rim = st.outlineWidth + st.outerWidth;
    if (st.shadow > 0) {
        path(st.shadow);
        SetColour(cr, WithAlpha(kInk, 0.35));
        // The shadow is as wide as the rims together; the extra 0.01 keeps the line width above
        // zero when there are none.
        cairo_set_line_width(cr, 2 * rim + 0.01);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    if (st.outerWidth > 0) {
        path(0);
        StrokeCurrent(cr, st.outer, 2 * rim);
        cairo_new_path(cr);
    }
    if (st.outlineWidth > 0) {
        path(0);
        StrokeCurrent(cr, st.outline, 2 * st.outlineWidth);
        cairo_new_path(cr);
    }
    path(0);
    double top = cy - e.height / 2, bottom = cy + e.height / 2;
    if (st.gradient) {
        // The gradient runs over this text's own ink height, so the two colours reach the top and
        // bottom of the letters whatever their size.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
        cairo_pattern_add_color_stop_rgba(g, 0, st.fill.r, st.fill.g, st.fill.b, st.fill.a);
        cairo_pattern_add_color_stop_rgba(g, 1, st.fillBottom.r, st.fillBottom.g, st.fillBottom.b,
                                          st.fillBottom.a);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
    } else {
        SetColour(cr, st.fill);
        cairo_fill_preserve(cr);
    }
    if (st.shine > 0) {
        cairo_save(cr);
        // Clipping turns the glyphs into a mask and consumes the path. The rectangle may then
        // overshoot by 10 at the top and sides; its lower edge is what counts, at 45 percent of
        // the ink height.
        cairo_clip(cr);
        cairo_rectangle(cr, left - 10, top - 10, e.width + 20, (bottom - top) * 0.45 + 10);
        SetColour(cr, WithAlpha(kWhite, st.shine));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    return e.width;
}

void TextLines(cairo_t* cr, const std::vector<std::string>& lines, double cx, double cy,
               double lineGap, const TextStyle& st, int align) {
    double y0 = cy - lineGap * (lines.size() - 1) / 2.0;
    SetFont(cr, st.font, st.size);
    // Lines share one baseline grid so capitals line up however their ink differs.
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        cairo_text_extents_t e;
        cairo_text_extents(cr, lines[i].c_str(), &e);
        double mid = y0 + i * lineGap;
        // Centre the ink box of a capital, then shift by this line's own bearing.
        double dy = (e.y_bearing + e.height / 2) - (cap.y_bearing + cap.height / 2);
        // Text centres ink, which alone would lift a line with descenders. If H has its ink centre
        // at -35 from the baseline and this line at -15, dy is 20, and Text puts the baseline at
        // mid + 20 + 15 = mid + 35, the same as for H.
        Text(cr, lines[i], cx, mid + dy, st, align);
    }
}

// ------------------------------------------------------------------ icons

void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, const Colour& fill) {
    // Icons are drawn around the origin in a unit space of roughly -0.5 to 0.5, and s scales it to
    // the wanted size. Line widths scale along, so ow = 0.055 is 5.5 px at s = 100. The save and
    // restore keep the transform and line settings from reaching the caller.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    const double ow = 0.055;
    const Colour ink = kInk;
    switch (icon) {
    case Icon::Play:
        Shape(cr, [](cairo_t* c) { Polygon(c, {-0.28, -0.36, 0.38, 0, -0.28, 0.36}); }, fill, ink, ow);
        break;
    case Icon::Plus:
        Shape(cr, [](cairo_t* c) {
            RoundedRect(c, -0.12, -0.38, 0.24, 0.76, 0.06);
            RoundedRect(c, -0.38, -0.12, 0.76, 0.24, 0.06);
        }, fill, ink, ow);
        cairo_new_path(cr);
        // The union's inner seams: refill the centre.
        FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, -0.12, -0.12, 0.24, 0.24); }, fill);
        break;
    case Icon::TwoPlayers: {
        auto person = [&](double x, double y, double k, const Colour& f) {
            Shape(cr, [&](cairo_t* c) {
                Circle(c, x, y - 0.17 * k, 0.15 * k);
            }, f, ink, ow);
            Shape(cr, [&](cairo_t* c) {
                cairo_move_to(c, x - 0.3 * k, y + 0.36 * k);
                cairo_curve_to(c, x - 0.3 * k, y + 0.02 * k, x - 0.14 * k, y - 0.0 * k, x, y);
                cairo_curve_to(c, x + 0.14 * k, y, x + 0.3 * k, y + 0.02 * k, x + 0.3 * k, y + 0.36 * k);
                cairo_close_path(c);
            }, f, ink, ow);
        };
        // The right-hand figure is smaller and goes first, so the left one overlaps it and appears
        // to stand in front.
        person(0.16, -0.02, 0.9, Mix(fill, Hex("#ff5b5b"), 0.75));
        person(-0.14, 0.06, 1.0, Mix(fill, Hex("#3d8bff"), 0.75));
        break;
    }
    case Icon::Gamepad: {
        Shape(cr, [](cairo_t* c) {
            cairo_move_to(c, -0.3, -0.2);
            cairo_line_to(c, 0.3, -0.2);
            cairo_curve_to(c, 0.48, -0.2, 0.5, 0.28, 0.38, 0.3);
            cairo_curve_to(c, 0.28, 0.32, 0.22, 0.12, 0.12, 0.12);
            cairo_line_to(c, -0.12, 0.12);
            cairo_curve_to(c, -0.22, 0.12, -0.28, 0.32, -0.38, 0.3);
            cairo_curve_to(c, -0.5, 0.28, -0.48, -0.2, -0.3, -0.2);
            cairo_close_path(c);
        }, fill, ink, ow);
        // The two bars share the centre (-0.22, -0.025), which makes a symmetrical cross.
        FillPath(cr, [](cairo_t* c) {
            cairo_rectangle(c, -0.3, -0.05, 0.16, 0.05);
            cairo_rectangle(c, -0.245, -0.105, 0.05, 0.16);
        }, ink);
        FillPath(cr, [](cairo_t* c) { Circle(c, 0.2, -0.06, 0.04); }, Hex("#ff5b5b"));
        FillPath(cr, [](cairo_t* c) { Circle(c, 0.28, 0.01, 0.04); }, Hex("#3d8bff"));
        break;
    }
    case Icon::FastForward:
        Shape(cr, [](cairo_t* c) {
            Polygon(c, {-0.4, -0.3, 0.02, 0, -0.4, 0.3});
        }, fill, ink, ow);
        Shape(cr, [](cairo_t* c) {
            Polygon(c, {-0.02, -0.3, 0.4, 0, -0.02, 0.3});
        }, fill, ink, ow);
        break;
    case Icon::Grid:
        // i % 2 picks the column and i / 2 the row. The squares lie 0.08 apart, less than two
        // outlines of 0.055, so the ink closes the gap and the four read as one framed grid.
        for (int i = 0; i < 4; ++i) {
            double x = (i % 2) ? 0.04 : -0.36, y = (i / 2) ? 0.04 : -0.36;
            Shape(cr, [&](cairo_t* c) { RoundedRect(c, x, y, 0.32, 0.32, 0.07); }, fill, ink, ow);
        }
        break;
    case Icon::Home:
        Shape(cr, [](cairo_t* c) {
            cairo_move_to(c, 0, -0.4);
            cairo_line_to(c, 0.42, -0.02);
            cairo_line_to(c, 0.3, -0.02);
            cairo_line_to(c, 0.3, 0.36);
            cairo_line_to(c, -0.3, 0.36);
            cairo_line_to(c, -0.3, -0.02);
            cairo_line_to(c, -0.42, -0.02);
            cairo_close_path(c);
        }, fill, ink, ow);
        FillPath(cr, [](cairo_t* c) { RoundedRect(c, -0.08, 0.1, 0.16, 0.26, 0.04); }, ink);
        break;
    case Icon::ArrowRight:
    case Icon::ArrowLeft: {
        // The left arrow is the right one mirrored; the restore at the end undoes the flip.
        if (icon == Icon::ArrowLeft) cairo_scale(cr, -1, 1);
        Shape(cr, [](cairo_t* c) {
            Polygon(c, {-0.36, -0.13, 0.02, -0.13, 0.02, -0.34, 0.4, 0, 0.02, 0.34, 0.02, 0.13,
                        -0.36, 0.13});
        }, fill, ink, ow);
        break;
    }
    case Icon::Gear: {
        Shape(cr, [](cairo_t* c) {
            const int teeth = 8;
            for (int i = 0; i < teeth * 4; ++i) {
                // Four points per tooth, 32 in all: two at radius 0.42 for the crown, two at 0.31
                // for the gap. Starting half a step back, at -pi / 32, places the first crown
                // evenly about the x axis.
                double a = i * 2 * M_PI / (teeth * 4) - M_PI / (teeth * 4);
                double r = (i % 4 == 0 || i % 4 == 1) ? 0.42 : 0.31;
                double x = std::cos(a) * r, y = std::sin(a) * r;
                if (i == 0)
                    cairo_move_to(c, x, y);
                else
                    cairo_line_to(c, x, y);
            }
            cairo_close_path(c);
        }, fill, ink, ow);
        Shape(cr, [](cairo_t* c) { Circle(c, 0, 0, 0.13); }, Hex("#8a93a6"), ink, ow * 0.8);
        break;
    }
    case Icon::Info:
        Shape(cr, [](cairo_t* c) {
            Circle(c, 0, -0.25, 0.09);
        }, fill, ink, ow);
        Shape(cr, [](cairo_t* c) {
            cairo_move_to(c, -0.14, -0.08);
            cairo_line_to(c, 0.07, -0.08);
            cairo_line_to(c, 0.07, 0.26);
            cairo_line_to(c, 0.14, 0.26);
            cairo_line_to(c, 0.14, 0.36);
            cairo_line_to(c, -0.14, 0.36);
            cairo_line_to(c, -0.14, 0.26);
            cairo_line_to(c, -0.07, 0.26);
            cairo_line_to(c, -0.07, 0.02);
            cairo_line_to(c, -0.14, 0.02);
            cairo_close_path(c);
        }, fill, ink, ow);
        break;
    case Icon::Shirt:
        Shape(cr, [](cairo_t* c) {
            cairo_move_to(c, -0.12, -0.34);
            cairo_curve_to(c, -0.06, -0.26, 0.06, -0.26, 0.12, -0.34);
            cairo_line_to(c, 0.42, -0.2);
            cairo_line_to(c, 0.32, 0.02);
            cairo_line_to(c, 0.22, -0.03);
            cairo_line_to(c, 0.22, 0.36);
            cairo_line_to(c, -0.22, 0.36);
            cairo_line_to(c, -0.22, -0.03);
            cairo_line_to(c, -0.32, 0.02);
            cairo_line_to(c, -0.42, -0.2);
            cairo_close_path(c);
        }, fill, ink, ow);
        FillPath(cr, [](cairo_t* c) { Star(c, 0, 0.08, 0.12, 0.05, 5, 0); }, Hex("#ff8a2b"));
        break;
    case Icon::Trophy: {
        // A fill that is white in all three channels is replaced by gold; any other colour is used
        // as given. Lock and Hand treat white the same way with their own colours.
        Colour gold = fill.r > 0.99 && fill.g > 0.99 && fill.b > 0.99 ? Hex("#ffcf3a") : fill;
        Shape(cr, [](cairo_t* c) {
            // Without new sub-paths cairo would join the two arcs with a line across the cup. The
            // left handle runs through pi and the right one backwards through 0, so both bulge
            // outwards. They are drawn before the cup, which hides their inner ends.
            cairo_new_sub_path(c);
            cairo_arc(c, -0.27, -0.12, 0.12, M_PI * 0.5, M_PI * 1.5);
            cairo_new_sub_path(c);
            cairo_arc_negative(c, 0.27, -0.12, 0.12, M_PI * 0.5, -M_PI * 0.5);
        }, gold, ink, ow);
        cairo_new_path(cr);
        Shape(cr, [](cairo_t* c) {
            cairo_move_to(c, -0.27, -0.36);
            cairo_line_to(c, 0.27, -0.36);
            cairo_curve_to(c, 0.27, 0.0, 0.14, 0.1, 0.06, 0.12);
            cairo_line_to(c, 0.06, 0.22);
            cairo_line_to(c, 0.18, 0.26);
            cairo_line_to(c, 0.18, 0.36);
            cairo_line_to(c, -0.18, 0.36);
            cairo_line_to(c, -0.18, 0.26);
            cairo_line_to(c, -0.06, 0.22);
            cairo_line_to(c, -0.06, 0.12);
            cairo_curve_to(c, -0.14, 0.1, -0.27, 0.0, -0.27, -0.36);
            cairo_close_path(c);
        }, gold, ink, ow);
        FillPath(cr, [](cairo_t* c) { RoundedRect(c, -0.17, -0.31, 0.07, 0.24, 0.03); },
                 WithAlpha(kWhite, 0.6));
        break;
    }
    case Icon::Podium: {
        Colour cols[3] = {Hex("#c0c8d8"), Hex("#ffcf3a"), Hex("#e09a5a")};
        double xs[3] = {-0.38, -0.13, 0.12}, ys[3] = {-0.02, -0.22, 0.08};
        // The middle step goes last so that its outline lies on top of both neighbours. Steps end
        // at y = 0.36, so the heights are 0.38, 0.58 and 0.28.
        for (int i : {0, 2, 1}) {
            Shape(cr, [&](cairo_t* c) { cairo_rectangle(c, xs[i], ys[i], 0.26, 0.36 - ys[i]); },
                  cols[i], ink, ow);
        }
        Shape(cr, [](cairo_t* c) { Star(c, 0, -0.33, 0.1, 0.045, 5, 0); }, Hex("#ffffff"), ink, ow * 0.7);
        break;
    }
    case Icon::Lock: {
        Colour body = fill.r > 0.99 && fill.g > 0.99 && fill.b > 0.99 ? Hex("#ffc83a") : fill;
        // The shackle is an open line, so it cannot use Shape: one path is stroked 0.17 wide in
        // ink and again 0.07 wide in grey, leaving an ink rim of 0.05 on both sides. Its legs end
        // at y = 0.02, below the body's top at -0.04, and the body drawn next covers the ends.
        cairo_new_path(cr);
        cairo_arc(cr, 0, -0.1, 0.2, M_PI, 2 * M_PI);
        cairo_line_to(cr, 0.2, 0.02);
        cairo_move_to(cr, -0.2, 0.02);
        cairo_line_to(cr, -0.2, -0.1);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 0.17);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke_preserve(cr);
        SetColour(cr, Hex("#c9d1de"));
        cairo_set_line_width(cr, 0.07);
        cairo_stroke(cr);
        Shape(cr, [](cairo_t* c) { RoundedRect(c, -0.32, -0.04, 0.64, 0.44, 0.08); }, body, ink, ow);
        FillPath(cr, [](cairo_t* c) { RoundedRect(c, -0.26, 0.0, 0.52, 0.1, 0.05); }, WithAlpha(kWhite, 0.45));
        FillPath(cr, [](cairo_t* c) {
            Circle(c, 0, 0.15, 0.065);
            Polygon(c, {-0.04, 0.16, 0.04, 0.16, 0.06, 0.3, -0.06, 0.3});
        }, ink);
        break;
    }
    case Icon::Check:
        cairo_new_path(cr);
        cairo_move_to(cr, -0.3, 0.0);
        cairo_line_to(cr, -0.08, 0.22);
        cairo_line_to(cr, 0.34, -0.26);
        // Two strokes of one path, 0.24 and 0.13 wide, leave a rim of 0.055, the same as ow on the
        // filled icons.
        SetColour(cr, ink);
        cairo_set_line_width(cr, 0.24);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, fill);
        cairo_set_line_width(cr, 0.13);
        cairo_stroke(cr);
        break;
    case Icon::Star:
        Shape(cr, [](cairo_t* c) { Star(c, 0, 0.03, 0.44, 0.2, 5, 0); }, fill, ink, ow);
        break;
    case Icon::Heart:
        Shape(cr, [](cairo_t* c) {
            cairo_move_to(c, 0, 0.38);
            cairo_curve_to(c, -0.2, 0.22, -0.44, 0.06, -0.42, -0.13);
            cairo_curve_to(c, -0.4, -0.36, -0.1, -0.42, 0, -0.18);
            cairo_curve_to(c, 0.1, -0.42, 0.4, -0.36, 0.42, -0.13);
            cairo_curve_to(c, 0.44, 0.06, 0.2, 0.22, 0, 0.38);
            cairo_close_path(c);
        }, fill, ink, ow);
        break;
    case Icon::Coin:
        // The token brings its own colours, so fill has no effect here.
        DrawLevelToken(cr, 0, 0, 0.45);
        break;
    case Icon::Hand: {
        // A hand tapping with its index finger, seen from the back.
        Colour skin = fill.r > 0.99 && fill.g > 0.99 && fill.b > 0.99 ? Hex("#ffd9b8") : fill;
        Shape(cr, [](cairo_t* c) {
            cairo_move_to(c, -0.08, -0.38);
            cairo_curve_to(c, -0.08, -0.46, 0.06, -0.46, 0.06, -0.38);
            cairo_line_to(c, 0.06, -0.08);
            cairo_curve_to(c, 0.12, -0.12, 0.2, -0.1, 0.2, -0.04);
            cairo_curve_to(c, 0.26, -0.08, 0.33, -0.04, 0.32, 0.02);
            cairo_curve_to(c, 0.38, 0.0, 0.42, 0.05, 0.4, 0.1);
            cairo_line_to(c, 0.36, 0.3);
            cairo_curve_to(c, 0.33, 0.42, 0.22, 0.46, 0.08, 0.46);
            cairo_line_to(c, -0.06, 0.46);
            cairo_curve_to(c, -0.16, 0.46, -0.24, 0.4, -0.3, 0.3);
            cairo_line_to(c, -0.4, 0.1);
            cairo_curve_to(c, -0.44, 0.02, -0.34, -0.04, -0.28, 0.02);
            cairo_line_to(c, -0.08, 0.16);
            cairo_close_path(c);
        }, skin, ink, ow);
        SetColour(cr, WithAlpha(ink, 0.5));
        cairo_set_line_width(cr, 0.03);
        // Both finger creases are collected in one path and stroked together after the loop.
        for (double x : {0.13, 0.26}) {
            cairo_move_to(cr, x, 0.0);
            cairo_line_to(cr, x, 0.12);
        }
        cairo_stroke(cr);
        break;
    }
    case Icon::Swipe: {
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0.3, 0.52, -M_PI * 0.78, -M_PI * 0.3);
        SetColour(cr, ink);
        cairo_set_line_width(cr, 0.16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, fill);
        cairo_set_line_width(cr, 0.07);
        cairo_stroke(cr);
        // End point of the arc, from the same centre (0, 0.3), radius 0.52 and end angle: about
        // (0.31, -0.12). Turning by a further quarter circle points the arrowhead along the arc's
        // direction there; a change to the arc has to be repeated in this line.
        double a = -M_PI * 0.3, ex = std::cos(a) * 0.52, ey = 0.3 + std::sin(a) * 0.52;
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        cairo_rotate(cr, a + M_PI / 2);
        Shape(cr, [](cairo_t* c) { Polygon(c, {0.14, 0, -0.1, -0.12, -0.1, 0.12}); }, fill, ink, ow);
        cairo_restore(cr);
        break;
    }
    case Icon::Speaker: {
        Shape(cr, [](cairo_t* c) {
            Polygon(c, {-0.4, -0.13, -0.2, -0.13, 0.04, -0.36, 0.04, 0.36, -0.2, 0.13, -0.4, 0.13});
        }, fill, ink, ow);
        // Two waves about the cone's mouth, each an ink stroke with a thinner fill stroke on top;
        // 0.13 against 0.05 leaves a rim of 0.04.
        for (double r : {0.2, 0.34}) {
            cairo_new_path(cr);
            cairo_arc(cr, 0.04, 0, r, -0.9, 0.9);
            SetColour(cr, ink);
            cairo_set_line_width(cr, 0.13);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
            SetColour(cr, fill);
            cairo_set_line_width(cr, 0.05);
            cairo_stroke(cr);
        }
        break;
    }
    case Icon::Grip:
        for (double x : {-0.14, 0.0, 0.14}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, -0.18);
            cairo_line_to(cr, x, 0.18);
            SetColour(cr, WithAlpha(ink, 0.45));
            cairo_set_line_width(cr, 0.06);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        break;
    case Icon::Question: {
        TextStyle t;
        t.font = Font::SpartanBlack;
        // The size is in the scaled icon space, so the glyph grows with s like the drawn shapes.
        t.size = 0.8;
        t.fill = fill;
        t.outline = ink;
        t.outlineWidth = ow;
        Text(cr, "?", 0, 0, t);
        break;
    }
    }
    cairo_restore(cr);
}

// --------------------------------------------------------------- buttons

void PillButton(cairo_t* cr, Box b, const Colour& base, const std::string& label, Icon icon,
                bool withIcon) {
    // The face gives up room for the lip and the outlines so that the button stays inside its box.
    // For b.h = 100 the lip is 9 and ow 4.5, so the face is 82 high from 4.5 down; the side, 9
    // lower, ends at 95.5 and its outline at 97.75.
    double lip = b.h * 0.09, ow = b.h * 0.045;
    double h = b.h - lip - ow * 2, w = b.w - ow * 2, x = b.x + ow, y = b.y + ow;
    double r = h / 2;
    // Drop shadow and the lip (the button's side).
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x + lip * 0.3, y + lip * 1.15, w - lip * 0.6, h, r); },
             WithAlpha(Hex("#000000"), 0.22));
    auto side = [&](cairo_t* c) { RoundedRect(c, x, y + lip, w, h, r); };
    // The side is the face's shape moved down by lip; the face covers it except for that strip at
    // the bottom.
    FillPath(cr, side, Darker(base, 0.42));
    StrokePath(cr, side, kInk, ow);
    auto face = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, r); };
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    PaintVertical3(cr, y, Lighter(base, 0.28), y + h * 0.55, base, y + h, Darker(base, 0.12));
    cairo_restore(cr);
    // Glossy band over the upper half and a rim light.
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x + r * 0.45, y + h * 0.08, w - r * 0.9, h * 0.36, h * 0.18); },
             WithAlpha(kWhite, 0.3));
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, x + ow * 0.9, y + ow * 0.9, w - ow * 1.8, h - ow * 1.8, r - ow); },
               WithAlpha(Lighter(base, 0.6), 0.55), ow * 0.5);
    StrokePath(cr, face, kInk, ow);
    // The label keeps clear of the rounded ends. The box has to be wide enough that textRight
    // stays to the right of textLeft, also after an icon has moved textLeft inwards.
    double textLeft = x + r * 0.55, textRight = x + w - r * 0.55;
    if (withIcon) {
        double icx = x + r * 1.05, icy = y + h / 2, ir = h * 0.34;
        FillPath(cr, [&](cairo_t* c) { Circle(c, icx, icy, ir); }, WithAlpha(Darker(base, 0.35), 0.55));
        DrawIcon(cr, icon, icx, icy, ir * 1.45);
        textLeft = icx + ir + h * 0.12;
    }
    TextStyle t;
    t.font = Font::SpartanBlack;
    // A long label is shrunk to the free width, a short one stops at half the face height. Outline
    // and shadow follow from the fitted size, so small labels get thin rims. FitSize measures bare
    // ink, and the outline adds 0.075 of the size on each side.
    t.size = FitSize(cr, t.font, label, textRight - textLeft, h * 0.46, h * 0.5);
    t.outline = kInk;
    t.outlineWidth = t.size * 0.075;
    t.shadow = t.size * 0.06;
    Text(cr, label, (textLeft + textRight) / 2, y + h * 0.53, t);
}

void RoundButton(cairo_t* cr, double cx, double cy, double r, const Colour& base, Icon icon) {
    // Face and side share the circle of radius r. With r = 100, ow is 9 and lip 12, so rr is 85;
    // the face sits 6 above cy and the side 6 below. With half an outline added, they reach 95.5
    // up and 95.5 down.
    double ow = r * 0.09, lip = r * 0.12;
    double rr = r - ow - lip / 2;
    double y = cy - lip / 2;
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx, y + lip * 1.3, rr); }, WithAlpha(Hex("#000000"), 0.22));
    auto side = [&](cairo_t* c) { Circle(c, cx, y + lip, rr); };
    FillPath(cr, side, Darker(base, 0.42));
    StrokePath(cr, side, kInk, ow);
    auto face = [&](cairo_t* c) { Circle(c, cx, y, rr); };
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    PaintVertical3(cr, y - rr, Lighter(base, 0.3), y, base, y + rr, Darker(base, 0.12));
    cairo_restore(cr);
    // The gloss is a unit circle squashed into an ellipse. cairo_restore undoes the scaling but
    // keeps the path already built, so the ellipse is filled in the normal transform.
    FillPath(cr, [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, cx, y - rr * 0.45);
        cairo_scale(c, rr * 0.7, rr * 0.36);
        Circle(c, 0, 0, 1);
        cairo_restore(c);
    }, WithAlpha(kWhite, 0.28));
    StrokePath(cr, face, kInk, ow);
    // Centred on the raised face at y, not on cy, or the icon would look too low.
    DrawIcon(cr, icon, cx, y, rr * 1.2);
}

void Panel(cairo_t* cr, Box b, double radius, const Colour& fill, const Colour& rim, double outline,
           double shadow) {
    PanelGradient(cr, b, radius, fill, fill, rim, outline, shadow);
}

void PanelGradient(cairo_t* cr, Box b, double radius, const Colour& top, const Colour& bottom,
                   const Colour& rim, double outline, double shadow) {
    // The box is inset by the outline width first, because the outline straddles the edge of its
    // path. The shadow is the same shape moved down by its full offset; no room is kept for it, so
    // the caller has to leave space below.
    Box in = b.Inset(outline);
    if (shadow > 0)
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, in.x, in.y + shadow, in.w, in.h, radius); },
                 WithAlpha(Hex("#000000"), 0.3));
    auto path = [&](cairo_t* c) { RoundedRect(c, in.x, in.y, in.w, in.h, radius); };
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    PaintVertical(cr, in.y, top, in.y + in.h, bottom);
    cairo_restore(cr);
    // A rim with zero alpha is left out. It lies 1.1 outlines further in and its radius shrinks by
    // the same distance to keep the corners parallel, but not below 2: radius 20 with outline 4
    // gives 15.6.
    if (rim.a > 0) {
        double d = outline * 1.1;
        StrokePath(cr, [&](cairo_t* c) {
            RoundedRect(c, in.x + d, in.y + d, in.w - 2 * d, in.h - 2 * d, std::fmax(2, radius - d));
        }, rim, outline * 0.6);
    }
    // Drawn last, so it covers the edge of the clipped gradient and the outer side of the rim.
    StrokePath(cr, path, kInk, outline);
}

void Ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Colour& base) {
    double ow = h * 0.06;
    double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
    // w and h describe the front band alone. Each tail sticks out a further 0.9 h and hangs 0.28 h
    // lower, so w = 300 and h = 50 needs about 390 across and 14 more below, plus outlines.
    double tail = h * 0.9, drop = h * 0.28;
    Colour back = Darker(base, 0.3), fold = Darker(base, 0.55);
    for (int side : {-1, 1}) {
        double xe = side < 0 ? x0 : x1;
        auto t = [&](cairo_t* c) {
            // side flips the offsets for the left end. The tail begins 0.2 h inside the band's
            // end, where the band later hides its edge, and the third point cuts the swallowtail
            // notch 0.35 h back from the tip.
            Polygon(c, {xe - side * h * 0.2, y0 + drop, xe + side * tail, y0 + drop,
                        xe + side * (tail - h * 0.35), (y0 + y1) / 2 + drop, xe + side * tail,
                        y1 + drop, xe - side * h * 0.2, y1 + drop});
        };
        FillPath(cr, t, back);
        StrokePath(cr, t, kInk, ow);
        auto f = [&](cairo_t* c) { Polygon(c, {xe, y1, xe + side * h * 0.3, y1 + drop, xe, y1 + drop}); };
        FillPath(cr, f, fold);
        StrokePath(cr, f, kInk, ow);
    }
    // The band comes after both tails and folds, as it has to lie over their inner ends.
    auto band = [&](cairo_t* c) { cairo_rectangle(c, x0, y0, w, h); };
    cairo_save(cr);
    cairo_new_path(cr);
    band(cr);
    cairo_clip(cr);
    PaintVertical3(cr, y0, Lighter(base, 0.25), cy, base, y1, Darker(base, 0.15));
    cairo_restore(cr);
    StrokePath(cr, [&](cairo_t* c) {
        cairo_move_to(c, x0 + ow, y0 + h * 0.16);
        cairo_line_to(c, x1 - ow, y0 + h * 0.16);
        cairo_move_to(c, x0 + ow, y1 - h * 0.16);
        cairo_line_to(c, x1 - ow, y1 - h * 0.16);
    }, WithAlpha(kWhite, 0.35), ow * 0.5);
    StrokePath(cr, band, kInk, ow);
}

// --------------------------------------------------------------- patterns

void Sunburst(cairo_t* cr, double cx, double cy, double r, const Colour& a, const Colour& b,
              int rays, double rotation) {
    // cairo_paint floods the whole clip region, so the caller limits the pattern with a clip. The
    // wedges are added to the current path, which therefore has to be empty on entry, and r has to
    // reach the farthest corner.
    SetColour(cr, a);
    cairo_paint(cr);
    SetColour(cr, b);
    for (int i = 0; i < rays; ++i) {
        // A wedge takes half of its step: 12 rays are 30 degrees apart and 15 wide, leaving equal
        // bands of a and b.
        double a0 = rotation + i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
        cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void Halftone(cairo_t* cr, Box b, const Colour& c, double spacing, double maxR, bool growRight) {
    SetColour(cr, c);
    int row = 0;
    // Rows are 0.866 of the spacing apart and odd rows shift by half a step, which gives a
    // triangular grid with equal distances. spacing has to be positive, or the loops would not
    // advance, and b.w above zero, since it divides. Dots centred on the border spill over it by
    // their radius.
    for (double y = b.y; y <= b.y + b.h; y += spacing * 0.866, ++row) {
        double off = (row % 2) * spacing / 2;
        for (double x = b.x + off; x <= b.x + b.w; x += spacing) {
            // The radius grows in a straight line across the box: with maxR 8, a dot a quarter of
            // the way along gets 2, or 6 when growRight is false. Dots under 0.4 are dropped as
            // too small to show.
            double t = (x - b.x) / b.w;
            if (!growRight) t = 1 - t;
            double r = maxR * t;
            if (r < 0.4) continue;
            Circle(cr, x, y, r);
        }
    }
    cairo_fill(cr);
}

void Stripes(cairo_t* cr, Box b, const Colour& c, double width, double gap, double slope) {
    SetColour(cr, c);
    // Sideways shift from bottom to top: height 100 and slope 0.5 give 50. The sign of slope is
    // dropped, so stripes lean to the right going up. The loop starts span + width early to cover
    // the upper left corner, and stripes overrun both sides, so the caller clips. width + gap has
    // to be positive for the loop to end.
    double span = b.h * std::fabs(slope);
    for (double x = b.x - span - width; x < b.x + b.w + span; x += width + gap) {
        Polygon(cr, {x, b.y + b.h, x + width, b.y + b.h, x + width + span, b.y, x + span, b.y});
    }
    cairo_fill(cr);
}

// ------------------------------------------------------------------ misc

void AwardBadge(cairo_t* cr, Award a, double cx, double cy, double r, bool lit) {
    double ow = r * 0.11;
    // Any award other than the first two takes the amber disc; the unlit grey then replaces the
    // colour for every award.
    Colour disc = a == Award::NoSlams ? Hex("#33c46c") : a == Award::HighScore ? Hex("#5b6cff") : Hex("#ffb321");
    if (!lit) disc = Hex("#4a5069");
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx, cy + ow * 0.9, r - ow); }, WithAlpha(Hex("#000000"), 0.25));
    auto d = [&](cairo_t* c) { Circle(c, cx, cy, r - ow); };
    cairo_save(cr);
    cairo_new_path(cr);
    d(cr);
    cairo_clip(cr);
    PaintVertical(cr, cy - r, Lighter(disc, lit ? 0.3 : 0.1), cy + r, Darker(disc, 0.15));
    cairo_restore(cr);
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r - ow * 2.1); }, WithAlpha(kWhite, lit ? 0.45 : 0.15), ow * 0.5);
    StrokePath(cr, d, kInk, ow * 1.2);
    Colour sym = lit ? kWhite : Hex("#7a8199");
    switch (a) {
    case Award::NoSlams: DrawIcon(cr, Icon::Heart, cx, cy + r * 0.02, r * 1.15, lit ? Hex("#ff4d5e") : sym); break;
    case Award::HighScore: DrawIcon(cr, Icon::Star, cx, cy, r * 1.2, lit ? Hex("#ffd93a") : sym); break;
    case Award::Tokens:
        if (lit) {
            DrawLevelToken(cr, cx, cy, r * 0.62);
        } else {
            // The coin's colours are fixed, so the unlit state uses a plain grey disc with an
            // inner ring in place of DrawLevelToken.
            FillPath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r * 0.56); }, sym);
            StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r * 0.56); }, kInk, ow * 0.8);
            StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r * 0.38); }, WithAlpha(kInk, 0.5), ow * 0.5);
        }
        break;
    }
    // A last translucent wash dims symbol, ring and disc together.
    if (!lit) FillPath(cr, d, WithAlpha(Hex("#1d2236"), 0.18));
}

void SideBoard(cairo_t* cr, double cx, double cy, double len, double angle, const Colour& deck,
               const Colour& wheel) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Local x runs along the board and (cx, cy) is the middle of the deck, not the ground contact.
    // The wheels reach 2.4 t + 1.15 t = 3.55 t below it: with len = 200, t is 10 and the wheel
    // bottoms lie 35.5 lower, before the outline. The tips of the deck rise 2.2 t above the
    // centre, here 22.
    double t = len * 0.05, ow = len * 0.02, half = len / 2;
    for (double x : {-half * 0.58, half * 0.58}) {
        FillPath(cr, [&](cairo_t* c) { Polygon(c, {x - t * 1.2, t * 0.5, x + t * 1.2, t * 0.5, x + t * 0.6, t * 1.8, x - t * 0.6, t * 1.8}); },
                 Hex("#b8c0cc"));
        StrokePath(cr, [&](cairo_t* c) { Polygon(c, {x - t * 1.2, t * 0.5, x + t * 1.2, t * 0.5, x + t * 0.6, t * 1.8, x - t * 0.6, t * 1.8}); },
                   kInk, ow);
        auto w = [&](cairo_t* c) { Circle(c, x, t * 2.4, t * 1.15); };
        FillPath(cr, w, wheel);
        StrokePath(cr, w, kInk, ow);
        FillPath(cr, [&](cairo_t* c) { Circle(c, x, t * 2.4, t * 0.4); }, Hex("#e6e9ef"));
    }
    auto d = [&](cairo_t* c) {
        cairo_move_to(c, -half * 0.78, -t * 0.5);
        cairo_line_to(c, half * 0.78, -t * 0.5);
        cairo_curve_to(c, half * 0.9, -t * 0.5, half * 0.96, -t * 1.6, half, -t * 2.2);
        cairo_line_to(c, half * 0.98, -t * 0.6);
        cairo_curve_to(c, half * 0.92, t * 0.4, half * 0.86, t * 0.5, half * 0.78, t * 0.5);
        cairo_line_to(c, -half * 0.78, t * 0.5);
        cairo_curve_to(c, -half * 0.86, t * 0.5, -half * 0.92, t * 0.4, -half * 0.98, -t * 0.6);
        cairo_line_to(c, -half, -t * 2.2);
        cairo_curve_to(c, -half * 0.96, -t * 1.6, -half * 0.9, -t * 0.5, -half * 0.78, -t * 0.5);
        cairo_close_path(c);
    };
    // The deck follows the trucks, so its outline covers the joint where they meet its underside
    // at 0.5 t.
    FillPath(cr, d, deck);
    StrokePath(cr, d, kInk, ow);
    cairo_restore(cr);
}

void Skyline(cairo_t* cr, uint64_t seed, double w, double baseY, double minH, double maxH,
             const Colour& wall, const Colour& lit, double litChance) {
    // The seed fixes the picture, but so does the order in which numbers are drawn: width, height,
    // tone, whatever Building takes, then the gap. Adding or moving a draw changes existing
    // skylines.
    Rng rng(seed);
    Windows win{lit, Darker(wall, 0.25), litChance, 16, 22, 8, 11};
    // Starts 20 left of the canvas and runs to 20 past w, so the row does not visibly begin or
    // end. The step is at least 60 - 6 = 54, so the loop ends; a negative gap lets neighbours
    // overlap.
    double x = -20;
    while (x < w + 20) {
        double bw = rng.Range(60, 150), bh = rng.Range(minH, maxH);
        Colour tone = Mix(wall, Hex("#000000"), rng.Range(0, 0.12));
        // The walls run 4 below baseY, so that whatever is drawn from baseY down leaves no crack.
        Building(cr, rng, x, bw, baseY - bh, baseY + 4, tone, tone, 0, &win);
        x += bw + rng.Range(-6, 8);
    }
}

} // namespace ui
} // namespace art

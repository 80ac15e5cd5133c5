// Decorations in air cells (no collision): 14 fence, 58 plant, 63 lamp,
// 64 sign, 65 back wall, 66 top of the back wall. Things that stand rest on
// the cell's bottom edge, which is the top of a full-height block below.
#include "TileKit.h"
#include "Tiles.h"

#include <cmath>

namespace art {

namespace {

// Feet one pixel plus an outline above the bottom edge.
constexpr double kBase = kCell - 2.5 * kInset;

// Long horizontal parts start at -1 and end at kCell + 1, so their end outlines fall outside the
// cell and do not show up as a line at the seam. The function sets no clip to the cell, so
// trimming that overhang is left to the surface or the caller.
void Fence(cairo_t* cr, const LocationStyle& st) {
    const Colour& ink = st.outline;
    switch (st.fence) {
    case FenceKind::Rope: {
        Colour wood = Hex("#a8754a"), rope = Hex("#f0dcb4");
        // Posts at 2.5 and 7.5 stay 5 apart across the seam as well, because the next cell's first
        // post is at 12.5 in this cell's terms.
        for (double x : {2.5, 7.5}) {
            auto post = [&](cairo_t* c) { RoundedRect(c, x - 0.45, 4.2, 0.9, kBase - 4.2, 0.35); };
            DrawShaded(cr, post, {wood, ink, kThin * 1.4, 0.3, 0.25});
            FillPath(cr, [&](cairo_t* c) { Circle(c, x, 4.6, 0.2); }, Darker(wood, 0.35));
        }
        // The left and right curves mirror each other about x = 5, so a rope leaves at x = 10 at
        // the height where it enters at x = 0 and meets the neighbour's rope.
        for (double y : {5.0, 7.2}) {
            cairo_new_path(cr);
            cairo_move_to(cr, -1, y + 0.3);
            cairo_curve_to(cr, 0.5, y + 0.9, 1.5, y + 0.6, 2.5, y);
            cairo_curve_to(cr, 4.0, y + 1.0, 6.0, y + 1.0, 7.5, y);
            cairo_curve_to(cr, 8.5, y + 0.6, 9.5, y + 0.9, 11, y + 0.3);
            SetColour(cr, ink);
            cairo_set_line_width(cr, 0.55);
            // Preserving the path lets the same curve be stroked again. The 0.55 ink under the 0.3
            // rope leaves a border of 0.125 on either side.
            cairo_stroke_preserve(cr);
            SetColour(cr, rope);
            cairo_set_line_width(cr, 0.3);
            cairo_stroke(cr);
        }
        return;
    }
    case FenceKind::Iron: {
        Colour iron = Hex("#3a2e44");
        for (double y : {4.6, 8.8}) {
            FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, -1, y, kCell + 2, 0.45); }, iron);
        }
        // Bars stand at 0.625, 1.875 and so on up to 9.375. The half step at both edges makes the
        // gap across a seam equal to the 1.25 used inside.
        for (double x = 0.625; x < kCell; x += 1.25) {
            FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x - 0.13, 3.6, 0.26, kBase - 3.6); }, iron);
            FillPath(cr, [&](cairo_t* c) {
                cairo_move_to(c, x - 0.32, 3.7);
                cairo_line_to(c, x, 2.9);
                cairo_line_to(c, x + 0.32, 3.7);
                cairo_close_path(c);
            }, st.accent);
            StrokePath(cr, [&](cairo_t* c) {
                cairo_move_to(c, x - 0.32, 3.7);
                cairo_line_to(c, x, 2.9);
                cairo_line_to(c, x + 0.32, 3.7);
                cairo_close_path(c);
            }, ink, kThin * 0.6);
        }
        return;
    }
    case FenceKind::ChainLink: {
        Colour steel = Mix(st.metal, st.metalDark, 0.3);
        // The wires are clipped to the mesh area. The clip has to be undone before the posts and
        // top rail, which begin above 3.9 and would lose their upper parts.
        cairo_save(cr);
        cairo_rectangle(cr, -1, 3.9, kCell + 2, kBase - 3.9);
        cairo_clip(cr);
        SetColour(cr, WithAlpha(st.metalDark, 0.55));
        cairo_set_line_width(cr, 0.09);
        // The step of 0.625 goes into 10 exactly 16 times, so the mesh continues in the next cell.
        // Starting at -12 provides the wires that lean in from beyond the left edge.
        for (double x = -12; x < 12; x += 0.625) {
            cairo_move_to(cr, x, 3.9);
            cairo_line_to(cr, x + 6.2, kBase);
            cairo_move_to(cr, x + 6.2, 3.9);
            cairo_line_to(cr, x, kBase);
        }
        // The wires form one path and are stroked once, so the half-transparent colour does not
        // get darker where they cross. Stroking them one by one would leave dots at the crossings.
        cairo_stroke(cr);
        cairo_restore(cr);
        // These posts are centred on the cell edges. Half of each lies in this cell, and a
        // neighbouring glass or mesh cell supplies the other half in its own style.
        for (double x : {0.0, 10.0}) {
            DrawShaded(cr, [&](cairo_t* c) { cairo_rectangle(c, x - 0.3, 3.4, 0.6, kBase - 3.4); },
                       {steel, ink, kThin, 0.3, 0.2});
        }
        DrawShaded(cr, [](cairo_t* c) { cairo_rectangle(c, -1, 3.6, kCell + 2, 0.4); },
                   {steel, ink, kThin, 0.4, 0.2});
        return;
    }
    case FenceKind::Glass: {
        cairo_rectangle(cr, -1, 4.2, kCell + 2, kBase - 4.2);
        SetColour(cr, WithAlpha(Hex("#8fe6ff"), 0.28));
        cairo_fill(cr);
        SetColour(cr, WithAlpha(Hex("#ffffff"), 0.5));
        for (double x = 1.0; x < kCell; x += 5.0) {
            Polygon(cr, {x, kBase, x + 0.6, kBase, x + 2.4, 4.2, x + 1.8, 4.2});
            cairo_fill(cr);
        }
        // The outer posts sit on the seams and show only half their width here, while the one at 5
        // is whole. The panes and their streaks are already painted, so the posts cover the glass
        // behind them.
        for (double x : {0.0, 5.0, 10.0}) {
            DrawShaded(cr, [&](cairo_t* c) { cairo_rectangle(c, x - 0.22, 4.0, 0.44, kBase - 4.0); },
                       {st.metal, ink, kThin, 0.4, 0.2});
        }
        DrawShaded(cr, [](cairo_t* c) { cairo_rectangle(c, -1, 3.7, kCell + 2, 0.5); },
                   {st.metal, ink, kThin, 0.5, 0.2});
        PaintGlow(cr, 5, 4.0, 2.0, WithAlpha(st.accent, 0.25));
        return;
    }
    case FenceKind::Balustrade: {
        Colour stone = st.concrete;
        // Four balusters stand at 1.25, 3.75, 6.25 and 8.75, which keeps the 2.5 spacing across
        // the seam.
        for (double x = 1.25; x < kCell; x += 2.5) {
            auto baluster = [&](cairo_t* c) {
                cairo_move_to(c, x - 0.35, 5.4);
                cairo_curve_to(c, x - 0.9, 6.6, x - 0.2, 7.6, x - 0.6, 8.8);
                cairo_line_to(c, x + 0.6, 8.8);
                cairo_curve_to(c, x + 0.2, 7.6, x + 0.9, 6.6, x + 0.35, 5.4);
                cairo_close_path(c);
            };
            DrawShaded(cr, baluster, {stone, ink, kThin * 1.2, 0.3, 0.3});
        }
        // The rail ends at 5.4 and the plinth starts at 8.8, exactly where the balusters begin and
        // end. Drawing both last hides the baluster outlines at those joins.
        DrawShaded(cr, [](cairo_t* c) { cairo_rectangle(c, -1, 4.4, kCell + 2, 1.0); },
                   {Lighter(stone, 0.2), ink, kThin * 1.4, 0.4, 0.2});
        DrawShaded(cr, [](cairo_t* c) { cairo_rectangle(c, -1, 8.8, kCell + 2, kBase - 8.8); },
                   {Darker(stone, 0.08), ink, kThin * 1.4, 0.3, 0.2});
        return;
    }
    }
}

// Parts are painted from back to front. Potted plants draw the pot last to hide the roots, except
// the boxwood, whose bush hangs over the pot. Beach grass has no pot and grows straight from the
// base.
void Plant(cairo_t* cr, const LocationStyle& st) {
    const Colour& ink = st.outline;
    Colour leaf = st.night ? Hex("#3a8c6e") : Hex("#4caf50");
    Colour leafDark = Darker(leaf, 0.3), leafLight = Lighter(leaf, 0.3);
    // Draws a pot centred on x = 5 that is w wide at the top and 0.4 narrower per side at the
    // foot. The rim starts 0.3 above h, so anything rooted slightly below the pot's top is
    // covered.
    auto pot = [&](double w, double h, const Colour& c) {
        auto path = [&](cairo_t* q) {
            cairo_move_to(q, 5 - w / 2, kBase - h);
            cairo_line_to(q, 5 + w / 2, kBase - h);
            cairo_line_to(q, 5 + w / 2 - 0.4, kBase);
            cairo_line_to(q, 5 - w / 2 + 0.4, kBase);
            cairo_close_path(q);
        };
        DrawShaded(cr, path, {c, ink, kOutline * 0.8, 0.3, 0.25});
        DrawShaded(cr, [&](cairo_t* q) { RoundedRect(q, 5 - w / 2 - 0.25, kBase - h - 0.3, w + 0.5, 0.7, 0.2); },
                   {Lighter(c, 0.15), ink, kOutline * 0.7, 0.4, 0.2});
    };
    // Draws one pointed leaf from its root at (bx, by). The angle is in radians from straight up,
    // positive to the right, and wid is half the width at the root.
    auto blade = [&](double bx, double by, double ang, double len, double wid, const Colour& c) {
        // The direction uses a minus on the cosine because y grows downwards: angle 0 gives (0,
        // -1), which is up. The normal is then (1, 0), so the root spans bx - wid to bx + wid.
        double dx = std::sin(ang), dy = -std::cos(ang);
        double nx = -dy, ny = dx;
        auto path = [&](cairo_t* q) {
            cairo_move_to(q, bx - nx * wid, by - ny * wid);
            cairo_curve_to(q, bx - nx * wid + dx * len * 0.5, by - ny * wid + dy * len * 0.5,
                           bx + dx * len * 0.9 - nx * wid * 0.3, by + dy * len * 0.9 - ny * wid * 0.3,
                           bx + dx * len, by + dy * len);
            cairo_curve_to(q, bx + dx * len * 0.9 + nx * wid * 0.3, by + dy * len * 0.9 + ny * wid * 0.3,
                           bx + nx * wid + dx * len * 0.5, by + ny * wid + dy * len * 0.5,
                           bx + nx * wid, by + ny * wid);
            cairo_close_path(q);
        };
        DrawShaded(cr, path, {c, ink, kThin * 1.2, 0.25, 0.2});
    };
    switch (st.plant) {
    case PlantKind::Agave:
        for (int i = 0; i < 7; ++i) {
            // Seven angles run evenly from -1.25 to 1.25, with i = 3 upright. Length falls with
            // the tilt, from 3.6 in the middle to 2.6 at the outermost leaves.
            double a = -1.25 + i * (2.5 / 6);
            blade(5, kBase - 1.6, a, 3.6 - std::fabs(a) * 0.8, 0.5, i % 2 ? leafDark : Mix(leaf, Hex("#7fb8a0"), 0.5));
        }
        pot(4.0, 1.9, Hex("#c96f45"));
        return;
    case PlantKind::Palm: {
        auto trunk = [](cairo_t* q) {
            cairo_move_to(q, 4.6, kBase - 1.6);
            cairo_curve_to(q, 4.7, 5.6, 5.3, 4.4, 5.6, 3.1);
            cairo_line_to(q, 6.2, 3.2);
            cairo_curve_to(q, 5.9, 4.5, 5.4, 5.8, 5.5, kBase - 1.6);
            cairo_close_path(q);
        };
        DrawShaded(cr, trunk, {Hex("#a0764c"), ink, kThin * 1.3, 0.2, 0.2});
        for (int i = 0; i < 6; ++i) {
            // Angles run from -2.3 to 2.3. The outermost pair is past a quarter turn (about 1.57),
            // so those fronds point below the horizontal and droop.
            double a = -2.3 + i * 0.92;
            blade(5.9, 3.1, a, 2.4, 0.5, i % 2 ? leafDark : leaf);
        }
        // The disc covers the point where the fronds meet on the trunk, so it must come after
        // them.
        FillPath(cr, [](cairo_t* q) { Circle(q, 5.9, 3.2, 0.45); }, Hex("#7a5432"));
        pot(3.6, 1.8, st.concrete);
        return;
    }
    case PlantKind::BeachGrass:
        for (int i = 0; i < 9; ++i) {
            // The fan of -0.9 to 0.9 is narrowed by the 0.75 below to about -0.68 to 0.68. Roots
            // are spread from 3.8 to 6.2, so the blades form a tuft and do not start at one point.
            double a = -0.9 + i * 0.225;
            blade(5 + (i - 4) * 0.3, kBase - 0.2, a * 0.75, 3.8 + 1.0 * Hash01(i, 3, 9), 0.3,
                  i % 2 ? Mix(leaf, Hex("#c9b46a"), 0.6) : Mix(leaf, Hex("#d8c47c"), 0.35));
        }
        return;
    case PlantKind::Boxwood: {
        // The pot comes first here because the foliage overlaps it. The front rim is painted again
        // at the end.
        pot(5.6, 2.2, st.concrete);
        auto bush = [](cairo_t* q) {
            Circle(q, 3.6, kBase - 3.6, 1.5);
            Circle(q, 6.4, kBase - 3.6, 1.5);
            Circle(q, 5.0, kBase - 4.6, 1.8);
            RoundedRect(q, 2.3, kBase - 4.0, 5.4, 1.8, 0.6);
        };
        // The whole bush is stroked first and filled afterwards. The fill hides the outlines where
        // the circles overlap, leaving a single line around the joint shape.
        cairo_new_path(cr);
        bush(cr);
        SetColour(cr, ink);
        cairo_set_line_width(cr, kOutline * 1.6);
        cairo_stroke_preserve(cr);
        SetColour(cr, leaf);
        cairo_fill(cr);
        for (int i = 0; i < 7; ++i) {
            FillPath(cr, [&](cairo_t* q) {
                Circle(q, 3 + Hash01(i, 1, 3) * 4, kBase - 5.6 + Hash01(i, 2, 3) * 2.6, 0.35);
            }, leafLight);
        }
        // Repeats the pot's rim at almost the same place and size, so that the lower edge of the
        // bush appears to sit inside the pot.
        DrawShaded(cr, [](cairo_t* q) { RoundedRect(q, 2.0, kBase - 2.5, 6.0, 0.7, 0.2); },
                   {Lighter(st.concrete, 0.15), ink, kOutline * 0.7, 0.4, 0.2});
        return;
    }
    case PlantKind::Flowers:
        for (int i = 0; i < 7; ++i) blade(3.2 + i * 0.6, kBase - 1.8, -0.8 + i * 0.27, 2.2, 0.3, leaf);
        for (int i = 0; i < 5; ++i) {
            // The five heads are 1.0 apart, and odd ones sit 0.8 higher. The same parity picks the
            // petal colour, so height and colour alternate together.
            double fx = 3.0 + i * 1.0, fy = kBase - 4.0 - (i % 2) * 0.8;
            Colour petal = i % 2 ? st.accent : Hex("#ffd23f");
            for (int k = 0; k < 5; ++k) {
                // Five petals are placed 72 degrees apart. At distance 0.38 with radius 0.32
                // neighbours overlap, and the centre disc drawn afterwards covers where they meet.
                double a = k * 2 * M_PI / 5;
                FillPath(cr, [&](cairo_t* q) { Circle(q, fx + std::cos(a) * 0.38, fy + std::sin(a) * 0.38, 0.32); }, petal);
            }
            FillPath(cr, [&](cairo_t* q) { Circle(q, fx, fy, 0.25); }, Hex("#5a3a1a"));
        }
        pot(5.6, 1.9, Hex("#8f8a80"));
        return;
    }
}

// Works from back to front: light cone at night, pole, foot, then the head that matches the lamp
// kind. The lamp glass uses the glow colour by day too; only the cone depends on night.
void Lamp(cairo_t* cr, const LocationStyle& st) {
    const Colour& ink = st.outline;
    Colour pole = st.lamp == LampKind::Ornate || st.lamp == LampKind::Park ? Hex("#3b3446") : st.metalDark;
    Colour glow = st.night ? Hex("#ffe49a") : Hex("#fff3c4");
    double px = 5.0;
    auto poleShape = [&](cairo_t* c) {
        cairo_move_to(c, px - 0.3, kBase - 0.8);
        cairo_line_to(c, px - 0.22, 2.0);
        cairo_line_to(c, px + 0.22, 2.0);
        cairo_line_to(c, px + 0.3, kBase - 0.8);
        cairo_close_path(c);
    };
    // The cone has to precede the pole, or its light would wash over it. Its alpha falls from 0.45
    // at the head to 0 at the base, so no hard edge appears at the ground.
    if (st.night) {
        // Cone of light falling from the lamp head.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 1.2, 0, kBase);
        cairo_pattern_add_color_stop_rgba(g, 0, glow.r, glow.g, glow.b, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, glow.r, glow.g, glow.b, 0.0);
        cairo_set_source(cr, g);
        Polygon(cr, {px + 1.0, 1.2, px + 3.2, 1.2, px + 4.6, kBase, px - 0.6, kBase});
        cairo_fill(cr);
        // Cairo's context keeps its own reference to the source pattern, so this releases only the
        // one taken at creation. Leaving it out would leak a pattern per lamp.
        cairo_pattern_destroy(g);
    }
    DrawShaded(cr, poleShape, {pole, ink, kThin * 1.3, 0.35, 0.25});
    // The foot starts 0.2 above the pole's lower end and hides it.
    DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, px - 0.85, kBase - 1.0, 1.7, 1.0, 0.25); },
               {Darker(pole, 0.1), ink, kThin * 1.3, 0.3, 0.2});
    switch (st.lamp) {
    case LampKind::Lantern:
    case LampKind::Ornate:
    case LampKind::Park: {
        auto lantern = [&](cairo_t* c) {
            cairo_move_to(c, px - 0.9, 0.9);
            cairo_line_to(c, px + 0.9, 0.9);
            cairo_line_to(c, px + 0.6, 2.3);
            cairo_line_to(c, px - 0.6, 2.3);
            cairo_close_path(c);
        };
        DrawShaded(cr, lantern, {glow, ink, kThin * 1.3, 0.3, 0.1});
        DrawShaded(cr, [&](cairo_t* c) {
            cairo_move_to(c, px - 1.2, 1.0);
            cairo_line_to(c, px, 0.25);
            cairo_line_to(c, px + 1.2, 1.0);
            cairo_close_path(c);
        }, {pole, ink, kThin * 1.3, 0.3, 0.2});
        // Ornate and Park lamps add two curled brackets that run from the pole to the lower
        // corners of the glass.
        if (st.lamp != LampKind::Lantern) {
            StrokePath(cr, [&](cairo_t* c) {
                cairo_move_to(c, px - 0.25, 3.2);
                cairo_curve_to(c, px - 1.2, 3.1, px - 1.1, 2.3, px - 0.6, 2.4);
                cairo_move_to(c, px + 0.25, 3.2);
                cairo_curve_to(c, px + 1.2, 3.1, px + 1.1, 2.3, px + 0.6, 2.4);
            }, pole, 0.22);
        }
        break;
    }
    case LampKind::Street:
    case LampKind::Modern:
    case LampKind::Flood: {
        double armEnd = st.lamp == LampKind::Flood ? px + 1.6 : px + 2.8;
        // The arm is stroked twice along one curve, first 0.62 wide in ink and then 0.32 in the
        // pole colour, which leaves 0.15 of outline per side. Both curves must stay the same.
        StrokePath(cr, [&](cairo_t* c) {
            cairo_move_to(c, px, 2.2);
            cairo_curve_to(c, px, 0.9, px + 0.8, 0.7, armEnd - 0.8, 0.8);
        }, ink, 0.62);
        StrokePath(cr, [&](cairo_t* c) {
            cairo_move_to(c, px, 2.2);
            cairo_curve_to(c, px, 0.9, px + 0.8, 0.7, armEnd - 0.8, 0.8);
        }, pole, 0.32);
        auto head = [&](cairo_t* c) {
            if (st.lamp == LampKind::Flood)
                RoundedRect(c, armEnd - 1.5, 0.35, 2.6, 1.3, 0.25);
            else
                RoundedRect(c, armEnd - 1.6, 0.45, 2.4, 0.8, 0.4);
        };
        DrawShaded(cr, head, {st.lamp == LampKind::Modern ? st.metal : pole, ink, kThin * 1.3, 0.4, 0.2});
        // The glowing strip spans 1.05 to 1.4. On Street and Modern heads, which end at 1.25, it
        // shows slightly below the housing; on the deeper Flood head it lies within it.
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, armEnd - 1.3, 1.05, 1.8, 0.35, 0.17); }, glow);
        break;
    }
    }
}

void Sign(cairo_t* cr, const LocationStyle& st) {
    const Colour& ink = st.outline;
    DrawShaded(cr, [](cairo_t* c) { cairo_rectangle(c, 4.7, 3.6, 0.6, kBase - 3.6); },
               {st.metalDark, ink, kThin * 1.2, 0.35, 0.2});
    // The board reaches down to 4.1 and is drawn after the post, which starts at 3.6, so the
    // post's top end is hidden behind it.
    auto board = [](cairo_t* c) { RoundedRect(c, 1.0, 0.5, 8.0, 3.6, 0.6); };
    DrawShaded(cr, board, {st.signBoard, ink, kOutline, 0.3, 0.25});
    StrokePath(cr, [](cairo_t* c) { RoundedRect(c, 1.45, 0.95, 7.1, 2.7, 0.35); },
               WithAlpha(st.signText1, 0.8), 0.16);
    // Two sizes are chosen by the length of the text alone. The drawn width is not measured here,
    // so a much longer text would not be reduced further.
    SetFont(cr, Font::SpartanBlack, st.signText.size() > 4 ? 1.75 : 2.1);
    DrawTextCentred(cr, st.signText, 5.0, 2.4, st.signText1, Darker(st.signBoard, 0.55), 0.18);
    for (double x : {1.6, 8.4}) FillPath(cr, [&](cairo_t* c) { Circle(c, x, 1.1, 0.15); }, st.metalLight);
}

// Paints the wall from top down to the cell's bottom and leaves the part above untouched. The
// courses are counted from y = 0 whatever top is, so a cut wall lines up with a full one beside
// it.
void BackWall(cairo_t* cr, const LocationStyle& st, double top) {
    // The clip is needed because cairo_paint fills everything the clip allows. It also trims the
    // bricks that overhang the edges.
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, kCell, kCell - top);
    cairo_clip(cr);
    SetColour(cr, Darker(st.wallDark, 0.15));
    cairo_paint(cr);
    for (int j = 0; j < 4; ++j) {
        double y = j * 2.5;
        double shift = (j % 2) ? 2.5 : 0;
        for (double x = -5 + shift; x < kCell + 5; x += 5) {
            // Bricks that are 10 apart get the same id, so both halves of a brick on the seam
            // match in shade. In a shifted course x = -2.5 gives 3, and x = 7.5 gives 7 % 4, also
            // 3.
            int id = static_cast<int>(std::lround((x + 10) / 2.5)) % 4;
            double t = Hash01(id, j, 63);
            cairo_new_path(cr);
            RoundedRect(cr, x + 0.12, y + 0.12, 4.76, 2.26, 0.25);
            // A t of 0.5 leaves the base colour. Further out the mix grows towards dark or light:
            // t = 0.2 gives 0.36 of the dark colour and t = 0.9 gives 0.48 of the light one.
            SetColour(cr, Mix(st.wallBase, t < 0.5 ? st.wallDark : st.wallLight, std::fabs(t - 0.5) * 1.2));
            cairo_fill(cr);
            cairo_rectangle(cr, x + 0.12, y + 0.12, 4.76, 0.25);
            SetColour(cr, WithAlpha(st.wallLight, 0.6));
            cairo_fill(cr);
        }
    }
    // Walls in the back take on the colour of the air, so the playable
    // tiles in front of them stand out.
    SetColour(cr, WithAlpha(st.night ? Hex("#141a3c") : Hex("#d9e6f0"), st.night ? 0.35 : 0.3));
    // Painting the whole clip tints bricks and joints alike, so this has to come after the
    // courses.
    cairo_paint(cr);
    cairo_restore(cr);
}

// The wall starts at 4.0 while the cap covers 3.0 to 4.2, and this overlap keeps a gap from
// opening between them.
void BackWallTop(cairo_t* cr, const LocationStyle& st) {
    double top = 3.0;
    BackWall(cr, st, top + 1.0);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    cairo_clip(cr);
    // The cap is drawn after BackWall has laid its tint, so the air colour is mixed in here by
    // hand. The two colours should be kept equal to those in BackWall.
    Colour capCol = Mix(st.wallCap, st.night ? Hex("#141a3c") : Hex("#d9e6f0"), 0.3);
    DrawShaded(cr, [&](cairo_t* c) { cairo_rectangle(c, -1, top, kCell + 2, 1.2); },
               {capCol, WithAlpha(st.outline, 0.55), kThin, 0.4, 0.2});
    // A short shadow under the cap, fading to nothing over 0.7.
    cairo_rectangle(cr, -1, top + 1.2, kCell + 2, 0.7);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top + 1.2, 0, top + 1.9);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

} // namespace

// Returns false and paints nothing for a code that is not a decoration, so the caller can tell
// whether the tile was handled. A new decoration needs its case here.
bool DrawDecorTile(cairo_t* cr, const LocationStyle& st, int code) {
    switch (code) {
    case 14: Fence(cr, st); return true;
    case 58: Plant(cr, st); return true;
    case 63: Lamp(cr, st); return true;
    case 64: Sign(cr, st); return true;
    case 65: BackWall(cr, st, 0.0); return true;
    case 66: BackWallTop(cr, st); return true;
    default: return false;
    }
}

} // namespace art

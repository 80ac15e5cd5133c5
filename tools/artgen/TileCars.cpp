// Parked cars, two cells high, standing on the half-height ground of the
// lower row. Lower row: 67 front, 68 doors (repeatable), 69 rear. Upper row:
// 74 hood, 71 windscreen, 72 roof (repeatable), 73 roof end. Grind heights
// in the upper row: hood y = 7.5 (a quarter cell below the centre), roof
// y = 4.6 (0.4 above the centre). Code 70 is a flatbed trailer whose deck is
// at the top of a ground-row cell.
#include "TileKit.h"
#include "Tiles.h"

#include <cmath>

namespace art {

namespace {

// Paints the car and trailer tiles, one cell per call, in cell units with y pointing down.
// DrawCarTile turns the location's style into a CarPaint and hands it to the painter for the code;
// codes of the ground row get their half-height ground first. Neighbouring cells fit because their
// painters share these heights and run their shapes past the cell side wherever the car goes on,
// which keeps closing edges out of the picture. The body gradient is shifted per row, so one ramp
// of light runs down the whole car. Details and outlines follow the body fill, since each layer
// covers the one before.
constexpr double kHalf = 5.0;
constexpr double kRoof = 4.6;
constexpr double kHood = 7.5;
// The roof strip ends at 4.6 + 0.75 = 5.35, so a window top at 5.55 leaves 0.2 of body colour
// between them.
constexpr double kWinTop = 5.55, kWinBottom = 8.3;
constexpr double kBelt = 8.75;          // trim line just below the windows
constexpr double kSill = 3.35;          // lower row: bottom of the doors
// The tyre's lowest point is 3.55 + 1.75 = 5.3, so it sinks 0.3 into the ground line at 5 instead
// of just touching it.
constexpr double kWheelY = 3.55, kWheelR = 1.75;

// The light and dark shades serve the body gradient alone; arches, pillars and the sill's shade
// are darkened from body where they are drawn.
struct CarPaint {
    Colour body, light, dark, trim, glass, glassLight, ink;
};

CarPaint PaintFor(const LocationStyle& st) {
    CarPaint p;
    p.body = st.carBody;
    p.light = Lighter(st.carBody, 0.35);
    p.dark = Darker(st.carBody, 0.3);
    p.trim = st.carTrim;
    // At night the panes turn a warm yellow, as if lit from inside; by day they are pale blue.
    p.glass = st.night ? Hex("#ffd98a") : Hex("#bfe8f7");
    p.glassLight = st.night ? Hex("#fff2c8") : Hex("#f2fbff");
    p.ink = st.outline;
    return p;
}

// Body panel fill with the location's light: lighter near the top of the
// car, darker towards the sill. y is in the car's own frame: the upper row
// is 0..10 and the lower row 10..20.
void PaintBodyGradient(cairo_t* cr, const CarPaint& p, double yOffset) {
    // The ramp runs from 4 to 14 in the car's frame. The foot of the upper row (y = 10, offset 0)
    // and the top of the lower row (y = 0, offset 10) both land at 0.6 of the ramp, so no seam
    // shows between the rows.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4.0 - yOffset, 0, 14.0 - yOffset);
    cairo_pattern_add_color_stop_rgb(g, 0, p.light.r, p.light.g, p.light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, p.body.r, p.body.g, p.body.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.dark.r, p.dark.g, p.dark.b);
    cairo_set_source(cr, g);
    // This paints everything inside the current clip, so callers must clip to the body shape
    // first.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void Wheel(cairo_t* cr, const CarPaint& p, double x) {
    // Arch shadow, tyre, hub.
    FillPath(cr, [&](cairo_t* c) {
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle. The
        // arch stands 0.45 clear of the tyre, and it has to be painted after the body that it
        // darkens.
        cairo_arc(c, x, kWheelY, kWheelR + 0.45, M_PI, 2 * M_PI);
        cairo_close_path(c);
    }, Darker(p.body, 0.55));
    FillPath(cr, [&](cairo_t* c) { Circle(c, x, kWheelY, kWheelR); }, Hex("#2b2a33"));
    StrokePath(cr, [&](cairo_t* c) { Circle(c, x, kWheelY, kWheelR); }, p.ink, kOutline * 0.8);
    FillPath(cr, [&](cairo_t* c) { Circle(c, x, kWheelY, kWheelR * 0.55); }, Hex("#d7dde6"));
    FillPath(cr, [&](cairo_t* c) { Circle(c, x - 0.12, kWheelY - 0.12, kWheelR * 0.35); },
             Hex("#ffffff"));
    FillPath(cr, [&](cairo_t* c) { Circle(c, x, kWheelY, kWheelR * 0.2); }, Hex("#8b93a1"));
    StrokePath(cr, [&](cairo_t* c) { Circle(c, x, kWheelY, kWheelR * 0.55); }, p.ink, kThin);
}

// Lower body between x0 and x1 (edges past the cell where it continues).
void LowerBody(cairo_t* cr, const CarPaint& p, double x0, double x1, bool noseL, bool tailR) {
    // The two flags choose a rounded end or a straight one that runs on into the next cell. The
    // outline starts at -0.5, above the cell, because the body continues into the upper row.
    auto body = [&](cairo_t* c) {
        if (noseL) {
            cairo_move_to(c, x0 + 0.4, -0.5);
            cairo_line_to(c, x0 + 0.4, 1.2);
            cairo_curve_to(c, x0 + 0.4, 2.6, x0 + 0.2, kSill, x0 + 1.0, kSill);
        } else {
            cairo_move_to(c, x0, -0.5);
            cairo_line_to(c, x0, kSill);
        }
        if (tailR) {
            cairo_line_to(c, x1 - 1.0, kSill);
            cairo_curve_to(c, x1 - 0.3, kSill, x1 - 0.4, 2.6, x1 - 0.4, 1.2);
            cairo_line_to(c, x1 - 0.4, -0.5);
        } else {
            cairo_line_to(c, x1, kSill);
            cairo_line_to(c, x1, -0.5);
        }
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // The offset of 10 marks this as the lower row, which continues the ramp of the upper cell.
    PaintBodyGradient(cr, p, 10.0);
    // Side trim stripe and the sill's shade.
    cairo_rectangle(cr, x0 - 1, 0.9, x1 - x0 + 2, 0.45);
    SetColour(cr, p.trim);
    cairo_fill(cr);
    cairo_rectangle(cr, x0 - 1, kSill - 0.6, x1 - x0 + 2, 0.6);
    SetColour(cr, WithAlpha(Darker(p.body, 0.5), 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    // Outline of the visible edges only.
    cairo_new_path(cr);
    // This repeats the lower edge of the body path as an open line, leaving out the top and any
    // side where the car goes on, since ink there would draw a seam. A change to the curves above
    // must be made here too.
    if (noseL) {
        cairo_move_to(cr, x0 + 0.4, -0.5);
        cairo_line_to(cr, x0 + 0.4, 1.2);
        cairo_curve_to(cr, x0 + 0.4, 2.6, x0 + 0.2, kSill, x0 + 1.0, kSill);
    } else {
        cairo_move_to(cr, x0, kSill);
    }
    if (tailR) {
        cairo_line_to(cr, x1 - 1.0, kSill);
        cairo_curve_to(cr, x1 - 0.3, kSill, x1 - 0.4, 2.6, x1 - 0.4, 1.2);
        cairo_line_to(cr, x1 - 0.4, -0.5);
    } else {
        cairo_line_to(cr, x1, kSill);
    }
    SetColour(cr, p.ink);
    cairo_set_line_width(cr, kOutline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A unit circle is squashed into an oval; for the front cell, 0.5 to 11 gives a centre at 5.75 and
// a half width of 5.25. Cairo keeps the path across the restore, so the fill below still uses the
// squashed shape.
void ContactShadow(cairo_t* cr, double x0, double x1) {
    cairo_save(cr);
    cairo_translate(cr, (x0 + x1) / 2, kHalf + 0.45);
    cairo_scale(cr, (x1 - x0) / 2, 0.4);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetColour(cr, WithAlpha(Hex("#000000"), 0.25));
    cairo_fill(cr);
}

// Upper body below a top edge `topY(x)`, between x0 and x1, with side
// windows from wx0 to wx1.
void UpperPanel(cairo_t* cr, const CarPaint& p, const PathFn& shape, double wx0, double wx1,
                bool pillarMid) {
    // The clip lets the gradient, glass and trim be drawn as plain rectangles that are cut to the
    // car's silhouette. Callers draw the ink edge afterwards, outside this clip.
    cairo_save(cr);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    PaintBodyGradient(cr, p, 0.0);
    // An empty window range skips the glass, streaks and pillar but still gets the trim line; the
    // hood passes 0, 0 for this.
    if (wx1 > wx0) {
        auto win = [&](cairo_t* c) { cairo_rectangle(c, wx0, kWinTop, wx1 - wx0, kWinBottom - kWinTop); };
        FillPath(cr, win, p.glass);
        // Reflection streaks.
        SetColour(cr, WithAlpha(p.glassLight, 0.9));
        // For the roof cell, with windows from -1 to 11, x takes the values -3, 1, 5 and 9. Each
        // streak leans right by 1.4 between the bottom and the top of the glass.
        for (double x = wx0 - 2; x < wx1; x += 4.0) {
            Polygon(cr, {x + 0.8, kWinBottom, x + 1.6, kWinBottom, x + 3.0, kWinTop, x + 2.2, kWinTop});
            cairo_fill(cr);
        }
        if (pillarMid) {
            // The pillar spans 4.6 to 5.4, centred on x = 5 like the seam in Doors68, so the two
            // line up when the cells are stacked.
            cairo_rectangle(cr, 4.6, kWinTop - 0.2, 0.8, kWinBottom - kWinTop + 0.4);
            SetColour(cr, Darker(p.body, 0.45));
            cairo_fill(cr);
        }
        // The frame is inked after the streaks and the pillar, so it covers their ends along the
        // window's edge.
        StrokePath(cr, win, p.ink, kThin * 1.2);
    }
    // The stripe overshoots both sides of the cell at a fixed height, which makes it continuous
    // from hood to tail.
    cairo_rectangle(cr, -1, kBelt, kCell + 2, 0.4);
    SetColour(cr, p.trim);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Called after UpperPanel, which would otherwise paint over the strip, and before the ink line
// that runs along kRoof.
void Roof(cairo_t* cr, const CarPaint& p, double x0, double x1) {
    // Roof panel in trim colour with a sheen line; its top is the grind edge.
    cairo_rectangle(cr, x0, kRoof, x1 - x0, 0.75);
    SetColour(cr, p.trim);
    cairo_fill(cr);
    cairo_rectangle(cr, x0, kRoof + 0.15, x1 - x0, 0.18);
    SetColour(cr, WithAlpha(Hex("#ffffff"), 0.9));
    cairo_fill(cr);
}

void Hood74(cairo_t* cr, const CarPaint& p) {
    auto shape = [](cairo_t* c) {
        // The nose stands at x = 0.45, the same place where the front cell below has its edge
        // (0.05 + 0.4), so the outline runs straight down through both rows.
        cairo_move_to(c, 0.45, kCell + 1);
        cairo_line_to(c, 0.45, kHood + 1.4);
        cairo_curve_to(c, 0.45, kHood + 0.2, 0.9, kHood, 2.0, kHood);
        cairo_line_to(c, kCell + 1, kHood);
        cairo_line_to(c, kCell + 1, kCell + 1);
        cairo_close_path(c);
    };
    UpperPanel(cr, p, shape, 0, 0, false);
    // Headlight and grille at the nose.
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 0.7, kHood + 1.0, 1.2, 0.8, 0.3); }, Hex("#fff6c4"));
    StrokePath(cr, [](cairo_t* c) { RoundedRect(c, 0.7, kHood + 1.0, 1.2, 0.8, 0.3); }, p.ink, kThin);
    // Only the nose and the top are inked; the right side and the bottom join other cells of the
    // car.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.45, kCell + 1);
    cairo_line_to(cr, 0.45, kHood + 1.4);
    cairo_curve_to(cr, 0.45, kHood + 0.2, 0.9, kHood, 2.0, kHood);
    cairo_line_to(cr, kCell + 1, kHood);
    SetColour(cr, p.ink);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
    // Sheen along the bonnet.
    cairo_rectangle(cr, 2.2, kHood + 0.3, 7.8, 0.2);
    SetColour(cr, WithAlpha(Hex("#ffffff"), 0.7));
    cairo_fill(cr);
}

void Screen71(cairo_t* cr, const CarPaint& p) {
    double ax = 3.1; // where the windscreen meets the roof
    auto shape = [&](cairo_t* c) {
        cairo_move_to(c, -1, kCell + 1);
        // The first stretch lies at kHood, so it picks up the hood line where the cell on the left
        // leaves off before the curve climbs to the roof.
        cairo_line_to(c, -1, kHood);
        cairo_line_to(c, 0.2, kHood);
        cairo_curve_to(c, 1.2, kHood - 1.2, 2.0, kRoof + 0.2, ax, kRoof);
        cairo_line_to(c, kCell + 1, kRoof);
        cairo_line_to(c, kCell + 1, kCell + 1);
        cairo_close_path(c);
    };
    UpperPanel(cr, p, shape, ax + 0.6, kCell + 1, false);
    // Windscreen glass seen edge-on.
    auto screen = [&](cairo_t* c) {
        cairo_move_to(c, 0.6, kHood);
        // The glass ends at kRoof + 0.75, exactly the lower edge of the roof strip, and stays a
        // little inside the body's curve so that a rim of body colour remains.
        cairo_curve_to(c, 1.4, kHood - 1.0, 2.1, kRoof + 0.8, ax + 0.3, kRoof + 0.75);
        cairo_line_to(c, ax + 0.3, kWinBottom);
        cairo_line_to(c, 1.5, kWinBottom);
        cairo_close_path(c);
    };
    FillPath(cr, screen, p.glass);
    StrokePath(cr, screen, p.ink, kThin * 1.2);
    Roof(cr, p, ax, kCell + 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -1, kHood);
    cairo_line_to(cr, 0.2, kHood);
    cairo_curve_to(cr, 1.2, kHood - 1.2, 2.0, kRoof + 0.2, ax, kRoof);
    cairo_line_to(cr, kCell + 1, kRoof);
    SetColour(cr, p.ink);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

void Roof72(cairo_t* cr, const CarPaint& p) {
    // Both sides and the bottom (4.6 + 10 = 14.6) lie outside the cell, so the roof line is the
    // sole edge to ink and copies can be set side by side.
    auto shape = [](cairo_t* c) { cairo_rectangle(c, -1, kRoof, kCell + 2, kCell); };
    UpperPanel(cr, p, shape, -1, kCell + 1, true);
    Roof(cr, p, -1, kCell + 1);
    StrokePath(cr, [](cairo_t* c) {
        cairo_move_to(c, -1, kRoof);
        cairo_line_to(c, kCell + 1, kRoof);
    }, p.ink, kOutline);
}

void RoofEnd73(cairo_t* cr, const CarPaint& p) {
    double bx = 8.3; // where the roof starts to fall to the tail
    // The same edge starts the filled shape and is stroked alone at the end, so body and outline
    // cannot drift apart. It drops at x = 9.55, where the rear cell below has its tail.
    auto edge = [&](cairo_t* c) {
        cairo_move_to(c, -1, kRoof);
        cairo_line_to(c, bx, kRoof);
        cairo_curve_to(c, 9.3, kRoof, 9.55, kRoof + 0.6, 9.55, kRoof + 1.8);
        cairo_line_to(c, 9.55, kCell + 1);
    };
    auto shape = [&](cairo_t* c) {
        edge(c);
        cairo_line_to(c, -1, kCell + 1);
        cairo_close_path(c);
    };
    // The side windows stop at 7.6, short of the rear glass that begins at 7.9, so a post of body
    // colour is left between them.
    UpperPanel(cr, p, shape, -1, 7.6, false);
    Roof(cr, p, -1, bx);
    // Rear glass and tail light.
    auto rear = [](cairo_t* c) {
        cairo_move_to(c, 8.0, kWinTop);
        cairo_line_to(c, 9.0, kWinTop);
        cairo_line_to(c, 9.2, kWinBottom);
        cairo_line_to(c, 7.9, kWinBottom);
        cairo_close_path(c);
    };
    FillPath(cr, rear, p.glass);
    StrokePath(cr, rear, p.ink, kThin * 1.2);
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 8.7, kBelt + 0.5, 0.7, 0.7, 0.2); }, Hex("#ff4b4b"));
    StrokePath(cr, [](cairo_t* c) { RoundedRect(c, 8.7, kBelt + 0.5, 0.7, 0.7, 0.2); }, p.ink, kThin);
    StrokePath(cr, edge, p.ink, kOutline);
}

void Front67(cairo_t* cr, const CarPaint& p) {
    ContactShadow(cr, 0.5, kCell + 1);
    // The 0.05 is chosen with the 0.4 inset inside LowerBody: the nose lands at 0.45, under the
    // hood's edge.
    LowerBody(cr, p, 0.05, kCell + 1, true, false);
    Wheel(cr, p, 4.4);
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 0.2, 1.6, 1.8, 0.9, 0.35); }, p.trim);
    StrokePath(cr, [](cairo_t* c) { RoundedRect(c, 0.2, 1.6, 1.8, 0.9, 0.35); }, p.ink, kThin * 1.2);
}

void Doors68(cairo_t* cr, const CarPaint& p) {
    ContactShadow(cr, -1, kCell + 1);
    LowerBody(cr, p, -1, kCell + 1, false, false);
    SetColour(cr, WithAlpha(p.ink, 0.6));
    cairo_set_line_width(cr, kThin);
    // The seam starts just above the cell, so it meets the upper row without a gap, and stops 0.2
    // short of the sill.
    cairo_move_to(cr, 5.0, -0.1);
    cairo_line_to(cr, 5.0, kSill - 0.2);
    cairo_stroke(cr);
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 6.0, 0.25, 1.1, 0.35, 0.17); }, Darker(p.body, 0.4));
}

void Rear69(cairo_t* cr, const CarPaint& p) {
    ContactShadow(cr, -1, 9.5);
    // The tail lands at 9.95 - 0.4 = 9.55, in line with the outline of RoofEnd73 above.
    LowerBody(cr, p, -1, 9.95, false, true);
    Wheel(cr, p, 5.4);
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 8.1, 1.6, 1.75, 0.9, 0.35); }, p.trim);
    StrokePath(cr, [](cairo_t* c) { RoundedRect(c, 8.1, 1.6, 1.75, 0.9, 0.35); }, p.ink, kThin * 1.2);
}

// Flatbed trailer: deck at the cell top, on one wheel, hitch bars at the
// sides so a row of them reads as one coupled train.
void Trailer70(cairo_t* cr, const LocationStyle& st, const CarPaint& p) {
    DrawGroundSolid(cr, st, {{0, kHalf}, {kCell, kHalf}});
    ContactShadow(cr, 2.5, 7.5);
    double deckTop = kRailTop, deckBottom = 1.5;
    // The bar crosses the whole cell and is laid down first; the frame then hides its middle, and
    // the ends meet those of the neighbouring trailers.
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, -1, 1.9, kCell + 2, 0.4); }, st.metalDark);
    // Just the two long edges are inked, because closed ends would draw a line at every coupling.
    StrokePath(cr, [](cairo_t* c) {
        cairo_move_to(c, -1, 1.9);
        cairo_line_to(c, kCell + 1, 1.9);
        cairo_move_to(c, -1, 2.3);
        cairo_line_to(c, kCell + 1, 2.3);
    }, p.ink, kThin);
    // The frame's top at 1.4 reaches above the deck's bottom at 1.5, so the deck painted next
    // covers the joint.
    auto frame = [](cairo_t* c) {
        cairo_move_to(c, 1.6, 1.4);
        cairo_line_to(c, 8.4, 1.4);
        cairo_line_to(c, 7.2, 3.0);
        cairo_line_to(c, 2.8, 3.0);
        cairo_close_path(c);
    };
    DrawShaded(cr, frame, {Darker(p.body, 0.25), p.ink, kOutline * 0.8, 0.2, 0.2});
    auto deck = [&](cairo_t* c) { RoundedRect(c, 0.5, deckTop, 9.0, deckBottom - deckTop, 0.3); };
    DrawShaded(cr, deck, {p.body, p.ink, kOutline, 0.4, 0.25});
    SetColour(cr, WithAlpha(Darker(p.body, 0.35), 0.8));
    cairo_set_line_width(cr, kThin * 0.8);
    // Seams fall at 2.75, 5 and 7.25, which splits the 9-unit deck into four equal boards; one
    // stroke then draws them all.
    for (double x = 2.75; x < 9; x += 2.25) {
        cairo_move_to(cr, x, deckTop + 0.2);
        cairo_line_to(cr, x, deckBottom - 0.2);
    }
    cairo_stroke(cr);
    // The wheel comes last because its arch reaches up to 1.35, over the frame and just into the
    // deck.
    Wheel(cr, p, 5.0);
}

} // namespace

// Returns true once a tile is painted. For any other code it returns false without drawing, so the
// caller can tell that the cell is still untouched.
bool DrawCarTile(cairo_t* cr, const LocationStyle& st, int code) {
    CarPaint p = PaintFor(st);
    switch (code) {
    case 67:
        // The ground must come before the car, since the contact shadow and the foot of the tyre
        // lie below its surface and would be covered.
        DrawGroundSolid(cr, st, {{0, kHalf}, {kCell, kHalf}});
        Front67(cr, p);
        return true;
    case 68:
        DrawGroundSolid(cr, st, {{0, kHalf}, {kCell, kHalf}});
        Doors68(cr, p);
        return true;
    case 69:
        DrawGroundSolid(cr, st, {{0, kHalf}, {kCell, kHalf}});
        Rear69(cr, p);
        return true;
    case 74: Hood74(cr, p); return true;
    case 71: Screen71(cr, p); return true;
    case 72: Roof72(cr, p); return true;
    case 73: RoofEnd73(cr, p); return true;
    case 70: Trailer70(cr, st, p); return true;
    default: return false;
    }
}

} // namespace art

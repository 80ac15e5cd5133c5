// Backgrounds of the three coastal locations: CARLSBAD (seaside cliffs),
// HOLLYWOOD (hills at sunset with palms and the big sign), DOGTOWN (beach
// town with a pier). 2048 x 1024; the level's ground sits near the middle
// of the view, so the horizon and the skyline live in the upper half.
#include "Backgrounds.h"

#include "SceneKit.h"

#include <cmath>

namespace art {

namespace {

constexpr double W = kBackgroundW, H = kBackgroundH;
// The land is drawn on a 1024 high page and lifted, so the horizon lands
// just above the middle of the picture where the ground line of the view is.
constexpr double kLift = 125, B = H + kLift;

// Everything is painted back to front, so a later call covers an earlier one. One generator with a
// fixed seed feeds clouds, sea, boats, strata and blocks in turn, so the picture comes out the
// same on each run, but adding or removing a single draw shifts every random shape after it.
void Carlsbad(cairo_t* cr) {
    Rng rng(101);
    double horizon = 560;
    // The sky is painted before the page is lifted, so the horizon has to be lifted by hand here:
    // 560 - 125 = row 435. The sun and clouds are likewise placed in picture rows, not page rows.
    PaintSky(cr, W, H, Hex("#2b78d3"), Hex("#67b3ee"), 0.55, Hex("#d2f0fb"), horizon - kLift);
    Sun(cr, 330, 165, 58, Hex("#fffbe6"), Hex("#fff2b0"));
    const double cx[] = {620, 1080, 1500, 1880, 240, 1290};
    const double cy[] = {150, 235, 120, 260, 300, 330};
    const double cw[] = {300, 380, 260, 340, 220, 180};
    for (int i = 0; i < 6; ++i)
        Cloud(cr, rng, cx[i], cy[i], cw[i], Hex("#ffffff"), Hex("#d5e6f6"), Hex("#b8d2ec"));
    cairo_save(cr);
    // From here to the matching restore, page row y lands on picture row y - 125. Layers must
    // therefore be filled down to B rather than H, or a bare strip of 125 rows would remain at the
    // bottom.
    cairo_translate(cr, 0, -kLift);

    // Far headland with a lighthouse, hazy with distance.
    Ridge far(7, 140, 22);
    // The headland sinks from left to right: without the ridge it stands at row 428 at x = 0,
    // about 479 at x = 450 and 548 at x = 900. The ridge is scaled by t as well, so the roughness
    // dies out with the height. The clamp keeps pow from a negative base, which would give NaN.
    auto farH = [&](double x) {
        double t = std::fmax(0.0, 1.0 - x / 900.0);
        return horizon - 12 - 120 * std::pow(t, 0.8) + far(x) * t;
    };
    // The layer runs two rows past the horizon, so the sea painted next meets it without a gap.
    FillLayer(cr, farH, 900, horizon + 2, Hex("#a9c9d9"), Hex("#bcd8e2"), Hex("#98b9cc"), 2);
    DrawShaded(cr, [](cairo_t* c) { Polygon(c, {150, 440, 176, 440, 172, 360, 154, 360}); },
               {Hex("#f3f1ea"), Hex("#7f98ab"), 2.5, 0.2, 0.2});
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 153, 392, 20, 12); }, Hex("#e0605a"));
    DrawShaded(cr, [](cairo_t* c) { Polygon(c, {148, 362, 178, 362, 172, 346, 154, 346}); },
               {Hex("#e0605a"), Hex("#7f98ab"), 2.5, 0.2, 0.2});
    PaintGlow(cr, 163, 352, 40, WithAlpha(Hex("#fff6c0"), 0.7));

    Sea(cr, rng, W, horizon, B, Hex("#3b9bd2"), Hex("#7dd3ea"), Hex("#ffffff"));
    // Sailboats.
    for (int i = 0; i < 3; ++i) {
        // Boats go from far to near: each is 14 rows lower and 0.2 larger than the one before,
        // from row 582 at scale 0.7 to row 610 at scale 1.1.
        double bx = 520 + i * 260 + rng.Range(-40, 40), by = horizon + 22 + i * 14;
        double s = 0.7 + 0.2 * i;
        FillPath(cr, [&](cairo_t* c) { Polygon(c, {bx - 22 * s, by, bx + 22 * s, by, bx + 15 * s, by + 8 * s, bx - 15 * s, by + 8 * s}); },
                 Hex("#2f4f6f"));
        FillPath(cr, [&](cairo_t* c) { Polygon(c, {bx, by - 3, bx, by - 52 * s, bx + 22 * s, by - 3}); },
                 Hex("#ffffff"));
        FillPath(cr, [&](cairo_t* c) { Polygon(c, {bx - 3, by - 3, bx - 3, by - 40 * s, bx - 16 * s, by - 3}); },
                 Hex("#f7e7cf"));
    }
    // Sea stacks.
    for (int i = 0; i < 2; ++i) {
        double sx = 1020 + i * 150, top = horizon - 60 + i * 25;
        auto stack = [&](cairo_t* c) {
            cairo_move_to(c, sx - 55, horizon + 40);
            cairo_curve_to(c, sx - 50, top + 30, sx - 30, top, sx, top);
            cairo_curve_to(c, sx + 30, top, sx + 45, top + 40, sx + 60, horizon + 40);
            cairo_close_path(c);
        };
        DrawShaded(cr, stack, {Hex("#d79a66"), Hex("#6e4128"), 3, 0.2, 0.25});
        // Shade on the side away from the sun, and foam round the foot.
        cairo_save(cr);
        // The outline function only appends to the current path, so leftovers must be dropped or
        // they would join the clip. The clip then confines the shade polygon, which is wider than
        // the rock, and the restore lifts it so the foam can spread past the foot.
        cairo_new_path(cr);
        stack(cr);
        cairo_clip(cr);
        FillPath(cr, [&](cairo_t* c) { Polygon(c, {sx + 5, top - 10, sx + 80, top, sx + 80, horizon + 50, sx + 20, horizon + 50}); },
                 WithAlpha(Hex("#7a4428"), 0.3));
        cairo_restore(cr);
        for (int k = 0; k < 3; ++k) {
            FillPath(cr, [&](cairo_t* c) {
                // A unit circle is stretched into an ellipse 68 wide and 12 high. Restoring inside
                // the path function is fine, because cairo stores path points already transformed
                // and does not keep the path in the saved state.
                cairo_save(c);
                cairo_translate(c, sx + (k - 1) * 40, horizon + 38 + (k % 2) * 4);
                cairo_scale(c, 34, 6);
                Circle(c, 0, 0, 1);
                cairo_restore(c);
            }, WithAlpha(Hex("#ffffff"), 0.8));
        }
    }
    // Near sandstone cliffs stepping down to the sea on the right.
    Ridge cliff(11, 90, 18);
    // Two straight slopes make the profile before the ridge is added: a steep one from row 720 at
    // x = 1180 to 448 just short of 1350, then a step up to 420 and a gentle rise to about 364 at
    // x = 2048. The minimum stops the top from dropping below the bottom of the page.
    auto cliffTop = [&](double x) {
        double base = x < 1350 ? 720 - (x - 1180) * 1.6 : 420 - (x - 1350) * 0.08;
        return std::fmin(B, base + cliff(x));
    };
    // This clip holds for the rock colour, strata, shade and pale blocks, so they can be drawn
    // roughly and overshoot the cliff's edge.
    cairo_save(cr);
    PathUnder(cr, cliffTop, 1180, W + 10, B + 10, 4);
    cairo_clip(cr);
    PaintVertical(cr, 330, Hex("#f0b47c"), 800, Hex("#c7804d"));
    // Strata and a shaded face that looks away from the sun.
    for (int k = 0; k < 9; ++k) {
        double y = 440 + k * 42 + rng.Range(-6, 6);
        cairo_new_path(cr);
        cairo_move_to(cr, 1150, y);
        // Adding k to the phase keeps neighbouring strata from waving in step. The small jog from
        // the starting point to the first wave point lies at x = 1150, left of the clip, and never
        // shows.
        for (double x = 1150; x < W + 10; x += 30) cairo_line_to(cr, x, y + 8 * std::sin(x / 90.0 + k));
        SetColour(cr, WithAlpha(Hex("#a8653b"), 0.55));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The seaward slope faces away from the sun.
    cairo_pattern_t* sh = cairo_pattern_create_linear(1180, 0, 1420, 0);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0.45, 0.22, 0.12, 0.45);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0.45, 0.22, 0.12, 0);
    cairo_set_source(cr, sh);
    cairo_paint(cr);
    cairo_pattern_destroy(sh);
    for (int k = 0; k < 14; ++k) {
        double x = 1400 + rng.Range(0, 640), y = 470 + rng.Range(0, 400);
        // The width is drawn inside the path function, so the random sequence also depends on how
        // often that function is called.
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x, y, rng.Range(30, 90), 10, 5); },
                 WithAlpha(Hex("#ffe0b8"), 0.45));
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    // The outline waits until the clip is gone, otherwise the outer half of the 4 wide line would
    // be cut off. Comparing x with 1180 is exact, since the loop starts from that very value.
    for (double x = 1180; x <= W + 10; x += 4) {
        if (x == 1180) cairo_move_to(cr, x, cliffTop(x));
        else cairo_line_to(cr, x, cliffTop(x));
    }
    SetColour(cr, Hex("#5e3620"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Grass on the clifftop.
    Ridge grass(13, 40, 6);
    auto grassTop = [&](double x) { return cliffTop(x) - 14 + grass(x); };
    cairo_save(cr);
    PathUnder(cr, grassTop, 1330, W + 10, B, 4);
    cairo_clip(cr);
    PathUnder(cr, [&](double x) { return cliffTop(x) + 10; }, 1330, W + 10, 0, 4);
    cairo_clip(cr);
    PaintVertical(cr, 380, Hex("#8fd05a"), 440, Hex("#5ea83c"));
    cairo_restore(cr);
    cairo_restore(cr);
}

void Hollywood(cairo_t* cr) {
    Rng rng(202);
    double horizon = 610;
    PaintSky(cr, W, H, Hex("#35246f"), Hex("#b0528f"), 0.52, Hex("#ffb26a"), horizon - kLift);
    Stars(cr, rng, W, 220, 60, Hex("#ffffff"));
    // The sun is painted before the lift, at page row 470. That is the base row of the farthest
    // hills, so they hide its lower part.
    Sun(cr, 1240, 470 - kLift, 105, Hex("#ffe9a8"), Hex("#ff9a6a"));
    for (int i = 0; i < 7; ++i) {
        double x = rng.Range(100, 1950), y = rng.Range(110, 330);
        double w = rng.Range(260, 460);
        // Each cloud is two bars: the lower one starts 40 further right and 14 rows down, so it
        // overlaps the 22 high upper bar by 8 rows and the two read as one streak.
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x - w / 2, y, w, 22, 11); },
                 WithAlpha(Hex("#ff9cc2"), 0.75));
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x - w / 2 + 40, y + 14, w * 0.6, 12, 6); },
                 WithAlpha(Hex("#c8609a"), 0.6));
    }
    // Hill layers, hazy far to dark near.
    cairo_save(cr);
    cairo_translate(cr, 0, -kLift);
    Ridge r1(21, 260, 60), r2(22, 200, 45), r3(23, 160, 30);
    FillLayer(cr, [&](double x) { return 470 + r1(x); }, W, B, Hex("#9b6aa6"), Hex("#b07aa8"),
              Hex("#8a5c98"), 0);
    // Main hill carrying the big sign.
    auto hill = [&](double x) {
        double bump = 210 * std::exp(-std::pow((x - 620) / 420, 2));
        return 560 - bump + r2(x) * 0.5;
    };
    FillLayer(cr, hill, W, B, Hex("#7a4f8f"), Hex("#5b3b78"), Hex("#47306a"), 3);
    const char* letters = "VANDRO";
    SetFont(cr, Font::SpartanBlack, 96);
    // The count of 6 and the middle index 2.5 both fit a six-letter word and must change with it.
    // Letters stand from x = 380 to 840, close to the crest, and tilt from -0.0625 to 0.0625
    // radians, fanning out over the hill. The legs are drawn in the rotated frame, so they lean
    // with their letter.
    for (int i = 0; i < 6; ++i) {
        double x = 380 + i * 92;
        double y = hill(x) + 70;
        std::string s(1, letters[i]);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, (i - 2.5) * 0.025);
        // Scaffold legs.
        SetColour(cr, Hex("#3a2758"));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, -18, 30);
        cairo_line_to(cr, -18, 60);
        cairo_move_to(cr, 18, 30);
        cairo_line_to(cr, 18, 60);
        cairo_stroke(cr);
        DrawTextCentred(cr, s, 0, 0, Hex("#fff6ee"), Hex("#3a2758"), 7);
        cairo_restore(cr);
    }
    // Town lights at the foot of the hills.
    auto town = [&](double x) { return 600 + r3(x) * 0.3; };
    FillLayer(cr, town, W, B, Hex("#4d3470"), Hex("#3b2860"), Hex("#33245a"), 0);
    for (int i = 0; i < 180; ++i) {
        double x = rng.Range(0, W), y = rng.Range(615, 700);
        Circle(cr, x, y, rng.Range(1.2, 2.6));
        SetColour(cr, WithAlpha(rng.Chance(0.7) ? Hex("#ffd27a") : Hex("#ff8fb8"), 0.85));
        cairo_fill(cr);
    }
    // Palms lining the boulevard, as silhouettes against the glow.
    for (int i = 0; i < 7; ++i) {
        double x = 90 + i * 310 + rng.Range(-60, 60);
        double h = rng.Range(200, 320);
        // With a spacing of 310 and a jitter of 60, this drops exactly the second and third palms
        // (340 to 460 and 650 to 770), while the fourth starts at 960 at the earliest. A skipped
        // palm has used two draws but not the third, for the lean, so changing these bounds alters
        // the palms that follow.
        if (x > 300 && x < 940) continue; // keep the sign clear
        Palm(cr, x, 760, h, rng.Range(-40, 40), Hex("#2b1c45"), Hex("#2b1c45"), Hex("#2b1c45"), 0);
    }
    // The strip begins 20 rows above the palms' feet at 760, so it hides where the trunks end.
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, 740, W, B - 740); }, Hex("#2b1c45"));
    cairo_restore(cr);
}

// Rim and legs are each stroked twice, 9 wide in the edge colour and then 5 wide in the frame
// colour, which leaves a 2 wide outline on both sides. Cabins cover the rim, and the hub comes
// last to cover the joint of spokes and legs.
void FerrisWheel(cairo_t* cr, double cx, double cy, double r, const Colour& frame,
                 const Colour& edge) {
    SetColour(cr, edge);
    cairo_set_line_width(cr, 9);
    Circle(cr, cx, cy, r);
    cairo_stroke(cr);
    SetColour(cr, frame);
    cairo_set_line_width(cr, 5);
    Circle(cr, cx, cy, r);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_stroke(cr);
    const char* cabins[] = {"#ff6b5a", "#ffd23f", "#39b6e5", "#7ad36b"};
    for (int i = 0; i < 16; ++i) {
        // Cabins sit 0.1 radians past the spoke ends. The rim point is the middle of the cabin's
        // top edge and the box is not rotated, so each one hangs straight down wherever it is on
        // the wheel.
        double a = i * M_PI / 8 + 0.1;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, x - 11, y, 22, 20, 6); },
                   {Hex(cabins[i % 4]), edge, 2.5, 0.3, 0.2});
    }
    // Legs.
    SetColour(cr, edge);
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, cx - r * 0.55, cy + r * 1.18);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 1.18);
    cairo_stroke(cr);
    SetColour(cr, frame);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, cx - r * 0.55, cy + r * 1.18);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 1.18);
    cairo_stroke(cr);
    Circle(cr, cx, cy, 14);
    SetColour(cr, Hex("#ffffff"));
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Dogtown(cairo_t* cr) {
    Rng rng(303);
    double horizon = 565;
    PaintSky(cr, W, H, Hex("#3f9de6"), Hex("#9fd6f6"), 0.6, Hex("#fde9c4"), horizon - kLift);
    Sun(cr, 250, 220, 55, Hex("#fffbe3"), Hex("#ffe7a0"));
    const double cx[] = {540, 980, 1420, 1850, 760};
    const double cy[] = {170, 110, 190, 130, 290};
    const double cw[] = {320, 260, 360, 280, 200};
    for (int i = 0; i < 5; ++i)
        Cloud(cr, rng, cx[i], cy[i], cw[i], Hex("#ffffff"), Hex("#dce8f4"), Hex("#bcd3ea"));
    cairo_save(cr);
    cairo_translate(cr, 0, -kLift);
    Sea(cr, rng, W, horizon, B, Hex("#3c94cc"), Hex("#74c7e4"), Hex("#ffffff"));

    // The pier: deck on stilts running out to sea, with its amusements.
    Colour wood = Hex("#9b6a45"), woodDark = Hex("#5b3a26"), edge = Hex("#3b2418");
    // The pier's parts are measured from this row, 45 above the horizon. The deck is painted after
    // the amusements and covers their feet: the wheel's legs end at 330 + 165 * 1.18, about row
    // 525, inside the 18 thick deck.
    double deck = 520;
    FerrisWheel(cr, 1560, 330, 165, Hex("#f6f1e8"), edge);
    // Roller coaster track.
    cairo_new_path(cr);
    cairo_move_to(cr, 1760, deck);
    cairo_curve_to(cr, 1800, 300, 1860, 300, 1890, 420);
    cairo_curve_to(cr, 1920, 520, 1960, 360, 2000, 380);
    cairo_curve_to(cr, 2030, 400, 2040, 470, 2060, deck);
    SetColour(cr, edge);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex("#ff5a4a"));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double x = 1780; x < 2060; x += 40) {
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x, 380, 5, deck - 380); }, WithAlpha(edge, 0.8));
    }
    // Arcade hall on the pier.
    DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, 1040, deck - 120, 300, 120, 8); },
               {Hex("#f7e4c4"), edge, 4, 0.2, 0.2});
    // The roof overhangs the hall by 15 on each side and overlaps its top by 2 rows, so no gap
    // opens between them.
    DrawShaded(cr, [&](cairo_t* c) { Polygon(c, {1025, deck - 118, 1355, deck - 118, 1300, deck - 170, 1080, deck - 170}); },
               {Hex("#e25d4c"), edge, 4, 0.3, 0.2});
    for (int i = 0; i < 5; ++i) {
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, 1062 + i * 56, deck - 92, 34, 50, 14); },
                 Hex("#5fb7df"));
    }
    SetFont(cr, Font::Leckerli, 30);
    DrawTextCentred(cr, "Pier", 1190, deck - 140, Hex("#fff6e0"), edge, 4);
    // Deck and stilts.
    for (double x = 820; x < W; x += 46) {
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x, deck + 16, 10, 110); }, woodDark);
    }
    // The deck ends at W + 10, which pushes the outline of its right end out of the picture, so
    // the pier seems to run on.
    DrawShaded(cr, [&](cairo_t* c) { cairo_rectangle(c, 800, deck, W - 790, 18); },
               {wood, edge, 4, 0.3, 0.2});
    SetColour(cr, edge);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 800, deck - 20);
    cairo_line_to(cr, W, deck - 20);
    cairo_stroke(cr);
    for (double x = 805; x < W; x += 30) {
        cairo_move_to(cr, x, deck - 20);
        cairo_line_to(cr, x, deck);
    }
    cairo_stroke(cr);
    // Beach and a few palms on the left.
    Ridge dune(31, 180, 14);
    // Left of x = 300 the beach climbs towards the edge, by up to 60 rows at x = 0; further right
    // the clamp leaves just the dune line around row 640.
    FillLayer(cr, [&](double x) { return 640 + dune(x) - std::fmax(0.0, 300 - x) * 0.2; }, W, B,
              Hex("#f6dca4"), Hex("#e8c27e"), Hex("#c99b5a"), 3);
    for (int i = 0; i < 4; ++i) {
        double x = 90 + i * 170 + rng.Range(-30, 30);
        Palm(cr, x, 660, rng.Range(280, 360), rng.Range(-30, 50), Hex("#9a6b44"), Hex("#3f9a4c"),
             Hex("#2c4a2a"), 2.5);
    }
    // Lifeguard tower: a hut on stilts with a ramp down to the sand.
    Colour ink = Hex("#2a3a4a");
    SetColour(cr, ink);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The test against 650 tells the left leg from the right and splays them: 612 ends at 604 and
    // 698 at 706. The same lines are repeated below in a light colour at half the width, so both
    // passes must keep equal coordinates or the outline slips.
    for (double x : {612.0, 698.0}) {
        cairo_move_to(cr, x, 618);
        cairo_line_to(cr, x + (x < 650 ? -8 : 8), 668);
    }
    cairo_move_to(cr, 700, 612);
    cairo_line_to(cr, 790, 664);
    cairo_stroke(cr);
    SetColour(cr, Hex("#f4f1ea"));
    cairo_set_line_width(cr, 4.5);
    for (double x : {612.0, 698.0}) {
        cairo_move_to(cr, x, 618);
        cairo_line_to(cr, x + (x < 650 ? -8 : 8), 668);
    }
    cairo_move_to(cr, 700, 612);
    cairo_line_to(cr, 790, 664);
    cairo_stroke(cr);
    // Painted after the legs and ramp, the hut covers the ramp's upper end at (700, 612), which
    // lies within its walls.
    DrawShaded(cr, [](cairo_t* c) { RoundedRect(c, 596, 560, 118, 58, 8); }, {Hex("#5fc0e8"), ink, 4, 0.3, 0.2});
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 612, 572, 40, 26, 4); }, Hex("#dff4fb"));
    DrawShaded(cr, [](cairo_t* c) { Polygon(c, {586, 562, 724, 562, 704, 534, 606, 534}); },
               {Hex("#ff6b5a"), ink, 4, 0.3, 0.2});
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 590, 608, 130, 8); }, Hex("#f4f1ea"));
    StrokePath(cr, [](cairo_t* c) { cairo_rectangle(c, 590, 608, 130, 8); }, ink, 3);
    cairo_restore(cr);
}

} // namespace

// A location other than 1, 2 or 3 paints nothing and leaves the surface as it was. Each painter
// pairs its saves and restores, so the caller gets its transform and clip back unchanged.
void PaintCoastBackground(cairo_t* cr, int location) {
    if (location == 1) Carlsbad(cr);
    if (location == 2) Hollywood(cr);
    if (location == 3) Dogtown(cr);
}

} // namespace art

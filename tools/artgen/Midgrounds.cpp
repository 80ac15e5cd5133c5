// Midground layers: buildings, trees and props between the background and
// the map, drifting with the camera. Transparent above the silhouettes;
// solid below their baseline, which stays hidden behind the level's ground.
#include "Backgrounds.h"

#include "SceneKit.h"

#include <cmath>

namespace art {

namespace {

// Six painters each draw the midground of one location on the caller's context;
// PaintCoastMidground picks among locations 1 to 3 and PaintCityMidground among 4 to 6. Props are
// measured upwards from kBase, so kBase - 100 is 100 pixels above their feet. Each painter works
// from back to front and ends with GroundBand, which covers whatever reaches below the baseline.
// Each also starts its own Rng from a fixed seed, and since every draw moves the sequence on,
// adding or removing one changes all the props after it.
constexpr double W = kBackgroundW, H = kBackgroundH;
// Where the props stand: a little above the middle so that, with the layer
// hanging 8.5 units below the camera as the game starts it, they stand just
// behind the level's ground line.
constexpr double kBase = 440;

// Colours pushed towards the air colour: the layer sits in the distance.
struct Haze {
    Colour air;
    // How far each colour moves towards air; the scenes use values from 0.36 to 0.42.
    double amount;
    // Taking the hex string directly lets a scene write hz("#...") wherever it would write
    // Hex("#...").
    Colour operator()(const char* hex) const { return Mix(Hex(hex), air, amount); }
};

// Called last in a scene, because it hides the feet of the props. It adds its rectangle to the
// current path, so that path must be empty on entry.
void GroundBand(cairo_t* cr, const Colour& top, const Colour& bottom, const Colour& edge) {
    cairo_rectangle(cr, 0, kBase, W, H - kBase);
    cairo_save(cr);
    cairo_clip(cr);
    PaintVertical(cr, kBase, top, H, bottom);
    cairo_restore(cr);
    // The edge line straddles kBase, so it is stroked once the clip is gone; inside it the upper
    // half would be lost.
    SetColour(cr, edge);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 0, kBase);
    cairo_line_to(cr, W, kBase);
    cairo_stroke(cr);
}

// House with a pitched or flat roof, a door and windows.
void House(cairo_t* cr, double x, double w, double h, const Colour& wall, const Colour& roof,
           const Colour& edge, const Colour& window, bool pitched, bool tiles) {
    double top = kBase - h;
    // The wall runs 2 below the baseline so that its bottom outline disappears under the ground
    // band.
    DrawShaded(cr, [&](cairo_t* c) { cairo_rectangle(c, x, top, w, h + 2); }, {wall, edge, 3, 0.18, 0.2});
    if (pitched) {
        // The eaves stick out 14 on each side and the ridge rises 0.38 of the width: 57 for a
        // house 150 wide. The base overlaps the wall by 2 to leave no gap.
        auto roofPath = [&](cairo_t* c) { Polygon(c, {x - 14, top + 2, x + w + 14, top + 2, x + w / 2, top - w * 0.38}); };
        DrawShaded(cr, roofPath, {roof, edge, 3, 0.3, 0.25});
        if (tiles) {
            cairo_save(cr);
            cairo_new_path(cr);
            roofPath(cr);
            cairo_clip(cr);
            SetColour(cr, WithAlpha(Darker(roof, 0.3), 0.6));
            cairo_set_line_width(cr, 2);
            // Tile rows start just under the ridge and are drawn too wide on purpose, as the
            // roof's clip trims them to its slopes. A width of 150 gives six rows, from top - 52.5
            // to top - 7.5.
            for (double y = top - w * 0.35; y < top; y += 9) {
                cairo_move_to(cr, x - 20, y);
                cairo_line_to(cr, x + w + 20, y);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    } else {
        DrawShaded(cr, [&](cairo_t* c) { cairo_rectangle(c, x - 8, top - 12, w + 16, 14); },
                   {roof, edge, 3, 0.3, 0.25});
    }
    // One window for each full 46 pixels of width, but at least one: 110 gives 2 and 150 gives 3.
    int nw = std::max(1, static_cast<int>(w / 46));
    for (int i = 0; i < nw; ++i) {
        // The wall is cut into nw equal slots with a window in the middle of each; 12 is half a
        // window. For a width of 150 the centres are at 25, 75 and 125.
        double wx = x + (i + 0.5) * w / nw - 12;
        DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, wx, top + h * 0.2, 24, 28, 4); },
                   {window, edge, 2.5, 0.35, 0.1});
    }
    // Drawn after the windows because with an odd number of them the middle one shares the door's
    // axis, and on a low house the door has to lie in front.
    DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, x + w * 0.5 - 13, kBase - 44, 26, 46, 4); },
               {Darker(wall, 0.35), edge, 2.5, 0.2, 0.1});
}

void Carlsbad(cairo_t* cr) {
    Rng rng(111);
    Haze hz{Hex("#cfeaf6"), 0.4};
    Colour edge = hz("#5a3c2c");
    Ridge bluff(12, 160, 14, W);
    // The bluff goes first so that houses and palms stand in front of it; the function gives the
    // height of its upper edge at each x.
    FillLayer(cr, [&](double x) { return kBase - 40 + bluff(x); }, W, H, hz("#9ccf6a"), hz("#6aa04a"),
              edge, 3);
    const char* walls[] = {"#ff9f8a", "#8fd3e0", "#ffe08a", "#b7e39a", "#f6b6d6"};
    for (int i = 0; i < 7; ++i) {
        // The jitter cannot make houses collide: at worst two are 290 - 60 = 230 apart, and the
        // widest is 150.
        double x = 80 + i * 290 + rng.Range(-30, 30);
        House(cr, x, rng.Range(110, 150), rng.Range(70, 95), hz(walls[i % 5]), hz("#f4f0e6"), edge,
              hz("#bfe9f7"), true, false);
        // At 170 or more from the house's left side the trunk clears even the widest wall by 20.
        Palm(cr, x + rng.Range(170, 230), kBase - 20, rng.Range(220, 300), rng.Range(-30, 30),
             hz("#a87a50"), hz("#4faa55"), edge, 2.5);
    }
    // Flagpole at the lookout.
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 1010, kBase - 300, 6, 280); }, hz("#e6e6e6"));
    // The flag begins at 1016, the right side of the 6 wide pole at 1010.
    FillPath(cr, [](cairo_t* c) { Polygon(c, {1016, kBase - 294, 1090, kBase - 278, 1016, kBase - 254}); },
             hz("#ff6b5a"));
    GroundBand(cr, hz("#7bb352"), hz("#4c7a38"), edge);
}

void Hollywood(cairo_t* cr) {
    Rng rng(222);
    Haze hz{Hex("#e9a0b4"), 0.4};
    Colour edge = hz("#3a2348");
    const char* walls[] = {"#fbe3c8", "#f7c9b0", "#fff1dc", "#f2d6e6"};
    // Starting left of the picture lets the first house be cut by the edge, so the street seems to
    // go on.
    double x = -20;
    int i = 0;
    while (x < W) {
        double w = rng.Range(150, 230), h = rng.Range(80, 140);
        House(cr, x, w, h, hz(walls[i % 4]), hz("#d9674f"), edge, hz("#ffd98a"), i % 2 == 0, true);
        // The gap of at least 60 is more than the two roof overhangs of 14 need. The loop stops
        // once a house would start past the right edge; the last one may be cut by it.
        x += w + rng.Range(60, 140);
        ++i;
    }
    // Tall fan palms: the boulevard's signature.
    for (int k = 0; k < 4; ++k) {
        double px = 180 + k * 520 + rng.Range(-60, 60);
        Palm(cr, px, kBase + 4, rng.Range(280, 380), rng.Range(-30, 30), hz("#8a6148"), hz("#3f8a55"),
             edge, 2.5);
    }
    // A billboard.
    DrawShaded(cr, [](cairo_t* c) { RoundedRect(c, 1320, kBase - 260, 300, 120, 8); },
               {hz("#ffd23f"), edge, 4, 0.3, 0.2});
    // The post starts at kBase - 140, exactly where the board ends.
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 1440, kBase - 140, 12, 140); }, edge);
    // DrawTextCentred is given no font, so it has to be set on the context beforehand.
    SetFont(cr, Font::Leckerli, 58);
    DrawTextCentred(cr, "Skate!", 1470, kBase - 202, hz("#e8457a"), edge, 5);
    GroundBand(cr, hz("#a2627c"), hz("#5a3354"), edge);
}

void Dogtown(cairo_t* cr) {
    Rng rng(333);
    Haze hz{Hex("#e8f3f8"), 0.36};
    Colour edge = hz("#3a2a2a");
    const char* walls[] = {"#7fc6e6", "#ffd27a", "#ff9a7a", "#a8dca0", "#f3f0e6"};
    double x = -10;
    int i = 0;
    while (x < W) {
        double w = rng.Range(120, 190), h = rng.Range(90, 160);
        // Every third house, starting with the second, has a flat roof. The test for the surfboard
        // below is the opposite one and must follow any change here, or boards would stand on
        // pitched roofs.
        House(cr, x, w, h, hz(walls[i % 5]), hz(i % 2 ? "#5a6c80" : "#e9e2d2"), edge, hz("#d8f1fb"),
              i % 3 != 1, false);
        if (i % 3 == 1) {
            // Surf shop board on the flat roof.
            DrawShaded(cr, [&](cairo_t* c) {
                // Points are transformed as they are added to the path, so the circle becomes a
                // tilted ellipse with half axes 13.5 and 45. Restoring inside the path function
                // brings the normal scale back before the outline is stroked, which keeps its
                // width even all round.
                cairo_save(c);
                cairo_translate(c, x + w / 2, kBase - h - 48);
                cairo_rotate(c, 0.25);
                cairo_scale(c, 0.3, 1);
                Circle(c, 0, 0, 45);
                cairo_restore(c);
            }, {hz("#ff6b5a"), edge, 3, 0.3, 0.2});
        }
        // Houses stand closer here, but a gap of 30 still exceeds the 28 that two facing eaves
        // take up.
        x += w + rng.Range(30, 90);
        ++i;
    }
    for (int k = 0; k < 9; ++k) {
        double px = 70 + k * 240 + rng.Range(-40, 40);
        Palm(cr, px, kBase + 4, rng.Range(230, 300), rng.Range(-40, 40), hz("#9a6b44"), hz("#3f9a4c"),
             edge, 2.5);
    }
    // Boardwalk railing.
    SetColour(cr, edge);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 0, kBase - 36);
    cairo_line_to(cr, W, kBase - 36);
    cairo_stroke(cr);
    for (double rx = 10; rx < W; rx += 40) {
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, rx, kBase - 36, 5, 36); }, edge);
    }
    GroundBand(cr, hz("#e8c890"), hz("#b48a58"), edge);
}

} // namespace

// A location outside 1 to 3 draws nothing, and the context is left as it was.
void PaintCoastMidground(cairo_t* cr, int location) {
    if (location == 1) Carlsbad(cr);
    if (location == 2) Hollywood(cr);
    if (location == 3) Dogtown(cr);
}

namespace {

void Wilshire(cairo_t* cr) {
    Rng rng(444);
    // The night scene uses its colours unmixed, without a Haze.
    Colour edge = Hex("#0b0e1f");
    double x = -20;
    int i = 0;
    const char* walls[] = {"#3a4680", "#4a3f80", "#2f4a78", "#46407a"};
    while (x < W) {
        double w = rng.Range(160, 260), h = rng.Range(180, 300);
        Windows win{Hex("#ffd98a"), Hex("#27306a"), 0.5, 22, 26, 12, 14};
        // The building reaches 10 below the baseline, where the ground band covers its foot.
        Building(cr, rng, x, w, kBase - h, kBase + 10, Hex(walls[i % 4]), edge, 3.5, &win);
        // Lit shop front at street level with an awning.
        DrawShaded(cr, [&](cairo_t* c) { cairo_rectangle(c, x + 12, kBase - 70, w - 24, 70); },
                   {Hex("#ffe7a8"), edge, 3, 0.2, 0.1});
        // The awning narrows downwards, from 4 inside the walls to 16, and its lower edge meets
        // the top of the shop front at kBase - 70.
        DrawShaded(cr, [&](cairo_t* c) { Polygon(c, {x + 4, kBase - 92, x + w - 4, kBase - 92, x + w - 16, kBase - 70, x + 16, kBase - 70}); },
                   {Hex(i % 2 ? "#ff4fa3" : "#46e0ff"), edge, 3, 0.3, 0.2});
        x += w + rng.Range(10, 40);
        ++i;
    }
    for (int k = 0; k < 10; ++k) {
        // The position is kept because the lights are scattered around the same tree, up to 60 to
        // each side and 110 to 200 above the baseline.
        double tx = 90 + k * 210 + rng.Range(-20, 20);
        Tree(cr, rng, tx, kBase + 4, rng.Range(180, 230), Hex("#2a2440"), Hex("#24555a"), Hex("#2f7a78"),
             edge, 2.5);
        // Fairy lights in the crowns.
        for (int j = 0; j < 8; ++j)
            PaintGlow(cr, tx + rng.Range(-60, 60), kBase - rng.Range(110, 200), 9, Hex("#fff0a0"));
    }
    for (double lx = 200; lx < W; lx += 420) {
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, lx - 4, kBase - 230, 8, 230); }, edge);
        // The glow is painted between post and lamp head, so it veils the post while the head
        // stays sharp.
        PaintGlow(cr, lx, kBase - 232, 60, WithAlpha(Hex("#fff1c0"), 0.8));
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, lx - 16, kBase - 240, 32, 12, 6); }, Hex("#fff8e0"));
    }
    GroundBand(cr, Hex("#2a3160"), Hex("#151a38"), edge);
}

void LovePark(cairo_t* cr) {
    Rng rng(555);
    Haze hz{Hex("#e8f2ef"), 0.36};
    Colour edge = hz("#3a3026");
    // Low granite walls and plaza steps.
    DrawShaded(cr, [](cairo_t* c) { cairo_rectangle(c, -10, kBase - 50, W + 20, 52); },
               {hz("#d7d0c2"), edge, 3, 0.3, 0.25});
    // Thin joints every 128 pixels split the wall into slabs.
    for (double x = 0; x < W; x += 128) {
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x, kBase - 50, 3, 50); }, WithAlpha(edge, 0.6));
    }
    const char* leaves[] = {"#f08a3c", "#e0553a", "#f2c14b", "#9bc45a"};
    for (int k = 0; k < 12; ++k) {
        double tx = 60 + k * 175 + rng.Range(-30, 30);
        // The 4 is the number of leaf colours and has to follow the array. The colour is kept so
        // that the lighter part of the crown comes from the same one.
        Colour l = hz(leaves[rng.Int(4)]);
        Tree(cr, rng, tx, kBase - 40, rng.Range(190, 250), hz("#6a4a34"), l, Lighter(l, 0.3), edge, 2.5);
    }
    // Flag poles.
    const char* flags[] = {"#e2345a", "#2f6fb8", "#3e9a5c"};
    for (int k = 0; k < 3; ++k) {
        double fx = 860 + k * 160;
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, fx - 3, kBase - 330, 6, 280); }, hz("#e8e8e8"));
        DrawShaded(cr, [&](cairo_t* c) {
            // The lower edge runs back with the same wave moved down by 50 (-340 becomes -290,
            // -310 becomes -260), so the cloth keeps its height along its whole length. At 92 wide
            // the flags fit between poles 160 apart.
            cairo_move_to(c, fx + 3, kBase - 326);
            cairo_curve_to(c, fx + 40, kBase - 340, fx + 60, kBase - 310, fx + 95, kBase - 322);
            cairo_line_to(c, fx + 95, kBase - 272);
            cairo_curve_to(c, fx + 60, kBase - 260, fx + 40, kBase - 290, fx + 3, kBase - 276);
            cairo_close_path(c);
        }, {hz(flags[k]), edge, 2.5, 0.3, 0.2});
    }
    // Park lamps.
    for (double lx = 130; lx < W; lx += 360) {
        // The post ends at kBase - 50, on top of the wall, and reaches 2 into the lamp head.
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, lx - 4, kBase - 210, 8, 160); }, hz("#2e2a36"));
        DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, lx - 14, kBase - 240, 28, 32, 8); },
                   {hz("#fff3c4"), edge, 2.5, 0.3, 0.1});
    }
    GroundBand(cr, hz("#c9c0ae"), hz("#9a9080"), edge);
}

void Tampa(cairo_t* cr) {
    Rng rng(666);
    Haze hz{Hex("#d98aae"), 0.42};
    Colour edge = Hex("#251a33");
    // Graffiti wall along the park.
    DrawShaded(cr, [](cairo_t* c) { cairo_rectangle(c, 300, kBase - 150, 620, 152); },
               {hz("#c9c2d3"), edge, 3.5, 0.2, 0.2});
    SetFont(cr, Font::Leckerli, 92);
    DrawTextCentred(cr, "Shred", 610, kBase - 78, hz("#16b5a0"), edge, 8);
    FillPath(cr, [](cairo_t* c) { Circle(c, 830, kBase - 110, 26); }, hz("#ff8a2b"));
    // Quarter pipes.
    for (double qx : {1100.0, 1560.0}) {
        DrawShaded(cr, [&](cairo_t* c) {
            // The curve leaves the ground level, since its first control point has the same height
            // as its start, and steepens to the lip at kBase - 170. Behind the lip is a deck 40
            // wide.
            cairo_move_to(c, qx, kBase + 2);
            cairo_curve_to(c, qx + 130, kBase + 2, qx + 190, kBase - 60, qx + 196, kBase - 170);
            cairo_line_to(c, qx + 236, kBase - 170);
            cairo_line_to(c, qx + 236, kBase + 2);
            cairo_close_path(c);
        }, {hz("#dcd6e2"), edge, 3.5, 0.3, 0.25});
        // The coping overhangs the deck by 6 on each side.
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, qx + 190, kBase - 178, 52, 12, 5); }, hz("#ffd23a"));
    }
    // Chain-link fence.
    cairo_save(cr);
    cairo_rectangle(cr, 0, kBase - 120, W, 120);
    cairo_clip(cr);
    SetColour(cr, WithAlpha(edge, 0.35));
    cairo_set_line_width(cr, 1.6);
    // Each step draws both diagonals of a square 120 wide, so the loop begins well left of the
    // picture to fill its left edge with mesh; the clip trims the rest.
    for (double fx = -200; fx < W + 200; fx += 16) {
        cairo_move_to(cr, fx, kBase - 120);
        cairo_line_to(cr, fx + 120, kBase);
        cairo_move_to(cr, fx + 120, kBase - 120);
        cairo_line_to(cr, fx, kBase);
    }
    // Stroking all the wires at once keeps the crossings from turning darker, as they would if
    // each half-transparent line were painted on its own.
    cairo_stroke(cr);
    cairo_restore(cr);
    for (double fx = 0; fx <= W; fx += 160) {
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, fx - 3, kBase - 124, 6, 124); }, edge);
    }
    // The rail covers the cut upper edge of the mesh at kBase - 120.
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, kBase - 124, W, 6); }, edge);
    for (int k = 0; k < 4; ++k) {
        double px = 100 + k * 540 + rng.Range(-60, 60);
        Palm(cr, px, kBase + 4, rng.Range(250, 330), rng.Range(-50, 50), hz("#8a6148"), hz("#2f8a5a"),
             edge, 2.5);
    }
    GroundBand(cr, hz("#8a7aa6"), hz("#4a3a6a"), edge);
}

} // namespace

// The counterpart for locations 4 to 6; other numbers draw nothing.
void PaintCityMidground(cairo_t* cr, int location) {
    if (location == 4) Wilshire(cr);
    if (location == 5) LovePark(cr);
    if (location == 6) Tampa(cr);
}

} // namespace art

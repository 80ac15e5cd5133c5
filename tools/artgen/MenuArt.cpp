// Main menu pictures: the button and heading atlases, the three backdrops,
// the round icon buttons, the games-service icons and the promotional poster.
#include "FrontEnd.h"

#include "SceneKit.h"
#include "UiKit.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace art {

using namespace ui;

namespace {

// Button colours by purpose, shared by the atlas and the separate buttons.
const Colour kButtonColours[] = {
    Hex("#3ccf4e"), // 0 start
    Hex("#ff8a2b"), // 1 new game
    Hex("#9a5cf6"), // 2 two players
    Hex("#27b4e8"), // 3 controls
    Hex("#ffb31f"), // 4 continue
    Hex("#ff4f8b"), // 5 level select
};

// Retro sunset sun: a disc with a gradient and horizontal cuts in its lower half.
void StripedSun(cairo_t* cr, double cx, double cy, double r) {
    // The glow goes straight onto the target, before the group below, so the cuts made later open
    // onto glow and sky instead of erasing them.
    PaintGlow(cr, cx, cy, r * 2.4, WithAlpha(Hex("#ffd27a"), 0.55));
    // The disc is built in a group of its own because the CLEAR operator used for the cuts wipes
    // whatever it touches. Drawn directly on the target, it would punch holes in the backdrop.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    PaintVertical(cr, cy - r, Hex("#fff3a0"), cy + r, Hex("#ff7a4a"));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Each cut starts 0.16 r below the one before and is 0.014 r taller. With r = 250 the first
    // starts 20 below the centre and is 6.25 high, the last starts at 220 and is 23.75 high,
    // ending just inside the disc.
    for (int i = 0; i < 6; ++i) {
        double y = cy + r * (0.08 + i * 0.16), h = r * (0.025 + i * 0.014);
        cairo_rectangle(cr, cx - r, y, 2 * r, h);
    }
    cairo_fill(cr);
    // This restore has to come before the pop: cairo refuses to pop a group while a save made
    // inside it is still open.
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// The same colour goes into all three of Palm's colour arguments, so no part stands out from
// another by tint.
void PalmSilhouette(cairo_t* cr, double x, double baseY, double h, double lean, const Colour& c) {
    Palm(cr, x, baseY, h, lean, c, c, c, 0);
}

// Concrete plaza floor in perspective from y0 to the bottom, vanishing at vx.
void PlazaFloor(cairo_t* cr, double w, double h, double y0, double vx, const Colour& top,
                const Colour& bottom, const Colour& line) {
    // The clip is needed because the outer lines of the fan run far past the sides: at the bottom
    // they reach 14 * 260 = 3640 from vx.
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, w, h - y0);
    cairo_clip(cr);
    PaintVertical(cr, y0, top, h, bottom);
    SetColour(cr, line);
    cairo_set_line_width(cr, 3);
    // The lines are 30 apart at y0 and 260 apart at h + 10, so they would meet a little above y0.
    // With y0 = 780 and h = 1024 that point lies about 33 above the horizon.
    for (int i = -14; i <= 14; ++i) {
        cairo_move_to(cr, vx + i * 30, y0);
        cairo_line_to(cr, vx + i * 260, h + 10);
    }
    // The power crowds the cross lines towards the horizon, as distance would. On a floor 244
    // high, j = 1 lands about 6 below y0 and j = 7 about 192 below. The edges themselves, j = 0
    // and j = 8, are left out.
    for (int j = 1; j < 8; ++j) {
        double t = std::pow(j / 8.0, 1.8);
        double y = y0 + t * (h - y0);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    // Both sets of lines go down in a single stroke, so a translucent line colour does not build
    // up where they cross.
    cairo_stroke(cr);
    cairo_restore(cr);
    // The bright lip begins 3 above y0, outside the floor's clip, so it has to wait for the
    // restore. The dark strip follows directly under it, from y0 + 5 to y0 + 10.
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, y0 - 3, w, 8); }, WithAlpha(Hex("#ffffff"), 0.55));
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, y0 + 5, w, 5); }, WithAlpha(kInk, 0.35));
}

// Low grind ledge standing on the floor, seen slightly from above.
void Ledge(cairo_t* cr, double x, double w, double baseY, double h, const Colour& face) {
    // The cap is drawn on top of h, so the ledge rises h + 26 above baseY in all.
    double top = 26;
    auto front = [&](cairo_t* c) { cairo_rectangle(c, x, baseY - h, w, h); };
    // The back edge is 18 shorter at each end, which makes the top look receding. For x = 60 and w
    // = 520 the front runs from 60 to 580 and the back from 78 to 562.
    auto cap = [&](cairo_t* c) { Polygon(c, {x, baseY - h, x + w, baseY - h, x + w - 18, baseY - h - top, x + 18, baseY - h - top}); };
    // The shadow goes first so that the front covers its upper part. It sticks out 20 on the left
    // and 40 on the right.
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x - 20, baseY - 6, w + 60, 18); }, WithAlpha(kInk, 0.25));
    DrawShaded(cr, front, {face, kInk, 6, 0.15, 0.25});
    DrawShaded(cr, cap, {Lighter(face, 0.35), kInk, 6, 0.2, 0.1});
    StrokePath(cr, [&](cairo_t* c) {
        cairo_move_to(c, x + 4, baseY - h + 5);
        cairo_line_to(c, x + w - 4, baseY - h + 5);
    }, Hex("#dfe6f2"), 7);
    // The joints split the front into thirds. The margin of 10 keeps a third joint off the right
    // end whatever the rounding: for x = 60 and w = 520 they fall at about 233 and 407, and 580
    // fails the test against 570.
    for (double jx = x + w / 3; jx < x + w - 10; jx += w / 3)
        StrokePath(cr, [&](cairo_t* c) { cairo_move_to(c, jx, baseY - h + 14); cairo_line_to(c, jx, baseY - 4); },
                   WithAlpha(kInk, 0.35), 3);
}

// Draws posts, then foot plates, then the bar, so that each later piece hides the cut end of the
// one before. The bar reaches 2 below the post tops, which leaves no gap. The outer posts stand 40
// in from the ends, so x1 - x0 should be well above 80.
void Rail(cairo_t* cr, double x0, double x1, double baseY, double h) {
    for (double px : {x0 + 40, (x0 + x1) / 2, x1 - 40}) {
        DrawShaded(cr, [&](cairo_t* c) { cairo_rectangle(c, px - 7, baseY - h, 14, h); },
                   {Hex("#9aa6ba"), kInk, 5, 0.3, 0.2});
        DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, px - 20, baseY - 8, 40, 10, 3); },
                   {Hex("#7b879b"), kInk, 4, 0.2, 0.2});
    }
    DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, x0, baseY - h - 18, x1 - x0, 20, 10); },
               {Hex("#cfd8e6"), kInk, 6, 0.5, 0.25});
}

} // namespace

// -------------------------------------------------------------- atlases

PackedAtlas MakeMenuButtonAtlas() {
    // Five rows of 749 x 204 (START, NEW GAME, 2 PLAYER, CONTROLS, CONTINUE),
    // each packed whole so a button's quad and its tap area stay as drawn.
    cairo_surface_t* s = NewSurface(1024, 1024);
    // Five rows of 204 take 1020 of the 1024 rows of pixels, so a sixth button would need a taller
    // sheet.
    cairo_t* cr = cairo_create(s);
    // The colour member is an index into kButtonColours, not a colour. The name is what the packed
    // piece is called, while the label is the text painted on the button.
    struct Row {
        const char* name;
        const char* label;
        int colour;
        Icon icon;
    };
    const Row rows[] = {{"start", "START", 0, Icon::Play},
                        {"newGame", "NEW GAME", 1, Icon::Plus},
                        {"twoPlayer", "2 PLAYER", 2, Icon::TwoPlayers},
                        {"controls", "CONTROLS", 3, Icon::Gamepad},
                        {"continueGame", "CONTINUE", 4, Icon::FastForward}};
    std::vector<Piece> pieces;
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        // Clipping each row to its own rectangle stops a button's outline or shadow from bleeding
        // into the neighbouring piece, which is cut from the same sheet.
        cairo_rectangle(cr, 0, 204 * i, 749, 204);
        cairo_clip(cr);
        PillButton(cr, {8, 204.0 * i + 10, 733, 184}, kButtonColours[rows[i].colour], rows[i].label,
                   rows[i].icon);
        cairo_restore(cr);
        // The rectangle must equal the clip above. The closing false keeps the piece whole, where
        // the headings below pass true to be cut to their letters.
        pieces.push_back({rows[i].name, -1, s, 0, 204 * i, 749, 204, false});
    }
    // The pieces hold plain pointers to s, so s has to stay alive until Pack has returned. The
    // context can go as soon as the drawing is finished.
    cairo_destroy(cr);
    PackedAtlas packed = Pack(pieces, "menu_button_atlas", "artgen assets --only menu");
    cairo_surface_destroy(s);
    return packed;
}

// The colour must be from 0 to 5, since it indexes kButtonColours directly. The caller owns the
// returned surface and has to destroy it.
cairo_surface_t* MakeWideButton(const std::string& label, int colour, Icon icon) {
    // The atlas buttons' shape on its own: 768 x 208, the pill 733 x 184.
    cairo_surface_t* s = NewSurface(768, 208);
    cairo_t* cr = cairo_create(s);
    PillButton(cr, {17, 12, 733, 184}, kButtonColours[colour], label, icon);
    cairo_destroy(cr);
    return s;
}

namespace {

void HeadingStrip(cairo_t* cr, double y, const std::string& text, const Colour& top,
                  const Colour& bottom, const Colour& rim) {
    // The four headings share one sheet, so each is clipped to its own 256 rows. Otherwise a tall
    // letter or its shadow could end up in the next heading's piece.
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, 1024, 256);
    cairo_clip(cr);
    TextStyle t;
    t.font = Font::Leckerli;
    // The text is fitted to 900 of the strip's 1024 pixels, which leaves 62 on each side for the
    // outline, the rim and the shadow.
    t.size = FitSize(cr, t.font, text, 900, 150, 150);
    t.gradient = true;
    t.fill = top;
    t.fillBottom = bottom;
    // The outline, rim and shadow are shares of the fitted size, so a long heading that had to
    // shrink keeps the same proportions. At size 150 they come to 9, 7.5 and 10.5.
    t.outlineWidth = t.size * 0.06;
    t.outer = rim;
    t.outerWidth = t.size * 0.05;
    t.shadow = t.size * 0.07;
    t.shine = 0.25;
    Text(cr, text, 512, y + 118, t);
    cairo_restore(cr);
}

// Works in two passes, each with its own save, clip and restore. The first draws board and
// lettering in a shifted, scaled and tilted space, the second places the stars in plain strip
// coordinates. The restore between them drops the clip along with the transform, which is why the
// clip is set twice.
void TitleStrip(cairo_t* cr, double y) {
    // "VANDRO": tilted, a skateboard riding under it.
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, 1024, 256);
    // The clip is set before the transform, so it stays an upright strip and does not tilt with
    // the title.
    cairo_clip(cr);
    // Scaled to fit the strip whole: at full size the board's wheels hung
    // below it and were cut off.
    cairo_translate(cr, 512, y + 94);
    cairo_scale(cr, 0.85, 0.85);
    // The rotation comes after the translate, so it turns about the title's own origin. With y
    // pointing down, a negative angle lifts the right end, here by about 3 degrees.
    cairo_rotate(cr, -0.05);
    // The board is drawn before the text, so the lettering lies over it where the two meet.
    SideBoard(cr, 10, 66, 600, 0, Hex("#ff4f8b"), Hex("#ffd93a"));
    TextStyle t;
    t.font = Font::Leckerli;
    // Under the 0.85 scale, 176 comes out at about 150, the size given for the other three
    // headings. The outline of 11 likewise becomes about 9.4, against their 9.
    t.size = 176;
    t.gradient = true;
    t.fill = Hex("#fff27a");
    t.fillBottom = Hex("#ff8a1f");
    t.outlineWidth = 11;
    t.outer = Hex("#ffffff");
    t.outerWidth = 9;
    t.shadow = 12;
    t.shine = 0.3;
    Text(cr, "Vandro", 0, -14, t);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, 1024, 256);
    cairo_clip(cr);
    DrawIcon(cr, Icon::Star, 150, y + 62, 60, Hex("#ffd93a"));
    DrawIcon(cr, Icon::Star, 880, y + 50, 46, Hex("#ffffff"));
    DrawIcon(cr, Icon::Star, 905, y + 190, 34, Hex("#ffd93a"));
    cairo_restore(cr);
}

} // namespace

PackedAtlas MakeMenuHeadingAtlas() {
    // Four 1024 x 256 strips (level select, select controls, select skater,
    // the title), each cut to its letters.
    cairo_surface_t* s = NewSurface(1024, 1024);
    cairo_t* cr = cairo_create(s);
    // The y of each strip is its place in the names array below times 256. Nothing else links the
    // two, so strips and names have to be reordered together.
    HeadingStrip(cr, 0, "Level Select", Hex("#ffffff"), Hex("#ffe07a"), Hex("#ff4f8b"));
    HeadingStrip(cr, 256, "Select Controls", Hex("#ffffff"), Hex("#a8f0ff"), Hex("#27b4e8"));
    HeadingStrip(cr, 512, "Select Skater", Hex("#ffffff"), Hex("#ffd2a8"), Hex("#ff8a2b"));
    TitleStrip(cr, 768);
    cairo_destroy(cr);
    std::vector<Piece> pieces;
    const char* names[] = {"levelSelect", "selectControls", "selectSkater", "title"};
    for (int i = 0; i < 4; ++i) pieces.push_back({names[i], -1, s, 0, 256 * i, 1024, 256, true});
    PackedAtlas packed = Pack(pieces, "menu_heading_atlas", "artgen assets --only menu");
    cairo_surface_destroy(s);
    return packed;
}

PackedAtlas MakeMenuSkaterHeads() {
    // The four faces, each a copy of the whole menu skater picture but for
    // the head, cut to the head.
    std::vector<cairo_surface_t*> heads;
    std::vector<Piece> pieces;
    for (int h = 1; h <= 4; ++h) {
        // Each piece points at a different surface, so all four are kept in the list and destroyed
        // only after Pack has returned.
        heads.push_back(MakeMenuSkater(h));
        // MakeMenuSkater counts its heads from 1, the packed pieces from 0, hence h - 1. The four
        // share one name and are told apart by that number.
        pieces.push_back({"head", h - 1, heads.back(), 0, 0, cairo_image_surface_get_width(heads.back()),
                          cairo_image_surface_get_height(heads.back()), true});
    }
    PackedAtlas packed = Pack(pieces, "menu_skater_heads", "artgen assets --only menu");
    for (cairo_surface_t* s : heads) cairo_surface_destroy(s);
    return packed;
}

PackedAtlas MakeMenuSkaterBody() {
    // The whole menu skater, cut to what shows; the game keeps his quad the
    // size of the whole frame (he spins about its middle) and draws this part.
    cairo_surface_t* s = MakeMenuSkater(0);
    // The body is the picture for argument 0, while the heads use 1 to 4. It has no variants and
    // so takes -1 as its number.
    std::vector<Piece> pieces = {
        {"body", -1, s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), true}};
    PackedAtlas packed = Pack(pieces, "menu_skater", "artgen assets --only menu");
    cairo_surface_destroy(s);
    return packed;
}

// ------------------------------------------------------------- backdrops

cairo_surface_t* MakeMainBackground() {
    // The layers are painted back to front: sky, rays, stars, sun, skylines, palms, floor, then
    // the ledge and the rail. Several of them reach below the horizon and rely on the opaque floor
    // to cover their lower ends, so the floor has to follow them.
    const double W = 2048, H = 1024, horizon = 780;
    cairo_surface_t* s = NewSurface(2048, 1024);
    cairo_t* cr = cairo_create(s);
    PaintSky(cr, W, H, Hex("#2b1a66"), Hex("#c2408f"), 0.55, Hex("#ffb25a"), horizon);
    // Rays from the sun, faint, behind everything.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, horizon);
    cairo_clip(cr);
    // The burst is collected in a group and laid down once at alpha 0.07, so it fades as a whole,
    // even where parts of it overlap.
    cairo_push_group(cr);
    Sunburst(cr, W / 2, 600, 1600, {0, 0, 0, 0}, Hex("#ffffff"), 22, 0.07);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.07);
    cairo_restore(cr);
    // The seed is a constant, so the stars come out in the same places on each run.
    Rng rng(2024);
    Stars(cr, rng, W, 300, 90, Hex("#ffffff"));
    // The sun reaches down to 600 + 250 = 850, below the horizon at 780. The floor later hides the
    // lowest 70, so the sun seems to be setting.
    StripedSun(cr, W / 2, 600, 250);
    // Far and near skylines.
    Skyline(cr, 11, W, horizon - 20, 90, 260, Hex("#7a3a8f"), Hex("#ffcf7a"), 0.15);
    // The nearer row comes second and stands at 790, ten below the horizon. The floor covers that
    // overlap, so no strip of sky can show under the buildings.
    Skyline(cr, 12, W, horizon + 10, 60, 170, Hex("#4a2468"), Hex("#ffd98a"), 0.3);
    // The first entry spells out std::tuple and so fixes the element type; the plain braces after
    // it convert to that type. The feet at horizon + 20 disappear under the floor.
    for (auto [x, h, lean] : {std::tuple{120.0, 520.0, 40.0}, {300.0, 430.0, -30.0}, {1760.0, 480.0, -40.0},
                              {1930.0, 560.0, 30.0}})
        PalmSilhouette(cr, x, horizon + 20, h, lean, Hex("#2a1640"));
    PlazaFloor(cr, W, H, horizon, W / 2, Hex("#8f8cc0"), Hex("#4d4b7e"), WithAlpha(Hex("#ffffff"), 0.12));
    // Both props have their feet between 780 and 1024, on the floor, and stand to the left and
    // right so that the middle stays open.
    Ledge(cr, 60, 520, 960, 70, Hex("#9aa0c4"));
    Rail(cr, 1420, 1990, 950, 80);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeCityBackground() {
    const double W = 2048, H = 1024, horizon = 800;
    cairo_surface_t* s = NewSurface(2048, 1024);
    cairo_t* cr = cairo_create(s);
    PaintSky(cr, W, H, Hex("#0c1236"), Hex("#22286a"), 0.6, Hex("#5a3d8c"), horizon);
    Rng rng(77);
    Stars(cr, rng, W, 500, 220, Hex("#ffffff"));
    PaintGlow(cr, 1720, 180, 200, WithAlpha(Hex("#cfd8ff"), 0.3));
    // The crescent is cut inside a group, so the stars and the glow already on the target survive
    // in the bite.
    cairo_push_group(cr);
    FillPath(cr, [](cairo_t* c) { Circle(c, 1720, 180, 70); }, Hex("#f5f1dc"));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Under CLEAR only the shape counts, not the black. The cutting circle is shifted by (32,
    // -22), about 39, and 39 + 62 is more than the moon's radius of 70. The bite therefore breaks
    // through the upper right edge and leaves a crescent at the lower left.
    FillPath(cr, [](cairo_t* c) { Circle(c, 1752, 158, 62); }, Hex("#000000"));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    Skyline(cr, 21, W, horizon - 40, 200, 430, Hex("#2a3172"), WithAlpha(Hex("#8fa4ff"), 0.6), 0.25);
    Skyline(cr, 22, W, horizon, 120, 300, Hex("#1a1f52"), Hex("#ffe39a"), 0.35);
    cairo_save(cr);
    // The ground gradient is clipped to the part below the horizon and covers the feet of both
    // skylines.
    cairo_rectangle(cr, 0, horizon, W, H - horizon);
    cairo_clip(cr);
    PaintVertical(cr, horizon, Hex("#2b2c5e"), H, Hex("#14163a"));
    cairo_restore(cr);
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, horizon - 2, W, 6); }, WithAlpha(Hex("#8fa4ff"), 0.5));
    // Vignette keeps panels in the middle readable.
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2, H / 2, H * 0.35, W / 2, H / 2, W * 0.62);
    // Inside the inner circle, radius about 358, the gradient keeps its first stop and stays
    // transparent. The outer radius of about 1270 lies beyond the corners, which are about 1145
    // from the centre, so even they stay short of the full 0.55 and reach about 0.47.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.02, 0.02, 0.08, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(v);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeChooseBackground() {
    // A painted skatepark wall: bold diagonal bands and halftone corners.
    const double W = 2048, H = 1024;
    cairo_surface_t* s = NewSurface(2048, 1024);
    cairo_t* cr = cairo_create(s);
    PaintVertical(cr, 0, Hex("#1bb3b0"), H, Hex("#1a4c8f"));
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    Stripes(cr, {0, 0, W, H}, WithAlpha(Hex("#ffffff"), 0.07), 120, 140, 0.6);
    // The two halftone fields are 700 wide each and leave the middle 648 of the wall free of dots.
    Halftone(cr, {0, 0, 700, H}, WithAlpha(Hex("#0d2a5a"), 0.35), 34, 13, false);
    Halftone(cr, {W - 700, 0, 700, H}, WithAlpha(Hex("#0d2a5a"), 0.35), 34, 13, true);
    cairo_restore(cr);
    // Sweeping paint strokes.
    auto swoosh = [&](double y, double amp, const Colour& c, double width) {
        cairo_new_path(cr);
        cairo_move_to(cr, -50, y);
        // The curve starts and ends 50 outside the picture, so its ends are out of sight. It is
        // pulled up by amp on the left and down on the right: for y = 880 and amp = 90 it starts
        // at 880 and ends at 844.
        cairo_curve_to(cr, W * 0.3, y - amp, W * 0.7, y + amp, W + 50, y - amp * 0.4);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, width + 14);
        // Preserving the path lets the colour be stroked along the same curve. The ink is 14
        // wider, so a rim of 7 shows on either side.
        cairo_stroke_preserve(cr);
        SetColour(cr, c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    swoosh(880, 90, Hex("#ffd93a"), 38);
    swoosh(940, 60, Hex("#ff4f8b"), 30);
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 975, W, H - 975); }, Hex("#12305e"));
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 975, W, 6); }, WithAlpha(kInk, 0.8));
    cairo_destroy(cr);
    return s;
}

// ------------------------------------------------------------------ icons

cairo_surface_t* MakeMenuIcon(MenuIcon icon) {
    cairo_surface_t* s = NewSurface(256, 256);
    cairo_t* cr = cairo_create(s);
    // There is no default case, so a new MenuIcon value needs a case here or its picture gets no
    // button. A radius of 120 leaves a margin of 8 around each button.
    switch (icon) {
    case MenuIcon::Home: RoundButton(cr, 128, 128, 120, Hex("#ff8a2b"), Icon::Home); break;
    case MenuIcon::ArrowRight: RoundButton(cr, 128, 128, 120, Hex("#3ccf4e"), Icon::ArrowRight); break;
    case MenuIcon::ArrowLeft: RoundButton(cr, 128, 128, 120, Hex("#3ccf4e"), Icon::ArrowLeft); break;
    case MenuIcon::Options: RoundButton(cr, 128, 128, 120, Hex("#6d7fb8"), Icon::Gear); break;
    case MenuIcon::Cosmetics: RoundButton(cr, 128, 128, 120, Hex("#ff4f8b"), Icon::Shirt); break;
    case MenuIcon::About: RoundButton(cr, 128, 128, 120, Hex("#3d8bff"), Icon::Info); break;
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeServiceIcons() {
    // Leaderboard and achievements, side by side (both buttons share it).
    cairo_surface_t* s = NewSurface(512, 256);
    cairo_t* cr = cairo_create(s);
    // Each button is centred in its own 256-wide half, so the sheet divides cleanly at x = 256
    // with the podium on the left.
    RoundButton(cr, 128, 128, 120, Hex("#9a5cf6"), Icon::Podium);
    RoundButton(cr, 384, 128, 120, Hex("#ffb31f"), Icon::Trophy);
    cairo_destroy(cr);
    return s;
}

namespace {

// A limb: an ink tube with a coloured tube inside, joints rounded.
void Limb(cairo_t* cr, std::vector<double> pts, double width, const Colour& c) {
    // The points are x, y pairs in one flat list, and at least one pair is required. The loop
    // bound skips an odd number left over at the end.
    auto path = [&](cairo_t* q) {
        cairo_move_to(q, pts[0], pts[1]);
        for (size_t i = 2; i + 1 < pts.size(); i += 2) cairo_line_to(q, pts[i], pts[i + 1]);
    };
    // The whole limb is inked before any colour goes on, so no dark line crosses the joints. The
    // extra 10 shows as a rim of 5 on each side.
    StrokePath(cr, path, kInk, width + 10);
    StrokePath(cr, path, c, width);
}

// The snowboarder of the poster, board centre at the origin, carving right.
void Rider(cairo_t* cr) {
    // Drawn from back to front, so each part hides the loose end of the one before: legs under
    // boots, arms under the jacket, head under beanie and goggles. The y axis points down, with
    // the board at 44 to 74 and the top of the figure at -213.
    const Colour jacket = Hex("#ffb31f"), pants = Hex("#2f6bd8"), skin = Hex("#ffd9b8");
    auto board = [](cairo_t* c) { RoundedRect(c, -110, 44, 220, 30, 15); };
    FillPath(cr, board, Hex("#ff4f8b"));
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, -60, 52, 120, 8); }, Hex("#ffd93a"));
    StrokePath(cr, board, kInk, 6);
    // Legs: knees bent over the board, boots strapped on.
    Limb(cr, {-16, -40, -46, 0, -42, 40}, 30, pants);
    Limb(cr, {22, -40, 50, -4, 42, 40}, 30, pants);
    // The boots sit at x = -42 and 42, where the legs end. They span y 26 to 48, which covers both
    // the ankle at 40 and the board's top edge at 44.
    for (double x : {-42.0, 42.0}) {
        auto boot = [&](cairo_t* c) { RoundedRect(c, x - 24, 26, 48, 22, 8); };
        FillPath(cr, boot, Hex("#3a3f55"));
        StrokePath(cr, boot, kInk, 5);
    }
    // Arms out for balance, mittens.
    Limb(cr, {-14, -110, -62, -92, -104, -110}, 24, jacket);
    Limb(cr, {22, -110, 70, -128, 112, -150}, 24, jacket);
    // Each mitten is centred about 4 beyond the end of its arm, so it covers the tip. An arm that
    // is moved needs its mitten moved too.
    for (std::pair<double, double> at : {std::pair{-108.0, -112.0}, {116.0, -153.0}}) {
        auto mitt = [at](cairo_t* c) { Circle(c, at.first, at.second, 15); };
        FillPath(cr, mitt, Hex("#e8452c"));
        StrokePath(cr, mitt, kInk, 5);
    }
    auto body = [](cairo_t* c) {
        cairo_move_to(c, -30, -40);
        cairo_curve_to(c, -36, -80, -30, -120, 0, -128);
        cairo_curve_to(c, 30, -128, 42, -90, 36, -40);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    // The stripe and the shade are plain rectangles wider or taller than the torso; this clip
    // trims them to the jacket. The outline waits for the restore, since the clip would cut away
    // its outer half.
    cairo_clip(cr);
    SetColour(cr, jacket);
    cairo_paint(cr);
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, -60, -78, 120, 14); }, Hex("#ffffff"));
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 10, -140, 40, 110); }, WithAlpha(Hex("#000000"), 0.12));
    cairo_restore(cr);
    StrokePath(cr, body, kInk, 6);
    auto head = [](cairo_t* c) { Circle(c, 6, -160, 32); };
    FillPath(cr, head, skin);
    StrokePath(cr, head, kInk, 6);
    auto beanie = [](cairo_t* c) {
        // Angles in cairo grow clockwise on screen, so this arc passes over the top of the head.
        // Closing it draws the brim, a straight line at about y = -166.
        cairo_arc(c, 6, -164, 34, M_PI * 1.02, M_PI * 1.98);
        cairo_close_path(c);
    };
    FillPath(cr, beanie, Hex("#9a5cf6"));
    StrokePath(cr, beanie, kInk, 6);
    FillPath(cr, [](cairo_t* c) { Circle(c, 6, -202, 11); }, Hex("#ffffff"));
    StrokePath(cr, [](cairo_t* c) { Circle(c, 6, -202, 11); }, kInk, 4);
    auto goggles = [](cairo_t* c) { RoundedRect(c, -8, -168, 50, 20, 10); };
    FillPath(cr, goggles, Hex("#39e0ff"));
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 0, -165, 18, 7, 3); }, WithAlpha(Hex("#ffffff"), 0.7));
    StrokePath(cr, goggles, kInk, 5);
    // This arc passes through the lowest point of its circle, which makes the mouth a smile.
    StrokePath(cr, [](cairo_t* c) { cairo_arc(c, 22, -140, 10, 0.3, M_PI - 0.3); }, kInk, 4);
}

} // namespace

cairo_surface_t* MakePoster() {
    // Another game of our studio: a snowboard game on a mountain.
    const double W = 512, H = 768;
    cairo_surface_t* s = NewSurface(512, 768);
    cairo_t* cr = cairo_create(s);
    Box card{6, 6, W - 12, H - 12};
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, card.x + 4, card.y + 4, card.w - 8, card.h - 8, 30);
    // The sky, mountains, slope, rider and spray are all trimmed to the rounded card by this clip.
    // The frame follows after the matching restore so that it keeps its full width.
    cairo_clip(cr);
    PaintSky(cr, W, H, Hex("#3a7bd5"), Hex("#74b8f0"), 0.5, Hex("#d8f1ff"), 520);
    Sun(cr, 380, 150, 46, Hex("#fff6c8"), Hex("#fff1a8"));
    auto mountain = [&](std::vector<double> pts, const Colour& rock, const Colour& snow) {
        FillPath(cr, [&](cairo_t* c) { Polygon(c, pts); }, rock);
        StrokePath(cr, [&](cairo_t* c) { Polygon(c, pts); }, kInk, 5);
        (void)snow;
    };
    mountain({-40, 560, 150, 250, 330, 560}, Hex("#6f86b8"), Hex("#ffffff"));
    mountain({140, 560, 360, 200, 600, 560}, Hex("#5a6fa6"), Hex("#ffffff"));
    // The two snow caps are separate shapes whose first point repeats a mountain's peak, (360,
    // 200) here and (150, 250) below. If a peak moves, its cap has to move with it.
    FillPath(cr, [](cairo_t* c) { Polygon(c, {360, 200, 410, 290, 385, 280, 360, 305, 335, 282, 312, 292}); }, Hex("#ffffff"));
    FillPath(cr, [](cairo_t* c) { Polygon(c, {150, 250, 195, 330, 170, 322, 150, 340, 128, 320, 108, 330}); }, Hex("#ffffff"));
    // Snow slope and the rider carving down it.
    auto slope = [](cairo_t* c) {
        // The slope runs 20 or more past both sides and below the bottom of the card, so only its
        // upper edge shows an ink line.
        cairo_move_to(c, -20, 470);
        cairo_curve_to(c, 160, 520, 360, 600, 540, 560);
        cairo_line_to(c, 540, 780);
        cairo_line_to(c, -20, 780);
        cairo_close_path(c);
    };
    FillPath(cr, slope, Hex("#f4faff"));
    StrokePath(cr, slope, kInk, 6);
    StrokePath(cr, [](cairo_t* c) {
        cairo_move_to(c, 40, 560);
        cairo_curve_to(c, 140, 600, 200, 640, 300, 630);
    }, Hex("#b9d6f0"), 8);
    cairo_save(cr);
    // Moving first and turning second makes the rider lean about his own origin. The tilt of about
    // 17 degrees lifts his right side and puts the board's middle near (317, 616), where the track
    // drawn above ends.
    cairo_translate(cr, 300, 560);
    cairo_rotate(cr, -0.3);
    Rider(cr);
    cairo_restore(cr);
    // Snow spray.
    Rng rng(5);
    for (int i = 0; i < 26; ++i) {
        // Puffs fall within x 170 to 260 and y 560 to 640, around the board's trailing end.
        // Position and radius come from one random sequence, so reordering these calls changes the
        // whole spray.
        double x = 170 + rng.Range(0, 90), y = 610 + rng.Range(-50, 30), r = rng.Range(5, 14);
        FillPath(cr, [&](cairo_t* c) { Circle(c, x, y, r); }, Hex("#ffffff"));
        StrokePath(cr, [&](cairo_t* c) { Circle(c, x, y, r); }, Hex("#b9d6f0"), 2);
    }
    cairo_restore(cr);
    // The ink frame follows the clip's outline and hides its edge. The white line inside it leaves
    // a gap of about 3 between the two.
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, card.x + 4, card.y + 4, card.w - 8, card.h - 8, 30); },
               kInk, 10);
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, card.x + 14, card.y + 14, card.w - 28, card.h - 28, 22); },
               WithAlpha(kWhite, 0.7), 4);
    TextStyle t;
    t.font = Font::Leckerli;
    t.size = 92;
    t.gradient = true;
    t.fill = Hex("#ffffff");
    t.fillBottom = Hex("#bfe8ff");
    t.outlineWidth = 7;
    t.outer = Hex("#2f6bd8");
    t.outerWidth = 6;
    t.shadow = 7;
    TextLines(cr, {"Snowbop", "Summit"}, W / 2, 115, 92, t);
    Ribbon(cr, W / 2, 700, 330, 62, Hex("#ff4f8b"));
    TextStyle r;
    r.size = 36;
    r.outlineWidth = 3.5;
    Text(cr, "MORE GAMES", W / 2, 700, r);
    cairo_destroy(cr);
    return s;
}

} // namespace art

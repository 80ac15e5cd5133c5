// Pictures of the menu's secondary screens: options (panel, slider, check
// boxes), the two controls help pages, the control-scheme panels and the
// Game of SKATE rules.
#include "FrontEnd.h"

#include "UiKit.h"

#include <cmath>
#include <string>
#include <vector>

namespace art {

using namespace ui;

namespace {

const Colour kPaper = Hex("#fdfaf2"), kPaperLow = Hex("#e8e1d2");
// Blue marks the left, pushing half of the screen and orange the right, trick half. The same pair
// also tells the schemes apart: blue on the automatic pictures, orange on the manual ones.
const Colour kPush = Hex("#27b4e8"), kTrick = Hex("#ff8a2b");

// Plain ink lettering for light paper; Bold below adds an outline and a shadow for text on
// coloured or dark ground.
TextStyle Dark(double size) {
    TextStyle t;
    t.size = size;
    t.fill = kInk;
    return t;
}

TextStyle Bold(double size, const Colour& fill = kWhite) {
    TextStyle t;
    t.size = size;
    t.fill = fill;
    // Both effects are worked out from the size passed in, so 64 gives an outline of 5.12. A
    // caller that changes the size afterwards keeps the effects of the first size.
    t.outlineWidth = size * 0.08;
    t.shadow = size * 0.06;
    return t;
}

// A paper page with a ribbon heading across its top edge.
void Page(cairo_t* cr, Box b, const std::string& title, const Colour& ribbon, double ribbonW) {
    // The paper starts 40 below the top of the box, which leaves room for the ribbon to straddle
    // its edge. With b.y = 10 the paper begins at 50 and the ribbon is centred at 68.
    PanelGradient(cr, {b.x, b.y + 40, b.w, b.h - 40}, 46, kPaper, kPaperLow, WithAlpha(kWhite, 0.9), 10, 16);
    Ribbon(cr, b.cx(), b.y + 58, ribbonW, 104, ribbon);
    TextStyle t = Bold(64);
    t.size = FitSize(cr, t.font, title, ribbonW - 60, 64, 64);
    Text(cr, title, b.cx(), b.y + 58, t);
}

// A phone held in landscape with a tiny level on its screen; returns the
// screen box.
Box Phone(cairo_t* cr, Box b) {
    double bezel = b.h * 0.07;
    Panel(cr, b, b.h * 0.14, Hex("#2b3048"), WithAlpha(Hex("#5a6283"), 1), 8, 10);
    // The sides get 1.6 bezels and the top and bottom one, so the button drawn last fits into the
    // middle of the right margin. A box 940 x 520 gives a bezel of 36.4 and a screen about 824 x
    // 447.
    Box scr{b.x + bezel * 1.6, b.y + bezel, b.w - bezel * 3.2, b.h - bezel * 2};
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, scr.x, scr.y, scr.w, scr.h, 10);
    cairo_clip(cr);
    PaintVertical(cr, scr.y, Hex("#6fc3ff"), scr.y + scr.h, Hex("#d8f0ff"));
    double g = scr.y + scr.h * 0.72;
    // This rectangle is a full screen high and so runs past the bottom; the clip cuts it off at
    // the edge of the screen.
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, scr.x, g, scr.w, scr.h); }, Hex("#d9825b"));
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, scr.x, g, scr.w, scr.h * 0.05); }, Hex("#e8e4dc"));
    SetColour(cr, WithAlpha(Hex("#a8563a"), 0.7));
    cairo_set_line_width(cr, 2);
    // The courses lie at 0.82, 0.89 and 0.96 of the screen's height. The next would fall at 1.03
    // and ends the loop.
    for (double y = g + scr.h * 0.1; y < scr.y + scr.h; y += scr.h * 0.07) {
        cairo_move_to(cr, scr.x, y);
        cairo_line_to(cr, scr.x + scr.w, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The screen's outline is stroked after the restore, because the clip would have removed its
    // outer half.
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, scr.x, scr.y, scr.w, scr.h, 10); }, kInk, 5);
    FillPath(cr, [&](cairo_t* c) { Circle(c, b.x + b.w - bezel * 0.8, b.cy(), bezel * 0.3); }, Hex("#4a5170"));
    return scr;
}

// Tints one half of a phone screen and names it.
void ScreenHalf(cairo_t* cr, Box scr, bool right, const Colour& c, const std::string& label) {
    Box h{right ? scr.cx() : scr.x, scr.y, scr.w / 2, scr.h};
    cairo_save(cr);
    cairo_new_path(cr);
    // This is the same rounded box, radius 10, that Phone draws for its screen. The two have to
    // agree, or the tint would spill over the corners. The box passed in should be the one Phone
    // returned.
    RoundedRect(cr, scr.x, scr.y, scr.w, scr.h, 10);
    cairo_clip(cr);
    FillPath(cr, [&](cairo_t* q) { cairo_rectangle(q, h.x, h.y, h.w, h.h); }, WithAlpha(c, 0.45));
    cairo_restore(cr);
    TextStyle t = Bold(scr.h * 0.16);
    Text(cr, label, h.cx(), scr.y + scr.h * 0.18, t);
}

void DashedSplit(cairo_t* cr, Box scr) {
    double dash[] = {14, 10};
    // The dash pattern is part of the context's state, so without this save and the restore below,
    // later outlines would be dashed too. The line is drawn after both halves are tinted, so it
    // stays white.
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    StrokePath(cr, [&](cairo_t* c) {
        cairo_move_to(c, scr.cx(), scr.y + 6);
        cairo_line_to(c, scr.cx(), scr.y + scr.h - 6);
    }, kWhite, 5);
    cairo_restore(cr);
}

// Eight-way trick compass: the ground trick of each swipe direction and, in
// yellow, the grind of the same swipe.
void TrickCompass(cairo_t* cr, double cx, double cy, double r, bool small) {
    struct Dir {
        double angle; // screen degrees, 0 east, counter-clockwise
        const char* ground;
        const char* grind;
    };
    const Dir dirs[] = {{0, "360 Ollie", "Back Lip"},       {45, "Kickflip", "Back Smith"},
                        {90, "Nollie Popshuv", "Darkslide"}, {135, "Nollieflip", "Noseblunt"},
                        {180, "Nollie 360", "Noseslide"},    {225, "Nollie Tre Flip", "5-0 Grind"},
                        {270, "Popshuvit", "Boardslide"},    {315, "Tre Flip", "Krooks"}};
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, WithAlpha(Hex("#10162c"), 0.85));
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, kInk, 8);
    StrokePath(cr, [&](cairo_t* c) { Circle(c, cx, cy, r - 10); }, WithAlpha(kWhite, 0.8), 4);
    for (const Dir& d : dirs) {
        // The table counts counter-clockwise but cairo turns clockwise on screen, hence the minus
        // sign: 90 becomes -90 and points up, 270 points down.
        double a = -d.angle * M_PI / 180;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        auto arrow = [&](cairo_t* c) {
            // The arrow is drawn pointing east and turned by the rotation above. It runs from 0.28
            // r to 0.84 r, clear of the knob at 0.2 r and of the white ring.
            Polygon(c, {r * 0.28, -r * 0.06, r * 0.62, -r * 0.06, r * 0.62, -r * 0.14, r * 0.84, 0,
                        r * 0.62, r * 0.14, r * 0.62, r * 0.06, r * 0.28, r * 0.06});
        };
        FillPath(cr, arrow, Hex("#ffffff"));
        StrokePath(cr, arrow, kInk, 3);
        // The rotation ends here so that the labels are written upright. From here on, a has to be
        // applied through cos and sin instead.
        cairo_restore(cr);
        if (small) continue;
        // Labels start just outside the ring and grow away from it, so the
        // longest names on the left and right stay inside the panel.
        double lx = cx + std::cos(a) * r * 1.22, ly = cy + std::sin(a) * r * 1.5;
        // The test against 0.3 picks out straight up and down, where the cosine is not exactly
        // zero, and centres those labels. On the right, -1 lets the text run rightwards from lx;
        // on the left, 1 lets it run leftwards.
        int align = std::fabs(std::cos(a)) < 0.3 ? 0 : std::cos(a) > 0 ? -1 : 1;
        TextStyle g = Bold(30);
        Text(cr, d.ground, lx, ly - 16, g, align);
        TextStyle y = Bold(25, Hex("#ffd93a"));
        Text(cr, d.grind, lx, ly + 18, y, align);
    }
    auto knob = [&](cairo_t* c) { Circle(c, cx, cy, r * 0.2); };
    FillPath(cr, knob, Hex("#dfe5ef"));
    StrokePath(cr, knob, kInk, 5);
}

} // namespace

// ------------------------------------------------------------------ options

cairo_surface_t* MakeOptionsBackground() {
    // 1600 x 1000. Slots (centres as fractions of the picture): sound check
    // box (0.53, 0.33), volume bar from x 0.25 to 0.60 at y 0.52, controls
    // check box (0.53, 0.71); skater card (0.81, 0.50), its button (0.81, 0.83).
    cairo_surface_t* s = NewSurface(1600, 1000);
    // The positions drawn below are the listed fractions times 1600 and 1000, for example 0.53 *
    // 1600 = 848 for the check boxes. Moving something here means changing its fraction too. As
    // with the other pictures in this file, the caller owns the returned surface.
    cairo_t* cr = cairo_create(s);
    Page(cr, {20, 10, 1560, 970}, "OPTIONS", Hex("#6d7fb8"), 560);
    auto row = [&](double y, const std::string& label, const std::string& sub, Icon icon) {
        Panel(cr, {90, y - 70, 900, 140}, 40, Hex("#ffffff"), {0, 0, 0, 0}, 6, 6);
        DrawIcon(cr, icon, 170, y, 84, Hex("#ffd93a"));
        // A label with a second line under it moves up by 14, so the pair stays roughly centred in
        // the card. One without stays on the middle line.
        Text(cr, label, 240, y - (sub.empty() ? 0 : 14), Dark(50), -1);
        if (!sub.empty()) Text(cr, sub, 240, y + 32, Dark(28), -1);
    };
    row(330, "SOUND", "", Icon::Speaker);
    row(710, "CONTROLS", "ON SCREEN", Icon::Gamepad);
    // Volume row: the bar picture lies over the recess.
    Panel(cr, {90, 450, 900, 140}, 40, Hex("#ffffff"), {0, 0, 0, 0}, 6, 6);
    Text(cr, "VOLUME", 120, 490, Dark(30), -1);
    // Check-box recesses.
    for (double y : {330.0, 710.0})
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, 848 - 62, y - 62, 124, 124, 26); }, WithAlpha(kInk, 0.12));
    // Skater column.
    PanelGradient(cr, {1070, 200, 450, 720}, 40, Hex("#dfe6f5"), Hex("#c2cde6"), WithAlpha(kWhite, 0.8), 6, 6);
    Text(cr, "SKATER", 1295, 255, Dark(48));
    // The recess is 370 square around (1295, 500). 1295 is the middle of the column, 1070 + 450 /
    // 2, and about 0.81 of the width.
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, 1295 - 185, 500 - 185, 370, 370, 40); }, WithAlpha(kInk, 0.12));
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeScrollbarBackground() {
    // 1024 x 128: the track fills the width, so its rendered bounds are the
    // volume's 0 and 100.
    cairo_surface_t* s = NewSurface(1024, 128);
    cairo_t* cr = cairo_create(s);
    // The track runs from 6 to 1018, and the outline 8 wide brings its outer edges to 2 and 1022,
    // almost the full width.
    Box t{6, 34, 1012, 60};
    auto track = [&](cairo_t* c) { RoundedRect(c, t.x, t.y, t.w, t.h, 30); };
    cairo_save(cr);
    cairo_new_path(cr);
    track(cr);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(t.x, 0, t.x + t.w, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.72, 0.76, 0.84);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.24, 0.81, 0.31);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, t.x, t.y, t.w, 14); }, WithAlpha(kInk, 0.18));
    // Ticks mark the tenths between the ends: the fifth falls at 6 + 1012 * 0.5 = 512, the middle.
    // The ends need none because the track's outline closes them.
    for (int i = 1; i < 10; ++i) {
        double x = t.x + t.w * i / 10.0;
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x - 3, t.y + 20, 6, 22, 3); }, WithAlpha(kWhite, 0.6));
    }
    cairo_restore(cr);
    StrokePath(cr, track, kInk, 8);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeScrollbarKnob() {
    cairo_surface_t* s = NewSurface(128, 128);
    cairo_t* cr = cairo_create(s);
    RoundButton(cr, 64, 64, 60, Hex("#f2f4f8"), Icon::Grip);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeCheckBox(bool on) {
    cairo_surface_t* s = NewSurface(256, 256);
    cairo_t* cr = cairo_create(s);
    Colour face = on ? Hex("#3ccf4e") : Hex("#ffffff");
    // The shadow is narrower than the face and reaches 10 further down, to 246 against 236, so it
    // shows only as a strip underneath.
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 22, 34, 212, 212, 48); }, WithAlpha(Hex("#000000"), 0.25));
    PanelGradient(cr, {14, 14, 228, 222}, 46, Lighter(face, 0.25), Darker(face, 0.08),
                  WithAlpha(kWhite, 0.7), 12, 0);
    // Both states share the same frame and shadow, so switching one picture for the other does not
    // shift the box.
    if (on)
        DrawIcon(cr, Icon::Check, 128, 124, 210);
    else
        FillPath(cr, [](cairo_t* c) { RoundedRect(c, 60, 58, 136, 136, 24); }, WithAlpha(kInk, 0.08));
    cairo_destroy(cr);
    return s;
}

// ------------------------------------------------------------- help pages

cairo_surface_t* MakeControlsPage(bool manual) {
    // 1600 x 1000: how to play in one scheme.
    cairo_surface_t* s = NewSurface(1600, 1000);
    cairo_t* cr = cairo_create(s);
    Page(cr, {20, 10, 1560, 970}, manual ? "MANUAL CONTROLS" : "AUTOMATIC CONTROLS",
         manual ? kTrick : kPush, 900);
    if (!manual) {
        // The order matters: Phone returns the screen box that the later calls need, the tints go
        // over its picture, and the split and the hands go over the tints. The hands stand at a
        // quarter and three quarters, the middles of the two halves.
        Box scr = Phone(cr, {330, 190, 940, 520});
        ScreenHalf(cr, scr, false, kPush, "PUSH");
        ScreenHalf(cr, scr, true, kTrick, "TRICK");
        DashedSplit(cr, scr);
        DrawIcon(cr, Icon::Hand, scr.x + scr.w * 0.25, scr.y + scr.h * 0.62, 190);
        DrawIcon(cr, Icon::Hand, scr.x + scr.w * 0.75, scr.y + scr.h * 0.62, 190);
        TextLines(cr, {"Touch the LEFT side to push and speed up.",
                       "TAP the RIGHT side to JUMP with a trick:",
                       "over gaps and kerbs. Tap it in the air",
                       "over a rail or ledge to grind it."},
                  800, 834, 54, Dark(40));
    } else {
        // The phone is smaller here and keeps to the left, because the compass with its labels
        // needs the right side of the page.
        Box scr = Phone(cr, {80, 230, 680, 380});
        ScreenHalf(cr, scr, false, kPush, "PUSH");
        ScreenHalf(cr, scr, true, kTrick, "SWIPE");
        DashedSplit(cr, scr);
        DrawIcon(cr, Icon::Hand, scr.x + scr.w * 0.25, scr.y + scr.h * 0.64, 130);
        DrawIcon(cr, Icon::Swipe, scr.x + scr.w * 0.75, scr.y + scr.h * 0.5, 150);
        DrawIcon(cr, Icon::Hand, scr.x + scr.w * 0.72, scr.y + scr.h * 0.7, 120);
        TextLines(cr, {"TAP the right side to OLLIE.", "SWIPE it for a trick:",
                       "white in the air, yellow", "on a rail or ledge."},
                  420, 790, 54, Dark(38));
        Panel(cr, {800, 160, 720, 760}, 40, Hex("#2b3160"), WithAlpha(Hex("#5a64a8"), 1), 8, 8);
        // The centre (1160, 540) is the middle of the panel, 800 + 720 / 2 and 160 + 760 / 2. With
        // r = 130 the side labels start about 159 out, which leaves them some 200 to the panel's
        // edge.
        TrickCompass(cr, 1160, 540, 130, false);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeSelectControlsPanel(bool manual) {
    // 768 x 768 card: the scheme's name, a picture of it and a line saying how.
    cairo_surface_t* s = NewSurface(768, 768);
    cairo_t* cr = cairo_create(s);
    Colour c = manual ? kTrick : kPush;
    PanelGradient(cr, {10, 10, 748, 748}, 60, Lighter(c, 0.3), Darker(c, 0.2), WithAlpha(kWhite, 0.6), 12, 0);
    TextStyle head = Bold(92);
    head.outer = Darker(c, 0.5);
    head.outerWidth = 0;
    // The name keeps clear of the sticker in the top right corner.
    head.size = FitSize(cr, head.font, manual ? "MANUAL" : "AUTOMATIC", 420, 90, 90);
    Text(cr, manual ? "MANUAL" : "AUTOMATIC", 316, 120, head);
    if (manual) {
        // The small compass leaves out the trick names and spans y 220 to 560, nearly the same
        // space as the phone on the other card.
        TrickCompass(cr, 384, 390, 170, true);
        DrawIcon(cr, Icon::Swipe, 520, 300, 150);
    } else {
        Box scr = Phone(cr, {84, 220, 600, 330});
        ScreenHalf(cr, scr, false, kPush, "PUSH");
        ScreenHalf(cr, scr, true, kTrick, "TRICK");
        DashedSplit(cr, scr);
        DrawIcon(cr, Icon::Hand, scr.x + scr.w * 0.75, scr.y + scr.h * 0.64, 130);
    }
    Ribbon(cr, 384, 650, 560, 96, Darker(c, 0.15));
    TextStyle t = Bold(50);
    std::string how = manual ? "SWIPE FOR TRICKS" : "TAP FOR TRICKS";
    t.size = FitSize(cr, t.font, how, 520, 54, 54);
    Text(cr, how, 384, 650, t);
    // Sticker in the corner: the easy scheme and the one with every trick.
    cairo_save(cr);
    // The star and its word are both drawn around the new origin, so they move and tilt as one. A
    // positive angle leans them clockwise, by about 17 degrees.
    cairo_translate(cr, 664, 104);
    cairo_rotate(cr, 0.3);
    FillPath(cr, [](cairo_t* q) { Star(q, 0, 0, 80, 62, 14, 0); }, manual ? Hex("#9a5cf6") : Hex("#3ccf4e"));
    StrokePath(cr, [](cairo_t* q) { Star(q, 0, 0, 80, 62, 14, 0); }, kInk, 6);
    // The longer word gets the smaller size, so that both fit inside the same star.
    Text(cr, manual ? "PRO" : "EASY", 0, 0, Bold(manual ? 40 : 32));
    cairo_restore(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeSkateInstructions() {
    // 1600 x 1000: the rules of the two-player game.
    cairo_surface_t* s = NewSurface(1600, 1000);
    cairo_t* cr = cairo_create(s);
    Page(cr, {20, 10, 1560, 970}, "GAME OF S.K.A.T.E.", Hex("#9a5cf6"), 900);
    struct Rule {
        const char* line1;
        const char* line2;
        int badge; // 0 players, 1 score, 2 letters, 3 lose
    };
    const Rule rules[] = {
        {"Two players, one phone:", "take turns on the same spot.", 0},
        {"Each round, both skate once.", "The better score wins the round.", 1},
        {"The lower score takes a letter:", "S, then K, A, T, E.", 2},
        {"Spell S-K-A-T-E and you lose.", "Fewest letters wins the match!", 3},
    };
    for (int i = 0; i < 4; ++i) {
        // The cards are 156 high and 180 apart, which leaves gaps of 24. The last is centred at
        // 790 and ends at 868, still on the paper.
        double y = 250 + i * 180;
        Panel(cr, {110, y - 78, 1380, 156}, 40, Hex("#ffffff"), {0, 0, 0, 0}, 6, 6);
        double bx = 210;
        switch (rules[i].badge) {
        case 0: RoundButton(cr, bx, y, 62, Hex("#3d8bff"), Icon::TwoPlayers); break;
        case 1: RoundButton(cr, bx, y, 62, Hex("#ffb31f"), Icon::Star); break;
        case 2: {
            // The letter rule gets a square tile with a K, where the other three rules have round
            // icon buttons.
            Panel(cr, {bx - 58, y - 58, 116, 116}, 20, Hex("#ff4f8b"), WithAlpha(kWhite, 0.5), 6, 6);
            Text(cr, "K", bx, y, Bold(72));
            break;
        }
        // Badge 3 has no case of its own and ends up here, as would any other number.
        default: RoundButton(cr, bx, y, 62, Hex("#e8383d"), Icon::Trophy); break;
        }
        Text(cr, rules[i].line1, 310, y - 26, Dark(46), -1);
        Text(cr, rules[i].line2, 310, y + 32, Dark(40), -1);
    }
    // The letters of the game, blue against red.
    cairo_destroy(cr);
    return s;
}

} // namespace art

// Cut scene pictures: postcards of the six spots, the page's backdrop and
// panel, its decorations, the award icons, the magazine cover, and the Game
// of SKATE backdrop, headings and player panels.
#include "FrontEnd.h"

#include "LocationStyle.h"
#include "Outputs.h"
#include "SceneKit.h"
#include "SkaterArt.h"
#include "Tiles.h"
#include "UiKit.h"

#include <cmath>
#include <tuple>

namespace art {

using namespace ui;

namespace {

const Colour kBlue = Hex("#2f7bff"), kRed = Hex("#e8383d");

// Paints `src` scaled by k with its pixel (sx, sy) at (x, y).
void Blit(cairo_t* cr, cairo_surface_t* src, double x, double y, double sx, double sy, double k) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, src, -sx, -sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Tile(cairo_t* cr, cairo_surface_t* atlas, int code, double x, double y, double size) {
    const double K = 256.0 / 23.0, w = cairo_image_surface_get_width(atlas);
    double a = code % 11, b = code / 11;
    double u0 = (a + 0.003) / K * w, v0 = (b + 0.003) / K * w, cell = (1 - 0.006) / K * w;
    cairo_save(cr);
    cairo_rectangle(cr, std::floor(x), std::floor(y), std::floor(x + size) - std::floor(x),
                    std::floor(y + size) - std::floor(y));
    cairo_clip(cr);
    Blit(cr, atlas, std::floor(x), std::floor(y), u0, v0, (std::floor(x + size) - std::floor(x)) / cell);
    cairo_restore(cr);
}

// The ground of a spot along the bottom of a picture: one surface row with a
// feature of the location in the middle, fill below.
void SpotGround(cairo_t* cr, int location, cairo_surface_t* atlas, double x0, double w, double top,
                double cell) {
    int n = static_cast<int>(std::ceil(w / cell)) + 1;
    // Features a skater meets there: ground rail, ledge box, kicker, car.
    std::vector<int> row(n, 2);
    int mid = n / 2 - 1;
    switch (location) {
    case 1: row[mid] = 37, row[mid + 1] = 38, row[mid + 2] = 39; break;
    case 2: row[mid - 1] = 34, row[mid + 2] = 44; break;
    case 3: row[mid] = 7, row[mid + 1] = 8, row[mid + 2] = 9; break;
    case 4: row[mid] = 7, row[mid + 1] = 8, row[mid + 2] = 9; break;
    case 5: row[mid] = 37, row[mid + 1] = 38, row[mid + 2] = 39; break;
    default: row[mid] = 34, row[mid + 2] = 5; break;
    }
    for (int i = 0; i < n; ++i) {
        Tile(cr, atlas, row[i], x0 + i * cell, top, cell);
        Tile(cr, atlas, 27 + (i * 7 + location) % 5, x0 + i * cell, top + cell, cell);
    }
}

void Stamp(cairo_t* cr, double cx, double cy, const Colour& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.06);
    // Perforated edge: a white square with half holes punched along it.
    const double h = 62;
    cairo_push_group(cr);
    FillPath(cr, [&](cairo_t* q) { cairo_rectangle(q, -h, -h, 2 * h, 2 * h); }, Hex("#ffffff"));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 8; ++i) {
            double t = (i + 0.5) / 8 * 2 * h - h;
            double x = side == 0 ? t : side == 1 ? h : side == 2 ? -t : -h;
            double y = side == 0 ? -h : side == 1 ? t : side == 2 ? h : -t;
            Circle(cr, x, y, 5.5);
        }
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    FillPath(cr, [&](cairo_t* q) { cairo_rectangle(q, -h + 10, -h + 10, 2 * h - 20, 2 * h - 20); }, c);
    DrawIcon(cr, Icon::Star, 0, -6, 66, Hex("#ffd93a"));
    TextStyle t;
    t.size = 18;
    Text(cr, "VANDRO", 0, 34, t);
    cairo_restore(cr);
    // Postmark rings.
    StrokePath(cr, [&](cairo_t* q) { Circle(q, cx - 70, cy + 40, 46); }, WithAlpha(kInk, 0.35), 4);
    StrokePath(cr, [&](cairo_t* q) {
        for (int i = 0; i < 4; ++i) {
            double y = cy + 18 + i * 14;
            cairo_move_to(q, cx - 180, y);
            cairo_curve_to(q, cx - 150, y - 8, cx - 130, y + 8, cx - 100, y);
        }
    }, WithAlpha(kInk, 0.3), 4);
}

} // namespace

cairo_surface_t* MakePostcard(int location) {
    // 1024 x 640: the spot's sky, skyline and ground in a white card, its name
    // in big letters.
    const LocationStyle& st = StyleFor(location);
    cairo_surface_t* bg = MakeBackground(location);
    cairo_surface_t* mid = MakeMidground(location);
    cairo_surface_t* atlas = BuildTileAtlas(st);
    cairo_surface_t* s = NewSurface(1024, 640);
    cairo_t* cr = cairo_create(s);
    Box card{8, 8, 1008, 616};
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, card.x + 4, card.y + 12, card.w - 8, card.h - 8, 20); },
             WithAlpha(Hex("#000000"), 0.3));
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, card.x + 4, card.y + 4, card.w - 8, card.h - 8, 20); }, Hex("#fbf8f0"));
    Box pic{36, 36, 952, 552};
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, pic.x, pic.y, pic.w, pic.h, 8);
    cairo_clip(cr);
    const double k = 0.9, cell = 118;
    double groundTop = pic.y + pic.h - cell * 1.45, surface = groundTop + cell / 2;
    // The backgrounds' horizon lies just above their middle; the midground's
    // props stand on its row 440. Both sit on the ground's surface line.
    Blit(cr, bg, pic.x, surface - 600 * k, 1024 - pic.w / (2 * k), 0, k);
    Blit(cr, mid, pic.x, surface - 445 * k, 1024 - pic.w / (2 * k), 0, k);
    SpotGround(cr, location, atlas, pic.x - cell * 0.3, pic.w + cell, groundTop, cell);
    cairo_restore(cr);
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, pic.x, pic.y, pic.w, pic.h, 8); }, WithAlpha(kInk, 0.8), 4);
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, card.x + 4, card.y + 4, card.w - 8, card.h - 8, 20); }, kInk, 6);
    // Lettering: "Greetings from" and the spot's name in block letters.
    TextStyle g;
    g.font = Font::Leckerli;
    g.size = 62;
    g.fill = Hex("#ffffff");
    g.outlineWidth = 6;
    g.shadow = 6;
    Text(cr, "Greetings from", 90, 106, g, -1);
    TextStyle n;
    n.size = FitSize(cr, n.font, st.name, 800, 170, 170);
    n.gradient = true;
    n.fill = Hex("#fff6a0");
    n.fillBottom = st.accent;
    n.outlineWidth = n.size * 0.06;
    n.outer = Hex("#ffffff");
    n.outerWidth = n.size * 0.045;
    n.shadow = n.size * 0.09;
    n.shine = 0.25;
    Text(cr, st.name, 512, 250, n);
    Stamp(cr, 900, 112, st.accent);
    cairo_destroy(cr);
    cairo_surface_destroy(bg);
    cairo_surface_destroy(mid);
    cairo_surface_destroy(atlas);
    return s;
}

cairo_surface_t* MakeCutBackdrop() {
    // 2048 x 1024: a painted wall of a skate shop with stickers, behind the
    // career pages.
    const double W = 2048, H = 1024;
    cairo_surface_t* s = NewSurface(2048, 1024);
    cairo_t* cr = cairo_create(s);
    PaintVertical(cr, 0, Hex("#ff9a3c"), H, Hex("#e8453c"));
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    cairo_push_group(cr);
    Sunburst(cr, W / 2, H * 0.45, 1600, {0, 0, 0, 0}, Hex("#ffffff"), 28, 0.02);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.1);
    Halftone(cr, {0, 0, 620, H}, WithAlpha(Hex("#8a1f2c"), 0.3), 32, 12, false);
    Halftone(cr, {W - 620, 0, 620, H}, WithAlpha(Hex("#8a1f2c"), 0.3), 32, 12, true);
    cairo_restore(cr);
    // Stickers: stars, boards and wheels stuck on at angles.
    Rng rng(909);
    const Colour cols[] = {Hex("#ffd93a"), Hex("#27b4e8"), Hex("#3ccf4e"), Hex("#9a5cf6"), Hex("#ffffff")};
    for (int i = 0; i < 16; ++i) {
        // Eight down each side, staggered in two columns.
        int k = i / 2;
        double edge = i % 2 ? W - 1 : 1, inward = i % 2 ? -1 : 1;
        double x = edge + inward * ((k % 2 ? 150 : 340) + rng.Range(-40, 40));
        double y = 70 + k * 125 + rng.Range(-25, 25), size = rng.Range(80, 130);
        Colour c = cols[rng.Int(5)];
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(-0.5, 0.5));
        switch ((i / 2 + i) % 4) {
        case 0: DrawIcon(cr, Icon::Star, 0, 0, size, c); break;
        case 1: SideBoard(cr, 0, 0, size * 1.4, 0, c, Hex("#ffffff")); break;
        case 2: DrawIcon(cr, Icon::Heart, 0, 0, size * 0.8, c); break;
        default: DrawIcon(cr, Icon::Coin, 0, 0, size * 0.8); break;
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeCutPanel() {
    // 1400 x 1000: the board the page's title and text (dark labels) stand on,
    // taped to the wall.
    cairo_surface_t* s = NewSurface(1400, 1000);
    cairo_t* cr = cairo_create(s);
    PanelGradient(cr, {20, 20, 1360, 960}, 44, Hex("#fdfaf2"), Hex("#ebe4d3"), WithAlpha(kWhite, 0.9), 10, 18);
    // A band for the title.
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 70, 70, 1260, 150, 30); }, WithAlpha(Hex("#ffb31f"), 0.35));
    for (auto [x, y, a] : {std::tuple{120.0, 40.0, -0.5}, {1280.0, 40.0, 0.5}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, -80, -24, 160, 48); }, WithAlpha(Hex("#fff3c4"), 0.85));
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeSkaterFlavor() {
    // 768 x 768: a skater in a kickflip, for the corner of the page.
    cairo_surface_t* s = NewSurface(768, 768);
    cairo_t* cr = cairo_create(s);
    FloorShadow(cr, 384, 740, 360);
    DrawSkaterFigure(cr, SheetPose(25), skater::GetSkaterLook(3), 384, 700, 7.6);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeGrindBoxFlavor() {
    // 1024 x 384: a painted grind box with a steel coping.
    cairo_surface_t* s = NewSurface(1024, 384);
    cairo_t* cr = cairo_create(s);
    const double x = 60, w = 900, base = 350, h = 170, depth = 60;
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x - 30, base - 6, w + 90, 24); }, WithAlpha(kInk, 0.25));
    auto top = [&](cairo_t* c) { Polygon(c, {x, base - h, x + w, base - h, x + w - depth, base - h - depth, x + depth, base - h - depth}); };
    auto front = [&](cairo_t* c) { cairo_rectangle(c, x, base - h, w, h); };
    DrawShaded(cr, front, {Hex("#27b4e8"), kInk, 8, 0.2, 0.3});
    cairo_save(cr);
    cairo_new_path(cr);
    front(cr);
    cairo_clip(cr);
    Stripes(cr, {x, base - h, w, h}, WithAlpha(Hex("#ffffff"), 0.12), 40, 60, 0.6);
    cairo_restore(cr);
    TextStyle t;
    t.size = 86;
    t.outlineWidth = 6;
    t.shadow = 6;
    Text(cr, "SKATE", x + w / 2, base - h / 2 + 6, t);
    DrawShaded(cr, top, {Hex("#8fd8f5"), kInk, 8, 0.3, 0.1});
    DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, x - 8, base - h - 12, w + 16, 24, 12); },
               {Hex("#d6dee9"), kInk, 7, 0.5, 0.3});
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeAwardPicture(AwardPicture a) {
    // 320 x 384: the award's badge with its name on a plate below. The scene
    // dims it with its tint until the award lights.
    cairo_surface_t* s = NewSurface(320, 384);
    cairo_t* cr = cairo_create(s);
    Award award = a == AwardPicture::NoSlams ? Award::NoSlams : a == AwardPicture::HighScore ? Award::HighScore : Award::Tokens;
    const char* label = a == AwardPicture::NoSlams ? "NO SLAMS" : a == AwardPicture::HighScore ? "HIGH SCORE" : "ALL TOKENS";
    PaintGlow(cr, 160, 150, 160, WithAlpha(Hex("#fff6c8"), 0.5));
    AwardBadge(cr, award, 160, 150, 128, true);
    Panel(cr, {16, 292, 288, 80}, 40, Hex("#1d2236"), WithAlpha(Hex("#5a64a8"), 1), 5, 0);
    TextStyle t;
    t.size = FitSize(cr, t.font, label, 240, 40, 40);
    Text(cr, label, 160, 332, t);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeMagazineCover() {
    // 768 x 1024: the skater on the cover of a skate magazine.
    const double W = 768, H = 1024;
    cairo_surface_t* s = NewSurface(768, 1024);
    cairo_t* cr = cairo_create(s);
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, W - 16, H - 16, 14);
    cairo_clip(cr);
    PaintVertical(cr, 0, Hex("#ffd93a"), H, Hex("#ff7a2b"));
    cairo_push_group(cr);
    Sunburst(cr, W / 2, 560, 1200, {0, 0, 0, 0}, Hex("#ffffff"), 20, 0.05);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.18);
    Halftone(cr, {0, 640, W, 400}, WithAlpha(Hex("#c2204f"), 0.35), 26, 10, true);
    // The cover shot: a tre flip high over the page.
    DrawSkaterFigure(cr, SheetPose(47), skater::GetSkaterLook(3), W / 2 + 10, 900, 7.0);
    // Masthead.
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, 0, 768, 190); }, Hex("#1d2236"));
    TextStyle m;
    m.size = 150;
    m.gradient = true;
    m.fill = Hex("#ffffff");
    m.fillBottom = Hex("#ffd93a");
    m.outlineWidth = 0;
    m.shine = 0;
    m.size = FitSize(cr, m.font, "DECKLINE", 700, 150, 150);
    Text(cr, "DECKLINE", W / 2, 100, m);
    TextStyle small;
    small.size = 24;
    small.fill = Hex("#ffd93a");
    Text(cr, "THE SKATE MONTHLY", 40, 172, small, -1);
    Text(cr, "ISSUE 48", W - 40, 172, small, 1);
    cairo_restore(cr);
    // Cover lines.
    Ribbon(cr, 230, 262, 320, 80, Hex("#e8383d"));
    TextStyle r;
    r.size = 50;
    r.outlineWidth = 4;
    Text(cr, "NEW PRO!", 230, 262, r);
    TextStyle line;
    line.size = 40;
    line.outlineWidth = 5;
    line.shadow = 4;
    TextLines(cr, {"48 SPOTS", "SHREDDED"}, 590, 262, 48, line);
    TextStyle quote;
    quote.font = Font::Leckerli;
    quote.size = 56;
    quote.outlineWidth = 6;
    quote.shadow = 5;
    Text(cr, "Turned Pro!", 60, 955, quote, -1);
    // Barcode.
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 600, 910, 130, 80); }, Hex("#ffffff"));
    Rng rng(48);
    for (double x = 610; x < 720; x += 3 + rng.Int(3)) {
        double w = 1.5 + rng.Int(3);
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x, 918, w, 56); }, kInk);
    }
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, 8, 8, W - 16, H - 16, 14); }, kInk, 10);
    cairo_destroy(cr);
    return s;
}

// ------------------------------------------------------------ Game of SKATE

cairo_surface_t* MakeSkateBackground() {
    // 2048 x 1024: blue on the left against red on the right.
    const double W = 2048, H = 1024;
    cairo_surface_t* s = NewSurface(2048, 1024);
    cairo_t* cr = cairo_create(s);
    auto half = [&](bool red) {
        cairo_save(cr);
        cairo_new_path(cr);
        if (red)
            Polygon(cr, {W * 0.56, 0, W, 0, W, H, W * 0.44, H});
        else
            Polygon(cr, {0, 0, W * 0.56, 0, W * 0.44, H, 0, H});
        cairo_clip(cr);
        Colour c = red ? kRed : kBlue;
        PaintVertical(cr, 0, Lighter(c, 0.15), H, Darker(c, 0.35));
        cairo_push_group(cr);
        Sunburst(cr, red ? W * 0.8 : W * 0.2, H * 0.5, 1400, {0, 0, 0, 0}, Hex("#ffffff"), 18, 0.1);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.1);
        Halftone(cr, red ? Box{W * 0.6, 0, W * 0.4, H} : Box{0, 0, W * 0.4, H},
                 WithAlpha(Darker(c, 0.6), 0.3), 34, 12, red);
        cairo_restore(cr);
    };
    half(false);
    half(true);
    // A jagged seam between the halves.
    auto seam = [&](cairo_t* c) {
        cairo_move_to(c, W * 0.56, -10);
        const int n = 9;
        for (int i = 1; i <= n; ++i) {
            double t = i / double(n);
            double x = W * (0.56 - 0.12 * t) + (i % 2 ? 28 : -28);
            cairo_line_to(c, x, t * H + 10);
        }
    };
    StrokePath(cr, seam, kInk, 34);
    StrokePath(cr, seam, Hex("#ffd93a"), 18);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeSkateHeadingAtlas() {
    // Four 1024 x 256 strips: results, scores tied, congratulations, get ready.
    cairo_surface_t* s = NewSurface(1024, 1024);
    cairo_t* cr = cairo_create(s);
    struct Strip {
        const char* text;
        const char* rim;
    };
    const Strip strips[] = {{"Results", "#9a5cf6"}, {"Scores Tied", "#27b4e8"},
                            {"Congratulations", "#ff4f8b"}, {"Get Ready", "#3ccf4e"}};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 256 * i, 1024, 256);
        cairo_clip(cr);
        TextStyle t;
        t.font = Font::Leckerli;
        t.size = FitSize(cr, t.font, strips[i].text, 900, 150, 150);
        t.gradient = true;
        t.fill = Hex("#ffffff");
        t.fillBottom = Hex("#ffe07a");
        t.outlineWidth = t.size * 0.06;
        t.outer = Hex(strips[i].rim);
        t.outerWidth = t.size * 0.05;
        t.shadow = t.size * 0.07;
        t.shine = 0.25;
        Text(cr, strips[i].text, 512, 256 * i + 118, t);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeSkatePanel(bool red, bool ready) {
    // Results panel 768 x 768, or the larger turn / winner panel 1024 x 768:
    // the player's colour round a light field for the dark score labels.
    const double W = ready ? 1024 : 768, H = 768;
    cairo_surface_t* s = NewSurface(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = cairo_create(s);
    Colour c = red ? kRed : kBlue;
    PanelGradient(cr, {10, 10, W - 20, H - 30}, 56, Lighter(c, 0.2), Darker(c, 0.2), WithAlpha(kWhite, 0.45), 10, 16);
    Panel(cr, {50, 150, W - 100, H - 230}, 40, Hex("#fdfaf2"), {0, 0, 0, 0}, 7, 0);
    TextStyle t;
    t.size = 84;
    t.outlineWidth = 6;
    t.shadow = 6;
    Text(cr, red ? "PLAYER 2" : "PLAYER 1", W / 2, 88, t);
    cairo_destroy(cr);
    return s;
}

} // namespace art

// Skater pictures of the front end: the chooser cards, the main menu figure
// with its alternative heads, the two-player skaters and the logo sheet.
#include "SkaterArt.h"

#include "FrontEnd.h"
#include "UiKit.h"

#include "skater/SkaterDraw.h"
#include "skater/SkaterPoses.h"
#include "skater/SkaterRig.h"

#include <cmath>
#include <map>

namespace art {

using namespace ui;

skater::SkaterPose SheetPose(int cell) { return skater::CellPose(cell); }

skater::SkaterPose SheetPoseBetween(int a, int b, double t) {
    if (t <= 0) return skater::CellPose(a);
    if (t >= 1) return skater::CellPose(b);
    return skater::Blend(skater::CellPose(a), skater::CellPose(b), t);
}

void DrawSkaterFigure(cairo_t* cr, const skater::SkaterPose& pose, const skater::SkaterLook& look,
                      double cx, double baseY, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_scale(cr, scale, -scale);
    skater::DrawSkater(cr, pose, look);
    cairo_restore(cr);
}

void SkaterHeadCircle(const skater::SkaterPose& pose, double cx, double baseY, double scale,
                      double& hx, double& hy, double& hr) {
    skater::RigFrame r = skater::SolveRig(pose);
    skater::Vec2 p = skater::Project(r.head);
    hx = cx + p.x * scale;
    hy = baseY - p.y * scale;
    hr = skater::kHeadRadius * scale;
}

skater::SkaterLook TeamLook(bool red) {
    skater::SkaterLook k = skater::GetSkaterLook(0);
    skater::Rgb team = red ? skater::Hex(0xE8383D) : skater::Hex(0x2F7BFF);
    skater::Rgb dark = red ? skater::Hex(0x8E1F2C) : skater::Hex(0x1C3F8F);
    k.shirt = team;
    k.shirtAccent = skater::Hex(0xFFFFFF);
    k.hat = team;
    k.hatAccent = skater::Hex(0xFFFFFF);
    k.pants = dark;
    k.shoe = skater::Hex(0xF4F4F4);
    k.hair = skater::Hex(0x3A2A22);
    k.skin = skater::Hex(0xF1C7A5);
    k.board.graphic = team;
    k.board.graphicAccent = skater::Hex(0xFFFFFF);
    return k;
}

void FloorShadow(cairo_t* cr, double cx, double y, double w) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, w / 2, w / 10);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0.05, 0.4);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0.05, 0);
    cairo_set_source(cr, g);
    Circle(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

namespace {

Colour FromRgb(skater::Rgb c) { return {c.r, c.g, c.b, 1}; }

constexpr int kStandingCell = 28;

} // namespace

cairo_surface_t* MakeSkaterCard(int n) {
    // 512 x 512: the skater standing on his board in a card of his colour.
    const skater::SkaterLook& look = skater::GetSkaterLook(n);
    Colour tone = FromRgb(look.shirt);
    if (n == 0) tone = Hex("#8aa0c8"); // the neutral skater on a cool card
    cairo_surface_t* s = NewSurface(512, 512);
    cairo_t* cr = cairo_create(s);
    Box card{8, 8, 496, 496};
    PanelGradient(cr, card, 48, Lighter(tone, 0.35), Darker(tone, 0.25), WithAlpha(kWhite, 0.5), 9, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, card.x + 9, card.y + 9, card.w - 18, card.h - 18, 40);
    cairo_clip(cr);
    cairo_push_group(cr);
    Sunburst(cr, 256, 300, 520, {0, 0, 0, 0}, Hex("#ffffff"), 16, 0.1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.12);
    PaintGlow(cr, 256, 250, 260, WithAlpha(Hex("#ffffff"), 0.35));
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, 430, 512, 100); }, WithAlpha(Darker(tone, 0.45), 0.5));
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, 428, 512, 5); }, WithAlpha(kInk, 0.5));
    FloorShadow(cr, 250, 452, 300);
    DrawSkaterFigure(cr, SheetPose(kStandingCell), look, 262, 472, 4.9);
    cairo_restore(cr);
    // Number badge in the corner.
    FillPath(cr, [](cairo_t* c) { Circle(c, 66, 66, 40); }, WithAlpha(Hex("#000000"), 0.25));
    Panel(cr, {24, 22, 84, 84}, 42, Hex("#ffffff"), {0, 0, 0, 0}, 6, 0);
    TextStyle t;
    t.size = 52;
    t.fill = kInk;
    Text(cr, std::to_string(n + 1), 66, 64, t);
    cairo_destroy(cr);
    return s;
}

namespace {

constexpr int kMenuSkater = 3;
constexpr double kMenuScale = 8.0, kMenuW = 768, kMenuBase = 748;

skater::SkaterPose MenuPose(int head) {
    skater::SkaterPose p = SheetPose(kStandingCell);
    p.headTurn = 25; // the figure looks out of the menu toward the player
    switch (head) {
    case 1: p.mouth = skater::Mouth::Grin; p.brows = 0.4; break;
    case 2: p.mouth = skater::Mouth::Oh; p.brows = 1.0; break;
    case 3: p.mouth = skater::Mouth::Open; p.brows = 0.7; break;
    case 4: p.mouth = skater::Mouth::Flat; p.brows = -0.6; break;
    default: break;
    }
    return p;
}

} // namespace

cairo_surface_t* MakeMenuSkater(int head) {
    // 768 x 768. head 0: the whole figure. 1..4: the same picture with another
    // face, cut to the head, to lay over the figure at the same place and size.
    const skater::SkaterLook& look = skater::GetSkaterLook(kMenuSkater);
    cairo_surface_t* s = NewSurface(768, 768);
    cairo_t* cr = cairo_create(s);
    skater::SkaterPose pose = MenuPose(head);
    if (head == 0) {
        FloorShadow(cr, kMenuW / 2 - 10, kMenuBase - 22, 520);
        DrawSkaterFigure(cr, pose, look, kMenuW / 2, kMenuBase, kMenuScale);
    } else {
        double hx, hy, hr;
        SkaterHeadCircle(pose, kMenuW / 2, kMenuBase, kMenuScale, hx, hy, hr);
        cairo_new_path(cr);
        Circle(cr, hx, hy, hr * 1.02);
        cairo_clip(cr);
        DrawSkaterFigure(cr, pose, look, kMenuW / 2, kMenuBase, kMenuScale);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeSkateDude(bool red, DudePose which) {
    // 512 x 512, transparent around the figure.
    cairo_surface_t* s = NewSurface(512, 512);
    cairo_t* cr = cairo_create(s);
    skater::SkaterLook look = TeamLook(red);
    skater::SkaterPose pose = SheetPose(kStandingCell);
    switch (which) {
    case DudePose::Standing: pose.headTurn = red ? 60 : 20; break;
    case DudePose::Ready: pose = SheetPose(0); pose.mouth = skater::Mouth::Grin; break;
    case DudePose::Victory: pose = SheetPose(60); break;
    }
    FloorShadow(cr, 250, 478, 300);
    cairo_save(cr);
    if (red) {
        // Red faces the other way, toward blue.
        cairo_translate(cr, 512, 0);
        cairo_scale(cr, -1, 1);
    }
    DrawSkaterFigure(cr, pose, look, 262, 500, 5.3);
    cairo_restore(cr);
    cairo_destroy(cr);
    return s;
}

// ------------------------------------------------------------ logo sheet

namespace {

struct LogoCell {
    int a, b;  // sheet cells to blend
    double t;  // 0 shows a
};

// Each cell of the logo's frame lists shows the pose of the same moment of
// the same trick on the game's sheet; where the logo's list is shorter the
// game's frames are sampled evenly (in-betweens blended).
std::map<int, LogoCell> LogoCells() {
    std::map<int, LogoCell> m;
    auto same = [&](int logo, int game) { m[logo] = {game, game, 0}; };
    auto run = [&](int logo0, int count, int game0) {
        for (int i = 0; i < count; ++i) same(logo0 + i, game0 + i);
    };
    // Sample `count` logo cells evenly over the game cells first..last.
    auto spread = [&](int logo0, int count, int first, int last) {
        for (int i = 0; i < count; ++i) {
            double p = count == 1 ? 0 : i * double(last - first) / (count - 1);
            int k = static_cast<int>(std::floor(p));
            double t = p - k;
            int a = first + k, b = std::min(last, a + 1);
            m[logo0 + i] = {a, b, t};
        }
    };
    same(0, 0);
    for (auto [logo, game] : {std::pair{1, 1}, {2, 3}, {3, 5}, {4, 7}}) same(logo, game);
    run(16, 7, 11);          // pop, rise, float, land: game 11..17
    run(32, 6, 22);          // kickflip
    same(48, 33);            // nollie pop
    m[49] = {33, 34, 0.5};
    same(50, 34);
    same(51, 35);
    run(52, 6, 36);          // nollieflip
    run(64, 9, 44);          // tre flip
    spread(80, 5, 99, 106);  // 360 ollie
    run(96, 9, 66);          // nollie tre flip, then the float
    same(105, 16);
    spread(112, 5, 77, 83);  // popshuvit
    spread(128, 3, 88, 94);  // nollie popshuv
    spread(144, 5, 99, 107); // nollie 360
    run(192, 11, 55);        // victory
    same(203, 75);
    same(204, 76);
    run(208, 5, 28);         // push-off
    return m;
}

} // namespace

cairo_surface_t* MakeLogoSkaterSheet() {
    // 2048 x 2048: 16 x 16 cells of 128 px, cell n at column n % 16, row n / 16.
    constexpr int kCells = 16, kCellPx = 128;
    const skater::SkaterLook& look = skater::GetSkaterLook(kMenuSkater);
    cairo_surface_t* s = NewSurface(kCells * kCellPx, kCells * kCellPx);
    cairo_t* cr = cairo_create(s);
    for (const auto& [cell, src] : LogoCells()) {
        int col = cell % kCells, row = cell / kCells;
        cairo_save(cr);
        cairo_rectangle(cr, col * kCellPx, row * kCellPx, kCellPx, kCellPx);
        cairo_clip(cr);
        DrawSkaterFigure(cr, SheetPoseBetween(src.a, src.b, src.t), look, col * kCellPx + kCellPx / 2.0,
                         (row + 1) * kCellPx, kCellPx / 92.0);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return s;
}

} // namespace art

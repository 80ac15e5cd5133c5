// Backgrounds of WILSHIRE (a boulevard of towers at night), LOVE PARK (a
// city plaza with a fountain) and TAMPA (a southern skatepark at dusk).
#include "Backgrounds.h"

#include "SceneKit.h"

#include <cmath>

namespace art {

namespace {

// Code between the translate by -kLift and its restore uses page coordinates, where B is the
// bottom edge of the picture and page y 600 lands on 475. Calls made before the translate subtract
// kLift themselves.
constexpr double W = kBackgroundW, H = kBackgroundH;
// Skylines are drawn on a 1024 high page and lifted so their feet land just
// above the middle of the picture, where the ground line of the view is.
constexpr double kLift = 125, B = H + kLift;

void Searchlight(cairo_t* cr, double x, double y, double angle, const Colour& c) {
    // The beam is built pointing straight up and then turned about the lamp at (x, y), so a
    // negative angle leans left and a positive one right. It widens from 20 to 140 over 900 units.
    // The gradient is set in the turned space and fades along the beam; the alpha of c is not
    // used.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, -900);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    Polygon(cr, {-10, 0, 10, 0, 70, -900, -70, -900});
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void TowerRow(cairo_t* cr, Rng& rng, double baseY, double minH, double maxH, double minW,
              double maxW, const Colour& wall, const Colour& edge, double edgeW, const Windows& win,
              bool antennas) {
    // Starts left of the picture and runs until x passes the right edge, so no gap shows at either
    // side. baseY only sets the heights of the tops: with baseY 600 and heights of 140 to 330 they
    // lie between y 270 and 460, while the walls go on to B + 10, past the bottom edge.
    double x = -30;
    while (x < W + 30) {
        // Width is drawn before height. Every draw moves the shared generator on, so adding or
        // reordering one changes all that is painted from it afterwards.
        double w = rng.Range(minW, maxW), h = rng.Range(minH, maxH);
        Colour tone = Mix(wall, Hex("#000000"), rng.Range(0, 0.15));
        Building(cr, rng, x, w, baseY - h, B + 10, tone, edge, edgeW, &win);
        if (rng.Chance(0.4)) {
            // A set-back top storey.
            double sw = w * rng.Range(0.45, 0.7), sh = rng.Range(30, 70);
            // Centred on the tower: w = 100 and sw = 60 start it 20 in from the left. It reaches 2
            // below the tower's top so that no seam shows.
            Building(cr, rng, x + (w - sw) / 2, sw, baseY - h - sh, baseY - h + 2, Lighter(tone, 0.06),
                     edge, edgeW, &win);
        }
        // The test of antennas comes first, so a row without them draws no random number here.
        if (antennas && rng.Chance(0.35)) {
            double ax = x + w * rng.Range(0.3, 0.7);
            FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, ax - 2, baseY - h - 50, 4, 50); }, edge);
            PaintGlow(cr, ax, baseY - h - 50, 14, WithAlpha(Hex("#ff4a5a"), 0.9));
        }
        // The step can overlap the neighbour by up to 4 or leave a gap of up to 10.
        x += w + rng.Range(-4, 10);
    }
}

void Wilshire(cairo_t* cr) {
    // The fixed seed makes each run paint the same picture. Layers go from back to front: sky,
    // moon, beams, far row, signature tower, nearer row, glow.
    Rng rng(404);
    PaintSky(cr, W, H, Hex("#090f2e"), Hex("#1e2459"), 0.6, Hex("#6a3f86"), 660 - kLift);
    Stars(cr, rng, W, 480, 260, Hex("#ffffff"));
    // Moon with craters, on the upper left like the light.
    PaintGlow(cr, 360, 170, 180, WithAlpha(Hex("#cfd8ff"), 0.35));
    FillPath(cr, [](cairo_t* c) { Circle(c, 360, 170, 62); }, Hex("#f5f1dc"));
    // Crater radii grow from 7 to 15 and their centres stay within 30 of the moon's, so the
    // farthest reach is 45, inside the disc of radius 62.
    for (int i = 0; i < 5; ++i) {
        double a = i * 1.3, r = 14 + i * 4;
        FillPath(cr, [&](cairo_t* c) { Circle(c, 360 + std::cos(a) * 30, 170 + std::sin(a) * 28, r * 0.5); },
                 WithAlpha(Hex("#d9d2b6"), 0.8));
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -kLift);
    Searchlight(cr, 1300, 640, -0.35, Hex("#bfd6ff"));
    Searchlight(cr, 1700, 640, 0.25, Hex("#ffd6f0"));
    Windows far{WithAlpha(Hex("#8fa4ff"), 0.55), WithAlpha(Hex("#1c2350"), 0.9), 0.3, 12, 16, 5, 8};
    TowerRow(cr, rng, 600, 140, 330, 60, 130, Hex("#252c60"), Hex("#1b2150"), 0, far, false);
    // Signature tower with a crown.
    double tx = 1020, tw = 150, tt = 250;
    Windows hero{Hex("#ffe9a6"), Hex("#27306a"), 0.55, 15, 20, 8, 10};
    Building(cr, rng, tx, tw, tt, B + 10, Hex("#323c7a"), Hex("#0d1020"), 4, &hero);
    // The crown overhangs the tower by 6 on each side and peaks at y 140. The mast below it in the
    // code runs from 60 to 150, so its foot sinks 10 into the peak.
    DrawShaded(cr, [&](cairo_t* c) { Polygon(c, {tx - 6, tt, tx + tw + 6, tt, tx + tw / 2, tt - 110}); },
               {Hex("#3c4690"), Hex("#0d1020"), 4, 0.3, 0.2});
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, tx + tw / 2 - 3, tt - 190, 6, 90); }, Hex("#0d1020"));
    PaintGlow(cr, tx + tw / 2, tt - 190, 24, WithAlpha(Hex("#ff5a6a"), 1.0));
    FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, tx, tt + 10, tw, 8); }, Hex("#46e0ff"));
    Windows mid{Hex("#ffd98a"), Hex("#2e3672"), 0.45, 14, 18, 7, 9};
    // Tops here reach y 360 at the highest, or 290 with a set-back storey, so the signature tower
    // at 250 still stands above the row that covers its lower part.
    TowerRow(cr, rng, 660, 120, 300, 90, 170, Hex("#39438a"), Hex("#0d1020"), 3.5, mid, true);
    // City glow rising from the boulevard.
    cairo_rectangle(cr, 0, 500, W, B - 500);
    // The rectangle added above stays the current path while the source is set up. The glow grows
    // from nothing at y 500 to 0.35 at 760 and keeps that value below.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 500, 0, 760);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.6, 0.8, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.8, 0.35);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Fountain(cairo_t* cr, double cx, double baseY, const Colour& stone, const Colour& edge) {
    Colour water = Hex("#8fd8f4"), waterLight = Hex("#e6f8ff");
    // Jets: arcs of water falling back into the basin.
    for (int i = -3; i <= 3; ++i) {
        // Height of the two control points, not of the water: the middle jet has them 230 above
        // baseY but peaks at about 181. Each step outwards lowers them by 40.
        double top = baseY - 230 + std::abs(i) * 40;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + i * 8, baseY - 40);
        cairo_curve_to(cr, cx + i * 14, top, cx + i * 60, top, cx + i * 95, baseY - 30);
        SetColour(cr, WithAlpha(waterLight, 0.9));
        cairo_set_line_width(cr, 9 - std::abs(i));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Keeps the path for the second, narrower stroke, which leaves a light rim on both sides:
        // 2.5 wide on the middle jet, 1 on the outermost.
        cairo_stroke_preserve(cr);
        SetColour(cr, WithAlpha(water, 0.8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    PaintGlow(cr, cx, baseY - 40, 120, WithAlpha(Hex("#ffffff"), 0.4));
    // Basin.
    DrawShaded(cr, [&](cairo_t* c) {
        // Scaling a unit circle gives an ellipse 600 wide and 80 high. Restoring inside the
        // callback keeps the path but drops the scale, so the outline is stroked with an even
        // width.
        cairo_save(c);
        cairo_translate(c, cx, baseY - 20);
        cairo_scale(c, 300, 40);
        Circle(c, 0, 0, 1);
        cairo_restore(c);
    }, {water, edge, 3, 0.4, 0.1});
    // The stone rim starts at baseY - 22 and hides the lower half of the water, leaving the far
    // half visible above it.
    DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, cx - 310, baseY - 22, 620, 48, 16); },
               {stone, edge, 4, 0.35, 0.25});
    DrawShaded(cr, [&](cairo_t* c) { RoundedRect(c, cx - 40, baseY - 70, 80, 52, 10); },
               {stone, edge, 3, 0.35, 0.25});
}

void LovePark(cairo_t* cr) {
    Rng rng(505);
    PaintSky(cr, W, H, Hex("#4f9fe3"), Hex("#a6d6f3"), 0.6, Hex("#eef6f0"), 600 - kLift);
    Sun(cr, 1720, 170, 52, Hex("#fffbe6"), Hex("#fff1b4"));
    const double cx[] = {300, 760, 1250, 1600, 1950};
    const double cy[] = {130, 210, 110, 250, 180};
    // The bound must match the five entries of cx and cy; positions are fixed and only the size is
    // random.
    for (int i = 0; i < 5; ++i)
        Cloud(cr, rng, cx[i], cy[i], rng.Range(240, 360), Hex("#ffffff"), Hex("#d7e6f2"), Hex("#bdd2e6"));
    cairo_save(cr);
    cairo_translate(cr, 0, -kLift);
    Windows far{WithAlpha(Hex("#e8f2ff"), 0.7), WithAlpha(Hex("#7f9ab8"), 0.8), 0.35, 12, 16, 6, 9};
    TowerRow(cr, rng, 600, 120, 320, 70, 150, Hex("#9cb4cc"), Hex("#86a0ba"), 0, far, false);
    // City hall: a classic tower with a clock and a figure on top.
    Colour limestone = Hex("#efe2c8"), lsDark = Hex("#b9a47e"), edge = Hex("#4a3a2a");
    Windows hall{Hex("#9cc3e0"), Hex("#7fa7c6"), 0.5, 22, 26, 10, 14};
    Building(cr, rng, 760, 520, 460, B + 10, limestone, edge, 4, &hall);
    // Shares its centre line, x 1020, with the hall from 760 to 1280, and its foot at 470 sinks 10
    // below the hall's top. The roof pieces that follow overlap by 2 for the same reason.
    Building(cr, rng, 940, 160, 250, 470, limestone, edge, 4, nullptr);
    DrawShaded(cr, [](cairo_t* c) { Polygon(c, {930, 252, 1110, 252, 1080, 200, 960, 200}); },
               {lsDark, edge, 4, 0.3, 0.2});
    DrawShaded(cr, [](cairo_t* c) { Polygon(c, {975, 202, 1065, 202, 1020, 120}); },
               {Hex("#6f9c8a"), edge, 4, 0.3, 0.2});
    FillPath(cr, [](cairo_t* c) { RoundedRect(c, 1013, 82, 14, 40, 5); }, Hex("#3f5a52"));
    FillPath(cr, [](cairo_t* c) { Circle(c, 1020, 78, 9); }, Hex("#3f5a52"));
    FillPath(cr, [](cairo_t* c) { Circle(c, 1020, 320, 40); }, Hex("#fffaf0"));
    StrokePath(cr, [](cairo_t* c) { Circle(c, 1020, 320, 40); }, edge, 4);
    // Both hands start at the centre as separate sub-paths and are stroked together: one straight
    // up, 28 long, and a shorter one to the right and slightly down, close to four o'clock.
    StrokePath(cr, [](cairo_t* c) {
        cairo_move_to(c, 1020, 320);
        cairo_line_to(c, 1020, 292);
        cairo_move_to(c, 1020, 320);
        cairo_line_to(c, 1040, 328);
    }, edge, 4);
    Windows mid{Hex("#dbe9f6"), Hex("#8aa2b8"), 0.3, 14, 18, 8, 10};
    // These four buildings have their own generator, so changing them does not shift the trees,
    // which go on with rng.
    Rng rng2(515);
    for (double x : {120.0, 380.0, 1420.0, 1700.0}) {
        double w = rng2.Range(150, 220);
        Building(cr, rng2, x, w, rng2.Range(330, 420), B + 10, Hex("#c2ced8"), Hex("#4e5a66"), 3.5, &mid);
    }
    // Autumn trees around the plaza.
    const char* leaves[] = {"#f08a3c", "#e0553a", "#f2c14b", "#8cbf5a"};
    for (int i = 0; i < 14; ++i) {
        // Trees stand 150 apart from x 40 to 1990, each moved by up to 30 either way.
        double x = 40 + i * 150 + rng.Range(-30, 30);
        // The argument must equal the number of entries in leaves.
        Colour l = Hex(leaves[rng.Int(4)]);
        Tree(cr, rng, x, 640, rng.Range(170, 230), Hex("#6a4a34"), l, Lighter(l, 0.3), Hex("#4a3526"), 2.5);
    }
    // Painted after the buildings and trees to cover their feet, and before the fountain, which
    // stands on it.
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, 630, W, B - 630); }, Hex("#cfc6b4"));
    Fountain(cr, 1024, 660, Hex("#e9e2d4"), Hex("#4a4a52"));
    cairo_restore(cr);
}

void Tampa(cairo_t* cr) {
    Rng rng(606);
    // A page coordinate: the sky and sun are painted before the lift and subtract kLift, while the
    // sea uses it as it is.
    double horizon = 590;
    PaintSky(cr, W, H, Hex("#2a2a6c"), Hex("#df6f99"), 0.55, Hex("#ffcf8a"), horizon - kLift);
    Sun(cr, 700, 520 - kLift, 90, Hex("#ffe3a0"), Hex("#ff9e6a"));
    for (int i = 0; i < 6; ++i) {
        double x = rng.Range(150, 1950), y = rng.Range(110, 330), w = rng.Range(300, 520);
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x - w / 2, y, w, 26, 13); },
                 WithAlpha(Hex("#ff9fb4"), 0.8));
        // The darker bar is 70% as wide, shifted 30 to the right, and overlaps the lower 10 of the
        // pink one, like a shaded underside.
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x - w / 2 + 30, y + 16, w * 0.7, 14, 7); },
                 WithAlpha(Hex("#9a4f8e"), 0.6));
    }
    cairo_save(cr);
    cairo_translate(cr, 0, -kLift);
    Sea(cr, rng, W, horizon, B, Hex("#6a5a9c"), Hex("#e88aa6"), Hex("#ffe0b0"));
    // Sun's path on the water.
    for (int i = 0; i < 14; ++i) {
        // Strips widen towards the viewer, 60 for the first and 74 for the next, and are centred
        // on x 700 like the sun.
        double y = horizon + 8 + i * 12, w = 60 + i * 14;
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, 700 - w / 2, y, w, 5, 2.5); },
                 WithAlpha(Hex("#ffe6a0"), 0.7));
    }
    // The long bay bridge.
    Colour br = Hex("#3a2f66");
    SetColour(cr, br);
    cairo_rectangle(cr, 1100, 540, 948, 10);
    cairo_fill(cr);
    for (double px : {1350.0, 1750.0}) {
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, px - 6, 420, 12, 130); }, br);
        cairo_set_line_width(cr, 2);
        // Six cables go to each side, meeting the deck every 30 units up to 180 from the pylon.
        // They are gathered in one path and take the colour FillPath has just set.
        for (int k = 1; k <= 6; ++k) {
            cairo_move_to(cr, px, 425);
            cairo_line_to(cr, px - k * 30, 540);
            cairo_move_to(cr, px, 425);
            cairo_line_to(cr, px + k * 30, 540);
        }
        cairo_stroke(cr);
    }
    // Shore with warehouses and palms.
    Windows ware{Hex("#ffcf7a"), Hex("#4a3a6a"), 0.3, 30, 30, 16, 10};
    Building(cr, rng, 1180, 360, 560, B + 10, Hex("#5a4a82"), Hex("#251a33"), 3.5, &ware);
    // The roof overhangs the wall by 10 on each side and dips 2 below its top edge.
    DrawShaded(cr, [](cairo_t* c) { Polygon(c, {1170, 562, 1550, 562, 1520, 530, 1200, 530}); },
               {Hex("#6d5a96"), Hex("#251a33"), 3.5, 0.3, 0.2});
    Building(cr, rng, 1600, 260, 590, B + 10, Hex("#4e4078"), Hex("#251a33"), 3.5, &ware);
    FillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 0, 640, W, B - 640); }, Hex("#3a2d5c"));
    // Skatepark ramps in silhouette.
    Colour park = Hex("#4a3a72");
    // A quarter pipe: the curve climbs from the ground to a lip at y 520, followed by a flat top
    // 20 wide and a straight back. The next shape faces it, with its lip at 540.
    DrawShaded(cr, [](cairo_t* c) {
        cairo_move_to(c, 200, 645);
        cairo_curve_to(c, 330, 645, 400, 600, 410, 520);
        cairo_line_to(c, 430, 520);
        cairo_line_to(c, 430, 645);
        cairo_close_path(c);
    }, {park, Hex("#251a33"), 3.5, 0.2, 0.2});
    DrawShaded(cr, [](cairo_t* c) {
        cairo_move_to(c, 900, 645);
        cairo_line_to(c, 900, 540);
        cairo_line_to(c, 920, 540);
        cairo_curve_to(c, 930, 610, 990, 645, 1090, 645);
        cairo_close_path(c);
    }, {park, Hex("#251a33"), 3.5, 0.2, 0.2});
    for (double x : {120.0, 640.0, 1120.0}) {
        FillPath(cr, [&](cairo_t* c) { cairo_rectangle(c, x - 4, 400, 8, 245); }, Hex("#251a33"));
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x - 30, 388, 60, 22, 5); }, Hex("#251a33"));
        // Painted after the pole and lamp head so that the light spreads over them.
        PaintGlow(cr, x, 400, 70, WithAlpha(Hex("#fff1b8"), 0.7));
    }
    for (int i = 0; i < 8; ++i) {
        double x = 30 + i * 270 + rng.Range(-50, 50);
        // One dark colour throughout and a final 0 keep the palms as flat silhouettes; coming
        // last, they stand in front of everything.
        Palm(cr, x, 660, rng.Range(220, 300), rng.Range(-50, 50), Hex("#251a33"), Hex("#251a33"),
             Hex("#251a33"), 0);
    }
    cairo_restore(cr);
}

} // namespace

void PaintCityBackground(cairo_t* cr, int location) {
    // A location other than 4, 5 or 6 paints nothing and leaves the surface as it was.
    if (location == 4) Wilshire(cr);
    if (location == 5) LovePark(cr);
    if (location == 6) Tampa(cr);
}

} // namespace art

// Composed look check: eight camera shots along a short level, each as the
// game frames it (orthographic half height 20.8 units, camera 8 right of
// and 5 below the skater), tiles sampled from the atlas the way the game's
// mesh samples them, over the background and the drifting midground.
#include "ArtCommon.h"
#include "LocationStyle.h"
#include "Outputs.h"
#include "Tiles.h"
#include "Tokens.h"

#include "skater/SkaterSheets.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace art {

namespace {

constexpr double kTile = 10.0;       // world units per cell
constexpr double kCamHalfH = 20.8;   // orthographic size of the game camera
constexpr double kAtlasK = 11.130435; // atlas cells per texture width
constexpr int kShotW = 960, kShotH = 540;

// Level of the preview, row 0 at the top. Cells left 0 below a surface are
// filled with fill codes the way the level editor fills them.
const char* const kMap[] = {
    "0,0,0,0,0,0,0,0,0,0,0,0,42,0,63,58,0,0,0,0,0,43,0,0,74,71,72,73,0,0,0,14,6,10,11,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "2,2,15,2,22,7,8,9,2,36,2,44,5,26,1,56,25,37,38,39,47,48,49,2,67,68,68,69,70,2,23,1,1,1,4,12,11,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4,12,11,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,66,66,0,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,24,33,0,0,0,0,0,0,0,0,0,0,0,63,14,14,64,65,65,58,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,20,0,21,25,59,2,46,46,2,26,1,1,1,1,1,1,1,17",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,29,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,31,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,27,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,31,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
};

using Grid = std::vector<std::vector<int>>;

bool IsFillable(int code) { return code > 0 && !(code >= 27 && code <= 31) && code != 42 && code != 43; }

bool IsAirDecor(int code) {
    return code == 14 || code == 58 || (code >= 63 && code <= 66) || code == 6 || code == 10 ||
           code == 13 || code == 11 || code >= 71;
}

Grid BuildMap(uint64_t seed) {
    Grid g;
    for (const char* line : kMap) {
        std::vector<int> row;
        std::stringstream ss(line);
        std::string f;
        while (std::getline(ss, f, ',')) row.push_back(std::atoi(f.c_str()));
        g.push_back(row);
    }
    // Fill below every surface with the editor's weighted fill codes.
    static const int weights[16] = {27, 27, 28, 28, 29, 29, 30, 30, 30, 31, 31, 31, 31, 31, 31, 31};
    Rng rng(seed);
    for (size_t r = 0; r < g.size(); ++r)
        for (size_t c = 0; c < g[r].size(); ++c) {
            int code = g[r][c];
            if (!IsFillable(code) || IsAirDecor(code)) continue;
            for (size_t k = r + 1; k < g.size(); ++k)
                if (g[k][c] == 0) g[k][c] = weights[rng.Int(16)];
        }
    return g;
}

struct Shot {
    double skaterX, skaterY; // camera follows this skater
};

struct Sprite {
    int frame;
    double x, y, angle; // centre and rotation (degrees, counter-clockwise)
};

// Draws texture rectangle (px) of `tex` onto the world quad [x0,x1]x[y0,y1].
void DrawQuad(cairo_t* cr, cairo_surface_t* tex, double u0, double v0, double u1, double v1,
              double sx0, double sy0, double sx1, double sy1) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tex);
    cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    double sx = (u1 - u0) / (sx1 - sx0), sy = (v1 - v0) / (sy1 - sy0);
    cairo_matrix_init(&m, sx, 0, 0, sy, u0 - sx0 * sx, v0 - sy0 * sy);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, sx0, sy0, sx1 - sx0, sy1 - sy0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void RenderShot(cairo_t* cr, const Grid& map, const Shot& shot, const std::vector<Sprite>& sprites,
                cairo_surface_t* atlas, cairo_surface_t* bg, cairo_surface_t* mid,
                cairo_surface_t* sheet, cairo_surface_t* tokenLife, cairo_surface_t* token3x) {
    double ppu = kShotH / (2 * kCamHalfH);
    double camX = shot.skaterX + 8, camY = shot.skaterY - 5;
    double halfW = kShotW / ppu / 2;
    auto toSx = [&](double x) { return (x - (camX - halfW)) * ppu; };
    auto toSy = [&](double y) { return ((camY + kCamHalfH) - y) * ppu; };

    // Background: fixed to the view, scaled to cover it.
    double bw = cairo_image_surface_get_width(bg), bh = cairo_image_surface_get_height(bg);
    double s = std::fmax(kShotW / bw, kShotH / bh);
    DrawQuad(cr, bg, 0, 0, bw, bh, (kShotW - bw * s) / 2, (kShotH - bh * s) / 2,
             (kShotW + bw * s) / 2, (kShotH + bh * s) / 2);

    // Midground: a 112 x 56 unit layer drifting with the camera as the game
    // moves it (start camera at the level start, skater (24, -5.7)).
    double startCamX = 24 + 8, startCamY = -5.7 - 5;
    double fx = (camX - startCamX) / (kTile * 150), fy = (camY - startCamY) / (kTile * 25);
    double lx = 8 + (-18 - 8) * fx, ly = -8.5 - (20 - -8.5) * fy;
    ly = std::fmin(15.0, std::fmax(-17.0, ly));
    lx = std::fmin(5.0, std::fmax(-15.0, lx));
    double mcx = camX + lx, mcy = camY + ly, mw = 112, mh = 56;
    double mwpx = cairo_image_surface_get_width(mid), mhpx = cairo_image_surface_get_height(mid);
    DrawQuad(cr, mid, 0, 0, mwpx, mhpx, toSx(mcx - mw / 2), toSy(mcy + mh / 2), toSx(mcx + mw / 2),
             toSy(mcy - mh / 2));

    // Map mesh: adjacent quads must not leave antialiasing seams.
    const double atlasW = cairo_image_surface_get_width(atlas);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (size_t r = 0; r < map.size(); ++r)
        for (size_t c = 0; c < map[r].size(); ++c) {
            int code = map[r][c];
            if (code <= 0 || code == 42 || code == 43) continue;
            double a = code % 11, b = code / 11;
            double uL = (a + 0.003) / kAtlasK * atlasW, uR = (a + 1 - 0.003) / kAtlasK * atlasW;
            double vT = (b + 0.003) / kAtlasK * atlasW, vB = (b + 1 - 0.003) / kAtlasK * atlasW;
            double x0 = kTile * (c - 0.5), y0 = -kTile * (r - 0.5);
            DrawQuad(cr, atlas, uL, vT, uR, vB, toSx(x0), toSy(y0), toSx(x0 + kTile),
                     toSy(y0 - kTile));
        }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    // Tokens stand on their cell's bottom edge, as the loader places them.
    for (size_t r = 0; r < map.size(); ++r)
        for (size_t c = 0; c < map[r].size(); ++c) {
            int code = map[r][c];
            if (code != 42 && code != 43) continue;
            cairo_surface_t* t = code == 42 ? tokenLife : token3x;
            double cx = kTile * c, cy = -kTile * r - 5 + 3.4, h = 2.9;
            DrawQuad(cr, t, 0, 0, 256, 256, toSx(cx - h), toSy(cy + h), toSx(cx + h), toSy(cy - h));
        }

    const double sheetCell = sheet ? cairo_image_surface_get_width(sheet) * 23.0 / 256.0 : 0;
    for (const Sprite& sp : sprites) {
        if (!sheet) break;
        int col = sp.frame % 11, row = sp.frame / 11;
        cairo_save(cr);
        cairo_translate(cr, toSx(sp.x), toSy(sp.y));
        cairo_rotate(cr, -sp.angle * M_PI / 180);
        double h = 5 * ppu;
        DrawQuad(cr, sheet, col * sheetCell, row * sheetCell, (col + 1) * sheetCell,
                 (row + 1) * sheetCell, -h, -h, h, h);
        cairo_restore(cr);
    }
}

// HUD of the game scene over a shot: quads from the GUI atlas at their
// anchors (paddings in world units from the view's corners), and the texts.
void DrawHud(cairo_t* cr, cairo_surface_t* gui, int location, bool manual) {
    double ppu = kShotH / (2 * kCamHalfH);
    double viewW = kShotW / ppu, viewH = 2 * kCamHalfH;
    enum Corner { TL, TR, BL, BR };
    // Rectangles are in the 512 layout, whatever size the atlas is drawn at.
    const double k = cairo_image_surface_get_width(gui) / 512.0;
    auto quad = [&](Corner c, double px, double py, double w, double h, double x1, double y1,
                    double x2, double y2) {
        x1 *= k, y1 *= k, x2 *= k, y2 *= k;
        double cx = (c == TL || c == BL) ? px : viewW - px;
        double cy = (c == TL || c == TR) ? py : viewH - py;
        DrawQuad(cr, gui, x1, y1, x2, y2, (cx - w / 2) * ppu, (cy - h / 2) * ppu, (cx + w / 2) * ppu,
                 (cy + h / 2) * ppu);
    };
    if (location == 4)
        quad(TL, 3.5, 3.5, 5.6, 5.6, 402, 273, 497, 368);
    else
        quad(TL, 3.5, 3.5, 5.6, 5.6, 305, 273, 400, 368);
    quad(TL, 6, 2, 2, 2, 71, 2, 128, 68);
    quad(TR, 2, 4.2, 2, 2, 2, 2, 68, 68);
    quad(TR, 2, 1.8, 2, 2, 5 + 85, 253 + 85, 5 + 170, 253 + 170); // star 5
    if (manual) {
        quad(BR, 10, 7, 12, 9.6, 319, 90, 491, 237);
        quad(BR, 10, 7.4, 7.6, 6, 418, 2, 509, 80);
    } else {
        quad(BR, 9, 5, 11.2, 6.8, 1, 164, 146, 248);
    }
    quad(BL, 9, 5, 11.2, 6.8, 1, 74, 146, 158);
    // Texts: left-aligned from their anchors on the left, right-aligned on
    // the right, in the HUD's ink (0.1, 0.1, 0.2).
    Colour ink{0.1, 0.1, 0.2, 1};
    auto text = [&](Corner c, double px, double py, const std::string& s, double size) {
        SetFont(cr, Font::SpartanBlack, size * ppu);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        double x = (c == TL) ? px * ppu : (viewW - px) * ppu - e.x_advance;
        double y = (py + size * 0.85) * ppu;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, s.c_str());
        SetColour(cr, WithAlpha(Hex("#ffffff"), 0.85));
        cairo_set_line_width(cr, 0.35 * ppu);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        SetColour(cr, ink);
        cairo_fill(cr);
    };
    text(TL, 8, 0.5, "4", 2.6);
    text(TL, 11, 0.5, "KICKFLIP + 50-50", 2.0);
    text(TR, 4, 0.5, "12450", 2.6);
    text(TR, 4, 2.9, "2/5", 2.6);
}

} // namespace

bool WritePreview(const std::string& outPng, int location) {
    const LocationStyle& st = StyleFor(location);
    Grid map = BuildMap(st.seed);
    cairo_surface_t* atlas = BuildTileAtlas(st);
    cairo_surface_t* bg = MakeBackground(location);
    cairo_surface_t* mid = MakeMidground(location);
    cairo_surface_t* tokenLife = MakeTokenLife();
    cairo_surface_t* token3x = MakeToken3x();
    cairo_surface_t* gui = MakeGuiLayout();
    // The sheet in the loose layout it is drawn in, one cell per frame, as the game shows them.
    skater::SheetReport drawing;
    cairo_surface_t* sheet = skater::DrawSkaterSheet((location - 1) % 5 + 1, drawing);

    // Feet of a rolling skater on half ground of row r: -10 r - 0.7.
    auto onHalf = [](int r) { return -10.0 * r - 0.7 + 5; };
    auto onFull = [](int r) { return -10.0 * r + 5 - 0.7 + 5; };
    std::vector<Shot> shots = {{24, onHalf(1)},  {95, onHalf(1)},  {175, onHalf(1)},
                               {245, onHalf(1)}, {318, onFull(1)}, {412, onFull(4)},
                               {468, onHalf(4)}, {540, onFull(4)}};
    std::vector<Sprite> sprites = {
        {0, 24, onHalf(1), 0},                   // rolling at the start
        {43, 60, -5 - 0.45 + 5, 0},              // 50-50 on the flat rail
        {14, 90, onHalf(1) + 7.5, 8},            // ollie over the barrier
        {86, 183, -5 - 1.9 + 5, 0},              // boardslide on the ledge
        {24, 228, onHalf(1) + 6, 0},             // kickflip over the spikes
        {43, 262, -10 + 0.4 + 5 - 0.9 + 5, 0},   // grinding the car roof
        {113, 347, -12.5 - 0.45 + 5 + 2.5, -26}, // down the handrail
        {16, 432, onFull(4) + 4, -6},            // over the gap
        {55, 482, onHalf(4), 0},                 // victory at the finish
        {2, 540, onFull(4), 0},                  // pushing past the walls
    };

    int cols = 4, rows = 2;
    cairo_surface_t* out = NewSurface(kShotW * cols, kShotH * rows);
    cairo_t* cr = cairo_create(out);
    for (size_t i = 0; i < shots.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, (i % cols) * kShotW, (i / cols) * kShotH);
        cairo_rectangle(cr, 0, 0, kShotW, kShotH);
        cairo_clip(cr);
        RenderShot(cr, map, shots[i], sprites, atlas, bg, mid, sheet, tokenLife, token3x);
        if (i == 0 || i == 4) DrawHud(cr, gui, location, i == 4);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    bool ok = WritePng(out, outPng);
    cairo_surface_destroy(out);
    cairo_surface_destroy(atlas);
    cairo_surface_destroy(bg);
    cairo_surface_destroy(mid);
    cairo_surface_destroy(tokenLife);
    cairo_surface_destroy(token3x);
    cairo_surface_destroy(gui);
    if (sheet) cairo_surface_destroy(sheet);
    return ok;
}

} // namespace art

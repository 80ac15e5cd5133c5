// The level grid's pictures: one 128 x 128 picture per level in a 1024
// atlas (a window of the level's map drawn with its location's tiles over
// its background, or a card in the location's colour while the level text
// does not exist), the padlock, the award icon atlas and its legend.
#include "FrontEnd.h"

#include "LocationStyle.h"
#include "Outputs.h"
#include "Tiles.h"
#include "Tokens.h"
#include "UiKit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace art {

using namespace ui;

namespace {

using Grid = std::vector<std::vector<int>>;

// The level text format: lines up to the first blank one, comma separated
// integers, the first line's field count is the width. A text that does not
// parse gives an empty grid (the card is drawn instead).
Grid ReadLevel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream all;
    all << in.rdbuf();
    Grid g;
    std::string line;
    size_t width = 0;
    auto trim = [](std::string s) {
        size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    while (std::getline(all, line)) {
        line = trim(line);
        if (line.empty()) break;
        std::vector<int> row;
        std::stringstream ls(line);
        std::string f;
        while (std::getline(ls, f, ',')) {
            f = trim(f);
            char* end = nullptr;
            long v = std::strtol(f.c_str(), &end, 10);
            if (f.empty() || *end != '\0') return {};
            row.push_back(static_cast<int>(v));
        }
        if (line.back() == ',') return {}; // an empty last field does not parse
        if (g.empty()) width = row.size();
        if (row.size() > width) return {};
        row.resize(width, 0);
        g.push_back(row);
    }
    return g;
}

int LocationOfLevel(int level) {
    static const int bounds[][2] = {{4, 3}, {8, 1}, {12, 2}, {16, 4}, {20, 5}, {24, 3},
                                    {28, 1}, {32, 2}, {36, 4}, {40, 5}, {48, 6}};
    for (auto [last, loc] : bounds)
        if (level <= last) return loc;
    return 6;
}

const char* LocationName(int loc) {
    static const char* names[] = {"", "CARLSBAD", "HOLLYWOOD", "DOGTOWN", "WILSHIRE", "LOVE PARK", "TAMPA"};
    return names[loc];
}

Colour LocationColour(int loc) {
    static const char* hex[] = {"#000000", "#f0a04b", "#ff5e8a", "#25aebf", "#5b4bc4", "#3cbf6a", "#ff6f3a"};
    return Hex(hex[loc]);
}

bool IsPlainGround(int code) { return code == 1 || code == 2 || (code >= 27 && code <= 31); }

// The most eventful window of the map, `cols` x `rows` cells, its surface a
// little below the middle (the window may reach above the map's top row,
// which is open air).
void PickWindow(const Grid& g, int cols, int rows, int& c0, int& r0) {
    int h = static_cast<int>(g.size()), w = static_cast<int>(g[0].size());
    std::vector<int> feature(w, 0), surface(w, -1);
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r) {
            int code = g[r][c];
            if (code <= 0) continue;
            if (surface[c] < 0 && !(code >= 27 && code <= 31)) surface[c] = r;
            if (!IsPlainGround(code)) feature[c] += (code == 42 || code == 43) ? 2 : 1;
        }
    int best = -1;
    c0 = 0;
    for (int s = 0; s + cols <= std::max(w, cols); ++s) {
        int score = 0;
        for (int c = s; c < std::min(w, s + cols); ++c) score += feature[c];
        if (score > best) best = score, c0 = s;
    }
    std::vector<int> tops;
    for (int c = c0; c < std::min(w, c0 + cols); ++c)
        if (surface[c] >= 0) tops.push_back(surface[c]);
    int top = 1;
    if (!tops.empty()) {
        std::sort(tops.begin(), tops.end());
        top = tops[tops.size() / 2];
    }
    r0 = std::min(h - rows, top - rows * 6 / 10);
}

// Atlases and backgrounds are drawn once per location.
struct LocationArt {
    cairo_surface_t* atlas = nullptr;
    cairo_surface_t* background = nullptr;
};

class ArtCache {
public:
    ~ArtCache() {
        for (auto& kv : art) {
            cairo_surface_destroy(kv.second.atlas);
            cairo_surface_destroy(kv.second.background);
        }
    }
    const LocationArt& For(int loc) {
        auto it = art.find(loc);
        if (it != art.end()) return it->second;
        LocationArt a{BuildTileAtlas(StyleFor(loc)), MakeBackground(loc)};
        return art[loc] = a;
    }

private:
    std::map<int, LocationArt> art;
};

void PaintSurfaceRect(cairo_t* cr, cairo_surface_t* src, double u0, double v0, double u1, double v1,
                      double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / (u1 - u0), h / (v1 - v0));
    cairo_set_source_surface(cr, src, -u0, -v0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

constexpr int kPic = 128;     // picture pitch in the atlas
constexpr double kCardInset = 3;

void NumberBadge(cairo_t* cr, double cx, double cy, double r, int n) {
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx, cy + 1.5, r); }, WithAlpha(Hex("#000000"), 0.3));
    Panel(cr, {cx - r, cy - r, 2 * r, 2 * r}, r, Hex("#ffffff"), {0, 0, 0, 0}, 3, 0);
    TextStyle t;
    t.size = FitSize(cr, t.font, std::to_string(n), r * 1.3, r * 1.05, r * 1.05);
    t.fill = kInk;
    Text(cr, std::to_string(n), cx, cy, t);
}

void MapPicture(cairo_t* cr, const Grid& g, const LocationArt& art, double x, double y, double size) {
    const int cols = 7, rows = 7;
    int c0, r0;
    PickWindow(g, cols, rows, c0, r0);
    double cell = size / cols;
    double bw = cairo_image_surface_get_width(art.background), bh = cairo_image_surface_get_height(art.background);
    // Background: the middle of the picture, its horizon behind the surface.
    double vis = bh * 0.62;
    PaintSurfaceRect(cr, art.background, bw / 2 - vis / 2, bh * 0.2, bw / 2 + vis / 2, bh * 0.2 + vis, x, y,
                     size, size);
    const double atlasW = cairo_image_surface_get_width(art.atlas), K = 256.0 / 23.0;
    for (int r = std::max(0, r0); r < std::min<int>(g.size(), r0 + rows); ++r)
        for (int c = c0; c < std::min<int>(g[r].size(), c0 + cols); ++c) {
            int code = g[r][c];
            double px = x + (c - c0) * cell, py = y + (r - r0) * cell;
            if (code == 42 || code == 43) {
                double tr = cell * 0.36;
                if (code == 42)
                    DrawLevelToken(cr, px + cell / 2, py + cell - tr * 1.2, tr);
                else
                    DrawMultiplierToken(cr, px + cell / 2, py + cell - tr * 1.2, tr);
                continue;
            }
            if (code <= 0 || code > 74) continue;
            double a = code % 11, b = code / 11;
            double u0 = (a + 0.003) / K * atlasW, u1 = (a + 1 - 0.003) / K * atlasW;
            double v0 = (b + 0.003) / K * atlasW, v1 = (b + 1 - 0.003) / K * atlasW;
            // Whole pixels on both sides, so neighbouring cells leave no seam.
            double x0 = std::floor(px), x1 = std::floor(px + cell), y0 = std::floor(py), y1 = std::floor(py + cell);
            PaintSurfaceRect(cr, art.atlas, u0, v0, u1, v1, x0, y0, x1 - x0, y1 - y0);
        }
}

void CardPicture(cairo_t* cr, int level, double x, double y, double size) {
    int loc = LocationOfLevel(level);
    Colour c = LocationColour(loc);
    PaintVertical(cr, y, Lighter(c, 0.3), y + size, Darker(c, 0.25));
    cairo_push_group(cr);
    Sunburst(cr, x + size / 2, y + size * 0.45, size, {0, 0, 0, 0}, Hex("#ffffff"), 12, level * 0.1);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.14);
    TextStyle t;
    t.size = size * 0.5;
    t.outlineWidth = size * 0.035;
    t.shadow = size * 0.03;
    Text(cr, std::to_string(level), x + size / 2, y + size * 0.43, t);
    FillPath(cr, [&](cairo_t* q) { cairo_rectangle(q, x, y + size * 0.76, size, size * 0.24); },
             WithAlpha(Darker(c, 0.5), 0.6));
    TextStyle n;
    n.size = FitSize(cr, n.font, LocationName(loc), size * 0.8, size * 0.13, size * 0.13);
    Text(cr, LocationName(loc), x + size / 2, y + size * 0.88, n);
}

} // namespace

cairo_surface_t* MakeLevelPictureAtlas(const std::string& levelsDir) {
    // Picture of level g + 1 at (1 + 128 (g mod 8), 1 + 128 (g div 8)), 128 px
    // square; each card keeps 3 px inside it so neighbours never bleed.
    cairo_surface_t* s = NewSurface(1024, 1024);
    cairo_t* cr = cairo_create(s);
    ArtCache cache;
    for (int g = 0; g < 48; ++g) {
        int level = g + 1;
        double x = 1 + kPic * (g % 8) + kCardInset, y = 1 + kPic * (g / 8) + kCardInset;
        double size = kPic - 2 * kCardInset;
        if (g % 8 == 7) size -= 1; // the last column's picture ends at 1025: keep it on the texture
        Grid grid = ReadLevel(levelsDir + "/Level" + std::to_string(level) + ".txt");
        double radius = 16;
        cairo_save(cr);
        cairo_new_path(cr);
        RoundedRect(cr, x + 2, y + 2, size - 4, size - 4, radius);
        cairo_clip(cr);
        if (!grid.empty() && !grid[0].empty())
            MapPicture(cr, grid, cache.For(LocationOfLevel(level)), x + 2, y + 2, size - 4);
        else
            CardPicture(cr, level, x + 2, y + 2, size - 4);
        cairo_restore(cr);
        StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, x + 2, y + 2, size - 4, size - 4, radius); }, kInk, 4);
        StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, x + 5, y + 5, size - 10, size - 10, radius - 3); },
                   WithAlpha(kWhite, 0.55), 2);
        if (!grid.empty()) NumberBadge(cr, x + 24, y + 24, 18, level);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakePadlockPicture() {
    // 256 x 256, the shape of a level card (its 3-px margin at twice the size).
    cairo_surface_t* s = NewSurface(256, 256);
    cairo_t* cr = cairo_create(s);
    Box card{6, 6, 244, 244};
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRect(cr, card.x + 4, card.y + 4, card.w - 8, card.h - 8, 32);
    cairo_clip(cr);
    PaintVertical(cr, card.y, Hex("#5a6283"), card.y + card.h, Hex("#2b3048"));
    Stripes(cr, card, WithAlpha(Hex("#ffffff"), 0.05), 18, 22, 1);
    cairo_restore(cr);
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, card.x + 4, card.y + 4, card.w - 8, card.h - 8, 32); }, kInk, 8);
    StrokePath(cr, [&](cairo_t* c) { RoundedRect(c, card.x + 10, card.y + 10, card.w - 20, card.h - 20, 26); },
               WithAlpha(kWhite, 0.25), 4);
    DrawIcon(cr, Icon::Lock, 128, 132, 170);
    cairo_destroy(cr);
    return s;
}

namespace {

// The three badges of an award set in a 120 x 56 box.
void AwardRow(cairo_t* cr, double x, double y, int bits) {
    Panel(cr, {x, y, 120, 56}, 28, WithAlpha(Hex("#1d2236"), 0.82), {0, 0, 0, 0}, 3, 0);
    AwardBadge(cr, Award::NoSlams, x + 22, y + 28, 19, bits & 4);
    AwardBadge(cr, Award::HighScore, x + 60, y + 28, 19, bits & 2);
    AwardBadge(cr, Award::Tokens, x + 98, y + 28, 19, bits & 1);
}

} // namespace

cairo_surface_t* MakeAwardIconAtlas() {
    // 256 x 256: cell k (128 x 64, column k mod 2, row k div 2) shows award
    // set k + 1 (tokens 1, score 2, no slams 4); cell 7 shows none.
    cairo_surface_t* s = NewSurface(256, 256);
    cairo_t* cr = cairo_create(s);
    for (int k = 0; k < 8; ++k) {
        int bits = k == 7 ? 0 : k + 1;
        AwardRow(cr, 128 * (k % 2) + 4, 64 * (k / 2) + 4, bits);
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeLevelLegend() {
    // 1024 x 192: what the three award badges mean.
    cairo_surface_t* s = NewSurface(1024, 192);
    cairo_t* cr = cairo_create(s);
    Panel(cr, {8, 8, 1008, 176}, 60, WithAlpha(Hex("#1d2236"), 0.85), WithAlpha(Hex("#5a64a8"), 1), 6, 0);
    struct Item {
        Award a;
        const char* label;
    };
    const Item items[] = {{Award::NoSlams, "NO SLAMS"}, {Award::HighScore, "HIGH SCORE"}, {Award::Tokens, "ALL TOKENS"}};
    for (int i = 0; i < 3; ++i) {
        double x = 24 + i * 326;
        AwardBadge(cr, items[i].a, x + 50, 96, 46, true);
        TextStyle t;
        t.size = FitSize(cr, t.font, items[i].label, 190, 44, 44);
        t.outlineWidth = 3;
        Text(cr, items[i].label, x + 110, 98, t, -1);
    }
    cairo_destroy(cr);
    return s;
}

} // namespace art

// editor_atlas_check ASSETS_DIR
// The editor atlases must show, in cell t of their 16 x 16 grid, the game
// atlas's picture of code t: the editor's uv arithmetic and the game's
// differ, and a cell shifted by one would paint the wrong tile in every map
// the editor opens. The game atlases are packed, so each code's picture is
// put back into its 184 px cell from the rectangle the committed table
// (location_tiles_HD.uv.h) gives it. Code 0 and cells past the palette must
// stay transparent. Compares each cell's mean colour and coverage, leaving
// out the corner that carries the code tag.
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
};

bool Load(const std::string& path, Image& img) {
    int n = 0;
    unsigned char* d = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
    if (!d) return false;
    img.px.assign(d, d + static_cast<size_t>(img.w) * img.h * 4);
    stbi_image_free(d);
    return true;
}

struct Mean {
    double r = 0, g = 0, b = 0, a = 0; // colour weighted by coverage, 0..1
};

// Mean over a square cell at (x0, y0) of `size` px, without the top-left
// tag corner (tagW x tagH px).
Mean CellMean(const Image& img, int x0, int y0, int size, int tagW, int tagH) {
    Mean m;
    int count = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (x < tagW && y < tagH) continue;
            const unsigned char* p = &img.px[(static_cast<size_t>(y0 + y) * img.w + x0 + x) * 4];
            double a = p[3] / 255.0;
            m.r += p[0] / 255.0 * a;
            m.g += p[1] / 255.0 * a;
            m.b += p[2] / 255.0 * a;
            m.a += a;
            ++count;
        }
    m.r /= count, m.g /= count, m.b /= count, m.a /= count;
    return m;
}

struct Rect {
    int x, y, w, h, frameX, frameY, frameW, frameH;
};

// The table's atlas size and its rectangles in code order; false when it
// cannot be read or does not hold `codes` of them.
bool LoadTable(const std::string& path, int codes, int& atlasW, int& atlasH, std::vector<Rect>& rects) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return false;
    const std::string s = text.str();
    std::smatch m;
    if (!std::regex_search(s, m, std::regex(R"(kWidth = (\d+), kHeight = (\d+);)"))) return false;
    atlasW = std::stoi(m[1]), atlasH = std::stoi(m[2]);
    const std::regex entry(R"(\{(\d+), (\d+), (\d+), (\d+), (\d+), (\d+), (\d+), (\d+), kWidth, kHeight\})");
    rects.clear();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::smatch& e = *it;
        rects.push_back({std::stoi(e[1]), std::stoi(e[2]), std::stoi(e[3]), std::stoi(e[4]), std::stoi(e[5]),
                         std::stoi(e[6]), std::stoi(e[7]), std::stoi(e[8])});
    }
    return static_cast<int>(rects.size()) == codes;
}

// The picture of one code in its whole cell: transparent but for the part
// the packed atlas keeps.
Image Cell(const Image& atlas, const Rect& r) {
    Image cell;
    cell.w = r.frameW, cell.h = r.frameH;
    cell.px.assign(static_cast<size_t>(cell.w) * cell.h * 4, 0);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            for (int c = 0; c < 4; ++c)
                cell.px[(static_cast<size_t>(r.frameY + y) * cell.w + r.frameX + x) * 4 + c] =
                    atlas.px[(static_cast<size_t>(r.y + y) * atlas.w + r.x + x) * 4 + c];
    return cell;
}

bool Transparent(const Image& img, int x0, int y0, int size) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (img.px[(static_cast<size_t>(y0 + y) * img.w + x0 + x) * 4 + 3] != 0) return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_atlas_check ASSETS_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    constexpr int kGameCell = 184, kEdCell = 64, kEdCols = 16, kCodes = 75;
    // The tag corner, in editor pixels and in game pixels (with a margin
    // for the filter's reach).
    constexpr int kTagW = 26, kTagH = 16;
    const int gameTagW = kTagW * kGameCell / kEdCell + 3, gameTagH = kTagH * kGameCell / kEdCell + 3;
    const std::string tablePath = dir + "/location_tiles_HD.uv.h";
    int atlasW = 0, atlasH = 0;
    std::vector<Rect> rects;
    if (!LoadTable(tablePath, kCodes, atlasW, atlasH, rects)) {
        std::printf("%s: cannot read %d cell rectangles\n", tablePath.c_str(), kCodes);
        return 1;
    }
    int faults = 0;
    for (const Rect& r : rects)
        if (r.frameW != kGameCell || r.frameH != kGameCell || r.x < 0 || r.y < 0 || r.x + r.w > atlasW ||
            r.y + r.h > atlasH || r.frameX < 0 || r.frameY < 0 || r.frameX + r.w > r.frameW ||
            r.frameY + r.h > r.frameH) {
            std::printf("%s: cell %d is not a part of a %d px cell inside the atlas\n", tablePath.c_str(),
                        static_cast<int>(&r - rects.data()), kGameCell);
            return 1;
        }
    for (int n = 1; n <= 6; ++n) {
        std::string gamePath = dir + "/location" + std::to_string(n) + "_tiles_HD.png";
        std::string edPath = dir + "/location" + std::to_string(n) + "_tiles.png";
        Image game, ed;
        if (!Load(gamePath, game) || !Load(edPath, ed)) {
            std::printf("cannot read %s or %s\n", gamePath.c_str(), edPath.c_str());
            ++faults;
            continue;
        }
        if (ed.w != kEdCell * kEdCols || ed.h != ed.w || game.w != atlasW || game.h != atlasH) {
            std::printf("%s: %d x %d, the game atlas %d x %d (its table: %d x %d)\n", edPath.c_str(), ed.w, ed.h,
                        game.w, game.h, atlasW, atlasH);
            ++faults;
            continue;
        }
        for (int t = 0; t < kEdCols * kEdCols; ++t) {
            int ex = (t % kEdCols) * kEdCell, ey = (t / kEdCols) * kEdCell;
            Image cell;
            if (t < kCodes) cell = Cell(game, rects[static_cast<size_t>(t)]);
            bool drawn = t > 0 && t < kCodes && !Transparent(cell, 0, 0, kGameCell);
            if (!drawn) {
                if (!Transparent(ed, ex, ey, kEdCell)) {
                    std::printf("%s: cell %d should be transparent\n", edPath.c_str(), t);
                    ++faults;
                }
                continue;
            }
            Mean g = CellMean(cell, 0, 0, kGameCell, gameTagW, gameTagH);
            Mean e = CellMean(ed, ex, ey, kEdCell, kTagW, kTagH);
            double d = std::fmax(std::fmax(std::fabs(g.r - e.r), std::fabs(g.g - e.g)),
                                 std::fmax(std::fabs(g.b - e.b), std::fabs(g.a - e.a)));
            if (d > 0.03) {
                std::printf("%s: cell %d is not the game's picture of code %d (mean differs by %.3f)\n",
                            edPath.c_str(), t, t, d);
                ++faults;
            }
        }
    }
    if (faults) std::printf("%d faults\n", faults);
    return faults ? 1 : 0;
}

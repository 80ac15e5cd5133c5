// editor_atlas_check ASSETS_DIR
// The editor atlases must show, in cell t of their 16 x 16 grid, the game
// atlas's picture of code t (its 11 x 11 grid): the editor's uv arithmetic
// and the game's differ, and a cell shifted by one would paint the wrong
// tile in every map the editor opens. Code 0 and cells past the palette
// must stay transparent. Compares each cell's mean colour and coverage,
// leaving out the corner that carries the code tag.
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>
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
    constexpr int kGameCell = 184, kGameCols = 11, kEdCell = 64, kEdCols = 16, kCodes = 75;
    // The tag corner, in editor pixels and in game pixels (with a margin
    // for the filter's reach).
    constexpr int kTagW = 26, kTagH = 16;
    const int gameTagW = kTagW * kGameCell / kEdCell + 3, gameTagH = kTagH * kGameCell / kEdCell + 3;
    int faults = 0;
    for (int n = 1; n <= 6; ++n) {
        std::string gamePath = dir + "/location" + std::to_string(n) + "_tiles_HD.png";
        std::string edPath = dir + "/location" + std::to_string(n) + "_tiles.png";
        Image game, ed;
        if (!Load(gamePath, game) || !Load(edPath, ed)) {
            std::printf("cannot read %s or %s\n", gamePath.c_str(), edPath.c_str());
            ++faults;
            continue;
        }
        if (ed.w != kEdCell * kEdCols || ed.h != ed.w || game.w != 2048 || game.h != 2048) {
            std::printf("%s: %d x %d, the game atlas %d x %d\n", edPath.c_str(), ed.w, ed.h, game.w, game.h);
            ++faults;
            continue;
        }
        for (int t = 0; t < kEdCols * kEdCols; ++t) {
            int ex = (t % kEdCols) * kEdCell, ey = (t / kEdCols) * kEdCell;
            bool drawn = t > 0 && t < kCodes &&
                         !Transparent(game, (t % kGameCols) * kGameCell, (t / kGameCols) * kGameCell, kGameCell);
            if (!drawn) {
                if (!Transparent(ed, ex, ey, kEdCell)) {
                    std::printf("%s: cell %d should be transparent\n", edPath.c_str(), t);
                    ++faults;
                }
                continue;
            }
            Mean g = CellMean(game, (t % kGameCols) * kGameCell, (t / kGameCols) * kGameCell, kGameCell,
                              gameTagW, gameTagH);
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

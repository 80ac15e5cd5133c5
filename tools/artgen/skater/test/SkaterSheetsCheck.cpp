// Draws all six skater sheets into OUTDIR and fails when the sheet writer reports a problem,
// a loose sheet is not laid out as drawn (every cell drawn, its clear ring empty, nothing
// outside the 11 x 11 cells), or a packed sheet is not what the game reads through the
// committed table: each frame's rectangle must hold exactly that frame of the loose sheet,
// lose nothing of it, and nothing may lie outside the rectangles. Run by ctest as
// skater_sheets_clean.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/SkaterFrames/SkaterFrames.uv.h"

#include "../SkaterLooks.h"
#include "../SkaterPoses.h"
#include "../SkaterSheets.h"

namespace {

using namespace skater;
namespace table = atlas::skater_frames;

// A PNG read back, or why not.
struct Picture {
    cairo_surface_t* s = nullptr;
    int w = 0, h = 0;
    std::string error;
    explicit Picture(const std::string& path) {
        s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            error = path + ": cannot be read back";
            return;
        }
        w = cairo_image_surface_get_width(s);
        h = cairo_image_surface_get_height(s);
    }
    ~Picture() { cairo_surface_destroy(s); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    uint32_t At(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    bool Shows(int x, int y) const { return (At(x, y) >> 24) != 0; }
};

// Layout faults of a loose sheet as drawn.
std::vector<std::string> LooseProblems(const std::string& path, const Picture& p) {
    if (!p.error.empty()) return {p.error};
    if (p.w != kSheetSize || p.h != kSheetSize) return {path + ": " + std::to_string(p.w) + " x " + std::to_string(p.h)};
    std::vector<std::string> out;
    const int grid = kCellsAcross * kCellSize;
    bool outside = false;
    for (int y = 0; y < kSheetSize; ++y)
        for (int x = y < grid ? grid : 0; x < kSheetSize; ++x) outside = outside || p.Shows(x, y);
    if (outside) out.push_back(path + ": drawing outside the cells");
    for (int cell = 0; cell < kSheetCells; ++cell) {
        const int x0 = (cell % kCellsAcross) * kCellSize, y0 = (cell / kCellsAcross) * kCellSize;
        bool drawn = false, ringClear = true;
        for (int y = 0; y < kCellSize; ++y) {
            for (int x = 0; x < kCellSize; ++x) {
                if (!p.Shows(x0 + x, y0 + y)) continue;
                if (x < kClearRing || y < kClearRing || x >= kCellSize - kClearRing || y >= kCellSize - kClearRing)
                    ringClear = false;
                else
                    drawn = true;
            }
        }
        const std::string where = path + " cell " + std::to_string(cell);
        if (!drawn) out.push_back(where + ": empty");
        if (!ringClear) out.push_back(where + ": its clear ring is drawn on");
    }
    return out;
}

// Faults of a packed sheet read through the table, against the loose sheet it came from.
std::vector<std::string> PackedProblems(const std::string& path, const Picture& packed, const Picture& loose) {
    if (!packed.error.empty()) return {packed.error};
    if (packed.w != table::kWidth || packed.h != table::kHeight)
        return {path + ": " + std::to_string(packed.w) + " x " + std::to_string(packed.h) + ", the table says " +
                std::to_string(table::kWidth) + " x " + std::to_string(table::kHeight)};
    std::vector<std::string> out;
    std::vector<bool> covered(static_cast<size_t>(packed.w) * packed.h, false);
    for (int frame = 0; frame < kSheetCells; ++frame) {
        const engine::AtlasRect& r = table::frames[frame];
        const std::string where = path + " frame " + std::to_string(frame);
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > packed.w || r.y + r.h > packed.h ||
            r.frameW != kCellSize || r.frameH != kCellSize || r.frameX < 0 || r.frameY < 0 ||
            r.frameX + r.w > kCellSize || r.frameY + r.h > kCellSize) {
            out.push_back(where + ": its rectangle does not fit the sheet or the cell");
            continue;
        }
        const int cx = (frame % kCellsAcross) * kCellSize, cy = (frame / kCellsAcross) * kCellSize;
        bool same = true, lost = false;
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < kCellSize; ++x) {
                const bool inside = x >= r.frameX && x < r.frameX + r.w && y >= r.frameY && y < r.frameY + r.h;
                if (!inside) {
                    lost = lost || loose.Shows(cx + x, cy + y);
                    continue;
                }
                const int px = r.x + x - r.frameX, py = r.y + y - r.frameY;
                same = same && packed.At(px, py) == loose.At(cx + x, cy + y);
                covered[static_cast<size_t>(py) * packed.w + px] = true;
            }
        if (!same) out.push_back(where + ": its rectangle does not show the frame as drawn");
        if (lost) out.push_back(where + ": the trim cuts off part of it");
    }
    bool outside = false;
    for (int y = 0; y < packed.h; ++y)
        for (int x = 0; x < packed.w; ++x)
            outside = outside || (!covered[static_cast<size_t>(y) * packed.w + x] && packed.Shows(x, y));
    if (outside) out.push_back(path + ": drawing outside the frames' rectangles");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir / "loose", ec);
    std::vector<std::string> problems;
    if (!GenerateSkaterSheets(dir.string())) problems.push_back("writing the packed sheets failed");
    for (int n = 0; n < kSkaterCount; ++n) {
        const std::string name = "SkaterFrames_" + std::to_string(n) + "_HD.png";
        // Both read back from PNG, so both went through the same rounding of their colours.
        const std::string loosePath = (dir / "loose" / name).string();
        for (const std::string& p : WriteSkaterSheet(n, loosePath).problems) problems.push_back(p);
        const Picture loose(loosePath);
        std::vector<std::string> found = LooseProblems(loosePath, loose);
        if (found.empty()) {
            const std::string packedPath = (dir / "SkaterFrames" / name).string();
            found = PackedProblems(packedPath, Picture(packedPath), loose);
        }
        problems.insert(problems.end(), found.begin(), found.end());
    }
    // The writers must say so when they cannot write, or a clean report would prove nothing.
    if (WriteSkaterSheet(0, (dir / "no-such-folder" / "sheet.png").string()).problems.empty())
        problems.push_back("writing into a missing folder reported no problem");
    std::ofstream(dir / "a-file") << "not a folder\n";
    if (GenerateSkaterSheets((dir / "a-file").string()))
        problems.push_back("writing the packed sheets under a file reported success");
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

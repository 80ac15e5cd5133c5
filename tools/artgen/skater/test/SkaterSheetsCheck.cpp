// Draws all six skater sheets into OUTDIR and fails when the sheet writer reports a problem
// or a written sheet is not laid out as the game reads it: every cell drawn, its clear ring
// empty, nothing outside the 11 x 11 cells. Run by ctest as skater_sheets_clean.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../SkaterLooks.h"
#include "../SkaterPoses.h"
#include "../SkaterSheets.h"

namespace {

using namespace skater;

// Layout faults of a written sheet, read back from its PNG.
std::vector<std::string> LayoutProblems(const std::string& path) {
    std::vector<std::string> out;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {path + ": cannot be read back"};
    }
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (w != kSheetSize || h != kSheetSize) {
        cairo_surface_destroy(s);
        return {path + ": " + std::to_string(w) + " x " + std::to_string(h)};
    }
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto alpha = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) >> 24; };
    const int grid = kCellsAcross * kCellSize;
    bool outside = false;
    for (int y = 0; y < kSheetSize; ++y)
        for (int x = y < grid ? grid : 0; x < kSheetSize; ++x) outside = outside || alpha(x, y) != 0;
    if (outside) out.push_back(path + ": drawing outside the cells");
    for (int cell = 0; cell < kSheetCells; ++cell) {
        const int x0 = (cell % kCellsAcross) * kCellSize, y0 = (cell / kCellsAcross) * kCellSize;
        bool drawn = false, ringClear = true;
        for (int y = 0; y < kCellSize; ++y) {
            for (int x = 0; x < kCellSize; ++x) {
                if (alpha(x0 + x, y0 + y) == 0) continue;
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
    cairo_surface_destroy(s);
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
    std::filesystem::create_directories(dir, ec);
    std::vector<std::string> problems;
    for (int n = 0; n < kSkaterCount; ++n) {
        const std::string path = (dir / ("SkaterFrames_" + std::to_string(n) + "_HD.png")).string();
        for (const std::string& p : WriteSkaterSheet(n, path).problems) problems.push_back(p);
        for (const std::string& p : LayoutProblems(path)) problems.push_back(p);
    }
    // The writer must say so when it cannot write, or a clean report would prove nothing.
    if (WriteSkaterSheet(0, (dir / "no-such-folder" / "sheet.png").string()).problems.empty())
        problems.push_back("writing into a missing folder reported no problem");
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

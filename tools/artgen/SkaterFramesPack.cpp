// The six skater sheets as the game loads them: drawn in the loose layout,
// then packed into one shared tight layout, every frame trimmed to what any
// of the six shows in it, with the table the game reads the frames from.
#include "SkaterFramesPack.h"

#include "ArtCommon.h"
#include "Packing.h"

#include "skater/SkaterPoses.h"
#include "skater/SkaterSheets.h"

#include <cstdio>

namespace art {

std::vector<Piece> SkaterFrameLayout() {
    std::vector<Piece> layout;
    for (int frame = 0; frame < skater::kSheetCells; ++frame) {
        const int x = (frame % skater::kCellsAcross) * skater::kCellSize;
        const int y = (frame / skater::kCellsAcross) * skater::kCellSize;
        layout.push_back({"frames", frame, nullptr, x, y, skater::kCellSize, skater::kCellSize, true});
    }
    return layout;
}

PackedSet PackSkaterSheets(const std::vector<cairo_surface_t*>& loose) {
    // No grid: the draw list splits a sprite by its texture's coverage cells
    // (a sixteenth of the texture each way), not by texel blocks, and drawing
    // by cells changes no pixel. At most 2048 high, as the loose sheet was.
    PackOptions options;
    options.maxHeight = 2048;
    return PackAlike(SkaterFrameLayout(), loose, options, "skater_frames", "skater sheets");
}

} // namespace art

bool GenerateSkaterSheets(const std::string& outDir) {
    const std::string dir = outDir + "/SkaterFrames";
    std::vector<cairo_surface_t*> loose;
    for (int n = 0; n < skater::kSkaterCount; ++n) {
        skater::SheetReport report;
        loose.push_back(skater::DrawSkaterSheet(n, report));
        for (const std::string& p : report.problems) std::fprintf(stderr, "skater sheets: %s\n", p.c_str());
    }
    art::PackedSet packed = art::PackSkaterSheets(loose);
    for (cairo_surface_t* s : loose) cairo_surface_destroy(s);
    if (packed.atlases.empty()) return false;
    bool ok = true;
    for (size_t n = 0; n < packed.atlases.size(); ++n) {
        ok = art::WritePng(packed.atlases[n], dir + "/SkaterFrames_" + std::to_string(n) + "_HD.png") && ok;
        cairo_surface_destroy(packed.atlases[n]);
    }
    return art::WriteTable(packed.table, dir + "/SkaterFrames.uv.h") && ok;
}

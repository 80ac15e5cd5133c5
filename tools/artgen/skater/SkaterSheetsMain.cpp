// Stand-alone build of the skater sheets, for working on them without the whole art tool:
//   g++ -std=c++17 -O2 -DVANDRO_SKATER_STANDALONE tools/artgen/skater/*.cpp
//       $(pkg-config --cflags --libs cairo) -o skatersheets && ./skatersheets /tmp/sheets
// It writes the sheets in the loose layout they are drawn in, one cell per frame, to look
// at; the game's packed sheets come from the art tool. Without the define this file is
// empty, so the art tool's build can take every file here.
#ifdef VANDRO_SKATER_STANDALONE

#include <cstdio>
#include <string>

#include "SkaterLooks.h"
#include "SkaterSheets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR   (writes OUTDIR/SkaterFrames_{0..5}_loose.png)\n", argv[0]);
        return 2;
    }
    bool clean = true;
    for (int n = 0; n < skater::kSkaterCount; ++n) {
        const std::string path = std::string(argv[1]) + "/SkaterFrames_" + std::to_string(n) + "_loose.png";
        for (const std::string& p : skater::WriteSkaterSheet(n, path).problems) {
            std::fprintf(stderr, "skater sheets: %s\n", p.c_str());
            clean = false;
        }
    }
    return clean ? 0 : 1;
}

#endif

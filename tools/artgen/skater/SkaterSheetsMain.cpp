// Stand-alone build of the skater sheets, for working on them without the whole art tool:
//   g++ -std=c++17 -O2 -DVANDRO_SKATER_STANDALONE tools/artgen/skater/*.cpp
//       $(pkg-config --cflags --libs cairo) -o skatersheets && ./skatersheets assets
// Without the define this file is empty, so the art tool's build can take every file here.
#ifdef VANDRO_SKATER_STANDALONE

#include <cstdio>

#include "SkaterSheets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR   (writes OUTDIR/SkaterFrames/*.png)\n", argv[0]);
        return 2;
    }
    GenerateSkaterSheets(argv[1]);
    return 0;
}

#endif

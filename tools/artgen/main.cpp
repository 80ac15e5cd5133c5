// artgen: draws the game's art (world, HUD, front end).
//   artgen OUTDIR [--only NAME]... [--levels DIR]
//                                         write every picture under OUTDIR; the
//                                         level pictures read DIR/LevelN.txt
//                                         (default: the assets' Levels folder)
//   artgen --preview OUT.png [--location N]
// NAME is a group (tiles, backgrounds, midgrounds, gui, tokens, skaters, menu,
// cutscene, start, icon, editor) or a file name without its extension
// (location3_tiles_HD).
#include "ArtCommon.h"
#include "Outputs.h"

#if __has_include("skater/SkaterSheets.h")
#include "skater/SkaterSheets.h"
#define ARTGEN_HAS_SKATERS 1
#else
#define ARTGEN_HAS_SKATERS 0
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef ARTGEN_ASSETS_DIR
#define ARTGEN_ASSETS_DIR "assets"
#endif

namespace {

// Cuts at the last slash and then at the last dot, so "a/location3_tiles_HD.png" gives
// "location3_tiles_HD", the form --only expects. A name without a dot comes back whole.
std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// An empty list selects everything. Otherwise one exact, case-sensitive match with the group or
// the stem is enough.
bool Selected(const std::vector<std::string>& only, const std::string& group,
              const std::string& stem) {
    if (only.empty()) return true;
    for (const std::string& o : only)
        if (o == group || o == stem) return true;
    return false;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: artgen OUTDIR [--only NAME]... [--levels DIR]\n"
                 "       artgen --preview OUT.png [--location N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();

    if (args[0] == "--preview") {
        if (args.size() < 2) return Usage();
        int location = 3;
        for (size_t i = 2; i + 1 < args.size(); i += 2) {
            if (args[i] == "--location")
                location = std::atoi(args[i + 1].c_str());
            else
                return Usage();
        }
        // atoi gives 0 for text that is not a number, so this range check turns that away as well.
        if (location < 1 || location > 6) return Usage();
        bool ok = art::WritePreview(args[1], location);
        art::ShutdownFonts();
        return ok ? 0 : 1;
    }

    std::string outDir = args[0];
    std::vector<std::string> only;
    // Set before the options are read, so that a --levels argument replaces it.
    art::SetLevelsDir(std::string(ARTGEN_ASSETS_DIR) + "/Levels");
    for (size_t i = 1; i < args.size(); ++i) {
        // The bound check sends an option without its value to the usage text instead of reading
        // past the end.
        if (args[i] == "--only" && i + 1 < args.size())
            only.push_back(args[++i]);
        else if (args[i] == "--levels" && i + 1 < args.size())
            art::SetLevelsDir(args[++i]);
        else
            return Usage();
    }

    // A failure from here on only clears ok. The remaining pictures are still tried, and the exit
    // code reports the failure at the end.
    bool ok = art::MakeDirs(outDir);
    bool wroteAny = false;
    for (const art::Output& o : art::AllOutputs()) {
        if (!Selected(only, o.group, Stem(o.path))) continue;
        wroteAny = true;
        if (o.pack) {
            art::PackedAtlas packed = o.pack();
            // A packer reports failure by a null atlas, as the tile outputs do when their set does
            // not hold six atlases.
            if (!packed.atlas) {
                ok = false;
                continue;
            }
            const std::string png = outDir + "/" + o.path;
            // The write stands to the left of &&, so it still runs after an earlier failure.
            ok = art::WritePng(packed.atlas, png) && ok;
            // Without a table name of its own, the picture's four-character ".png" ending is
            // replaced: "x_HD.png" gets "x_HD.uv.h". The six tile pictures name one shared table,
            // which each selected one writes again.
            const std::string table =
                o.table.empty() ? png.substr(0, png.size() - 4) + ".uv.h" : outDir + "/" + o.table;
            ok = art::WriteTable(packed.table, table) && ok;
            // The surface is destroyed here, so pack must hand over one that nothing else still
            // uses.
            cairo_surface_destroy(packed.atlas);
        } else {
            cairo_surface_t* s = o.make();
            ok = art::WritePng(s, outDir + "/" + o.path) && ok;
            cairo_surface_destroy(s);
        }
        std::printf("%s\n", o.path.c_str());
    }
#if ARTGEN_HAS_SKATERS
    // The skater sheets are one step outside the output list, selected only as a whole.
    if (Selected(only, "skaters", "skaters")) {
        wroteAny = true;
        ok = GenerateSkaterSheets(outDir) && ok;
        std::printf("SkaterFrames/\n");
    }
#endif
    // Set on a match, not on a successful write, so this catches only names that matched nothing.
    if (!wroteAny) {
        std::fprintf(stderr, "artgen: --only matched nothing\n");
        ok = false;
    }
    art::ShutdownFonts();
    return ok ? 0 : 1;
}

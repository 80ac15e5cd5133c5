// Every picture the generator writes, by path relative to the output folder.
#pragma once

#include <cairo.h>

#include "Packing.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

struct Output {
    std::string path;  // e.g. "location3_tiles_HD.png"
    std::string group; // "tiles", "backgrounds", "midgrounds", "gui", "tokens"
    std::function<cairo_surface_t*()> make;
    // A packed atlas instead: the picture and its uv table, which goes beside
    // it as <name>.uv.h.
    std::function<PackedAtlas()> pack = nullptr;
    // Where the uv table goes when several atlases share one (relative to
    // the output folder); empty: beside the picture.
    std::string table = "";
};

std::vector<Output> AllOutputs();

// Folder of the level texts the level pictures are drawn from.
void SetLevelsDir(const std::string& dir);
const std::string& LevelsDir();

// Picture makers, one per file family.
cairo_surface_t* MakeBackground(int location);
cairo_surface_t* MakeMidground(int location);
PackedAtlas MakeGuiAtlas();
cairo_surface_t* MakeGuiLayout(); // the HUD's rectangles as the preview places them, 512 layout at twice the size
cairo_surface_t* MakeLoadingIcon();
cairo_surface_t* MakeTokenLife();
cairo_surface_t* MakeToken3x();
cairo_surface_t* MakeTokenParticle();

constexpr int kBackgroundW = 2048, kBackgroundH = 1024;
constexpr int kGuiAtlasSize = 1024; // the HUD layout is given in 512 units

// Composed look of a location: a short level with skaters over the
// background and midground.
bool WritePreview(const std::string& outPng, int location);

} // namespace art

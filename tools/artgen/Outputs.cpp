#include "Outputs.h"

#include "LocationStyle.h"
#include "Tiles.h"

namespace art {

std::vector<Output> AllOutputs() {
    std::vector<Output> out;
    for (int n = 1; n <= 6; ++n) {
        std::string base = "location" + std::to_string(n);
        out.push_back({base + "_tiles_HD.png", "tiles", [n] { return BuildTileAtlas(StyleFor(n)); }});
        out.push_back({base + "_background.png", "backgrounds", [n] { return MakeBackground(n); }});
        out.push_back({base + "_midground.png", "midgrounds", [n] { return MakeMidground(n); }});
    }
    out.push_back({"GUI/ingame_gui_atlas.png", "gui", MakeGuiAtlas});
    out.push_back({"GUI/loading_icon.png", "gui", MakeLoadingIcon});
    out.push_back({"GUI/token_life.png", "tokens", MakeTokenLife});
    out.push_back({"GUI/token_3x.png", "tokens", MakeToken3x});
    out.push_back({"GUI/token_particle.png", "tokens", MakeTokenParticle});
    return out;
}

} // namespace art

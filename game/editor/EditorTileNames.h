// What each cell code is, in a few words, for the editor's status line.
#pragma once

#include <string>

namespace game {

// "half-height ground", "rail", "hazard fill" ...; "outside the tile set"
// for codes above 74 or below 0.
std::string EditorTileName(int code);

}  // namespace game

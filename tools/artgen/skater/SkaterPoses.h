// The pose shown in every cell of a skater sheet.
#pragma once

#include "SkaterPose.h"

namespace skater {

constexpr int kSheetCells = 121;  // cells 0..120; the game's frame lists never go higher

// Whether any of the game's frame lists shows this cell.
bool CellIsUsed(int cell);

// The pose for a cell. Cells no frame list shows get the riding pose, so a stray frame
// number can never make the skater vanish.
SkaterPose CellPose(int cell);

}  // namespace skater

// Draws one posed skater with his board into a cell.
#pragma once

#include <cairo.h>

#include "SkaterLooks.h"
#include "SkaterPose.h"

namespace skater {

// The context must map cell units (92 across the cell) with y up and the origin at the middle of the cell's
// bottom edge. Returns false when a planted foot could not reach its spot (a pose fault).
bool DrawSkater(cairo_t* cr, const SkaterPose& pose, const SkaterLook& look);

}  // namespace skater

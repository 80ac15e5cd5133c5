// Background and midground painters of the six locations.
#pragma once

#include "ArtCommon.h"
#include "Outputs.h"

namespace art {

void PaintCoastBackground(cairo_t* cr, int location); // 1, 2, 3
void PaintCityBackground(cairo_t* cr, int location);  // 4, 5, 6
void PaintCoastMidground(cairo_t* cr, int location);  // 1, 2, 3
void PaintCityMidground(cairo_t* cr, int location);   // 4, 5, 6

} // namespace art

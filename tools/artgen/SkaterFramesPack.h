// The skater sheets' packed layout: one piece per frame (0..120), its 184 px
// cell of the loose sheet, trimmed.
#pragma once

#include "Packing.h"

#include <vector>

namespace art {

std::vector<Piece> SkaterFrameLayout();

// The six loose sheets (not taken over) packed into one shared layout, its
// table in namespace atlas::skater_frames. No atlases when the packing fails.
PackedSet PackSkaterSheets(const std::vector<cairo_surface_t*>& loose);

} // namespace art

// The app icon and the level editor's pictures: its 16 x 16 tile atlases and
// its on-screen buttons.
#pragma once

#include <cairo.h>

namespace art {

// The app icon, size x size (256 and 512 are written).
cairo_surface_t* MakeAppIcon(int size);

} // namespace art

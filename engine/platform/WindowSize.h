// The size a window opens at when neither the command line nor a remembered
// size says: the largest 16:9-or-wider window that fits the display's
// usable area (without its panels), less room for the window's frame, so a
// large display gets a large game and a narrow one a full-width 16:9 strip.
#pragma once

#include "engine/render/CameraMath.h"

namespace engine {

// Room the window manager's frame takes around the client area: a title bar
// above, a thin border at the sides and below.
constexpr int kWindowFrameWidth = 16, kWindowFrameHeight = 48;
// Never smaller than this, whatever the display reports.
constexpr int kSmallestDefaultWindowWidth = 640, kSmallestDefaultWindowHeight = 360;

// `usable` is the display's usable area in pixels; none (0 x 0) gives 1280 x 720.
ScreenSize DefaultWindowSize(ScreenSize usable);

}  // namespace engine

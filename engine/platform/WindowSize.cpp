#include "engine/platform/WindowSize.h"

#include <algorithm>

namespace engine {

ScreenSize DefaultWindowSize(ScreenSize usable) {
  if (usable.width <= 0 || usable.height <= 0) return {1280, 720};
  int w = std::max(usable.width - kWindowFrameWidth, kSmallestDefaultWindowWidth);
  int h = std::max(usable.height - kWindowFrameHeight, kSmallestDefaultWindowHeight);
  // Narrower than 16:9: the full width, 16:9 high. Wider: the whole area,
  // which the game lays out for as it does for a wide phone.
  if (static_cast<long long>(w) * 9 < static_cast<long long>(h) * 16) h = w * 9 / 16;
  return {w, h};
}

}  // namespace engine

// The web build has no SDL: RunGame (still linked for its report helpers)
// gets these instead of the desktop backend. Headless runs work as on the
// desktop; anything that needs a window says so.
#ifdef __EMSCRIPTEN__

#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> CreateSdlPlatform(const Options&, const std::string&, ScreenSize, std::string& error) {
  error = "the web build has no desktop window; the page starts the game through RunWebGame";
  return nullptr;
}

bool SdlPlatformIsOffscreen(const Platform&) { return false; }

void AttachSdlAudio(Platform&, Engine&) {}

void SetSdlWindowIcon(Platform&, const std::string&) {}

}  // namespace engine

#endif  // __EMSCRIPTEN__

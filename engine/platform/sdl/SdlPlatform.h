// The desktop backend: an SDL2 window with a GLES 2 context (GL 3.3 core
// where GLES is missing), touch, mouse, keys and game controllers.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/platform/Options.h"

namespace engine {

class Engine;

// `fallbackSize` is the window where neither the options nor a display say.
std::unique_ptr<Platform> CreateSdlPlatform(const Options& options, const std::string& title, ScreenSize fallbackSize,
                                            std::string& error);
// True for SDL's offscreen video driver (no display to pace frames).
bool SdlPlatformIsOffscreen(const Platform& platform);
// The window's icon from a PNG file; nothing for other platforms.
void SetSdlWindowIcon(Platform& platform, const std::string& pngPath);
// Draws and presents the icon (a PNG file) centred on a solid colour at
// once, before any scene work; nothing for other platforms.
void ShowSdlSplash(Platform& platform, const std::string& iconPng, Color background);
// Gives the engine OpenAL sound when the platform is the desktop one.
void AttachSdlAudio(Platform& platform, Engine& engine);

}  // namespace engine

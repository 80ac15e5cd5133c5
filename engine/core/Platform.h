// What a platform backend (desktop, web, headless) gives the engine.
#pragma once

#include <string>

#include "engine/render/CameraMath.h"

namespace engine {

class Engine;

class Platform {
 public:
  virtual ~Platform() = default;
  // Feeds this frame's events into the engine's input; false once the user
  // asked to quit (window closed).
  virtual bool PollEvents(Engine& engine) = 0;
  virtual ScreenSize screen() const = 0;
  // Screen pixels per density-independent point (a 160-per-inch unit), so
  // distances a finger travels mean the same on sharp and coarse screens.
  virtual float pixelsPerPoint() const { return 1; }
  // Draws the engine's cameras and presents the frame.
  virtual void Render(Engine& /*engine*/) {}
  // Seconds from a fixed point, monotonic.
  virtual double Now() const = 0;
  // Opens an http(s) link the engine has already checked.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual void SetScreenSleep(bool /*allowed*/) {}
  virtual void MoveToBack() {}
  // Writes the last presented frame to a PNG file.
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
  // Draw calls of the last presented frame; -1 where nothing is drawn.
  virtual int lastDrawCalls() const { return -1; }
  virtual bool hasDisplay() const { return false; }
  // The app is in the background (minimised, hidden, or it lost the focus it
  // had): like a phone, the game is not stepped until it comes back.
  virtual bool suspended() const { return false; }
  // The window as the player left it, for the next run.
  struct WindowState {
    int width = 0, height = 0;
    bool fullscreen = false;
  };
  virtual bool windowState(WindowState& /*out*/) const { return false; }
};

// A display's pixels per point from its dots per inch; 1 when the display
// reports none that makes sense.
inline float PixelsPerPointFromDpi(float dpi) {
  constexpr float kPointsPerInch = 160;
  return dpi > 0 && dpi < 1e5f ? dpi / kPointsPerInch : 1;
}

}  // namespace engine

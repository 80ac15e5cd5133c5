// The browser backend (emscripten): a WebGL 1 canvas sized to its CSS size
// times the device pixel ratio, touches with their identifiers, mouse and
// keys from html5.h, and the page's link, wake-lock and lifecycle calls.
// Only the emscripten build compiles it (web/build.sh).
#pragma once

#ifdef __EMSCRIPTEN__

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Text.h"

namespace engine {

class WebPlatform : public Platform {
 public:
  // The canvas is the page element with id "canvas". False with a message
  // when the browser gives no WebGL 1 context.
  bool Init(std::string& error);
  ~WebPlatform() override;

  // The engine that input goes to; events before this are dropped.
  void Attach(Engine* engine) { engine_ = engine; }

  bool PollEvents(Engine& engine) override;
  ScreenSize screen() const override { return {width_, height_}; }
  // Drawing-buffer pixels per CSS pixel: the device pixel ratio, or less
  // where the browser gave a smaller buffer than asked for.
  float pixelsPerPoint() const override { return static_cast<float>(width_ / cssWidth_); }
  void Render(Engine& engine) override;
  double Now() const override;
  bool OpenUrl(const std::string& url) override;
  void SetScreenSleep(bool allowed) override;
  bool hasDisplay() const override { return true; }

  // Resizing a canvas clears it: the frame must be drawn again even when no
  // step is due.
  bool needsRedraw() const { return needsRedraw_; }
  // A frame that shows a scene has reached the screen.
  bool presentedScene() const { return presentedOnce_; }
  // The game went away (a hidden page, a phone held upright, a lost focus)
  // or came back: the engine's app pause and resume.
  void SetAppActive(bool active);
  bool appActive() const { return !paused_; }

 private:
  struct FingerSlot {
    bool used = false;
    bool mouse = false;
    long browserId = 0;
  };
  static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static int OnBlur(int type, const EmscriptenFocusEvent* e, void* self);
  static int OnContextLost(int type, const void* reserved, void* self);
  static int OnContextRestored(int type, const void* reserved, void* self);

  // CSS pixels from the viewport's corner to the engine's pixels from the
  // canvas's bottom-left corner.
  Vec2 ToPixels(double clientX, double clientY) const;
  void UpdateCanvasSize();
  bool MakeRenderer(std::string& error);
  int AllocFinger(long browserId, bool mouse);
  int FingerFor(long browserId, bool mouse) const;
  void FreeFinger(int id);

  Engine* engine_ = nullptr;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  std::unique_ptr<GlRenderer> renderer_;
  Fonts fonts_;
  bool fontsLoaded_ = false;
  FrameDrawList drawList_;
  std::vector<FingerSlot> fingers_;
  int mouseFinger_ = -1;
  int canvasWidth_ = 0, canvasHeight_ = 0;  // the canvas element's size
  int width_ = 1, height_ = 1;              // its drawing buffer: the engine's screen
  double cssLeft_ = 0, cssTop_ = 0;   // canvas rectangle in CSS pixels
  double cssWidth_ = 1, cssHeight_ = 1;
  bool needsRedraw_ = true;
  bool contextLost_ = false;
  bool paused_ = false;
  bool presentedOnce_ = false;
};

}  // namespace engine

#endif  // __EMSCRIPTEN__

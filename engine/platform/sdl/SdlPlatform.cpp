/*
 * Runs the game in an SDL window with a GL renderer and turns SDL's events into the engine's
 * input. Init opens the window and the context and has to succeed before the rest is used.
 * PollEvents then feeds the input, and loads the fonts on its first call, so it belongs before the
 * first Render; Render draws the world and skips a frame that would look the same. Mouse and touch
 * positions reach the engine in drawable pixels with y pointing up. The free functions at the end
 * accept any Platform and have no effect on one of another kind.
 */
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/WindowSize.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Text.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {
namespace {

// Set while the program loads, before main: the start of the time-to-first-frame figure.
const auto kProgramStart = std::chrono::steady_clock::now();

// The ranges are mapped by offset, so SDLK_c becomes Key::A + 2. This needs Key to list its
// letters, digits and F1 to F12 in the same unbroken order as SDL. Keys without a match give
// Unknown, which OnKey drops.
Key MapKey(SDL_Keycode k, SDL_Scancode sc) {
  if (sc == SDL_SCANCODE_AC_BACK) return Key::Escape;  // a phone's Back key
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_EQUALS: case SDLK_KP_PLUS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return Key::Unknown;
  }
}

// A controller plays through the keyboard's keys, so the game needs no controller input of its
// own. Several buttons may share a key.
Key MapButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Space;
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::LeftShift;
    case SDL_CONTROLLER_BUTTON_B: return Key::Return;
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

// Owns the window, its GL context, the renderer and the opened controllers. After a failed Init it
// is fit for nothing but destruction.
class SdlPlatform : public Platform {
 public:
  // The order counts: the renderer frees its GL objects while the context still exists, the
  // context goes before its window, and SDL itself goes last. The null checks let this run after
  // an Init that stopped halfway.
  ~SdlPlatform() override {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // False with the reason in error; whatever was opened by then is left to the destructor. The
  // result is what decides: error may hold text from a failed first GL attempt even when Init
  // succeeds.
  bool Init(const Options& o, const std::string& title, ScreenSize fallbackSize, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // we make our own finger from the mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
      error = std::string("cannot start SDL: ") + SDL_GetError();
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // An offscreen run has no real display: it takes the fallback size, skips vsync, draws every
    // frame and reports no window to remember.
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    mouseTouch_ = !o.noMouseTouch;
    suspendWhenAway_ = !o.keepRunning;
    int w = o.width, h = o.height;
    // A size with one side missing counts as no size: both sides are replaced.
    if ((w <= 0 || h <= 0) && offscreen_) {
      w = fallbackSize.width;  // no display to fit: the size screenshots have always had
      h = fallbackSize.height;
    } else if (w <= 0 || h <= 0) {
      SDL_Rect usable{0, 0, 0, 0};
      // An unknown display is passed on as 0 x 0, for which DefaultWindowSize answers 1280 x 720.
      if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
      // A usable area of 1920 x 1040 gives 1904 x 992, the whole area less the frame. An upright
      // 1080 x 1920 leaves 1064 x 1872, which is narrower than 16:9, so the height becomes 1064 *
      // 9 / 16 = 598.
      const ScreenSize size = DefaultWindowSize({usable.w, usable.h});
      w = size.width;
      h = size.height;
      Log::Info("window " + std::to_string(w) + "x" + std::to_string(h) + ", the largest 16:9 or wider to fit the " +
                std::to_string(usable.w) + "x" + std::to_string(usable.h) + " display");
    }
    // A size remembered from the last run may be anything the save holds:
    // never larger than the display's usable area.
    SDL_Rect usable{};
    if (o.sizeRemembered && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (w > usable.w || h > usable.h)) {
      Log::Warning("the remembered window of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than the display; opening at most " +
                std::to_string(usable.w) + " x " + std::to_string(usable.h));
      // Each side is cut by itself, so the shape may change: 2560 x 1000 on a usable 1920 x 1040
      // opens as 1920 x 1000.
      w = std::min(w, usable.w);
      h = std::min(h, usable.h);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // GLES 2 first; desktop GL 3.3 core with the same shaders where it is missing.
    for (int attempt = 0; attempt < 2 && !context_; ++attempt) {
      // Also tells the renderer below which kind of GL it gets.
      gles_ = attempt == 0;
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gles_ ? 2 : 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
      // SDL applies the GL attributes when a window is created, so the second attempt needs a new
      // window and not just a new context.
      if (window_) SDL_DestroyWindow(window_);
      window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
      if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        continue;
      }
      context_ = SDL_GL_CreateContext(window_);
      if (!context_) error = std::string("cannot make a GL context: ") + SDL_GetError();
    }
    if (!context_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    if (!offscreen_ && SDL_GL_SetSwapInterval(1) != 0) Log::Info("no vsync; frames are paced by the clock");
    // For comparing frames: everything drawn whole and blended (slower, the same picture).
    drawList_.cellOptimisations = !o.drawWhole;
    noOpenUrl_ = o.noOpenUrl;
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(SDL_GL_GetProcAddress, gles_, error)) return false;
    // The size to go back to, and to store, should the window be full screen from the start.
    windowedW_ = w;
    windowedH_ = h;
    ReadPixelsPerPoint();
    Log::Info("video: " + std::string(driver ? driver : "?") + ", " + renderer_->description());
    SDL_DisableScreenSaver();
    return true;
  }

  bool offscreen() const { return offscreen_; }

  bool PollEvents(Engine& engine) override {
    // Loaded here because Init has no engine yet, and the fonts come from the engine's resources.
    if (!fontsLoaded_) {
      fonts_.Load(engine.resources(), true);
      fontsLoaded_ = true;
    }
    // The size and the mouse mapping are read once, so all events of one call are converted alike.
    const ScreenSize s = screen();
    const MouseMapping mouse = MouseMappingNow(s);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // Events queued behind the quit stay unread.
      if (e.type == SDL_QUIT) return false;
      HandleEvent(engine, e, s, mouse);
    }
    return true;
  }

  // Drawable pixels, not window points; the two differ on a high-density display.
  ScreenSize screen() const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
  }
  float pixelsPerPoint() const override { return pixelsPerPoint_; }

  void Render(Engine& engine) override {
    // A plain pointer kept for SaveScreenshot, which gets no engine of its own: a screenshot can
    // be taken only while this engine lives.
    lastEngine_ = &engine;
    // Built even for a frame that is then skipped, because the comparison needs the new list.
    BuildDrawList(engine.world(), engine.resources(), fonts_, screen(), drawList_);
    // A frame like the last one is already on the screen: a still menu
    // draws and swaps nothing (unless the window lost its picture).
    if (presentedOnce_ && !offscreen_ && !needsRedraw_ &&
        renderer_->SameAsLastDrawn(drawList_, engine.resources(), screen()))
      return;
    needsRedraw_ = false;
    renderer_->Draw(drawList_, engine.resources(), screen());
    SDL_GL_SwapWindow(window_);
    if (!presentedOnce_) {
      presentedOnce_ = true;
      LogFirstFrame("scene");
    }
  }

  void LogFirstFrame(const char* what) {
    // Measured from program load. The splash and the first scene each log their own figure.
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
    char line[96];
    std::snprintf(line, sizeof line, "first %s frame presented %.1f ms after start", what, ms);
    Log::Info(line);
  }

  bool SaveScreenshot(const std::string& path) override {
    // Redraw the current state into the back buffer and read it before any swap.
    if (!lastEngine_) return false;
    // After a swap the back buffer's contents are undefined, so the picture is drawn again instead
    // of read back.
    Draw(*lastEngine_);
    ScreenSize s = screen();
    std::vector<uint8_t> rgba;
    if (!renderer_->ReadPixels(s, rgba)) {
      Log::Error("screenshot: reading the frame failed");
      return false;
    }
    // Encoded in memory and written with every write checked: a full disk
    // must fail the screenshot, not leave an empty file.
    std::string png;
    // The encoder may hand over the file in several pieces; each one is added to the end.
    auto append = [](void* to, void* data, int size) {
      static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    std::string why = "encoding failed";
    // If encoding fails, the write is not tried and why keeps its first text; otherwise
    // WriteWholeFile supplies the reason.
    if (!stbi_write_png_to_func(append, &png, s.width, s.height, 4, rgba.data(), s.width * 4) ||
        !WriteWholeFile(path, png, why)) {
      Log::Error("screenshot: cannot write " + path + ": " + why);
      return false;
    }
    Log::Info("screenshot: " + path);
    return true;
  }

  // -1 means there is no renderer to ask.
  int lastDrawCalls() const override { return renderer_ ? renderer_->lastDrawCalls() : -1; }

  double Now() const override {
    // Seconds from an arbitrary start, so only differences between two readings mean anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }

  bool OpenUrl(const std::string& url) override {
    // Reported as opened, so a game under test carries on as it would after a real link.
    if (noOpenUrl_) return true;
    return SDL_OpenURL(url.c_str()) == 0;
  }
  void SetScreenSleep(bool allowed) override {
    if (allowed) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
  }
  void MoveToBack() override { SDL_MinimizeWindow(window_); }
  bool hasDisplay() const override { return true; }
  // The icon on a solid colour, shown the moment the window can draw: the
  // player sees the game while its first scene loads. Sets the window's
  // icon from the same pixels.
  void ShowSplash(const std::string& iconPath, Color background) {
    int w = 0, h = 0, comp = 0;
    stbi_uc* px = stbi_load(iconPath.c_str(), &w, &h, &comp, 4);
    if (px) {
      // Before the loop below, because the window icon takes colours that are not yet multiplied
      // by alpha.
      SetIconPixels(px, w, h);
      const size_t n = static_cast<size_t>(w) * h * 4;
      // Multiplies each colour by its alpha, rounded to the nearest value: 200 at alpha 128 gives
      // (25600 + 127) / 255 = 100. The alpha byte stays as it is.
      for (size_t i = 0; i < n; i += 4)
        for (int c = 0; c < 3; ++c) px[i + c] = static_cast<stbi_uc>((px[i + c] * px[i + 3] + 127) / 255);
    }
    ScreenSize s = screen();
    // About a third of the short side: the icon's own 256 pixels in a 720-pixel-high window.
    const int side = static_cast<int>(std::min(s.width, s.height) * 0.356f + 0.5f);
    // Called even if the icon could not be loaded; px is null then.
    renderer_->DrawSplash(s, background, px, w, h, side);
    // presentedOnce_ stays false here, so the first Render cannot be skipped and replaces the
    // splash.
    SDL_GL_SwapWindow(window_);
    LogFirstFrame("splash");
    if (px) stbi_image_free(px);
  }
  void SetIcon(const std::string& path) {
    // The splash has usually set the icon already, which saves loading the file again.
    if (iconSet_) return;
    int w = 0, h = 0, comp = 0;
    stbi_uc* px = stbi_load(path.c_str(), &w, &h, &comp, 4);
    if (!px) return;  // no icon is no reason to stop
    SetIconPixels(px, w, h);
    stbi_image_free(px);
  }
  void SetIconPixels(stbi_uc* px, int w, int h) {
    // The surface only borrows px, four bytes a pixel in R, G, B, A order, so the caller frees the
    // pixels after this returns.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
      iconSet_ = true;
    }
  }
  // With --keep-running the window may be away without the game being suspended.
  bool suspended() const override { return paused_ && suspendWhenAway_; }
  bool windowState(WindowState& out) const override {
    out.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_GetWindowSize(window_, &out.width, &out.height);
    // In full screen the window's size is the display's, so the last windowed size is reported;
    // storing the other would make the next window as large as the display.
    if (out.fullscreen) {
      out.width = windowedW_;
      out.height = windowedH_;
    }
    return !offscreen_;
  }
  void ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // Noted before the switch, while the window still has its own size.
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

 private:
  // The density of the display the window is on.
  void ReadPixelsPerPoint() {
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // A density that cannot be read becomes 0, and PixelsPerPointFromDpi chooses the scale for it.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    const float was = pixelsPerPoint_;
    pixelsPerPoint_ = PixelsPerPointFromDpi(dpi);
    // Logged the first time and after that only when the scale changes.
    if (!loggedDensity_ || was != pixelsPerPoint_) {
      char line[80];
      std::snprintf(line, sizeof line, "display: %.0f dpi, %.2f pixels per point", static_cast<double>(dpi),
                    static_cast<double>(pixelsPerPoint_));
      Log::Info(line);
      loggedDensity_ = true;
    }
  }
  // Draws without swapping, so the picture stays in the back buffer for SaveScreenshot to read.
  void Draw(Engine& engine) {
    lastEngine_ = &engine;
    BuildDrawList(engine.world(), engine.resources(), fonts_, screen(), drawList_);
    renderer_->Draw(drawList_, engine.resources(), screen());
  }
  // Fingers get small ids, lowest free first, as phones number them.
  int AllocFinger(SDL_FingerID sdlId) {
    // With fingers 0, 1 and 2 down, lifting 1 frees its slot and the next touch is 1 again. Slots
    // are reused but not erased, because a finger's id is its index here.
    for (size_t i = 0; i < fingers_.size(); ++i)
      if (!fingers_[i].used) {
        fingers_[i] = {true, sdlId};
        return static_cast<int>(i);
      }
    fingers_.push_back({true, sdlId});
    return static_cast<int>(fingers_.size()) - 1;
  }
  int FingerFor(SDL_FingerID sdlId) const {
    // The mouse's finger is stored under -1, so that value is not accepted in a search for a real
    // touch.
    for (size_t i = 0; i < fingers_.size(); ++i)
      if (fingers_[i].used && fingers_[i].sdl == sdlId && sdlId != -1) return static_cast<int>(i);
    return -1;
  }
  void FreeFinger(int id) {
    if (id >= 0 && static_cast<size_t>(id) < fingers_.size()) fingers_[static_cast<size_t>(id)].used = false;
  }

  struct FingerSlot {
    bool used = false;
    SDL_FingerID sdl = 0;
  };
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  Fonts fonts_;
  bool fontsLoaded_ = false;
  FrameDrawList drawList_;
  Engine* lastEngine_ = nullptr;
  std::vector<SDL_GameController*> controllers_;
  // Window points to drawable pixels, y up (the window's points may be fewer
  // than its pixels on a high-density display).
  struct MouseMapping {
    float sx = 1, sy = 1, height = 0;
    // A 1280 x 720 window with 2560 x 1440 pixels has a scale of 2: a click at (100, 50) from the
    // top left becomes (200, 1440 - 100) = (200, 1340).
    Vec2 operator()(int x, int y) const { return Vec2{x * sx, height - y * sy}; }
  };
  MouseMapping MouseMappingNow(ScreenSize s) const {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    // A window reported as 0 wide or high is taken as 1, which avoids dividing by zero.
    return {static_cast<float>(s.width) / static_cast<float>(winW > 0 ? winW : 1),
            static_cast<float>(s.height) / static_cast<float>(winH > 0 ? winH : 1), static_cast<float>(s.height)};
  }

  void HandleEvent(Engine& engine, const SDL_Event& e, ScreenSize s, const MouseMapping& mouse) {
    Input& in = engine.input();
    switch (e.type) {
      case SDL_WINDOWEVENT: OnWindowEvent(engine, e.window.event); break;
      case SDL_APP_WILLENTERBACKGROUND: SetAway(engine, true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetAway(engine, false); break;
      case SDL_MOUSEMOTION:
        // Mouse events that SDL makes from touches are dropped, as the touch itself arrives as a
        // finger event and would count twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        in.MouseMove(mouse(e.motion.x, e.motion.y));
        if (mouseTouch_ && mouseFinger_ >= 0) in.FingerMove(mouseFinger_, mouse(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) OnMouseButton(in, e.button, mouse);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: OnFinger(in, e.type, e.tfinger, s); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: OnKey(in, e.type == SDL_KEYDOWN, e.key); break;
      case SDL_CONTROLLERDEVICEADDED:
        // SDL sends a controller's axis and button events only once it is open; it stays open
        // until the destructor closes it.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
          controllers_.push_back(c);
          Log::Info(std::string("game controller: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
        }
        break;
      case SDL_CONTROLLERAXISMOTION: OnStick(in, e.caxis); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        Key k = MapButton(e.cbutton.button);
        if (k != Key::Unknown) in.KeyEvent(k, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      default: break;
    }
  }

  // Away (hidden, minimised, unfocused, backgrounded) and back: the game's
  // pause, unless it keeps running while away.
  void SetAway(Engine& engine, bool away) {
    // Losing the focus and then being minimised are two events but one pause: the engine is told
    // only when the state changes.
    if (paused_ != away && suspendWhenAway_) engine.NotifyApplicationPause(away);
    paused_ = away;
  }

  void OnWindowEvent(Engine& engine, Uint8 event) {
    if (event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_HIDDEN)
      SetAway(engine, true);
    else if (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED ||
             event == SDL_WINDOWEVENT_SHOWN)
      SetAway(engine, false);
    // In these cases the window may have lost its picture, so the next Render must draw even if
    // the scene has not changed.
    if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_SHOWN ||
        event == SDL_WINDOWEVENT_RESTORED)
      needsRedraw_ = true;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // SDL has this event only from 2.0.18 on, hence the version check around it.
    if (event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ReadPixelsPerPoint();
#endif
  }

  // The left button is also a finger, unless --no-mouse-touch.
  void OnMouseButton(Input& in, const SDL_MouseButtonEvent& e, const MouseMapping& mouse) {
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Left is 0 and right is 1; every other button counts as 2.
    const int b = e.button == SDL_BUTTON_LEFT ? 0 : e.button == SDL_BUTTON_RIGHT ? 1 : 2;
    const Vec2 p = mouse(e.x, e.y);
    // The position goes first, so the button acts where the click happened and not where the last
    // motion ended.
    in.MouseMove(p);
    in.MouseButton(b, down);
    if (!mouseTouch_ || b != 0) return;
    // mouseFinger_ pairs each press with one release: a second press makes no second finger, and a
    // release without a press is ignored.
    if (down && mouseFinger_ < 0) {
      mouseFinger_ = AllocFinger(-1);
      in.FingerDown(mouseFinger_, p);
    } else if (!down && mouseFinger_ >= 0) {
      in.FingerUp(mouseFinger_, p);
      FreeFinger(mouseFinger_);
      mouseFinger_ = -1;
    }
  }

  void OnFinger(Input& in, Uint32 type, const SDL_TouchFingerEvent& e, ScreenSize s) {
    // SDL gives touches as fractions of the window with y pointing down: (0.25, 0.25) on 1280 x
    // 720 becomes (320, 540).
    const Vec2 p{e.x * s.width, (1.0f - e.y) * s.height};
    if (type == SDL_FINGERDOWN) {
      in.FingerDown(AllocFinger(e.fingerId), p);
      return;
    }
    const int id = FingerFor(e.fingerId);
    // A move or release of a finger whose press was not seen has no id to report.
    if (id < 0) return;
    if (type == SDL_FINGERMOTION) {
      in.FingerMove(id, p);
    } else {
      in.FingerUp(id, p);
      FreeFinger(id);
    }
  }

  void OnKey(Input& in, bool down, const SDL_KeyboardEvent& e) {
    // The game sees one press for a held key, and holding F11 does not flip the window back and
    // forth.
    if (e.repeat) return;
    // F11 and Alt+Enter switch between a window and the full screen.
    if (down && (e.keysym.sym == SDLK_F11 || (e.keysym.sym == SDLK_RETURN && (e.keysym.mod & KMOD_ALT) != 0))) {
      ToggleFullscreen();
      // The press ends here, so Alt+Enter does not also press Return in the game.
      return;
    }
    Key k = MapKey(e.keysym.sym, e.keysym.scancode);
    if (k != Key::Unknown) in.KeyEvent(k, down);
  }

  // A flick of the left stick is an arrow key.
  void OnStick(Input& in, const SDL_ControllerAxisEvent& e) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const bool x = e.axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& held = x ? stickX_ : stickY_;
    // The stick counts as pushed beyond about 61% of its range (20000 of 32767); everything nearer
    // the centre is rest.
    const int now = e.value > 20000 ? 1 : e.value < -20000 ? -1 : 0;
    if (now == held) return;
    const Key neg = x ? Key::Left : Key::Up, pos = x ? Key::Right : Key::Down;  // stick y grows downward
    // The old direction is released before the new one is pressed: a jump from full left to full
    // right sends Left up, then Right down, and the two are not held together.
    if (held) in.KeyEvent(held > 0 ? pos : neg, false);
    if (now) in.KeyEvent(now > 0 ? pos : neg, true);
    held = now;
  }

  std::vector<FingerSlot> fingers_;
  // The id of the finger the left button is holding down, or -1 for none.
  int mouseFinger_ = -1;
  // -1, 0 or 1: the direction whose arrow key is now held for each axis.
  int stickX_ = 0, stickY_ = 0;
  bool gles_ = true;
  bool offscreen_ = false;
  bool mouseTouch_ = true;
  // Follows the window even with --keep-running; suspended() combines it with that option.
  bool paused_ = false;
  float pixelsPerPoint_ = 1;
  bool loggedDensity_ = false;
  bool presentedOnce_ = false;
  bool iconSet_ = false;
  // Starts true so that the first frame is drawn.
  bool needsRedraw_ = true;
  bool suspendWhenAway_ = true;
  bool noOpenUrl_ = false;
  int windowedW_ = 1280, windowedH_ = 720;
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const Options& o, const std::string& title, ScreenSize fallbackSize,
                                            std::string& error) {
  auto p = std::make_unique<SdlPlatform>();
  // On failure p is destroyed here and closes whatever Init had opened; the reason is in error.
  if (!p->Init(o, title, fallbackSize, error)) return nullptr;
  return p;
}

bool SdlPlatformIsOffscreen(const Platform& platform) {
  // A platform of another kind makes the cast null, and the answer is false.
  auto* p = dynamic_cast<const SdlPlatform*>(&platform);
  return p && p->offscreen();
}

void SetSdlWindowIcon(Platform& platform, const std::string& pngPath) {
  if (auto* p = dynamic_cast<SdlPlatform*>(&platform)) p->SetIcon(pngPath);
}

void ShowSdlSplash(Platform& platform, const std::string& iconPng, Color background) {
  if (auto* p = dynamic_cast<SdlPlatform*>(&platform)) p->ShowSplash(iconPng, background);
}

void AttachSdlAudio(Platform& platform, Engine& engine) {
  // A headless run gets no sound: its engine is left without this backend.
  if (!dynamic_cast<SdlPlatform*>(&platform)) return;
  if (auto backend = MakeOpenAlBackend()) {
    // The name is read before the move below, which leaves backend empty. Without a backend the
    // game runs on without this sound output.
    Log::Info("audio: " + backend->name());
    engine.audio().SetBackend(std::move(backend));
  }
}

}  // namespace engine

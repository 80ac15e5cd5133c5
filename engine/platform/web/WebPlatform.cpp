#ifdef __EMSCRIPTEN__

#include "engine/platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5_webgl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A CSS selector; it must name the same element that vandro_canvas_metrics looks up by id, or the
// size would be measured on one element and applied to another.
constexpr const char* kCanvas = "#canvas";

// The canvas rectangle in CSS pixels and the device pixel ratio, in one call
// so the four numbers come from the same layout.
EM_JS(void, engine_canvas_metrics, (double* out), {
  var c = document.getElementById('canvas');
  var r = c ? c.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
  HEAPF64[(out >> 3) + 0] = r.left;
  HEAPF64[(out >> 3) + 1] = r.top;
  HEAPF64[(out >> 3) + 2] = r.width;
  HEAPF64[(out >> 3) + 3] = r.height;
  HEAPF64[(out >> 3) + 4] = window.devicePixelRatio || 1;
});

// The new page gets no hold on this one (noopener), so nothing is known of
// whether it opened.
EM_JS(int, engine_open_url, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return 1;
});

EM_JS(void, engine_keep_awake, (int on), {
  if (Module.engineKeepAwake) Module.engineKeepAwake(!!on);
});

EM_JS(void, engine_notify_first_frame, (double ms), {
  if (Module.onFirstFrame) Module.onFirstFrame(ms);
});

// Tries the typed letter first, then the physical position. On a French layout the key at KeyQ
// types "a" and gives Key::A. The offsets need A to Z, Num0 to Num9 and F1 to F12 to be
// consecutive in Key.
Key KeyFromDom(const char* key, const char* code) {
  // Letters follow the keyboard layout, as on the desktop; the rest go by position.
  if (key[0] && !key[1]) {
    char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
  }
  // Reached when the key typed no plain Latin letter: a Cyrillic letter takes two bytes in UTF-8,
  // so it fails the one-character test above and its position decides.
  if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && !code[4])
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  // Only the row above the letters matches. By position, the key that types "&" on a French layout
  // still gives Num1.
  if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && !code[6])
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
  // "F10" is read as 10 and becomes F1 + 9; "F13" fails the range test and ends as Unknown.
  if (code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
    int n = std::atoi(code + 1);
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + (n - 1));
  }
  static const struct {
    const char* code;
    Key key;
  } kCodes[] = {
      {"Escape", Key::Escape},          {"BrowserBack", Key::Escape},    {"Space", Key::Space},
      {"Enter", Key::Return},           {"NumpadEnter", Key::Return},    {"Backspace", Key::Backspace},
      {"Tab", Key::Tab},                {"Delete", Key::Delete},         {"Insert", Key::Insert},
      {"Home", Key::Home},              {"End", Key::End},               {"PageUp", Key::PageUp},
      {"PageDown", Key::PageDown},      {"ArrowLeft", Key::Left},        {"ArrowRight", Key::Right},
      {"ArrowUp", Key::Up},             {"ArrowDown", Key::Down},        {"ShiftLeft", Key::LeftShift},
      {"ShiftRight", Key::RightShift},  {"ControlLeft", Key::LeftControl}, {"ControlRight", Key::RightControl},
      {"AltLeft", Key::LeftAlt},        {"AltRight", Key::RightAlt},     {"Minus", Key::Minus},
      {"NumpadSubtract", Key::Minus},   {"Equal", Key::Equals},          {"NumpadAdd", Key::Equals},
      {"Comma", Key::Comma},            {"Period", Key::Period},         {"Slash", Key::Slash},
  };
  for (const auto& c : kCodes)
    if (std::strcmp(code, c.code) == 0) return c.key;
  // Catches a back button that is named in key while its code is not in the table.
  if (std::strcmp(key, "GoBack") == 0 || std::strcmp(key, "BrowserBack") == 0) return Key::Escape;
  return Key::Unknown;
}

}  // namespace

// Listeners go first because they hold a pointer to this object. The renderer goes before the
// context, so that its destructor still has the context its GL objects belong to.
WebPlatform::~WebPlatform() {
  emscripten_html5_remove_all_event_listeners();
  renderer_.reset();
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebPlatform::Init(std::string& error) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.alpha = EM_FALSE;  // an opaque canvas: the page never shows through
  a.depth = EM_FALSE;
  a.stencil = EM_FALSE;
  a.antialias = EM_FALSE;
  a.premultipliedAlpha = EM_TRUE;
  // The buffer's content is not kept once the page has shown it, so each Render has to draw the
  // whole picture.
  a.preserveDrawingBuffer = EM_FALSE;
  a.majorVersion = 1;
  a.minorVersion = 0;
  // Extensions stay off until something asks for them by name.
  a.enableExtensionsByDefault = EM_FALSE;
  a.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  context_ = emscripten_webgl_create_context(kCanvas, &a);
  // Failure comes back as zero or a negative number; storing 0 lets the destructor and
  // UpdateCanvasSize test the handle as a plain yes or no.
  if (context_ <= 0) {
    error = "this browser gives no WebGL";
    context_ = 0;
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  UpdateCanvasSize();
  if (!MakeRenderer(error)) return false;

  // A touch stays bound to the element it began on, so the canvas still hears moves and releases
  // outside its edges, unlike the mouse.
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  // A drag may leave the canvas: moves and the release are followed on the window.
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, OnContextRestored);
  return true;
}

// Serves both the first start and a restored context. Assigning destroys any earlier renderer
// before the new one is initialised; on failure the pointer is left null, which Render checks.
bool WebPlatform::MakeRenderer(std::string& error) {
  renderer_ = std::make_unique<GlRenderer>();
  if (!renderer_->Init(emscripten_webgl1_get_proc_address, true, error)) {
    renderer_.reset();
    return false;
  }
  Log::Info("video: WebGL, " + renderer_->description());
  return true;
}

void WebPlatform::UpdateCanvasSize() {
  double m[5];
  engine_canvas_metrics(m);
  cssLeft_ = m[0];
  cssTop_ = m[1];
  cssWidth_ = m[2] > 0 ? m[2] : 1;
  cssHeight_ = m[3] > 0 ? m[3] : 1;
  double ratio = m[4] > 0 ? m[4] : 1;
  int w = static_cast<int>(std::lround(cssWidth_ * ratio));
  int h = static_cast<int>(std::lround(cssHeight_ * ratio));
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  if (w == canvasWidth_ && h == canvasHeight_) return;
  emscripten_set_canvas_element_size(kCanvas, w, h);
  canvasWidth_ = w;
  canvasHeight_ = h;
  // A browser may give a smaller drawing buffer than asked for (past its
  // limit); the engine draws and maps touches in the buffer's pixels.
  int bw = 0, bh = 0;
  if (context_ && emscripten_webgl_get_drawing_buffer_size(context_, &bw, &bh) == EMSCRIPTEN_RESULT_SUCCESS && bw > 0 &&
      bh > 0) {
    w = bw;
    h = bh;
  }
  width_ = w;
  height_ = h;
  needsRedraw_ = true;
}

// Maps page coordinates to buffer pixels and turns y upward from the bottom edge. With a canvas
// 800 CSS pixels high and a 1600 pixel buffer, a touch 200 below the top gives 1600 - 400 = 1200.
Vec2 WebPlatform::ToPixels(double clientX, double clientY) const {
  float x = static_cast<float>((clientX - cssLeft_) * width_ / cssWidth_);
  float y = static_cast<float>(height_ - (clientY - cssTop_) * height_ / cssHeight_);
  return {x, y};
}

bool WebPlatform::PollEvents(Engine& engine) {
  engine_ = &engine;
  if (!fontsLoaded_) {
    fonts_.Load(engine.resources(), true);
    fontsLoaded_ = true;
  }
  // Rotation, a resized window and a zoom change all show up here, once a frame.
  UpdateCanvasSize();
  return true;  // a page is never "closed" from inside
}

void WebPlatform::Render(Engine& engine) {
  if (contextLost_ || !renderer_) return;
  BuildDrawList(engine.world(), engine.resources(), fonts_, screen(), drawList_);
  renderer_->Draw(drawList_, engine.resources(), screen());
  needsRedraw_ = false;
  // The page's loading screen stays until a frame shows a scene: the very
  // first render comes before the start scene is built and is blank.
  if (!presentedOnce_ && engine.activeSceneIndex() >= 0) {
    presentedOnce_ = true;
    // performance.now() counts from the start of the navigation.
    double ms = emscripten_get_now();
    char line[96];
    std::snprintf(line, sizeof line, "first frame with a scene presented %.1f ms after navigation", ms);
    Log::Info(line);
    engine_notify_first_frame(ms);
  }
}

double WebPlatform::Now() const { return emscripten_get_now() / 1000.0; }

bool WebPlatform::OpenUrl(const std::string& url) { return engine_open_url(url.c_str()) != 0; }

void WebPlatform::SetScreenSleep(bool allowed) { engine_keep_awake(allowed ? 0 : 1); }

void WebPlatform::SetAppActive(bool active) {
  bool pause = !active;
  if (pause == paused_) return;
  paused_ = pause;
  if (pause) {
    // Fingers down when the page went away never come up.
    fingers_.clear();
    mouseFinger_ = -1;
  }
  if (engine_) engine_->NotifyApplicationPause(pause);
  needsRedraw_ = true;
}

int WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  if (!p->engine_) return EM_TRUE;
  Input& in = p->engine_->input();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that are down but did not take part in this event; handling them
    // would, for instance, lift a second finger when only the first was released.
    if (!t.isChanged) continue;
    Vec2 pos = p->ToPixels(static_cast<double>(t.clientX), static_cast<double>(t.clientY));
    // Gives -1 for a finger not in the table. A start is taken only then, the other events only
    // for a known finger, so the late end of a touch forgotten by OnBlur or SetPageVisible does
    // nothing.
    int id = p->FingerFor(t.identifier, false);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        if (id < 0) in.FingerDown(p->AllocFinger(t.identifier, false), pos);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (id >= 0) in.FingerMove(id, pos);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        if (id >= 0) {
          in.FingerUp(id, pos);
          p->FreeFinger(id);
        }
        break;
      case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        if (id >= 0) {
          in.FingerCancel(id);
          p->FreeFinger(id);
        }
        break;
      default: break;
    }
  }
  // Handled: the browser neither scrolls, zooms nor sends mouse events made from the touch.
  return EM_TRUE;
}

int WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  if (!p->engine_) return EM_FALSE;
  Input& in = p->engine_->input();
  Vec2 pos = p->ToPixels(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    in.MouseMove(pos);
    if (p->mouseFinger_ >= 0) in.FingerMove(p->mouseFinger_, pos);
    return EM_FALSE;
  }
  bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  // The DOM numbers buttons left 0, middle 1, right 2; the engine gets left 0, right 1, and 2 for
  // the middle and any further button.
  int b = e->button == 0 ? 0 : e->button == 2 ? 1 : 2;
  in.MouseMove(pos);
  in.MouseButton(b, down);
  // The left button is a finger too, so the game plays with a mouse.
  if (b == 0) {
    // The two tests keep presses and releases paired: a second press adds no second finger, and a
    // release whose press began outside the canvas lifts none.
    if (down && p->mouseFinger_ < 0) {
      // The mouse flag keeps this id of 0 apart from a touch that the browser also numbers 0.
      p->mouseFinger_ = p->AllocFinger(0, true);
      in.FingerDown(p->mouseFinger_, pos);
    } else if (!down && p->mouseFinger_ >= 0) {
      in.FingerUp(p->mouseFinger_, pos);
      p->FreeFinger(p->mouseFinger_);
      p->mouseFinger_ = -1;
    }
  }
  return down ? EM_TRUE : EM_FALSE;  // no text selection or focus change from a press on the canvas
}

int WebPlatform::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  if (!p->engine_) return EM_FALSE;
  Key k = KeyFromDom(e->key, e->code);
  if (k == Key::Unknown) return EM_FALSE;
  // Auto-repeat is not passed on, but it still reaches the return below, so a held arrow key does
  // not scroll the page.
  if (!e->repeat) p->engine_->input().KeyEvent(k, type == EMSCRIPTEN_EVENT_KEYDOWN);
  // Keep the browser's own shortcuts (reload, developer tools, zoom); stop
  // scrolling and back-navigation from the keys the game uses.
  bool browserShortcut = e->ctrlKey || e->metaKey || e->altKey ||
                         (static_cast<int>(k) >= static_cast<int>(Key::F1) &&
                          static_cast<int>(k) <= static_cast<int>(Key::F12));
  return browserShortcut ? EM_FALSE : EM_TRUE;
}

int WebPlatform::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  // Keys and buttons released elsewhere would stay held.
  if (p->engine_) p->engine_->input().ReleaseAll();
  // With the table empty and no mouse finger, the next press starts afresh.
  p->fingers_.clear();
  p->mouseFinger_ = -1;
  return EM_FALSE;
}

int WebPlatform::OnContextLost(int, const void*, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  p->contextLost_ = true;
  Log::Warning("the WebGL context was lost; waiting for the browser to give it back");
  return EM_TRUE;  // asks the browser to restore it
}

int WebPlatform::OnContextRestored(int, const void*, void* self) {
  auto* p = static_cast<WebPlatform*>(self);
  emscripten_webgl_make_context_current(p->context_);
  // Every texture and buffer went with the old context; a new renderer uploads them again.
  std::string error;
  // The lost flag is cleared only after this succeeds; on failure Render goes on skipping frames.
  if (!p->MakeRenderer(error)) {
    Log::Error("the WebGL context came back but cannot draw: " + error);
    return EM_TRUE;
  }
  p->contextLost_ = false;
  p->needsRedraw_ = true;
  return EM_TRUE;
}

// Fingers get small ids, lowest free first, as phones number them.
int WebPlatform::AllocFinger(long browserId, bool mouse) {
  // With fingers 0 and 1 down, lifting 0 frees its slot and the next touch becomes 0 while the
  // other remains 1.
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (!fingers_[i].used) {
      fingers_[i] = {true, mouse, browserId};
      return static_cast<int>(i);
    }
  fingers_.push_back({true, mouse, browserId});
  return static_cast<int>(fingers_.size()) - 1;
}

int WebPlatform::FingerFor(long browserId, bool mouse) const {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].used && fingers_[i].mouse == mouse && fingers_[i].browserId == browserId)
      return static_cast<int>(i);
  return -1;
}

// The slot is marked free and not erased, because ids are indexes and erasing would shift the
// fingers after it.
void WebPlatform::FreeFinger(int id) {
  if (id >= 0 && static_cast<size_t>(id) < fingers_.size()) fingers_[static_cast<size_t>(id)].used = false;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__

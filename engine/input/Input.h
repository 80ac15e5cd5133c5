// Touches, mouse and keys as the game reads them in one step. Backends and
// scripts feed raw events; BeginStep turns the queue into this step's state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // pixels, origin bottom-left
  Vec2 deltaPosition;  // since the previous step
};

enum class Key : uint16_t {
  Unknown = 0,
  Escape, Space, Return, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash,
  Count
};

// "Escape", "A", "Num1", "F11" ...; Unknown for anything else.
Key KeyFromName(std::string_view name);
const char* KeyName(Key key);

class Input {
 public:
  // --- read by the game ---
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_[static_cast<size_t>(i)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  Vec2 mousePosition() const { return mousePosition_; }
  bool mousePresent() const { return mousePresent_; }
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool GetKeyDown(Key k) const { return keyDown_[Index(k)]; }
  bool GetKey(Key k) const { return keyHeld_[Index(k)]; }
  bool GetKeyUp(Key k) const { return keyUp_[Index(k)]; }
  bool anyKeyDown() const;

  // --- fed by backends and scripts (pixels, origin bottom-left) ---
  void FingerDown(int fingerId, Vec2 position);
  void FingerMove(int fingerId, Vec2 position);
  void FingerUp(int fingerId, Vec2 position);
  void FingerCancel(int fingerId);
  void MouseMove(Vec2 position);
  void MouseButton(int button, bool down);
  void KeyEvent(Key key, bool down);
  // Releases everything held (focus lost): fingers are canceled, keys and
  // buttons go up.
  void ReleaseAll();

  // Consumes queued events into this step's state. A finger, button or key
  // changes phase at most once per step; a later change waits for the next
  // step, so a tap shorter than a step still shows as began, then ended.
  void BeginStep();

  bool operator==(const Input& o) const;

 private:
  enum class EventKind : uint8_t { FingerDown, FingerMove, FingerUp, FingerCancel, MouseMove, MouseButton, Key };
  struct Event {
    EventKind kind;
    int id;  // finger id, button or key
    Vec2 position;
    bool down;
  };
  struct Finger {
    int id;
    Vec2 position;
    Vec2 stepStart;
    TouchPhase phase;
  };
  static size_t Index(Key k) { return static_cast<size_t>(k) < kKeyCount ? static_cast<size_t>(k) : 0; }
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  static constexpr int kButtons = 3;
  // What already changed phase in the step being built: a second change of
  // the same finger, button or key waits for the next step.
  struct StepChanges {
    std::vector<int> fingerChanged, fingerBlocked;
    bool buttonChanged[kButtons] = {};
    std::vector<bool> keyChanged = std::vector<bool>(kKeyCount, false);
  };
  void ResetStepState();
  // Each applies one queued event to the step, or returns false to keep it
  // for the next step.
  bool ApplyFingerEvent(const Event& e, StepChanges& changes);
  bool ApplyMouseButton(const Event& e, StepChanges& changes);
  bool ApplyKey(const Event& e, StepChanges& changes);

  std::vector<Event> queue_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  Vec2 mousePosition_;
  bool mousePresent_ = false;
  bool buttonHeld_[kButtons] = {};
  bool buttonDown_[kButtons] = {};
  bool buttonUp_[kButtons] = {};
  bool keyHeld_[kKeyCount] = {};
  bool keyDown_[kKeyCount] = {};
  bool keyUp_[kKeyCount] = {};
};

}  // namespace engine

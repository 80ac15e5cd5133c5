/*
 * Turns raw finger, mouse and key events into a state that holds still for a whole step. The event
 * calls only append to a queue; BeginStep clears the last step's edges, applies the queue and
 * rebuilds the touch list. A press and its release arriving together are spread over two steps, so
 * the game sees both. An event that has to wait returns false from its Apply method and goes back
 * into the queue.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// Indexed by the Key value, so the order must follow the enum. The assertion below catches a wrong
// count but not two names swapped.
const char* const kKeyNames[] = {
    "Unknown", "Escape", "Space", "Return", "Backspace", "Tab", "Delete", "Insert", "Home", "End",
    "PageUp", "PageDown", "Left", "Right", "Up", "Down", "A", "B", "C", "D", "E", "F", "G", "H", "I",
    "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Num0",
    "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "F1", "F2", "F3", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "LeftAlt", "RightAlt", "Minus", "Equals", "Comma", "Period", "Slash"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count),
              "every key needs a name");
}  // namespace

Key KeyFromName(std::string_view name) {
  for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  return Key::Unknown;
}

const char* KeyName(Key key) {
  size_t i = static_cast<size_t>(key);
  return i < static_cast<size_t>(Key::Count) ? kKeyNames[i] : "Unknown";
}

bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < kButtons && buttonDown_[b]; }
bool Input::GetMouseButton(int b) const { return b >= 0 && b < kButtons && buttonHeld_[b]; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < kButtons && buttonUp_[b]; }

// True only in a step where some key goes down, not while one is held. Index 0 is Key::Unknown and
// is passed over.
bool Input::anyKeyDown() const {
  for (size_t i = 1; i < kKeyCount; ++i)
    if (keyDown_[i]) return true;
  return false;
}

void Input::FingerDown(int id, Vec2 p) { queue_.push_back({EventKind::FingerDown, id, p, true}); }
void Input::FingerMove(int id, Vec2 p) { queue_.push_back({EventKind::FingerMove, id, p, true}); }
void Input::FingerUp(int id, Vec2 p) { queue_.push_back({EventKind::FingerUp, id, p, false}); }
void Input::FingerCancel(int id) { queue_.push_back({EventKind::FingerCancel, id, {}, false}); }
void Input::MouseMove(Vec2 p) { queue_.push_back({EventKind::MouseMove, 0, p, false}); }
void Input::MouseButton(int b, bool down) { queue_.push_back({EventKind::MouseButton, b, {}, down}); }
void Input::KeyEvent(Key k, bool down) {
  queue_.push_back({EventKind::Key, static_cast<int>(k), {}, down});
}

// Queues the releases, so they take effect at the next BeginStep and show up as ordinary up edges.
// Fingers are cancelled, not lifted; those already ended are left out because that step drops them
// anyway.
void Input::ReleaseAll() {
  for (const Finger& f : fingers_)
    if (f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled) FingerCancel(f.id);
  for (int b = 0; b < kButtons; ++b)
    if (buttonHeld_[b]) MouseButton(b, false);
  for (size_t k = 1; k < kKeyCount; ++k)
    if (keyHeld_[k]) KeyEvent(static_cast<Key>(k), false);
}

void Input::BeginStep() {
  ResetStepState();
  StepChanges changes;
  std::vector<Event> deferred;
  for (const Event& e : queue_) {
    bool applied = true;
    switch (e.kind) {
      case EventKind::FingerDown:
      case EventKind::FingerMove:
      case EventKind::FingerUp:
      case EventKind::FingerCancel: applied = ApplyFingerEvent(e, changes); break;
      case EventKind::MouseMove:
        // Moves are never put off, so the last one in the queue sets the position for the step.
        mousePosition_ = e.position;
        mousePresent_ = true;
        break;
      case EventKind::MouseButton: applied = ApplyMouseButton(e, changes); break;
      case EventKind::Key: applied = ApplyKey(e, changes); break;
    }
    if (!applied) deferred.push_back(e);
  }
  // Waiting events keep their order and stand ahead of whatever is queued before the next step.
  queue_ = std::move(deferred);

  touches_.clear();
  // A finger that ended in this step is still listed, with its final phase. The last value is its
  // movement since the step began.
  for (const Finger& f : fingers_) touches_.push_back({f.id, f.phase, f.position, f.position - f.stepStart});
}

void Input::ResetStepState() {
  // Fingers that ended last step are gone; the rest start as stationary.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                [](const Finger& f) {
                                  return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
                                }),
                 fingers_.end());
  // Without an event a finger stays Stationary. Moving stepStart up to the current position makes
  // the movement count from this step alone.
  for (Finger& f : fingers_) {
    f.phase = TouchPhase::Stationary;
    f.stepStart = f.position;
  }
  // Edges last one step, so they are wiped here, while the held arrays carry over.
  std::memset(buttonDown_, 0, sizeof buttonDown_);
  std::memset(buttonUp_, 0, sizeof buttonUp_);
  std::memset(keyDown_, 0, sizeof keyDown_);
  std::memset(keyUp_, 0, sizeof keyUp_);
}

// Example: down, move and up arrive together. The down adds the finger as Began, the move shifts
// its position but leaves the phase, and the up is held back. In the next step the finger starts
// as Stationary and the up makes it Ended.
bool Input::ApplyFingerEvent(const Event& e, StepChanges& changes) {
  auto has = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
  // Once one event of a finger waits, its later ones wait too; otherwise a move could overtake the
  // up before it.
  if (has(changes.fingerBlocked, e.id)) return false;
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
  if (e.kind == EventKind::FingerDown) {
    if (it == fingers_.end()) {
      fingers_.push_back({e.id, e.position, e.position, TouchPhase::Began});
      changes.fingerChanged.push_back(e.id);
      return true;
    }
    // Down for a finger that is still down: its up went missing.
    if (has(changes.fingerChanged, e.id)) {
      changes.fingerBlocked.push_back(e.id);
      return false;
    }
    // The touch carries on under the same id and the new down counts as a move, so no second Began
    // is reported.
    it->position = e.position;
    it->phase = TouchPhase::Moved;
    return true;
  }
  if (it == fingers_.end()) return true;  // a move or an end without a down: dropped
  if (e.kind == EventKind::FingerMove) {
    it->position = e.position;
    // Began is left alone, or a move in the same step would hide the start of the touch.
    if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
    return true;
  }
  if (has(changes.fingerChanged, e.id)) {
    // It went down this step: the up waits, so the game sees the touch.
    changes.fingerBlocked.push_back(e.id);
    return false;
  }
  // A cancel is queued without a real position, so the finger stays where it was last seen.
  if (e.kind == EventKind::FingerUp) it->position = e.position;
  it->phase = e.kind == EventKind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
  changes.fingerChanged.push_back(e.id);
  changes.fingerBlocked.push_back(e.id);  // anything after its end waits too
  return true;
}

bool Input::ApplyMouseButton(const Event& e, StepChanges& changes) {
  // Returning true discards the event. False would put it back in the queue at every step.
  if (e.id < 0 || e.id >= kButtons) return true;
  if (buttonHeld_[e.id] == e.down) return true;  // no change
  // An up that follows a down applied in this step waits for the next one, so the button reads as
  // held for at least a step.
  if (changes.buttonChanged[e.id]) return false;
  changes.buttonChanged[e.id] = true;
  buttonHeld_[e.id] = e.down;
  (e.down ? buttonDown_ : buttonUp_)[e.id] = true;
  return true;
}

bool Input::ApplyKey(const Event& e, StepChanges& changes) {
  // A negative id turns into a huge unsigned number, so the upper bound test rejects it as well.
  size_t k = static_cast<size_t>(e.id);
  if (k == 0 || k >= kKeyCount) return true;
  if (keyHeld_[k] == e.down) return true;  // key repeat
  if (changes.keyChanged[k]) return false;
  changes.keyChanged[k] = true;
  keyHeld_[k] = e.down;
  (e.down ? keyDown_ : keyUp_)[k] = true;
  return true;
}

// Compares touches, the mouse position and what is held. Queued events, down and up edges and
// touch movement are left out, and fingers_ is compared by size only.
bool Input::operator==(const Input& o) const {
  if (touches_.size() != o.touches_.size() || fingers_.size() != o.fingers_.size()) return false;
  for (size_t i = 0; i < touches_.size(); ++i) {
    const Touch &a = touches_[i], &b = o.touches_[i];
    if (a.fingerId != b.fingerId || a.phase != b.phase || a.position != b.position) return false;
  }
  return mousePosition_ == o.mousePosition_ &&
         std::equal(std::begin(buttonHeld_), std::end(buttonHeld_), std::begin(o.buttonHeld_)) &&
         std::equal(std::begin(keyHeld_), std::end(keyHeld_), std::begin(o.keyHeld_));
}

}  // namespace engine

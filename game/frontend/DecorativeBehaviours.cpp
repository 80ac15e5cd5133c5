/*
 * Animates small menu details: a blinking head, a jittering picture, a turning token, a model spun
 * by touch and a volume slider. The behaviours share no state; Start fetches or resets what Update
 * then works with. Most of them step by frame time, while the model's spin steps by whole frames.
 * In the slider, a press on the object's own picture starts a drag, and Update turns knob position
 * into a value and back again.
 */
#include "game/frontend/DecorativeBehaviours.h"

#include "engine/core/Log.h"

namespace game {

using namespace engine;

// --- HeadBlink ---

void HeadBlink::SetHeadShown(ObjectId head, bool shown) {
  if (SceneObject* o = world().TryGet(head)) o->active = shown;
}

void HeadBlink::Start() {
  SetHeadShown(blinkHead1, false);
  SetHeadShown(blinkHead2, false);
  SetHeadShown(blinkHead3, false);
  curTimeToNextBlink = 0;  // the first blink comes on the first frame
}

void HeadBlink::Update() {
  const float dt = static_cast<float>(time().deltaTime);
  // While a head is showing, only its own timer runs, so the pause of 5 to 10 seconds starts after
  // the head is hidden.
  if (curTimeToBlink > 0) {
    curTimeToBlink -= dt;
    if (curTimeToBlink <= 0) {
      SetHeadShown(curBlinkHead, false);
      curTimeToNextBlink = random().Range(minTimeToBlink, maxTimeToBlink);
    }
    return;
  }
  curTimeToNextBlink -= dt;
  if (curTimeToNextBlink <= 0) {
    int r = random().Range(0, 100);
    // A roll of 91 or more picks blinkHead3, 81 to 90 picks blinkHead2, and anything lower picks
    // blinkHead1.
    curBlinkHead = r >= 91 ? blinkHead3 : r >= 81 ? blinkHead2 : blinkHead1;
    SetHeadShown(curBlinkHead, true);
    curTimeToBlink = timeToBlink;
  }
}

// --- BackImageJitter ---

void BackImageJitter::Start() {
  if (const SceneObject* o = world().TryGet(gameObject); o && o->renderer) mainMaterial = o->renderer->material;
}

void BackImageJitter::Update() {
  frameTimer += static_cast<float>(time().deltaTime);
  if (frameTimer < frameDelay) return;
  frameTimer = 0;
  float a = random().Value();
  float b = random().Value();
  if (mainMaterial) world().GetMaterial(mainMaterial).textureOffset = {0.005f * a, 0.005f * b};
  // The tilt is set afresh, not added to the last one, so the picture cannot drift away from
  // upright.
  world().SetRotation(gameObject, Quat::Euler(0, 0, 0.25f * a));
}

// --- TokenRotationScript ---

void TokenRotationScript::Update() {
  if (!engine().IsVisibleToAnyCamera(gameObject)) return;
  SceneObject& o = world().Get(gameObject);
  // Multiplying on the right turns the token about its own axis, at 75 degrees per second whatever
  // the frame rate.
  o.localRotation = o.localRotation * Quat::AngleAxis(75.0f * static_cast<float>(time().deltaTime), {0, 1, 0});
}

// --- ModelSpin ---

void ModelSpin::Start() { originalRotation = world().Rotation(gameObject); }

void ModelSpin::Update() {
  if (input().touchCount() == 1) {
    touchSpinActive = true;
    const Touch& t = input().GetTouch(0);
    switch (t.phase) {
      case TouchPhase::Moved:
        staticTouchCount = 0;
        // A move of 10 pixels since the last touch position gives 2 degrees per frame.
        rotationSpeedX = (t.position.x - lastTouchPos.x) * rotationRate;
        rotationSpeedY = (t.position.y - lastTouchPos.y) * rotationRate;
        lastTouchPos = t.position;
        break;
      case TouchPhase::Began: lastTouchPos = t.position; break;
      case TouchPhase::Stationary:
        // One still frame is tolerated; the second in a row stops the spin.
        if (++staticTouchCount > 1) {
          touchSpinActive = false;  // a finger held still stops the spin
          return;
        }
        break;
      case TouchPhase::Ended:
        // A finger that rested just before lifting leaves no spin; one lifted while moving lets it
        // run on.
        if (staticTouchCount > 0) {
          touchSpinActive = false;
          staticTouchCount = 0;
          return;
        }
        break;
      case TouchPhase::Canceled: break;
    }
  }
  if (!touchSpinActive) return;
  Quat spin = Quat::AngleAxis(rotationSpeedX, {0, 1, 0}) * Quat::AngleAxis(rotationSpeedY, {1, 0, 0});
  world().SetRotation(gameObject, spin * world().Rotation(gameObject));
  rotationSpeedX *= rotationDampening;
  rotationSpeedY *= rotationDampening;
  // The limit is on squared speed, so the spin ends once both speeds are below about 0.22 degrees
  // per frame.
  if (rotationSpeedX * rotationSpeedX < 0.05f && rotationSpeedY * rotationSpeedY < 0.05f) touchSpinActive = false;
}

// --- MoveSlider ---

// A phone has no mouse: the first finger is the pointer while one is down.
MoveSlider::Pointer MoveSlider::ReadPointer() const {
  if (input().touchCount() > 0) {
    const Touch& t = input().GetTouch(0);
    return {t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled};
  }
  return {input().mousePosition(), input().GetMouseButtonDown(0), input().GetMouseButtonUp(0)};
}

void MoveSlider::Start() {
  const SceneObject* knob = world().TryGet(sliderWidget);
  if (!knob || !knob->picture) return;
  halfWidgetWidth = knob->picture->width / 2;
  currentX = knob->picture->x + halfWidgetWidth;
  Log::Info("SLIDER START");
}

void MoveSlider::OnMouseDown() {
  const SceneObject* knob = world().TryGet(sliderWidget);
  if (!knob || !knob->picture) return;
  connectedToMouse = true;
  // Both starting points are kept so the knob moves by the pointer's travel and does not jump to
  // the pointer.
  originalMouseX = ReadPointer().position.x;
  originalX = knob->picture->x + halfWidgetWidth;
  Log::Info("SLIDER MOUSE DOWN");
}

void MoveSlider::OnMouseUp() { connectedToMouse = false; }

void MoveSlider::Update() {
  SceneObject* bar = world().TryGet(sliderBar);
  SceneObject* knob = world().TryGet(sliderWidget);
  if (!bar || !knob || !bar->picture || !knob->picture) return;
  // Press and release on this object's own picture.
  const Pointer pointer = ReadPointer();
  const SceneObject* self = world().TryGet(gameObject);
  if (pointer.pressed && self && self->picture && self->picture->Contains(pointer.position)) OnMouseDown();
  if (pointer.released) OnMouseUp();

  const float barMin = bar->picture->x, barMax = bar->picture->x + bar->picture->width;
  if (connectedToMouse && barMax > barMin) {
    currentX = originalX - (originalMouseX - pointer.position.x);
    // With a bar from 100 to 300 and values 0 to 100, a knob centre at 150 gives 25.
    currentValue = minValue + (currentX - barMin) / (barMax - barMin) * (maxValue - minValue);
  }
  currentValue = Clamp(currentValue, minValue, maxValue);
  // Working the position back from the clamped value holds the knob's centre on the bar: a drag to
  // 350 on that bar gives 125, is cut to 100, and lands at 300.
  if (maxValue > minValue) currentX = (currentValue - minValue) / (maxValue - minValue) * (barMax - barMin) + barMin;
  knob->picture->x = currentX - halfWidgetWidth;
  audio().SetMasterVolume(currentValue);
}

}  // namespace game

// Small behaviours that make menu pictures feel alive. Each touches only the
// object it is attached to (the slider also sets the master volume).
#pragma once

#include "engine/core/Engine.h"

namespace game {

// Shows one of three alternative heads for a moment at random intervals.
class HeadBlink : public engine::BehaviourOf<HeadBlink> {
 public:
  engine::ObjectId blinkHead1, blinkHead2, blinkHead3;

  void Start() override;
  void Update() override;

 private:
  void SetHeadShown(engine::ObjectId head, bool shown);

  engine::ObjectId curBlinkHead;
  float curTimeToNextBlink = 0;  // s
  float curTimeToBlink = 0;      // s a head has left to show
  float minTimeToBlink = 5;
  float maxTimeToBlink = 10;
  float timeToBlink = 2.5f;
};

// Every tenth of a second shifts the picture's texture and tilts it by tiny
// random amounts, like a hand-drawn frame.
class BackImageJitter : public engine::BehaviourOf<BackImageJitter> {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::MaterialId mainMaterial;
  float frameTimer = 0;
  float frameDelay = 0.1f;
};

// Spins a token about its own vertical axis while a camera can see it.
class TokenRotationScript : public engine::BehaviourOf<TokenRotationScript> {
 public:
  void Update() override;
};

// One-finger drag spins a model; the spin dies down by itself.
class ModelSpin : public engine::BehaviourOf<ModelSpin> {
 public:
  float rotationRate = 0.2f;

  void Start() override;
  void Update() override;

 private:
  engine::Quat originalRotation;
  engine::Vec2 lastTouchPos;
  int staticTouchCount = 0;
  float rotationSpeedX = 0, rotationSpeedY = 0;  // degrees per frame
  float rotationDampening = 0.95f;
  bool touchSpinActive = false;
};

// A knob dragged along a bar (both screen pictures) sets a value between
// minValue and maxValue and hands it to the master volume.
class MoveSlider : public engine::BehaviourOf<MoveSlider> {
 public:
  engine::ObjectId sliderBar, sliderWidget;
  float minValue = 0;
  float maxValue = 100;
  float currentValue = 0;

  void Start() override;
  void Update() override;
  void OnMouseDown();
  void OnMouseUp();

 private:
  struct Pointer {
    engine::Vec2 position;
    bool pressed, released;
  };
  Pointer ReadPointer() const;

  bool connectedToMouse = false;
  float originalX = 0;
  float originalMouseX = 0;
  float currentX = 0;
  float halfWidgetWidth = 0;
};

}  // namespace game

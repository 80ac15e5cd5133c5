// The start scene's timer and the credits scene's scroll.
#pragma once

#include "engine/core/Engine.h"

namespace game {

// Holds the opening pictures for 2.2 s, then asks for the menu once.
class StartSceneScript : public engine::BehaviourOf<StartSceneScript> {
 public:
  void Start() override;
  void Update() override;
  bool menuRequested() const { return secondSplash; }

 private:
  float timePass = 0;
  float timeDelay = 2.2f;
  bool secondSplash = false;
};

// Scrolls the credits after a pause and returns to the menu after 38 s of
// scrolling or on any tap.
class EndGameScript : public engine::BehaviourOf<EndGameScript> {
 public:
  engine::ObjectId textTitle, textBody, textTitleShadow, textBodyShadow, scrollingTextParent;
  engine::ObjectId endgameBackground, loadingHourglass, soundMenuMusic, soundButtonPress;
  // The way back, shown the whole time in the top left corner (any tap
  // leaves; this says so), and the camera the corners are taken from.
  engine::ObjectId backIcon, backText, theCamera;

  void Start() override;
  void Update() override;
  static std::string CreditsText();

  bool scrolling() const { return pauseFinished; }

 private:
  void ParkHourglass(bool parked);

  float pauseTimer = 0;
  float pauseDelay = 2.8f;
  bool pauseFinished = false;
  float timeSinceStart = 0;
  float timeToScrollAll = 38;
  bool loadMenuNextFrame = false;
  bool startMenuMusic = false;
};

}  // namespace game

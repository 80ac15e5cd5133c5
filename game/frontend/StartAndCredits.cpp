/*
 * Drives two timed scenes that both end by loading the menu. The start scene adds up frame time
 * until its delay has passed and then asks for the menu by name. The credits scene lays out its
 * items in Start, and its Update waits out a pause, then moves the text's parent upwards. A tap or
 * the end of the scroll time does not load the menu at once: it shows the hourglass and sets a
 * flag, and the next Update does the loading.
 */
#include "game/frontend/StartAndCredits.h"

#include "engine/core/Log.h"
#include "game/frontend/SceneIndices.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

void StartSceneScript::Start() {
  Log::Info("STARTING StartSceneScript HERE");
  engine().time().targetFrameRate = 60;
  engine().SetScreenSleep(true);  // the device's own dimming setting applies
}

void StartSceneScript::Update() {
  timePass += static_cast<float>(time().deltaTime);
  // secondSplash keeps the request to a single one, even if Update runs again before the scene
  // changes.
  if (timePass >= timeDelay && !secondSplash) {
    engine().LoadScene("SceneMenu");
    secondSplash = true;
  }
}

std::string EndGameScript::CreditsText() {
  return "VANDRO\n"
         "A skateboarding game\n"
         "\n"
         "Published by Pemmick\n"
         "Made by Vandro Studio\n"
         "\n"
         "GAME DESIGN AND LEVELS\n"
         "The Vandro team\n"
         "\n"
         "ART, SOUND AND MUSIC\n"
         "Every picture is drawn\n"
         "and every sound is played\n"
         "by the game's own code\n"
         "\n"
         "MADE WITH\n"
         "SDL2 (zlib licence)\n"
         "OpenAL Soft (LGPL 2.1)\n"
         "stb (public domain / MIT)\n"
         "cairo (LGPL 2.1 / MPL 1.1)\n"
         "emscripten (MIT)\n"
         "\n"
         "FONTS\n"
         "League Spartan\n"
         "and Leckerli One,\n"
         "both under the\n"
         "SIL Open Font License 1.1\n"
         "\n"
         "THANKS\n"
         "Every skater who ever\n"
         "bailed and got back on\n"
         "\n"
         "Thanks for playing!";
}

// The test on x makes repeated calls harmless: from x 10 the first parking gives -99989, a second
// changes nothing, and showing it brings it back to 10.
void EndGameScript::ParkHourglass(bool parked) {
  SceneObject* o = world().TryGet(loadingHourglass);
  if (!o) return;
  // The credits park further out than the menus: 99999 units, back below -200.
  if (parked && o->localPosition.x > -200) o->localPosition.x -= 99999;
  if (!parked && o->localPosition.x < -200) o->localPosition.x += 99999;
}

void EndGameScript::Start() {
  using C = GS::GUICorner;
  if (world().Alive(theCamera)) {
    GS::SetTransformRelativeToCorner(C::CORNER_TOP_LEFT, 2.6f, 2.4f, backIcon, theCamera);
    GS::SetTransformRelativeToCorner(C::CORNER_TOP_LEFT, 1, 4.8f, backText, theCamera);
    GS::SetTransformRelativeToCorner(C::CORNER_BOTTOM_RIGHT, 2.5f, 2.5f, loadingHourglass, theCamera);
  }
  // Parked after the corner placement above, so that the place it later returns to is the corner.
  ParkHourglass(true);
  // Music that is already playing is left to run on rather than started again.
  if (!audio().IsPlaying(soundMenuMusic)) {
    startMenuMusic = true;
    if (GS::soundEnabled) audio().Play(soundMenuMusic);  // at its authored volume
  }
  // The material and the text are checked separately, so one helper serves both a picture and a
  // label, and a missing object is skipped.
  auto tint = [this](ObjectId id, Color c) {
    const SceneObject* o = world().TryGet(id);
    if (o && o->renderer && o->renderer->material) world().GetMaterial(o->renderer->material).color = c;
    if (SceneObject* t = world().TryGet(id); t && t->text) t->text->color = c;
  };
  tint(endgameBackground, {0.8f, 0.8f, 0.8f, 1});
  tint(textTitleShadow, Color::Black());
  tint(textBodyShadow, Color::Black());
  if (SceneObject* body = world().TryGet(textBody); body && body->text) body->text->text = CreditsText();
  if (SceneObject* s = world().TryGet(textBodyShadow); s && s->text) s->text->text = CreditsText();
  // The title's words come from the scene, so the shadow copies them and cannot differ.
  const SceneObject* title = world().TryGet(textTitle);
  if (SceneObject* s = world().TryGet(textTitleShadow); s && s->text && title && title->text)
    s->text->text = title->text->text;
}

void EndGameScript::Update() {
  const float dt = static_cast<float>(time().deltaTime);
  if (!pauseFinished) {
    pauseTimer += dt;
    if (pauseTimer > pauseDelay) pauseFinished = true;
  } else {
    // Counts only once the pause is over, so untouched credits last about 2.8 + 38 = 40.8 seconds.
    timeSinceStart += dt;
    if (world().Alive(scrollingTextParent)) {
      SceneObject& p = world().Get(scrollingTextParent);
      // Moves along the parent's own up direction, so tilted text scrolls along its tilt. At 0.7
      // units a second, 38 seconds cover 26.6 units.
      p.localPosition += p.localRotation.Rotate({0, 1, 0}) * (0.7f * dt);
    }
  }
  // Acts one Update after the flag was set, which leaves a frame for the hourglass to be drawn
  // before the load.
  if (loadMenuNextFrame) {
    engine().LoadScene(kSceneMenu);
    return;
  }
  bool tapped = input().GetMouseButtonDown(0);
  for (const Touch& t : input().touches()) tapped = tapped || t.phase == TouchPhase::Began;
  if (tapped) {
    ParkHourglass(false);
    loadMenuNextFrame = true;
    if (GS::soundEnabled) {
      audio().SetVolume(soundButtonPress, GS::soundVolume / 100);
      audio().Play(soundButtonPress);
    }
    return;
  }
  if (timeSinceStart > timeToScrollAll) {
    ParkHourglass(false);
    loadMenuNextFrame = true;
  }
}

}  // namespace game

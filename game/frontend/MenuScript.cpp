/*
 * Drives the menu scene: Start lays the pictures out for the screen and picks the opening mode,
 * then Update runs each frame. Update keeps the music going and then either carries on a press
 * already under way or looks for a new one from the slider, the back key or a tap. Hit tests cast
 * a ray from the menu camera through the pointer, and the sound settings live in the global
 * settings, which outlast the scene. Sign-in results arrive through callbacks that look up the
 * live menu.
 */
#include "game/frontend/MenuScript.h"

#include <cmath>

#include "assets/Menu/menu_button_atlas.uv.h"
#include "assets/Menu/menu_heading_atlas.uv.h"
#include "engine/core/Log.h"
#include "game/frontend/ParkedItems.h"
#include "game/services/MetaGameHelper.h"
#include "game/state/GlobalSettings.h"
#include "game/state/UIHelpers.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {

// The sign-in results reach whichever menu is live; handles of the current
// subscription, so a new menu visit replaces the old one.
int gAuthenticatedHandle = 0;
// For both handles, zero means nothing is subscribed yet.
int gAuthenticateFailHandle = 0;

// The callbacks capture no menu pointer and search for the menu when they fire, so a result that
// arrives after the scene has gone finds none and does nothing. Removing the old pair first keeps
// repeated menu visits from handling one result several times.
void RegisterSignInHandlers() {
  MetaGameHelper::RegisterEventHandlers();
  if (gAuthenticatedHandle) MetaGameHelper::playerAuthentcatedEvent.Remove(gAuthenticatedHandle);
  if (gAuthenticateFailHandle) MetaGameHelper::playerAuthentcateFailEvent.Remove(gAuthenticateFailHandle);
  gAuthenticatedHandle = MetaGameHelper::playerAuthentcatedEvent.Add([] {
    if (Engine* e = Engine::Current())
      if (MenuScript* menu = e->FindBehaviour<MenuScript>(); menu && menu->enabled) menu->playerAuthenticated();
  });
  gAuthenticateFailHandle = MetaGameHelper::playerAuthentcateFailEvent.Add([](const std::string& message) {
    if (Engine* e = Engine::Current())
      if (MenuScript* menu = e->FindBehaviour<MenuScript>(); menu && menu->enabled)
        menu->playerFailedToAuthenticate(message);
  });
}

}  // namespace

// --- pictures ---

void MenuScript::SetTint(ObjectId item, Color color) {
  SceneObject* o = world().TryGet(item);
  if (!o) return;
  if (o->renderer && o->renderer->material) world().GetMaterial(o->renderer->material).color = color;
  if (o->text) o->text->color = color;
}

// The rectangle is in atlas pixels with y counted down from the top, while texture offsets count
// up from the bottom, hence the flip through y2. In a 1024 atlas, x 0 to 256 and y 128 to 256 give
// offset (0, 0.75) and scale (0.25, 0.125).
void MenuScript::SetGuiUV(ObjectId item, float x1, float y1, float x2, float y2, float atlasSize) {
  SceneObject* o = world().TryGet(item);
  if (!o || !o->renderer || !o->renderer->material) return;
  Material& m = world().GetMaterial(o->renderer->material);
  m.textureOffset = {x1 / atlasSize, (atlasSize - y2) / atlasSize};
  m.textureScale = {(x2 - x1) / atlasSize, (y2 - y1) / atlasSize};
}

void MenuScript::ShowAtlasRect(ObjectId item, const AtlasRect& r) {
  SceneObject* o = world().TryGet(item);
  if (!o || !o->renderer || !o->renderer->material) return;
  world().GetMaterial(o->renderer->material).textureOffset = AtlasOffset(r);
  world().GetMaterial(o->renderer->material).textureScale = AtlasScale(r);
}

void MenuScript::SetGuiUVs() {
  namespace buttons = atlas::menu_button_atlas;
  ShowAtlasRect(buttonStartGame, buttons::start);
  ShowAtlasRect(button2Player, buttons::twoPlayer);
  ShowAtlasRect(buttonControls, buttons::controls);
}

void MenuScript::SetHeadingUVs() {
  namespace heading = atlas::menu_heading_atlas;
  ShowAtlasRect(levelSelectTitle, heading::levelSelect);
  ShowAtlasRect(selectControlsTitleTex, heading::selectControls);
  ShowAtlasRect(selectSkaterTitle, heading::selectSkater);
  ShowAtlasRect(titleMain, heading::title);
}

void MenuScript::RotatePoster() {
  SceneObject* o = world().TryGet(promoPosterButton);
  if (!o || !o->renderer || !o->renderer->material) return;
  world().GetMaterial(o->renderer->material).mainTexture = resources().LoadTexture("MORE_GAMES_POSTER");
}

void MenuScript::ShowLoading() {
  ShowItem(world(), loadingHourglass);
  PlaceRelativeControls(true);
}

void MenuScript::LoadSceneIndex(int index) { engine().LoadScene(index); }

// --- sound ---

void MenuScript::PlayAudio(ObjectId sound) {
  if (!GS::soundEnabled || !world().Alive(sound)) return;
  // The setting runs from 0 to 100 and a source's volume from 0 to 1, so 80 plays at 0.8. It is
  // set on every play, so a changed setting takes effect at the next sound.
  audio().SetVolume(sound, GS::soundVolume / 100);
  audio().Play(sound);
}

void MenuScript::StopAllSounds() {
  if (world().Alive(menuMusic)) audio().Stop(menuMusic);
}

void MenuScript::SetSoundEnabled(bool on) {
  // Set before PlayAudio is called, which returns at once while sound is off.
  GS::soundEnabled = on;
  GS::SaveUserData();
  if (on) PlayAudio(menuMusic);
  else StopAllSounds();
}

// --- pointer ---

bool MenuScript::Tapped() const {
  if (input().GetMouseButtonDown(0)) return true;
  for (const Touch& t : input().touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

// The first finger wins over the mouse, except when keysEnabled is set, which makes the mouse the
// only pointer.
Vec2 MenuScript::PointerPosition() const {
  if (!keysEnabled && input().touchCount() > 0) return input().GetTouch(0).position;
  return input().mousePosition();
}

// Tells only whether the pointer is over the item, not whether it is pressed, so callers test for
// a tap or a hold themselves. The ray must report this very object; if it reports another one, the
// item does not count as hit.
bool MenuScript::CheckButtonHit(ObjectId item) {
  if (!world().Alive(item) || !world().ActiveInHierarchy(item) || !world().Alive(theCamera)) return false;
  RayHit hit;
  return engine().RaycastFromScreen(theCamera, PointerPosition(), hit) && hit.object == item;
}

bool MenuScript::CheckButtonDown() {
  // A mouse held without touches counts too, so a desktop without the
  // mouse-as-finger bridge waits for the release the same way.
  if (keysEnabled) return input().GetMouseButton(0);
  return input().touchCount() > 0 || input().GetMouseButton(0);
}

// With nothing held, the point stays at (-1, -1), just outside the screen's corner, and the result
// is the world position for that. The depth is the camera's near plane, or 0.3 if there is no
// camera to ask.
Vec3 MenuScript::GetButtonDownPos() {
  Vec2 p{-1, -1};
  if (keysEnabled ? input().GetMouseButton(0) : input().touchCount() > 0) p = PointerPosition();
  else if (input().GetMouseButton(0)) p = input().mousePosition();
  float nearClip = 0.3f;
  if (const SceneObject* cam = world().TryGet(theCamera); cam && cam->camera) nearClip = cam->camera->nearClip;
  return CameraMath::ScreenToWorldPoint(world(), theCamera, engine().screen(), {p.x, p.y, nearClip});
}

// --- layout ---

void MenuScript::PlaceRelativeControls(bool force) {
  using C = GS::GUICorner;
  // Without force a hidden item is left where it is. Start and ShowLoading force the placement,
  // and Update repeats it each frame for what is visible.
  auto place = [&](C corner, float x, float y, ObjectId item) {
    if (!world().Alive(item)) return;
    if (force || IsItemVisible(world(), item)) GS::SetTransformRelativeToCorner(corner, x, y, item, theCamera);
  };
  place(C::CORNER_BOTTOM_RIGHT, 1, 0.7f, loadingHourglass);
  place(C::CORNER_BOTTOM_RIGHT, 1, 0.7f, levelSelectNextArrow);
  place(C::CORNER_BOTTOM_LEFT, 1, 0.7f, levelSelectPrevArrow);
  place(C::CORNER_TOP_LEFT, 1.3f, 1.1f, homeIcon);
}

// --- start and frames ---

void MenuScript::Start() {
  RegisterSignInHandlers();
  if (SceneObject* t = world().TryGet(levelSelectAchievementsText); !t || !t->text)
    Log::Warning("menu: levelSelectAchievementsText has no text");
  SetHeadingUVs();
  for (ObjectId b : {buttonHighScores, buttonAchievements})
    if (SceneObject* o = world().TryGet(b); o && o->renderer && o->renderer->material)
      world().GetMaterial(o->renderer->material).mainTexture = AndroidIcons;
  ObjectId mainCam = engine().mainCamera();
  UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::CORNER_BOTTOM_RIGHT, 1.5f, 1, buttonOptions, mainCam);
  UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::CORNER_BOTTOM_RIGHT, 3.25f, 1, buttonCosmetics, mainCam);
  for (ObjectId b : {buttonHighScores, buttonAchievements})
    if (SceneObject* o = world().TryGet(b)) o->active = false;

  // Above 0.7, such as 0.75, the background shrinks; at 0.5999 or less, such as 0.5625, it grows;
  // between them, such as 0.667, it keeps its authored size. The factors multiply the current
  // scale, so this must run only once per scene load.
  const double aspect = GS::GetAspectRatio();
  if (SceneObject* bg = world().TryGet(mainBackground)) {
    if (aspect > 0.7) {
      bg->localScale.x *= 0.85f;
      bg->localScale.y *= 0.7f;
    } else if (aspect <= 0.5999) {
      Log::Info("adjusting for aspect ratio:" + std::to_string(aspect));
      bg->localScale.x *= 1.25f;
      bg->localScale.y *= 1.1f;
      // Built from the background's already enlarged scale, so the factors apply twice: an
      // authored background scale of 1 by 1 gives the city 1.5625 by 1.21.
      if (SceneObject* city = world().TryGet(cityBackground))
        city->localScale = {bg->localScale.x * 1.25f, bg->localScale.y * 1.1f, bg->localScale.z};
      if (world().Alive(aboutUsButton)) {
        Vec3 p = world().Position(aboutUsButton);
        world().SetPosition(aboutUsButton, {p.x - 1, p.y, p.z});
      }
      if (world().Alive(promoPosterButton)) {
        Vec3 p = world().Position(promoPosterButton);
        world().SetPosition(promoPosterButton, {p.x + 1, p.y, p.z});
      }
    }
  }
  PlaceRelativeControls(true);

  // The global flag outlives the menu, so only the first visit marks a sign-in as pending. Either
  // sign-in result clears that mark.
  if (!GS::triedToAuthenticateAlready) {
    GS::triedToAuthenticateAlready = true;
    authenticatingThisRound = true;
  }
  SetTint(levelSelectAchievementsText, Color::White());
  if (GS::LoadSavedDataAtMenuStart()) Log::Info("FIRST LOAD V3:" + std::to_string(time().time));
  HideItem(world(), loadingHourglass);
  keysEnabled = false;  // there is no editor to run inside
  SetGuiUVs();
  CreateLevelSelectButtons();
  // The mode flag is kept across scenes, so a menu loaded while it is still set, as it is by
  // watching a ghost, opens on the level grid.
  SetMenuMode(GS::levelSelectMode ? MENU_LEVEL_SELECT : MENU_MAIN);
}

void MenuScript::Update() {
  PlaceRelativeControls(false);
  if (firstLoad) {
    if (GS::soundEnabled) PlayAudio(menuMusic);
    else StopAllSounds();
    firstLoad = false;
  }
  // Starts the music again whenever it is found silent while sound is on.
  if (GS::soundEnabled && world().Alive(menuMusic) && !audio().IsPlaying(menuMusic)) PlayAudio(menuMusic);
  // While a press is being carried out, the slider, the back key and new taps are all ignored.
  if (buttonPressed) {
    UpdateButtonPressed();
    return;
  }
  UpdateVolumeSlider();
  // The back key takes the same path as a button press, with the timer filled and the first step
  // run in this same frame. The flag is tested again below so that a tap in this frame does not
  // start a second press on top of it.
  if (input().GetKeyDown(Key::Escape)) {
    buttonPressed = true;
    buttonPressedTimer = buttonPressedDelay;
    UpdateButtonPressed();
  }
  if (!buttonPressed && Tapped()) {
    int id = FindTappedButton();
    if (id >= 0) OnButtonPressed(id);
  }
}

// Follows a held pointer for as long as it is over the bar. The knob has to move first, because
// the volume is then read back from its position.
void MenuScript::UpdateVolumeSlider() {
  if (currentMenuMode != MENU_OPTIONS || !CheckButtonDown() || !CheckButtonHit(scrollbarBackground)) return;
  if (!world().Alive(scrollbarKnob)) return;
  Vec3 knob = world().Position(scrollbarKnob);
  world().SetPosition(scrollbarKnob, {GetButtonDownPos().x, knob.y, knob.z});
  GS::soundVolume = GetScrollbarKnobValue();
  for (ObjectId s : {sampleSFX, menuMusic})
    if (world().Alive(s)) audio().SetVolume(s, GS::soundVolume / 100);
  // Waits for the sample to end before playing it again; otherwise a drag would restart it every
  // frame.
  if (world().Alive(sampleSFX) && !audio().IsPlaying(sampleSFX)) audio().Play(sampleSFX);
}

// Measures how far along the bar the knob is, taking the bar's world scale as its width. A bar
// centred at x 1 with scale 4 spans -1 to 3, so a knob at 2 gives 75. Values below 2 snap to 0 and
// those above 98 to 100, so the ends can be reached without exact aim.
float MenuScript::GetScrollbarKnobValue() {
  if (!world().Alive(scrollbarBackground) || !world().Alive(scrollbarKnob)) return 0;
  const float cx = world().Position(scrollbarBackground).x;
  const float half = std::abs(world().LossyScale(scrollbarBackground).x) / 2;
  const float xmin = cx - half, xmax = cx + half;
  float v = (world().Position(scrollbarKnob).x - xmin) / (xmax - xmin) * 100;
  if (v < 2) v = 0;
  if (v > 98) v = 100;
  return v;
}

void MenuScript::ExitApp() {
#ifdef __EMSCRIPTEN__
  // A web page cannot quit or go to the back; Back does nothing here.
#else
  engine().MoveToBack();
  engine().Quit();
#endif
}

// --- games-service sign-in ---

void MenuScript::playerAuthenticated() {
  authenticatingThisRound = false;
  MetaGameHelper::SynchLeaderboard();
  // A leaderboard request made before sign-in is answered here. The flag is cleared first, so a
  // later sign-in does not open the board again.
  if (playerClickedOnLeaderboards) {
    playerClickedOnLeaderboards = false;
    MetaGameHelper::ShowLeaderboard();
  }
}

void MenuScript::playerFailedToAuthenticate(const std::string& message) {
  Log::Info("Leaderboard API failed: " + message);
  authenticatingThisRound = false;
  HideItem(world(), loadingHourglass);
}

}  // namespace game

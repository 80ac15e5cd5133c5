#include "game/frontend/MenuScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/frontend/ParkedItems.h"
#include "game/frontend/SceneIndices.h"
#include "game/services/MetaGameHelper.h"
#include "game/state/GlobalSettings.h"
#include "game/state/UIHelpers.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {

// The credits are a scene of their own; the about button opens them once
// the game registers one under this name.
constexpr char kCreditsSceneName[] = "SceneCredits";

// The sign-in results reach whichever menu is live; handles of the current
// subscription, so a new menu visit replaces the old one.
int gAuthenticatedHandle = 0;
int gAuthenticateFailHandle = 0;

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

void MenuScript::SetGuiUV(ObjectId item, float x1, float y1, float x2, float y2, float atlasSize) {
  SceneObject* o = world().TryGet(item);
  if (!o || !o->renderer || !o->renderer->material) return;
  Material& m = world().GetMaterial(o->renderer->material);
  m.textureOffset = {x1 / atlasSize, (atlasSize - y2) / atlasSize};
  m.textureScale = {(x2 - x1) / atlasSize, (y2 - y1) / atlasSize};
}

void MenuScript::SetGuiUVs() {
  SetGuiUV(buttonStartGame, 0, 0, 749, 204, 1024);
  SetGuiUV(button2Player, 0, 408, 749, 612, 1024);
  SetGuiUV(buttonControls, 0, 612, 749, 816, 1024);
}

void MenuScript::SetHeadingUVs() {
  SetGuiUV(levelSelectTitle, 0, 0, 1024, 256, 1024);
  SetGuiUV(selectControlsTitleTex, 0, 256, 1024, 512, 1024);
  SetGuiUV(selectSkaterTitle, 0, 512, 1024, 768, 1024);
  SetGuiUV(titleMain, 0, 768, 1024, 1024, 1024);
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
  audio().SetVolume(sound, GS::soundVolume / 100);
  audio().Play(sound);
}

void MenuScript::StopAllSounds() {
  if (world().Alive(menuMusic)) audio().Stop(menuMusic);
}

void MenuScript::SetSoundEnabled(bool on) {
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

Vec2 MenuScript::PointerPosition() const {
  if (!keysEnabled && input().touchCount() > 0) return input().GetTouch(0).position;
  return input().mousePosition();
}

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

  const double aspect = GS::GetAspectRatio();
  if (SceneObject* bg = world().TryGet(mainBackground)) {
    if (aspect > 0.7) {
      bg->localScale.x *= 0.85f;
      bg->localScale.y *= 0.7f;
    } else if (aspect <= 0.5999) {
      Log::Info("adjusting for aspect ratio:" + std::to_string(aspect));
      bg->localScale.x *= 1.25f;
      bg->localScale.y *= 1.1f;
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
  SetMenuMode(GS::levelSelectMode ? MENU_LEVEL_SELECT : MENU_MAIN);
}

void MenuScript::Update() {
  PlaceRelativeControls(false);
  if (firstLoad) {
    if (GS::soundEnabled) PlayAudio(menuMusic);
    else StopAllSounds();
    firstLoad = false;
  }
  if (GS::soundEnabled && world().Alive(menuMusic) && !audio().IsPlaying(menuMusic)) PlayAudio(menuMusic);
  if (buttonPressed) {
    UpdateButtonPressed();
    return;
  }
  UpdateVolumeSlider();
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

void MenuScript::UpdateVolumeSlider() {
  if (currentMenuMode != MENU_OPTIONS || !CheckButtonDown() || !CheckButtonHit(scrollbarBackground)) return;
  if (!world().Alive(scrollbarKnob)) return;
  Vec3 knob = world().Position(scrollbarKnob);
  world().SetPosition(scrollbarKnob, {GetButtonDownPos().x, knob.y, knob.z});
  GS::soundVolume = GetScrollbarKnobValue();
  for (ObjectId s : {sampleSFX, menuMusic})
    if (world().Alive(s)) audio().SetVolume(s, GS::soundVolume / 100);
  if (world().Alive(sampleSFX) && !audio().IsPlaying(sampleSFX)) audio().Play(sampleSFX);
}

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

// --- screens ---

std::vector<MenuScript::ObjectId> MenuScript::ScreenItems() const {
  std::vector<ObjectId> items = {
      buttonStartGame, buttonHighScores, buttonControls, buttonAchievements, buttonOptions, button2Player,
      buttonCosmetics, buttonCareer, menuSkater, menuSkaterHead1, menuSkaterHead2, menuSkaterHead3, menuSkaterHead4,
      titleMain, mainBackground, aboutUsButton, promoPosterButton, cityBackground, controlsAutoTex, controlsManualTex,
      rightArrowTex, homeIcon, optionsBackground, scrollbarBackground, scrollbarKnob, optionsChooseSkaterTitle,
      soundOnCheckBox, soundOffCheckBox, controlsOnCheckBox, controlsOffCheckBox, selectControlsTitleTex,
      selectControlsAutoPanelTex, selectControlsManualPanelTex, controlsChooseBackground,
      newGameContinueNEWGAMEbutton, newGameContinueCONTINUEbutton, newGameContinueLEVELSELECTbutton,
      SKATEInstructionsTex, SKATEContinueButtonTex, levelSelectAchievementsText, levelSelectPrevArrow,
      levelSelectNextArrow, levelSelectTitle, levelSelectLegend, selectSkaterTitle};
  items.insert(items.end(), optionsSkaters.begin(), optionsSkaters.end());
  items.insert(items.end(), selectSkaters.begin(), selectSkaters.end());
  return items;
}

void MenuScript::HideMenuItems() {
  SetLevelSelectButtonsVisible(false);
  for (ObjectId item : ScreenItems()) HideItem(world(), item);
}

void MenuScript::SetMenuMode(int mode) {
  currentMenuMode = mode;
  auto show = [&](std::initializer_list<ObjectId> items) {
    for (ObjectId i : items) ShowItem(world(), i);
  };
  switch (mode) {
    case MENU_MAIN:
      HideMenuItems();
      show({buttonStartGame, buttonHighScores, buttonControls, buttonAchievements, buttonOptions, button2Player,
            buttonCosmetics, buttonCareer, menuSkater, menuSkaterHead1, menuSkaterHead2, menuSkaterHead3,
            menuSkaterHead4, titleMain, mainBackground, aboutUsButton, promoPosterButton});
      RotatePoster();
      break;
    case MENU_CONTROLS:
      HideMenuItems();
      show({cityBackground, controlsAutoTex, rightArrowTex, homeIcon});
      break;
    case MENU_OPTIONS: {
      HideMenuItems();
      GS::LoadUserData();
      show({cityBackground, homeIcon, optionsBackground, scrollbarBackground, scrollbarKnob, optionsChooseSkaterTitle});
      const int skater = GS::currentSkaterNumber;
      if (skater >= 0 && skater < kSkaterCount) ShowItem(world(), optionsSkaters[static_cast<size_t>(skater)]);
      ShowItem(world(), GS::soundEnabled ? soundOnCheckBox : soundOffCheckBox);
      ShowItem(world(), GS::showControls ? controlsOnCheckBox : controlsOffCheckBox);
      // The knob shows the stored volume, not wherever it was last left.
      if (world().Alive(scrollbarBackground) && world().Alive(scrollbarKnob)) {
        const float cx = world().Position(scrollbarBackground).x;
        const float width = std::abs(world().LossyScale(scrollbarBackground).x);
        const Vec3 knob = world().Position(scrollbarKnob);
        const float volume = std::clamp(GS::soundVolume, 0.0f, 100.0f);
        world().SetPosition(scrollbarKnob, {cx - width / 2 + width * volume / 100, knob.y, knob.z});
      }
      break;
    }
    case MENU_SELECT_CONTROLS:
    case MENU_SKATE_SELECT_CONTROLS:
      HideMenuItems();
      show({mainBackground, selectControlsTitleTex, selectControlsAutoPanelTex, selectControlsManualPanelTex, homeIcon,
            controlsChooseBackground});
      break;
    case MENU_NEW_GAME_CONTINUE:
      HideMenuItems();
      show({cityBackground, newGameContinueNEWGAMEbutton, newGameContinueCONTINUEbutton,
            newGameContinueLEVELSELECTbutton, homeIcon});
      break;
    case MENU_SKATE_INSTRUCTIONS:
      HideMenuItems();
      show({homeIcon, SKATEInstructionsTex, SKATEContinueButtonTex, cityBackground});
      break;
    case MENU_SKATE_NEWGAME_CONTINUE:
      HideMenuItems();
      show({homeIcon, cityBackground, newGameContinueNEWGAMEbutton, newGameContinueCONTINUEbutton});
      break;
    case MENU_LEVEL_SELECT: {
      HideMenuItems();
      HideItem(world(), levelSelectPrevArrow);
      HideItem(world(), levelSelectNextArrow);
      ShowItem(world(), levelSelectAchievementsText);
      if (levelSelectPageNumber < levelSelectPageCount) ShowItem(world(), levelSelectNextArrow);
      if (levelSelectPageNumber > 1) ShowItem(world(), levelSelectPrevArrow);
      if (SceneObject* t = world().TryGet(levelSelectAchievementsText); t && t->text)
        t->text->text = "ACHIEVEMENTS: " + std::to_string(GS::GetTotalAchievementsPercentage()) + "% COMPLETE.";
      show({cityBackground, levelSelectTitle, homeIcon, levelSelectLegend});
      levelSelectPageNumber = GS::lastLevelSelectPageNumber;
      SetLevelSelectButtonsVisible(true);
      break;
    }
    case MENU_SELECT_SKATER:
      HideMenuItems();
      show({selectSkaterTitle, homeIcon, controlsChooseBackground});
      for (ObjectId s : selectSkaters) ShowItem(world(), s);
      break;
    default: break;
  }
  // Items that follow a corner come back where this screen's shape puts them.
  PlaceRelativeControls(false);
}

// --- presses ---

std::vector<MenuScript::ObjectId> MenuScript::ButtonItems() const {
  std::vector<ObjectId> items = {buttonStartGame,
                                 buttonHighScores,
                                 buttonControls,
                                 buttonOptions,
                                 buttonCosmetics,
                                 buttonAchievements,
                                 buttonCareer,
                                 aboutUsButton,
                                 rightArrowTex,
                                 homeIcon,
                                 newGameContinueNEWGAMEbutton,
                                 newGameContinueCONTINUEbutton,
                                 newGameContinueLEVELSELECTbutton,
                                 promoPosterButton,
                                 SKATEContinueButtonTex,
                                 button2Player,
                                 selectControlsAutoPanelTex,
                                 selectControlsManualPanelTex,
                                 levelSelectPrevArrow,
                                 levelSelectNextArrow,
                                 selectSkaterTitle,
                                 optionsChooseSkaterTitle};
  items.insert(items.end(), selectSkaters.begin(), selectSkaters.end());
  items.insert(items.end(), optionsSkaters.begin(), optionsSkaters.end());
  return items;
}

void MenuScript::ResetButtonColours() {
  for (ObjectId b : ButtonItems()) SetTint(b, buttonReleasedColor);
}

void MenuScript::OnButtonPressed(int id) {
  ObjectId item;
  switch (id) {
    case BUTTON_START_GAME: item = buttonStartGame; break;
    case BUTTON_HIGH_SCORES: item = buttonHighScores; break;
    case BUTTON_CONTROLS: item = buttonControls; break;
    case BUTTON_OPTIONS: item = buttonOptions; break;
    case BUTTON_NEXT_ARROW: item = rightArrowTex; break;
    case BUTTON_HOME_ICON: item = homeIcon; break;
    case BUTTON_SELECT_AUTO: item = selectControlsAutoPanelTex; break;
    case BUTTON_SELECT_MANUAL: item = selectControlsManualPanelTex; break;
    case BUTTON_NEW_GAME: item = newGameContinueNEWGAMEbutton; break;
    case BUTTON_CONTINUE: item = newGameContinueCONTINUEbutton; break;
    case BUTTON_ABOUT_US: item = aboutUsButton; break;
    case BUTTON_2PLAYER: item = button2Player; break;
    case BUTTON_SKATE_CONTINUE: item = SKATEContinueButtonTex; break;
    case BUTTON_LEVEL_SELECT_MODE: item = newGameContinueLEVELSELECTbutton; break;
    case BUTTON_LEVEL_SELECT_PREV: item = levelSelectPrevArrow; break;
    case BUTTON_LEVEL_SELECT_NEXT: item = levelSelectNextArrow; break;
    case BUTTON_OPTIONS_CHOOSE_SKATER: item = optionsChooseSkaterTitle; break;
    case BUTTON_CAREER: item = buttonCareer; break;
    case BUTTON_COSMETICS: item = buttonCosmetics; break;
    case BUTTON_ACHIEVEMENTS: item = buttonAchievements; break;
    case BUTTON_PROMO_POSTER: item = promoPosterButton; break;
    case BUTTON_LEVEL_SELECT:
      SetTint(levelSelectButtonTransform, buttonPressedColor);
      SetTint(levelSelectAchievementButtonTransform, buttonPressedColor);
      break;
    default:
      if (id >= BUTTON_SELECT_SKATER_0 && id < BUTTON_SELECT_SKATER_0 + kSkaterCount)
        item = selectSkaters[static_cast<size_t>(id - BUTTON_SELECT_SKATER_0)];
      else if (id >= BUTTON_OPTIONS_SKATER_0 && id < BUTTON_OPTIONS_SKATER_0 + kSkaterCount)
        item = optionsSkaters[static_cast<size_t>(id - BUTTON_OPTIONS_SKATER_0)];
      break;  // the check boxes keep their colour
  }
  if (item) SetTint(item, buttonPressedColor);
  if (GS::soundEnabled) PlayAudio(soundButtonPress);
  buttonPressed = true;
  currentButtonID = id;
}

int MenuScript::FindTappedButton() {
  struct Entry {
    ObjectId item;
    int id;
  };
  auto first = [&](std::initializer_list<Entry> entries) {
    for (const Entry& e : entries)
      if (CheckButtonHit(e.item)) return e.id;
    return -1;
  };
  switch (currentMenuMode) {
    case MENU_MAIN:
      return first({{buttonStartGame, BUTTON_START_GAME},
                    {aboutUsButton, BUTTON_ABOUT_US},
                    {promoPosterButton, BUTTON_PROMO_POSTER},
                    {buttonHighScores, BUTTON_HIGH_SCORES},
                    {buttonCosmetics, BUTTON_COSMETICS},
                    {buttonAchievements, BUTTON_ACHIEVEMENTS},
                    {buttonControls, BUTTON_CONTROLS},
                    {buttonOptions, BUTTON_OPTIONS},
                    {button2Player, BUTTON_2PLAYER},
                    {buttonCareer, BUTTON_CAREER}});
    case MENU_CONTROLS: return CheckButtonHit(homeIcon) ? BUTTON_HOME_ICON : BUTTON_NEXT_ARROW;
    case MENU_SELECT_CONTROLS:
    case MENU_SKATE_SELECT_CONTROLS:
      return first({{selectControlsAutoPanelTex, BUTTON_SELECT_AUTO},
                    {selectControlsManualPanelTex, BUTTON_SELECT_MANUAL},
                    {homeIcon, BUTTON_HOME_ICON}});
    case MENU_NEW_GAME_CONTINUE:
      return first({{newGameContinueNEWGAMEbutton, BUTTON_NEW_GAME},
                    {newGameContinueCONTINUEbutton, BUTTON_CONTINUE},
                    {newGameContinueLEVELSELECTbutton, BUTTON_LEVEL_SELECT_MODE},
                    {homeIcon, BUTTON_HOME_ICON}});
    case MENU_SKATE_NEWGAME_CONTINUE:
      return first({{newGameContinueNEWGAMEbutton, BUTTON_NEW_GAME},
                    {newGameContinueCONTINUEbutton, BUTTON_CONTINUE},
                    {homeIcon, BUTTON_HOME_ICON}});
    case MENU_SKATE_INSTRUCTIONS:
      return first({{homeIcon, BUTTON_HOME_ICON}, {SKATEContinueButtonTex, BUTTON_SKATE_CONTINUE}});
    case MENU_LEVEL_SELECT:
      if (CheckButtonHit(homeIcon)) return BUTTON_HOME_ICON;
      if (CheckLevelSelectButtonHit()) return BUTTON_LEVEL_SELECT;
      return first({{levelSelectPrevArrow, BUTTON_LEVEL_SELECT_PREV}, {levelSelectNextArrow, BUTTON_LEVEL_SELECT_NEXT}});
    case MENU_SELECT_SKATER:
      if (CheckButtonHit(homeIcon)) return BUTTON_HOME_ICON;
      for (int n = 0; n < kSkaterCount; ++n)
        if (CheckButtonHit(selectSkaters[static_cast<size_t>(n)])) return BUTTON_SELECT_SKATER_0 + n;
      return -1;
    case MENU_OPTIONS: {
      if (CheckButtonHit(scrollbarBackground)) return -1;  // the slider takes it
      auto visibleHit = [&](ObjectId item) { return IsItemVisible(world(), item) && CheckButtonHit(item); };
      if (CheckButtonHit(homeIcon)) return BUTTON_HOME_ICON;
      if (CheckButtonHit(optionsChooseSkaterTitle)) return BUTTON_OPTIONS_CHOOSE_SKATER;
      if (visibleHit(optionsSkaters[0])) return BUTTON_OPTIONS_SKATER_0;
      if (visibleHit(soundOnCheckBox)) return BUTTON_OPTIONS_SOUND_ON;
      if (visibleHit(soundOffCheckBox)) return BUTTON_OPTIONS_SOUND_OFF;
      if (visibleHit(controlsOnCheckBox)) return BUTTON_OPTIONS_CONTROLS_ON;
      if (visibleHit(controlsOffCheckBox)) return BUTTON_OPTIONS_CONTROLS_OFF;
      for (int n = 1; n < kSkaterCount; ++n)
        if (visibleHit(optionsSkaters[static_cast<size_t>(n)])) return BUTTON_OPTIONS_SKATER_0 + n;
      return -1;
    }
    default: return -1;
  }
}

void MenuScript::UpdateButtonPressed() {
  buttonPressedTimer += static_cast<float>(time().unscaledDeltaTime);
  if (buttonPressedTimer < buttonPressedDelay || CheckButtonDown()) return;
  ResetButtonColours();
  buttonPressedTimer = 0;
  const bool escape = input().GetKeyDown(Key::Escape);
  DispatchStageOne(escape);
  DispatchStageTwo(escape);
  buttonPressed = false;
}

void MenuScript::DispatchSelectControls(bool escape, bool gameOfSkate) {
  if (escape) {
    PlayAudio(soundButtonPress);
    SetMenuMode(MENU_MAIN);
    return;
  }
  const int id = currentButtonID;
  if (id == BUTTON_HOME_ICON) {
    SetMenuMode(MENU_MAIN);
  } else if (id == BUTTON_SELECT_AUTO || id == BUTTON_SELECT_MANUAL) {
    const bool automatic = id == BUTTON_SELECT_AUTO;
    if (gameOfSkate) {
      GS::gameOfSkateAutoMode = automatic;
      ShowLoading();
      GS::levelSelectMode = false;
      GS::ResetGameOfSkate();
      LoadSceneIndex(kSceneCut);
    } else if (GS::levelSelectMode) {
      GS::levelSelectAutoMode = automatic;
      SetMenuMode(MENU_LEVEL_SELECT);
    } else {
      GS::autoMode = automatic;
      GS::resetStartLevel = 1;
      ShowLoading();
      GS::gameOfSkateMode = false;
      GS::ResetGame();
      LoadSceneIndex(kSceneCut);
    }
  }
}

void MenuScript::DispatchStageOne(bool escape) {
  const int id = currentButtonID;
  switch (currentMenuMode) {
    case MENU_MAIN:
      if (escape) {
        PlayAudio(soundButtonPress);
        ExitApp();
      } else if (id == BUTTON_START_GAME) {
        GS::levelSelectMode = true;
        SetMenuMode(MENU_SELECT_CONTROLS);
      } else if (id == BUTTON_HIGH_SCORES || id == BUTTON_ACHIEVEMENTS) {
        if (MetaGameHelper::isSignedIn()) {
          if (id == BUTTON_HIGH_SCORES) MetaGameHelper::ShowLeaderboard();
          else MetaGameHelper::ShowAchievements();
        } else {
          playerClickedOnLeaderboards = true;
          if (!authenticatingThisRound) ShowLoading();
        }
      } else if (id == BUTTON_COSMETICS) {
        prevMenuMode = MENU_MAIN;
        SetMenuMode(MENU_SELECT_SKATER);
      } else if (id == BUTTON_ABOUT_US) {
        if (engine().SceneIndex(kCreditsSceneName) >= 0) engine().LoadScene(kCreditsSceneName);
      } else if (id == BUTTON_PROMO_POSTER) {
        engine().OpenURL(GS::promoPosterURL);
      } else if (id == BUTTON_CONTROLS) {
        SetMenuMode(MENU_CONTROLS);
      } else if (id == BUTTON_OPTIONS) {
        SetMenuMode(MENU_OPTIONS);
      } else if (id == BUTTON_2PLAYER) {
        prevMenuMode = MENU_MAIN;
        SetMenuMode(MENU_SKATE_INSTRUCTIONS);
      } else if (id == BUTTON_CAREER) {
        SetMenuMode(MENU_NEW_GAME_CONTINUE);
      }
      break;
    case MENU_SKATE_SELECT_CONTROLS: DispatchSelectControls(escape, true); break;
    case MENU_SELECT_CONTROLS: DispatchSelectControls(escape, false); break;
    case MENU_LEVEL_SELECT:
      if (escape) {
        PlayAudio(soundButtonPress);
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_HOME_ICON) {
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_LEVEL_SELECT_PREV || id == BUTTON_LEVEL_SELECT_NEXT) {
        levelSelectPageNumber += id == BUTTON_LEVEL_SELECT_NEXT ? 1 : -1;
        levelSelectPageNumber = std::clamp(levelSelectPageNumber, 1, levelSelectPageCount);
        SetLevelSelectButtonsVisible(true);
        GS::lastLevelSelectPageNumber = levelSelectPageNumber;
      } else if (id == BUTTON_LEVEL_SELECT) {
        ShowLoading();
        GS::gameOfSkateMode = false;
        GS::resetStartLevel = levelButtonHit;
        GS::ResetLevelSelectGame();
        LoadSceneIndex(kSceneGame);
      }
      break;
    case MENU_SELECT_SKATER:
      if (escape) {
        PlayAudio(soundButtonPress);
        SetMenuMode(MENU_MAIN);
      } else if (id >= BUTTON_SELECT_SKATER_0 && id < BUTTON_SELECT_SKATER_0 + kSkaterCount) {
        GS::currentSkaterNumber = id - BUTTON_SELECT_SKATER_0;
      }
      MetaGameHelper::RegisterAchivement(MetaGameHelper::Achieve_ChangeSkater);
      GS::SaveUserData();
      SetMenuMode(prevMenuMode);
      break;
    case MENU_SKATE_INSTRUCTIONS:
      if (escape) {
        PlayAudio(soundButtonPress);
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_HOME_ICON) {
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_SKATE_CONTINUE) {
        SetMenuMode(GS::gameOfSkateMode ? MENU_SKATE_NEWGAME_CONTINUE : MENU_SKATE_SELECT_CONTROLS);
      }
      break;
    case MENU_SKATE_NEWGAME_CONTINUE:
      if (escape) {
        PlayAudio(soundButtonPress);
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_HOME_ICON) {
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_NEW_GAME) {
        SetMenuMode(MENU_SKATE_SELECT_CONTROLS);
      } else if (id == BUTTON_CONTINUE) {
        ShowLoading();
        GS::levelSelectMode = false;
        GS::LoadGameOfSkateData();
        LoadSceneIndex(kSceneCut);
      }
      break;
    default: break;
  }
}

void MenuScript::DispatchStageTwo(bool escape) {
  const int id = currentButtonID;
  switch (currentMenuMode) {
    case MENU_NEW_GAME_CONTINUE:
      // Back leaves this chooser like every other screen.
      if (escape) {
        PlayAudio(soundButtonPress);
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_NEW_GAME) {
        GS::levelSelectMode = false;
        SetMenuMode(MENU_SELECT_CONTROLS);
      } else if (id == BUTTON_LEVEL_SELECT_MODE) {
        GS::levelSelectMode = true;
        SetMenuMode(MENU_SELECT_CONTROLS);
      } else if (id == BUTTON_CONTINUE) {
        GS::levelSelectMode = false;
        GS::gameOfSkateMode = false;
        ShowLoading();
        LoadSceneIndex(kSceneGame);
      } else if (id == BUTTON_HOME_ICON) {
        SetMenuMode(MENU_MAIN);
      }
      break;
    case MENU_CONTROLS:
      if (escape) {
        PlayAudio(soundButtonPress);
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_HOME_ICON) {
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_NEXT_ARROW) {
        if (IsItemVisible(world(), controlsAutoTex)) {
          HideItem(world(), controlsAutoTex);
          ShowItem(world(), controlsManualTex);
        } else if (IsItemVisible(world(), controlsManualTex)) {
          HideItem(world(), controlsAutoTex);
          HideItem(world(), controlsManualTex);
          SetMenuMode(MENU_MAIN);
        }
      }
      break;
    case MENU_OPTIONS:
      if (escape) {
        PlayAudio(soundButtonPress);
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_HOME_ICON) {
        GS::SaveUserData();
        SetMenuMode(MENU_MAIN);
      } else if (id == BUTTON_OPTIONS_SOUND_ON) {
        HideItem(world(), soundOnCheckBox);
        ShowItem(world(), soundOffCheckBox);
        SetSoundEnabled(false);
      } else if (id == BUTTON_OPTIONS_SOUND_OFF) {
        HideItem(world(), soundOffCheckBox);
        ShowItem(world(), soundOnCheckBox);
        SetSoundEnabled(true);
      } else if (id == BUTTON_OPTIONS_CONTROLS_ON) {
        HideItem(world(), controlsOnCheckBox);
        ShowItem(world(), controlsOffCheckBox);
        GS::showControls = false;
        GS::SaveUserData();
      } else if (id == BUTTON_OPTIONS_CONTROLS_OFF) {
        HideItem(world(), controlsOffCheckBox);
        ShowItem(world(), controlsOnCheckBox);
        GS::showControls = true;
        GS::SaveUserData();
      } else if ((id >= BUTTON_OPTIONS_SKATER_0 && id < BUTTON_OPTIONS_SKATER_0 + kSkaterCount) ||
                 id == BUTTON_OPTIONS_CHOOSE_SKATER) {
        prevMenuMode = MENU_OPTIONS;
        SetMenuMode(MENU_SELECT_SKATER);
      }
      break;
    default: break;
  }
}

// --- level grid ---

std::array<float, 4> MenuScript::GetLevelAchievementCoords(int levelNum) {
  int m = 0;
  if (GS::HasAchievement(levelNum, GS::ACHIEVE_TYPE_LIVES)) m += GS::ACHIEVE_TYPE_LIVES;
  if (GS::HasAchievement(levelNum, GS::ACHIEVE_TYPE_SCORE)) m += GS::ACHIEVE_TYPE_SCORE;
  if (GS::HasAchievement(levelNum, GS::ACHIEVE_TYPE_TOKENS)) m += GS::ACHIEVE_TYPE_TOKENS;
  const int k = m >= 1 ? m - 1 : 7;
  const float column = static_cast<float>(k % 2), row = static_cast<float>(k / 2);
  return {128 * column + 2, 64 * row + 2, 128 * column + 126, 64 * row + 62};
}

void MenuScript::CreateLevelSelectButtons() {
  ShowItem(world(), buttonLevelSelectMaster);
  ShowItem(world(), buttonLevelSelectAchievementMaster);
  if (GS::numberOfLevelsUnlocked == 0) GS::numberOfLevelsUnlocked = 1;
  levelSelectIconsHigh = 4;
  levelSelectIconsWide = 6;
  levelSelectTileGapX = 2.5f;
  const int levels = GS::GetNumberOfLevels();
  levelSelectButtons.assign(static_cast<size_t>(levels), ObjectId{});
  levelSelectAchievementButtons.assign(static_cast<size_t>(levels), ObjectId{});
  if (!world().Alive(buttonLevelSelectMaster) || !world().Alive(buttonLevelSelectAchievementMaster)) {
    Log::Warning("menu: the level grid has no templates");
    return;
  }
  const Vec3 origin = world().Position(buttonLevelSelectMaster);
  const Quat rotation = world().Rotation(buttonLevelSelectMaster);
  const float za = world().Position(buttonLevelSelectAchievementMaster).z;
  const int perPage = levelSelectIconsWide * levelSelectIconsHigh;
  for (int p = 0; p < levelSelectPageCount; ++p) {
    float x = origin.x, y = origin.y;
    for (int j = 0; j < levelSelectIconsHigh; ++j) {
      for (int e = 0; e < levelSelectIconsWide; ++e) {
        const int g = p * perPage + j * levelSelectIconsWide + e;
        if (g >= levels) break;
        ObjectId button = world().Instantiate(buttonLevelSelectMaster, {x, y, origin.z}, rotation);
        world().Get(button).name = "levelSelectButtons[" + std::to_string(g) + "]";
        levelSelectButtons[static_cast<size_t>(g)] = button;
        const float xb = x;
        x += levelSelectTileGapX;
        SceneObject& b = world().Get(button);
        if (g + 1 > GS::numberOfLevelsUnlocked) {
          if (b.renderer) b.renderer->material = padlockLevelMaterial;
          continue;
        }
        if (b.renderer) b.renderer->material = world().CloneMaterial(b.renderer->material);
        const float x1 = levelSelectTile1Coords[0] + levelSelectButtonPixelWidth * static_cast<float>(g % 8);
        const float y1 = levelSelectTile1Coords[1] + levelSelectButtonPixelHeight * static_cast<float>(g / 8);
        SetGuiUV(button, x1, y1, x1 + levelSelectButtonPixelWidth, y1 + levelSelectButtonPixelHeight, 1024);

        ObjectId icon = world().Instantiate(buttonLevelSelectAchievementMaster, {xb, y - 0.42f, za}, rotation);
        world().Get(icon).name = "levelSelectAchievementButtons[" + std::to_string(g) + "]";
        levelSelectAchievementButtons[static_cast<size_t>(g)] = icon;
        if (SceneObject& i = world().Get(icon); i.renderer)
          i.renderer->material = world().CloneMaterial(i.renderer->material);
        const auto c = GetLevelAchievementCoords(g + 1);
        SetGuiUV(icon, c[0], c[1], c[2], c[3], 256);
      }
      x = origin.x;
      y -= levelSelectTileGapY;
    }
  }
  createdLevelSelectButtons = true;
  HideItem(world(), buttonLevelSelectMaster);
  HideItem(world(), buttonLevelSelectAchievementMaster);
}

void MenuScript::SetLevelSelectButtonsVisible(bool show) {
  HideItem(world(), levelSelectPrevArrow);
  HideItem(world(), levelSelectNextArrow);
  if (levelSelectPageNumber < levelSelectPageCount) ShowItem(world(), levelSelectNextArrow);
  if (levelSelectPageNumber > 1) ShowItem(world(), levelSelectPrevArrow);
  for (ObjectId b : levelSelectButtons) HideItem(world(), b);
  for (ObjectId i : levelSelectAchievementButtons) HideItem(world(), i);
  if (!show) return;
  const int perPage = levelSelectIconsWide * levelSelectIconsHigh;
  const int first = (levelSelectPageNumber - 1) * perPage;
  const int last = std::min(levelSelectPageNumber * perPage, static_cast<int>(levelSelectButtons.size()));
  for (int g = std::max(first, 0); g < last; ++g) {
    ShowItem(world(), levelSelectButtons[static_cast<size_t>(g)]);
    ShowItem(world(), levelSelectAchievementButtons[static_cast<size_t>(g)]);
  }
  PlaceRelativeControls(false);
}

bool MenuScript::CheckLevelSelectButtonHit() {
  for (size_t g = 0; g < levelSelectButtons.size(); ++g) {
    if (!CheckButtonHit(levelSelectButtons[g]) && !CheckButtonHit(levelSelectAchievementButtons[g])) continue;
    levelButtonHit = static_cast<int>(g) + 1;
    if (levelButtonHit > GS::numberOfLevelsUnlocked) return false;
    levelSelectButtonTransform = levelSelectButtons[g];
    levelSelectAchievementButtonTransform = levelSelectAchievementButtons[g];
    return true;
  }
  return false;
}

// --- games-service sign-in ---

void MenuScript::playerAuthenticated() {
  authenticatingThisRound = false;
  MetaGameHelper::SynchLeaderboard();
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

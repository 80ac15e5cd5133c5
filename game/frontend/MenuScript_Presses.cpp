// Presses on the menu: which of the current screen's buttons a tap is on,
// its tint and click, and the wait for the release that runs its action.
#include "game/frontend/MenuScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// Turns a tap into a button id, marks the button as pressed and later runs its action.
// FindTappedButton chooses the id from the current screen, OnButtonPressed tints the item and
// records the id, and UpdateButtonPressed waits for the release before handing over to the two
// dispatch passes. They share currentButtonID, buttonPressed and the timer, and the id must stay
// unchanged until the dispatch has read it. This list names the items whose tint is put back on
// release.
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

// Goes through buttons of all screens instead of just the pressed one, so it does not depend on
// currentButtonID or on the current screen.
void MenuScript::ResetButtonColours() {
  for (ObjectId b : ButtonItems()) SetTint(b, buttonReleasedColor);
}

// Gives the immediate feedback only; the action waits for UpdateButtonPressed. The timer is not
// restarted here, so each press relies on the previous one having left it at zero.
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
    // A level has two items to tint, so they are handled here and item stays empty.
    // CheckLevelSelectButtonHit must have stored both beforehand.
    case BUTTON_LEVEL_SELECT:
      SetTint(levelSelectButtonTransform, buttonPressedColor);
      SetTint(levelSelectAchievementButtonTransform, buttonPressedColor);
      break;
    default:
      // The six ids of each skater range map straight to array slots: 31 is selectSkaters[2] and
      // 37 is optionsSkaters[2].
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

// Returns -1 when the tap is on no button. On the level grid it also has a side effect, as the hit
// test stores which level was tapped.
int MenuScript::FindTappedButton() {
  struct Entry {
    ObjectId item;
    int id;
  };
  // The entries are tested in order and the first hit wins, so the order of a list decides between
  // overlapping items.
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
    // A tap anywhere but on the home icon counts as the arrow, so this screen never yields -1 and
    // must be asked only when there has been a tap.
    case MENU_CONTROLS: return CheckButtonHit(homeIcon) ? BUTTON_HOME_ICON : BUTTON_NEXT_ARROW;
    case MENU_SELECT_CONTROLS:
    // Both screens give the same ids; DispatchStageOne tells them apart by currentMenuMode.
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
      // A locked card reports no hit, so the tap goes on to be tested against the arrows.
      if (CheckLevelSelectButtonHit()) return BUTTON_LEVEL_SELECT;
      return first({{levelSelectPrevArrow, BUTTON_LEVEL_SELECT_PREV}, {levelSelectNextArrow, BUTTON_LEVEL_SELECT_NEXT}});
    case MENU_SELECT_SKATER:
      // PressOnSkaterChooser has no case for the home id: like other presses there, it returns to
      // prevMenuMode.
      if (CheckButtonHit(homeIcon)) return BUTTON_HOME_ICON;
      for (int n = 0; n < kSkaterCount; ++n)
        if (CheckButtonHit(selectSkaters[static_cast<size_t>(n)])) return BUTTON_SELECT_SKATER_0 + n;
      return -1;
    case MENU_OPTIONS: {
      if (CheckButtonHit(scrollbarBackground)) return -1;  // the slider takes it
      // The check boxes come in on and off pairs of which PressOnOptions shows one and hides the
      // other, so a hidden box must not answer. The id names the box that was showing, and the
      // action then switches to the opposite setting.
      auto visibleHit = [&](ObjectId item) { return IsItemVisible(world(), item) && CheckButtonHit(item); };
      if (CheckButtonHit(homeIcon)) return BUTTON_HOME_ICON;
      if (CheckButtonHit(optionsChooseSkaterTitle)) return BUTTON_OPTIONS_CHOOSE_SKATER;
      if (visibleHit(optionsSkaters[0])) return BUTTON_OPTIONS_SKATER_0;
      if (visibleHit(soundOnCheckBox)) return BUTTON_OPTIONS_SOUND_ON;
      if (visibleHit(soundOffCheckBox)) return BUTTON_OPTIONS_SOUND_OFF;
      if (visibleHit(controlsOnCheckBox)) return BUTTON_OPTIONS_CONTROLS_ON;
      if (visibleHit(controlsOffCheckBox)) return BUTTON_OPTIONS_CONTROLS_OFF;
      // Skater 0 was tested before the check boxes, so this starts at 1; n = 3 gives id 38.
      // PressOnOptions treats all six alike and opens the chooser.
      for (int n = 1; n < kSkaterCount; ++n)
        if (visibleHit(optionsSkaters[static_cast<size_t>(n)])) return BUTTON_OPTIONS_SKATER_0 + n;
      return -1;
    }
    default: return -1;
  }
}

// Keeps returning until the delay has passed and the pointer is up. With the 0.2 second delay, a
// tap lifted after 0.05 seconds still waits until 0.2, while one held for a second acts on the
// first update that finds the pointer lifted.
void MenuScript::UpdateButtonPressed() {
  // Unscaled time keeps the delay the same whatever the game's time scale is.
  buttonPressedTimer += static_cast<float>(time().unscaledDeltaTime);
  if (buttonPressedTimer < buttonPressedDelay || CheckButtonDown()) return;
  // The tint is cleared before dispatching because the action may change the screen or load
  // another scene.
  ResetButtonColours();
  buttonPressedTimer = 0;
  // Escape is read once and given to both passes. The handlers test it before the id, so Back
  // pressed on this frame overrides the button.
  const bool escape = input().GetKeyDown(Key::Escape);
  DispatchStageOne(escape);
  // This pass reads currentMenuMode afresh, so it sees a screen the first pass has just opened.
  // Home in a skater chooser opened from the options returns to the options and then goes on to
  // the main screen; a skater id means nothing to the options, so that choice stops there.
  DispatchStageTwo(escape);
  // Only the flag is cleared; currentButtonID keeps the last id, so it means a pending press only
  // while buttonPressed is true.
  buttonPressed = false;
}

}  // namespace game

// The menu's screens: the items each one shows, every other item parked.
#include <algorithm>
#include <cmath>

#include "game/frontend/MenuScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// Lists the items that HideMenuItems parks before a screen is built. An item that a screen shows
// but this list leaves out would stay in view when the next screen opens, so a new item has to be
// added here as well as to its screen.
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

// Can run from any screen, even twice in a row: an item at x 5 moves to -9995, and as that is left
// of -100 a second call leaves it there. The level select buttons are not in ScreenItems, so they
// need a call of their own.
void MenuScript::HideMenuItems() {
  SetLevelSelectButtonsVisible(false);
  for (ObjectId item : ScreenItems()) HideItem(world(), item);
}

// Each mode listed here parks everything and then brings back its own set, so the result does not
// depend on the screen before. An unknown mode leaves the items as they are, yet it is still
// stored in currentMenuMode and the relative controls are still placed.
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
      // Comes before the reads of GlobalSettings below, so the skater, the check boxes and the
      // knob are set from what this call leaves there.
      GS::LoadUserData();
      show({cityBackground, homeIcon, optionsBackground, scrollbarBackground, scrollbarKnob, optionsChooseSkaterTitle});
      const int skater = GS::currentSkaterNumber;
      // The check keeps the index inside optionsSkaters; with a number out of range no skater is
      // shown.
      if (skater >= 0 && skater < kSkaterCount) ShowItem(world(), optionsSkaters[static_cast<size_t>(skater)]);
      // HideMenuItems has parked both boxes of each pair, so showing one is enough to present the
      // setting.
      ShowItem(world(), GS::soundEnabled ? soundOnCheckBox : soundOffCheckBox);
      ShowItem(world(), GS::showControls ? controlsOnCheckBox : controlsOffCheckBox);
      // The knob shows the stored volume, not wherever it was last left.
      if (world().Alive(scrollbarBackground) && world().Alive(scrollbarKnob)) {
        // Read after the bar has been brought back: a parked bar would put the knob 10000 units
        // too far left.
        const float cx = world().Position(scrollbarBackground).x;
        const float width = std::abs(world().LossyScale(scrollbarBackground).x);
        const Vec3 knob = world().Position(scrollbarKnob);
        const float volume = std::clamp(GS::soundVolume, 0.0f, 100.0f);
        // Volume 0 is the left end of the bar and 100 the right. With the bar centred on 0 and 8
        // wide, volume 25 gives 0 - 4 + 8 * 25 / 100 = -2.
        world().SetPosition(scrollbarKnob, {cx - width / 2 + width * volume / 100, knob.y, knob.z});
      }
      break;
    }
    // Both modes show the same items; currentMenuMode is what still tells them apart afterwards.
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
      // All the skaters on offer appear here, whereas the options screen shows just the current
      // one.
      for (ObjectId s : selectSkaters) ShowItem(world(), s);
      break;
    default: break;
  }
  // Items that follow a corner come back where this screen's shape puts them.
  PlaceRelativeControls(false);
}

}  // namespace game

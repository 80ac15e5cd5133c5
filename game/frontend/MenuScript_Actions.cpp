// What a press does on each screen of the menu, run once the pressed button
// is released.
#include <algorithm>

#include "game/frontend/MenuScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/frontend/SceneIndices.h"
#include "game/services/MetaGameHelper.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {
// The credits are a scene of their own; the about button opens them once
// the game registers one under this name.
constexpr char kCreditsSceneName[] = "SceneCredits";
}  // namespace

// Two passes over the screens, as the menu has always made them: a press
// that leaves a screen of the first pass for one of the second is handled
// there too (Back from the skater chooser opened from the options goes on
// to the main screen).
void MenuScript::DispatchStageOne(bool escape) {
  const int id = currentButtonID;
  switch (currentMenuMode) {
    case MENU_MAIN: PressOnMainScreen(id, escape); break;
    case MENU_SKATE_SELECT_CONTROLS: DispatchSelectControls(escape, true); break;
    case MENU_SELECT_CONTROLS: DispatchSelectControls(escape, false); break;
    case MENU_LEVEL_SELECT: PressOnLevelGrid(id, escape); break;
    case MENU_SELECT_SKATER: PressOnSkaterChooser(id, escape); break;
    case MENU_SKATE_INSTRUCTIONS: PressOnSkateInstructions(id, escape); break;
    case MENU_SKATE_NEWGAME_CONTINUE: PressOnSkateChooser(id, escape); break;
    default: break;
  }
}

void MenuScript::DispatchStageTwo(bool escape) {
  const int id = currentButtonID;
  switch (currentMenuMode) {
    case MENU_NEW_GAME_CONTINUE: PressOnCareerChooser(id, escape); break;
    case MENU_CONTROLS: PressOnControlsHelp(id, escape); break;
    case MENU_OPTIONS: PressOnOptions(id, escape); break;
    default: break;
  }
}

// Back on any screen but the main one clicks and goes to the main screen.
bool MenuScript::BackToMainScreen(bool escape) {
  if (!escape) return false;
  PlayAudio(soundButtonPress);
  SetMenuMode(MENU_MAIN);
  return true;
}

void MenuScript::PressOnMainScreen(int id, bool escape) {
  if (escape) {
    PlayAudio(soundButtonPress);
    ExitApp();
  } else if (id == BUTTON_START_GAME) {
    GS::levelSelectMode = true;
    SetMenuMode(MENU_SELECT_CONTROLS);
  } else if (id == BUTTON_HIGH_SCORES || id == BUTTON_ACHIEVEMENTS) {
    OpenGamesService(id == BUTTON_HIGH_SCORES);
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
}

// The leaderboard or the achievements; a player not signed in waits for
// the sign-in, which then opens the leaderboard.
void MenuScript::OpenGamesService(bool leaderboard) {
  if (MetaGameHelper::isSignedIn()) {
    if (leaderboard) MetaGameHelper::ShowLeaderboard();
    else MetaGameHelper::ShowAchievements();
  } else {
    playerClickedOnLeaderboards = true;
    if (!authenticatingThisRound) ShowLoading();
  }
}

void MenuScript::DispatchSelectControls(bool escape, bool gameOfSkate) {
  if (BackToMainScreen(escape)) return;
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

void MenuScript::PressOnLevelGrid(int id, bool escape) {
  if (BackToMainScreen(escape)) return;
  if (id == BUTTON_HOME_ICON) {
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
}

// Any press leaves the chooser for the screen that opened it.
void MenuScript::PressOnSkaterChooser(int id, bool escape) {
  if (escape) {
    PlayAudio(soundButtonPress);
    SetMenuMode(MENU_MAIN);
  } else if (id >= BUTTON_SELECT_SKATER_0 && id < BUTTON_SELECT_SKATER_0 + kSkaterCount) {
    GS::currentSkaterNumber = id - BUTTON_SELECT_SKATER_0;
  }
  MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_ChangeSkater);
  GS::SaveUserData();
  SetMenuMode(prevMenuMode);
}

void MenuScript::PressOnSkateInstructions(int id, bool escape) {
  if (BackToMainScreen(escape)) return;
  if (id == BUTTON_HOME_ICON) {
    SetMenuMode(MENU_MAIN);
  } else if (id == BUTTON_SKATE_CONTINUE) {
    SetMenuMode(GS::gameOfSkateMode ? MENU_SKATE_NEWGAME_CONTINUE : MENU_SKATE_SELECT_CONTROLS);
  }
}

void MenuScript::PressOnSkateChooser(int id, bool escape) {
  if (BackToMainScreen(escape)) return;
  if (id == BUTTON_HOME_ICON) {
    SetMenuMode(MENU_MAIN);
  } else if (id == BUTTON_NEW_GAME) {
    SetMenuMode(MENU_SKATE_SELECT_CONTROLS);
  } else if (id == BUTTON_CONTINUE) {
    ShowLoading();
    GS::levelSelectMode = false;
    GS::LoadGameOfSkateData();
    LoadSceneIndex(kSceneCut);
  }
}

void MenuScript::PressOnCareerChooser(int id, bool escape) {
  if (BackToMainScreen(escape)) return;
  if (id == BUTTON_NEW_GAME) {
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
}

// The arrow turns from the automatic scheme's page to the manual one's,
// then back to the main screen.
void MenuScript::PressOnControlsHelp(int id, bool escape) {
  if (BackToMainScreen(escape)) return;
  if (id == BUTTON_HOME_ICON) {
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
}

void MenuScript::PressOnOptions(int id, bool escape) {
  if (BackToMainScreen(escape)) return;
  if (id == BUTTON_HOME_ICON) {
    GS::SaveUserData();
    SetMenuMode(MENU_MAIN);
  } else if (id == BUTTON_OPTIONS_SOUND_ON || id == BUTTON_OPTIONS_SOUND_OFF) {
    const bool on = id == BUTTON_OPTIONS_SOUND_OFF;  // the box shows the setting a tap changes
    HideItem(world(), on ? soundOffCheckBox : soundOnCheckBox);
    ShowItem(world(), on ? soundOnCheckBox : soundOffCheckBox);
    SetSoundEnabled(on);
  } else if (id == BUTTON_OPTIONS_CONTROLS_ON || id == BUTTON_OPTIONS_CONTROLS_OFF) {
    const bool on = id == BUTTON_OPTIONS_CONTROLS_OFF;
    HideItem(world(), on ? controlsOffCheckBox : controlsOnCheckBox);
    ShowItem(world(), on ? controlsOnCheckBox : controlsOffCheckBox);
    GS::showControls = on;
    GS::SaveUserData();
  } else if ((id >= BUTTON_OPTIONS_SKATER_0 && id < BUTTON_OPTIONS_SKATER_0 + kSkaterCount) ||
             id == BUTTON_OPTIONS_CHOOSE_SKATER) {
    prevMenuMode = MENU_OPTIONS;
    SetMenuMode(MENU_SELECT_SKATER);
  }
}

}  // namespace game

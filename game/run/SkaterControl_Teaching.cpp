// The first ollie. Level 1 asks for one (a kerb); until a player's first
// ollie ever, its message line says how to make one in the control scheme
// in use. The prompt gives way to every other message (the level name,
// GAME OVER!) and comes back when play does; the first jump ends it for good.
#include "game/run/SkaterControl.h"

#include "game/scenes/DirectStart.h"
#include "game/state/GlobalSettings.h"

namespace game {

using GS = GlobalSettings;

void SkaterControl::UpdateOlliePrompt() {
  if (olliePromptWanted < 0) {
    // The stored level 1 of the career or the level grid; a map from disk
    // (the editor's play key, a designer's run) is somebody's own level.
    const int level = GS::levelSelectMode ? GS::levelSelectCurrentLevelNumber : GS::currentLevelNumber;
    olliePromptWanted = !GS::gameOfSkateMode && level == 1 && DirectStartMapFile().empty() &&
                        store().GetInt(kOllieTaughtKey, 0) != 1;
  }
  if (!olliePromptWanted) return;
  if (currentMoveType == MOVE_JUMPING && IsAirTrick(currentTrick)) {
    olliePromptWanted = 0;
    store().SetInt(kOllieTaughtKey, 1);  // saved with the run's next save
    if (olliePromptShown && LabelText(GUI_levelInfo) == (GS::autoMode ? kOlliePromptAuto : kOlliePromptManual)) {
      HideGUIPart(GUI_levelInfo);
      HideGUIPart(GUI_levelInfoShadow);
    }
    olliePromptShown = false;
    return;
  }
  if (currentGameState != GAME_STATE_PLAYING) {
    olliePromptShown = false;  // another message has the line
    return;
  }
  if (olliePromptShown && IsGUIPartShown(GUI_levelInfo)) return;
  SetGuiLevelInfoText(GS::autoMode ? kOlliePromptAuto : kOlliePromptManual);
  ShowGUIPart(GUI_levelInfo);
  ShowGUIPart(GUI_levelInfoShadow);
  olliePromptShown = true;
}

}  // namespace game

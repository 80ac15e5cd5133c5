// The first ollie. Level 1 asks for one (a kerb); until a player's first
// ollie ever, its message line says how to make one in the control scheme
// in use. The prompt gives way to every other message (the level name,
// GAME OVER!) and comes back when play does; the first jump ends it for good.
#include "game/run/SkaterControl.h"

#include "game/state/GlobalSettings.h"

namespace game {

using GS = GlobalSettings;

void SkaterControl::UpdateOlliePrompt() {
  if (run_.olliePromptWanted < 0) {
    // The stored level 1 of the career or the level grid; a map from disk
    // (the editor's play key, a designer's run) is somebody's own level.
    const int level = GS::CurrentRun().levelNumber;
    run_.olliePromptWanted = !GS::gameOfSkateMode && level == 1 && scene_.mapFile.empty() &&
                        store().GetInt(kOllieTaughtKey, 0) != 1;
  }
  if (!run_.olliePromptWanted) return;
  if (motion_.currentMoveType == MOVE_JUMPING && IsAirTrick(tricks_.currentTrick)) {
    run_.olliePromptWanted = 0;
    store().SetInt(kOllieTaughtKey, 1);  // saved with the run's next save
    if (run_.olliePromptShown &&
        LabelText(scene_.GUI_levelInfo) == (GS::autoMode ? kOlliePromptAuto : kOlliePromptManual)) {
      HideGUIPart(scene_.GUI_levelInfo);
      HideGUIPart(scene_.GUI_levelInfoShadow);
    }
    run_.olliePromptShown = false;
    return;
  }
  if (run_.currentGameState != GAME_STATE_PLAYING) {
    run_.olliePromptShown = false;  // another message has the line
    return;
  }
  if (run_.olliePromptShown && IsGUIPartShown(scene_.GUI_levelInfo)) return;
  SetGuiLevelInfoText(GS::autoMode ? kOlliePromptAuto : kOlliePromptManual);
  ShowGUIPart(scene_.GUI_levelInfo);
  ShowGUIPart(scene_.GUI_levelInfoShadow);
  run_.olliePromptShown = true;
}

}  // namespace game

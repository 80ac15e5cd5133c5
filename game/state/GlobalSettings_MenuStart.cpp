// The saved data the menu loads as it starts; a direct start into a level
// loads the same, so both begin from the same state.
#include "engine/store/Store.h"
#include "game/state/GlobalSettings.h"
#include "game/state/SavedDataFormat.h"

namespace game {

int GlobalSettings::UnlockedLevelsAfterVersion1p3(int unlocked) { return unlocked == 40 ? 41 : unlocked; }

bool GlobalSettings::LoadSavedDataAtMenuStart() {
  // Migration, markers and first-run values reach the disk as one write.
  engine::Store::Batch oneWrite(saved::Prefs());
  if (!HaveMigratedPrefs()) MigratePrefs();
  gameOfSkateMode = false;
  LoadUserData();
  LoadGameOfSkateData();
  if (firstLoadApp) {
    if (timesPlayed == 0) InitUserValues();
    timesPlayed += 1;
    SaveUserData();
  }
  const bool unlocked = FirstLoadVersion1p3();
  if (unlocked) {
    numberOfLevelsUnlocked = UnlockedLevelsAfterVersion1p3(numberOfLevelsUnlocked);
    SaveUserData();
  }
  if (!displayedTitleOnce) {
    timesPlayed += 1;
    SaveUserData();
    displayedTitleOnce = true;
  }
  LoadAchievements();
  return unlocked;
}

}  // namespace game

/*
 * Each frame this matches the ghost items to the menu's current mode: the options page gets its
 * check box, and the level grid gets a copied button on each visible card whose level has a ghost.
 * The list of ghosts and the list of buttons share one index, the level number minus one. A tap on
 * a button leaves its ghost in the run's request and loads the game scene.
 */
#include "game/frontend/GhostMenuItems.h"

#include <algorithm>

#include "engine/store/Files.h"
#include "engine/store/Store.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/run/GhostControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// A missing setting reads as 1, so ghosts are on until the player turns them off.
bool GhostMenuItems::GhostsOn() const { return store().GetInt(GhostControl::ghostOptionKey, 1) != 0; }

// Both helpers run in every mode, because the call with shown false is what hides their items.
// They use the menu without a null check and rely on the one here.
void GhostMenuItems::Update() {
  MenuScript* menu = engine().FindBehaviour<MenuScript>();
  if (!menu) return;
  bool tapped = input().GetMouseButtonDown(0);
  for (const Touch& t : input().touches()) tapped = tapped || t.phase == TouchPhase::Began;
  const int mode = menu->CurrentMenuMode();
  UpdateOptions(mode == MenuScript::MENU_OPTIONS, tapped);
  UpdateGrid(mode == MenuScript::MENU_LEVEL_SELECT, tapped);
}

void GhostMenuItems::UpdateOptions(bool shown, bool tapped) {
  MenuScript& menu = *engine().FindBehaviour<MenuScript>();
  const bool on = GhostsOn();
  if (world().Alive(ghostOptionText)) world().Get(ghostOptionText).active = shown;
  if (world().Alive(ghostOnCheckBox)) world().Get(ghostOnCheckBox).active = shown && on;
  if (world().Alive(ghostOffCheckBox)) world().Get(ghostOffCheckBox).active = shown && !on;
  if (!shown || !tapped) return;
  // Only the box now showing can be hit, and the other one appears on the next frame.
  if (menu.CheckButtonHit(on ? ghostOnCheckBox : ghostOffCheckBox)) {
    store().SetInt(GhostControl::ghostOptionKey, on ? 0 : 1);
    store().Save();
    menu.PlayAudio(menu.soundButtonPress);
  }
}

void GhostMenuItems::UpdateGrid(bool shown, bool tapped) {
  MenuScript& menu = *engine().FindBehaviour<MenuScript>();
  const int levels = GS::GetNumberOfLevels();
  // The ghosts are looked up each time the grid opens: a run since may have left one.
  if (shown && !gridWasShown_) {
    const bool autoScheme = GS::levelSelectAutoMode;
    const std::string saveFolder = store().filePath().empty() ? "" : FolderOf(store().filePath());
    ghosts_.assign(static_cast<size_t>(levels), nullptr);
    // Locked levels keep a null entry and so get no button. With 12 levels and 3 unlocked, only
    // entries 0 to 2 are looked up; with 0 unlocked, level 1 still is.
    const int unlocked = std::max(1, GS::numberOfLevelsUnlocked);  // as the grid counts them
    for (int n = 1; n <= levels && n <= unlocked; ++n)
      ghosts_[static_cast<size_t>(n - 1)] = GhostControl::FindGhost(
          saveFolder, resources().root(), n, autoScheme ? GhostRun::SCHEME_AUTO : GhostRun::SCHEME_MANUAL);
  }
  gridWasShown_ = shown;
  if (watchButtons_.empty() && world().Alive(watchButtonTemplate)) {
    for (int g = 0; g < levels; ++g) {
      ObjectId b = world().Instantiate(watchButtonTemplate, world().Position(watchButtonTemplate),
                                       world().Rotation(watchButtonTemplate));
      world().Get(b).name = "watchButtons[" + std::to_string(g) + "]";
      world().Get(b).active = false;
      watchButtons_.push_back(b);
    }
    world().Get(watchButtonTemplate).active = false;
  }
  int hit = -1;
  for (int g = 0; g < static_cast<int>(watchButtons_.size()); ++g) {
    const ObjectId b = watchButtons_[static_cast<size_t>(g)];
    // Stays an empty id when the level has no ghost, which hides the button below.
    ObjectId card;
    if (shown && g < static_cast<int>(ghosts_.size()) && ghosts_[static_cast<size_t>(g)] &&
        g < menu.LevelSelectButtonCount())
      card = menu.LevelSelectButton(g);
    const bool show = card && world().Alive(card) && IsItemVisible(world(), card);
    world().Get(b).active = show;
    if (!show) continue;
    const Vec3 c = world().Position(card);
    world().SetPosition(b, {c.x + watchOffset.x, c.y + watchOffset.y, c.z + watchOffset.z});
    if (tapped && hit < 0 && menu.CheckButtonHit(b)) hit = g;
  }
  if (hit >= 0) Watch(hit + 1);
}

void GhostMenuItems::Watch(int level) {
  MenuScript& menu = *engine().FindBehaviour<MenuScript>();
  menu.PlayAudio(menu.soundButtonPress);
  // The entry is not null here: a hit needs a shown button, and that needs a ghost.
  GhostRequestOfThisRun().replayRun = ghosts_[static_cast<size_t>(level - 1)];
  // The level is set up as a tap on its card would; the replay only watches it.
  GS::gameOfSkateMode = false;
  GS::levelSelectMode = true;
  GS::resetStartLevel = level;
  GS::ResetLevelSelectGame();
  engine().LoadScene("SceneGame");
}

}  // namespace game

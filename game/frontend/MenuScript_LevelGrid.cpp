// The level grid: a card per level made from the authored templates, with
// its awards icon, in pages of six by four; locked levels show the padlock.
#include <algorithm>

#include "engine/core/Log.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// Builds a card for each level and an awards icon for each unlocked one, then pages through them
// by parking and unparking. The two vectors share one index, the level number minus one, and a
// locked level's icon slot keeps an empty id. CreateLevelSelectButtons must fill them before the
// paging and hit-test methods have anything to work on. A hit leaves the level in levelButtonHit,
// from which PressOnLevelGrid starts the game, and the pair of items in the two transform fields,
// which OnButtonPressed tints.
std::array<float, 4> MenuScript::GetLevelAchievementCoords(int levelNum) {
  int m = 0;
  if (GS::HasAchievement(levelNum, GS::ACHIEVE_TYPE_LIVES)) m += GS::ACHIEVE_TYPE_LIVES;
  if (GS::HasAchievement(levelNum, GS::ACHIEVE_TYPE_SCORE)) m += GS::ACHIEVE_TYPE_SCORE;
  if (GS::HasAchievement(levelNum, GS::ACHIEVE_TYPE_TOKENS)) m += GS::ACHIEVE_TYPE_TOKENS;
  // A sum of 1 to 7 picks cells 0 to 6 and no awards picks cell 7, two cells to a row. Cell 7 is
  // column 1, row 3, giving 130, 194, 254, 254: a 128 by 64 cell inset by 2 pixels on each side.
  const int k = m >= 1 ? m - 1 : 7;
  const float column = static_cast<float>(k % 2), row = static_cast<float>(k / 2);
  return {128 * column + 2, 64 * row + 2, 128 * column + 126, 64 * row + 62};
}

void MenuScript::CreateLevelSelectButtons() {
  // The templates have to be on screen before their positions are read below, or the grid would be
  // laid out from the parked position.
  ShowItem(world(), buttonLevelSelectMaster);
  ShowItem(world(), buttonLevelSelectAchievementMaster);
  if (GS::numberOfLevelsUnlocked == 0) GS::numberOfLevelsUnlocked = 1;
  levelSelectIconsHigh = 4;
  levelSelectIconsWide = 6;
  levelSelectTileGapX = 2.5f;
  const int levels = GS::GetNumberOfLevels();
  // Both vectors get their full size with empty ids first, so they can be walked by one index even
  // where no card or icon is made.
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
  // Pages are laid over each other from the same origin, so only one may be shown at a time. Page
  // index 1, row 2, column 3 gives g = 24 + 12 + 3 = 39, which is level 40.
  for (int p = 0; p < levelSelectPageCount; ++p) {
    float x = origin.x, y = origin.y;
    for (int j = 0; j < levelSelectIconsHigh; ++j) {
      for (int e = 0; e < levelSelectIconsWide; ++e) {
        const int g = p * perPage + j * levelSelectIconsWide + e;
        if (g >= levels) break;
        ObjectId button = world().Instantiate(buttonLevelSelectMaster, {x, y, origin.z}, rotation);
        world().Get(button).name = "levelSelectButtons[" + std::to_string(g) + "]";
        levelSelectButtons[static_cast<size_t>(g)] = button;
        // The x position moves on before the locked case can skip the rest of the loop, otherwise
        // the next card would land on this one; the icon still needs the old value.
        const float xb = x;
        x += levelSelectTileGapX;
        SceneObject& b = world().Get(button);
        // g counts from zero and levels from one: with one level unlocked, g = 0 passes and g = 1
        // gets the shared padlock material and no icon.
        if (g + 1 > GS::numberOfLevelsUnlocked) {
          if (b.renderer) b.renderer->material = padlockLevelMaterial;
          continue;
        }
        // An unlocked card gets a material of its own, so changing it leaves the other cards
        // alone.
        if (b.renderer) b.renderer->material = world().CloneMaterial(b.renderer->material);
        // The pictures sit eight to a row in a 1024 pixel atlas. For g = 10 that is column 2, row
        // 1, so the corner is at 257, 129.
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
  // The first card stands exactly where its template does, so the templates must leave the screen
  // again.
  HideItem(world(), buttonLevelSelectMaster);
  HideItem(world(), buttonLevelSelectAchievementMaster);
}

// Parks all the cards and icons before unparking the current page, so the caller need not know
// which page was showing. An arrow is shown only if there is a page in its direction.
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
  // The last page may be short: with 30 levels, page 2 runs from index 24 up to, but not
  // including, 30.
  const int last = std::min(levelSelectPageNumber * perPage, static_cast<int>(levelSelectButtons.size()));
  for (int g = std::max(first, 0); g < last; ++g) {
    ShowItem(world(), levelSelectButtons[static_cast<size_t>(g)]);
    ShowItem(world(), levelSelectAchievementButtons[static_cast<size_t>(g)]);
  }
  PlaceRelativeControls(false);
}

// Walks the cards of all pages, relying on those of other pages being parked out of reach. A tap
// on either the card or its icon counts.
bool MenuScript::CheckLevelSelectButtonHit() {
  for (size_t g = 0; g < levelSelectButtons.size(); ++g) {
    if (!CheckButtonHit(levelSelectButtons[g]) && !CheckButtonHit(levelSelectAchievementButtons[g])) continue;
    levelButtonHit = static_cast<int>(g) + 1;
    // levelButtonHit is already set for a locked level here, so it is meaningful only after a true
    // result.
    if (levelButtonHit > GS::numberOfLevelsUnlocked) return false;
    levelSelectButtonTransform = levelSelectButtons[g];
    levelSelectAchievementButtonTransform = levelSelectAchievementButtons[g];
    return true;
  }
  return false;
}

}  // namespace game

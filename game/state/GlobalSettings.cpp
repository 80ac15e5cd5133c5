#include "game/state/GlobalSettings.h"

#include <any>

#include "engine/core/Engine.h"

namespace game {
namespace {

// Career levels run through the locations in blocks of four, twice, then
// eight levels in TAMPA. 0 above the last level.
int LocationOfLevel(int level) {
  if (level <= 4) return 3;
  if (level <= 8) return 1;
  if (level <= 12) return 2;
  if (level <= 16) return 4;
  if (level <= 20) return 5;
  if (level <= 24) return 3;
  if (level <= 28) return 1;
  if (level <= 32) return 2;
  if (level <= 36) return 4;
  if (level <= 40) return 5;
  if (level <= 48) return 6;
  return 0;
}

const char* LocationText(int location) {
  switch (location) {
    case 1: return "CARLSBAD";
    case 2: return "HOLLYWOOD";
    case 3: return "DOGTOWN";
    case 4: return "WILSHIRE";
    case 5: return "LOVE PARK";
    case 6: return "TAMPA";
    default: return "NOT_SET";
  }
}

// The visit achievements are keyed without the space of "LOVE PARK".
const char* VisitKey(int location) { return location == 5 ? "LOVEPARK" : LocationText(location); }

}  // namespace

void GlobalSettings::RegisterSnapshotState(engine::Engine& engine) {
  engine.RegisterSnapshotState([] { return std::any(state); },
                               [](const std::any& saved) { state = std::any_cast<const State&>(saved); });
}

int GlobalSettings::GetNumberOfLevels() { return numberOfLevels; }

void GlobalSettings::InitialiseRunLevel(RunRecord& run) {
  if (int location = LocationOfLevel(run.levelNumber)) {
    run.locationNumber = location;
    run.locationText = LocationText(location);
  }
}

void GlobalSettings::InitialiseLevel() { InitialiseRunLevel(state.career); }
void GlobalSettings::InitialiseLevelSelectLevel() { InitialiseRunLevel(state.levelSelect); }

std::string GlobalSettings::GetLocationText(int theLevelNumber) { return LocationText(LocationOfLevel(theLevelNumber)); }
int GlobalSettings::GetLocationNumber(int theLevelNumber) { return LocationOfLevel(theLevelNumber); }

std::string GlobalSettings::CheckHasVisitedArea(int levelNumber) {
  // Everything past the last LOVE PARK level counts as TAMPA, so a player
  // with all 48 levels finished (49 unlocked) still holds the TAMPA visit.
  return levelNumber > 40 ? "TAMPA" : VisitKey(LocationOfLevel(levelNumber));
}

bool GlobalSettings::IsFirstLevelInLocation(int checkLevelNumber) {
  if (checkLevelNumber == 41) return true;
  return checkLevelNumber >= 1 && checkLevelNumber <= 37 && (checkLevelNumber - 1) % 4 == 0;
}

}  // namespace game

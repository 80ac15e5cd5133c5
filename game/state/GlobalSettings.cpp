/*
 * Ties level numbers to locations and lets engine snapshots carry the shared state. Both runs get
 * their location through InitialiseRunLevel, and the block table behind these lookups is checked
 * at compile time.
 */
#include "game/state/GlobalSettings.h"

#include <any>

#include "engine/core/Engine.h"
#include "game/state/Locations.h"

namespace game {
namespace {

// Each block must start right after the one before and hold at least one level: after a block
// ending at 8, next is 9.
constexpr bool BlocksFollowOneAnother() {
  int next = 1;
  for (const LocationBlock& block : kCareerBlocks) {
    if (block.firstLevel != next || block.lastLevel < block.firstLevel) return false;
    next = block.lastLevel + 1;
  }
  return true;
}
static_assert(BlocksFollowOneAnother() && kCareerLastLevel == kLevelCount,
              "the location blocks cover every career level once, in order");

}  // namespace

void GlobalSettings::RegisterSnapshotState(engine::Engine& engine) {
  // Restoring assigns into the existing state object, so the static references bound to its fields
  // stay valid.
  engine.RegisterSnapshotState([] { return std::any(state); },
                               [](const std::any& saved) { state = std::any_cast<const State&>(saved); });
}

int GlobalSettings::GetNumberOfLevels() { return numberOfLevels; }

void GlobalSettings::InitialiseRunLevel(RunRecord& run) {
  // A level outside every block yields 0, and the record then keeps its previous location number
  // and text.
  if (int location = LocationOfLevel(run.levelNumber)) {
    run.locationNumber = location;
    run.locationText = LocationName(location);
  }
}

void GlobalSettings::InitialiseLevel() { InitialiseRunLevel(state.career); }
void GlobalSettings::InitialiseLevelSelectLevel() { InitialiseRunLevel(state.levelSelect); }

std::string GlobalSettings::GetLocationText(int theLevelNumber) { return LocationName(LocationOfLevel(theLevelNumber)); }
int GlobalSettings::GetLocationNumber(int theLevelNumber) { return LocationOfLevel(theLevelNumber); }

std::string GlobalSettings::CheckHasVisitedArea(int levelNumber) {
  // Everything past the last level counts as the last location, so a player
  // with all 48 levels finished (49 unlocked) still holds its visit.
  const int location = levelNumber > kCareerLastLevel ? kLocations[kLocationCount - 1].number : LocationOfLevel(levelNumber);
  // Indexing by number - 1 needs kLocations in number order and a location of at least 1; a 0
  // would read before the array.
  return kLocations[location - 1].visitKey;
}

bool GlobalSettings::IsFirstLevelInLocation(int checkLevelNumber) { return StartsLocationBlock(checkLevelNumber); }

}  // namespace game

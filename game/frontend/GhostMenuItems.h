// The menu's part in ghosts: the options screen's GHOST choice (race a
// ghost or not) and a WATCH button on each card of the level grid whose
// level has a ghost, which plays that ghost as a replay. Its own items,
// placed by the menu scene, so the menu's layout can move them freely.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

struct GhostRun;

class GhostMenuItems : public engine::BehaviourOf<GhostMenuItems> {
 public:
  // Filled in by the authored scene.
  engine::ObjectId ghostOptionText, ghostOnCheckBox, ghostOffCheckBox;
  engine::ObjectId watchButtonTemplate;  // copied onto each card with a ghost
  engine::Vec3 watchOffset{0.42f, 0.62f, -3};  // from a card's centre; z in front of it

  void Update() override;

  bool GhostsOn() const;
  // The level grid's WATCH buttons, one a level (none until the grid is made).
  const std::vector<engine::ObjectId>& WatchButtons() const { return watchButtons_; }

 private:
  void UpdateOptions(bool shown, bool tapped);
  void UpdateGrid(bool shown, bool tapped);
  void Watch(int level);

  std::vector<engine::ObjectId> watchButtons_;
  std::vector<std::shared_ptr<const GhostRun>> ghosts_;
  bool gridWasShown_ = false;
};

}  // namespace game

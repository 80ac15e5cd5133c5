// EditorTile: the tag on each of the editor's tile objects, the code it shows.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class EditorTile : public engine::BehaviourOf<EditorTile> {
 public:
  int GetTileID() const { return mTileID; }
  void SetTileID(int tID) { mTileID = tID; }

 private:
  int mTileID = -1;
};

}  // namespace game

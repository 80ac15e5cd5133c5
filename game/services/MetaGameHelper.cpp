#include "game/services/MetaGameHelper.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/state/SavedDataFormat.h"

namespace game {

void MetaGameHelper::RegisterAchivement(const std::string& achievmentUnlock) {
  engine::Log::Info("Achievement unlocked: " + achievmentUnlock);
  engine::Store& p = saved::Prefs();
  p.SetInt("Achiev_" + achievmentUnlock, 1);
  p.Save();
}

void MetaGameHelper::SetLeaderboardScore(int /*leaderboardScore*/) {
  // No games service is attached: the submission goes nowhere.
  engine::Log::Info("Attempting to send off score");
}

}  // namespace game

// The one place the game talks about leaderboards and achievements. Results
// stay on the device: an unlocked achievement is recorded in the key-value
// store, a leaderboard submission is only logged.
#pragma once

#include <string>

#include "game/Settings.h"

namespace game {

class MetaGameHelper {
 public:
  MetaGameHelper() = delete;

  static inline const std::string leaderboardName = settings::kLeaderboardId;
  static inline std::string Achieve_PlayGOS = settings::kAchievePlayGos;
  static inline std::string Achieve_PlayGOS5 = settings::kAchievePlayGos5;

  // Records the achievement under "Achiev_" + id (1) and flushes. Registering
  // an id again is harmless.
  static void RegisterAchivement(const std::string& achievmentUnlock);
  static void SetLeaderboardScore(int leaderboardScore);
};

}  // namespace game

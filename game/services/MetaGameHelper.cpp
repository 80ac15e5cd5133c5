/*
 * Maps play results to achievement ids, keeps unlocked ones in the key-value store, and passes
 * sign-in results on to handlers. The lookups only choose an id and store nothing. They return
 * null when nothing is earned, so a caller must check before dereferencing the result for
 * RegisterAchievement. The pointers refer to static strings the caller doesn't own.
 */
#include "game/services/MetaGameHelper.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/state/Locations.h"
#include "game/state/SavedDataFormat.h"

namespace game {

void MetaGameHelper::RegisterAchievement(const std::string& achievementUnlock) {
  engine::Log::Info("Achievement unlocked: " + achievementUnlock);
  engine::Store& p = saved::Prefs();
  p.SetInt("Achiev_" + achievementUnlock, 1);
  p.Save();
}

void MetaGameHelper::SetLeaderboardScore(int /*leaderboardScore*/) {
  // No games service is attached: the submission goes nowhere.
  engine::Log::Info("Attempting to send off score");
}

void MetaGameHelper::playerAuthenticated(const std::string& /*user_id*/) {
  engine::Log::Info("Connected to Play Services");
  if (playerAuthentcatedEvent.HasHandlers()) playerAuthentcatedEvent.Raise();
}

void MetaGameHelper::playerFailedToAuthenticate(const std::string& errorMsg) {
  engine::Log::Info("Failed to connect to Play Services: " + errorMsg);
  playerAuthentcateFailEvent.Raise(errorMsg);
}

// Tests run from the highest band down, so the first match wins: 60 games fails > 100 and stops at
// > 49.
const std::string* MetaGameHelper::GamesPlayedAchievement(int gamesPlayed) {
  if (gamesPlayed > 100) return &Achieve_Play100;
  if (gamesPlayed > 49) return &Achieve_Play50;
  if (gamesPlayed > 24) return &Achieve_Play25;
  if (gamesPlayed >= 10) return &Achieve_Play10;
  return nullptr;
}

// Rounds 1 to 4 give the first id, 5 and up the second.
const std::string* MetaGameHelper::GameOfSkateAchievement(int roundsPlayed) {
  if (roundsPlayed <= 0) return nullptr;
  return roundsPlayed < 5 ? &Achieve_PlayGOS : &Achieve_PlayGOS5;
}

void MetaGameHelper::SynchLeaderboard() { SetLeaderboardScore(GlobalSettings::GetTotalScoreV142()); }

const std::string* MetaGameHelper::VisitAchievement(const std::string& visitKey) {
  // By location number.
  const std::string* const ids[kLocationCount] = {&Achieve_Visit_Carlsbad, &Achieve_Visit_Hollywood,
                                                  &Achieve_Visit_Dogtown,  &Achieve_Visit_Wilshire,
                                                  &Achieve_Visit_LovePark, &Achieve_Visit_Tampa};
  // The match is by key, and location.number then picks the id, so the order of kLocations doesn't
  // matter here but the order of ids does.
  for (const Location& location : kLocations)
    if (visitKey == location.visitKey) return ids[location.number - 1];
  return nullptr;
}

}  // namespace game

// The one place the game talks about leaderboards and achievements. Results
// stay on the device: an unlocked achievement is recorded in the key-value
// store, a leaderboard submission is only logged, and the service is never
// signed in, so its own screens never open.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/state/Settings.h"

namespace game {

// A list of handlers that a platform callback thread may add to or remove
// from while the main thread does: the list is never changed in place, a
// changed copy replaces it by compare-and-swap, so a raise always walks a
// complete list.
template <class... Args>
class SharedNotification {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns the handle that removes this handler again.
  int Add(Handler handler) {
    const int handle = nextHandle_.fetch_add(1);
    Update([&](List& list) { list.push_back({handle, handler}); });
    return handle;
  }
  // False when no handler has this handle.
  bool Remove(int handle) {
    bool found = false;
    Update([&](List& list) {
      found = false;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->handle == handle) {
          list.erase(it);
          found = true;
          break;
        }
    });
    return found;
  }
  void Clear() {
    Update([](List& list) { list.clear(); });
  }
  bool HasHandlers() const {
    auto list = std::atomic_load(&list_);
    return list && !list->empty();
  }
  // Calls the handlers present when the raise began; one added or removed
  // by a handler takes part from the next raise on.
  void Raise(Args... args) const {
    auto list = std::atomic_load(&list_);
    if (!list) return;
    for (const Entry& e : *list) e.handler(args...);
  }

 private:
  struct Entry {
    int handle;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class Change>
  void Update(Change change) {
    auto current = std::atomic_load(&list_);
    for (;;) {
      auto next = std::make_shared<List>(current ? *current : List{});
      change(*next);
      std::shared_ptr<const List> replacement = std::move(next);
      if (std::atomic_compare_exchange_weak(&list_, &current, replacement)) return;
    }
  }

  std::shared_ptr<const List> list_;
  std::atomic<int> nextHandle_{1};
};

class MetaGameHelper {
 public:
  MetaGameHelper() = delete;

  static inline const std::string leaderboardName = settings::kLeaderboardId;

  // Games-played thresholds (game-scene starts).
  static inline std::string Achieve_Play10 = settings::kAchievePlay10;
  static inline std::string Achieve_Play25 = settings::kAchievePlay25;
  static inline std::string Achieve_Play50 = settings::kAchievePlay50;
  static inline std::string Achieve_Play100 = settings::kAchievePlay100;
  // Reaching each skate location.
  static inline std::string Achieve_Visit_Dogtown = settings::kAchieveVisitDogtown;
  static inline std::string Achieve_Visit_Carlsbad = settings::kAchieveVisitCarlsbad;
  static inline std::string Achieve_Visit_Hollywood = settings::kAchieveVisitHollywood;
  static inline std::string Achieve_Visit_Wilshire = settings::kAchieveVisitWilshire;
  static inline std::string Achieve_Visit_LovePark = settings::kAchieveVisitLovePark;
  static inline std::string Achieve_Visit_Tampa = settings::kAchieveVisitTampa;
  // Finishing a level of the last location; holding every per-level award.
  static inline std::string Achieve_Complete_All_Levels = settings::kAchieveCompleteAllLevels;
  static inline std::string Achieve_100Complete_All_Levels = settings::kAchieve100CompleteAllLevels;
  // Game of SKATE rounds.
  static inline std::string Achieve_PlayGOS = settings::kAchievePlayGos;
  static inline std::string Achieve_PlayGOS5 = settings::kAchievePlayGos5;
  // Choosing a skater.
  static inline std::string Achieve_ChangeSkater = settings::kAchieveChangeSkater;

  // Raised when the platform reports a sign-in; with the error when it fails.
  static inline SharedNotification<> playerAuthentcatedEvent;
  static inline SharedNotification<const std::string&> playerAuthentcateFailEvent;

  // Records the achievement under "Achiev_" + id (1) and flushes. Registering
  // an id again is harmless.
  static void RegisterAchievement(const std::string& achievementUnlock);
  // Logs only: no games service receives the score.
  static void SetLeaderboardScore(int leaderboardScore);
  static bool isSignedIn() { return false; }
  // The service's own screens; nothing opens while no one is signed in.
  static void ShowLeaderboard() {}
  static void ShowAchievements() {}
  // No platform callbacks are attached in this build.
  static void RegisterEventHandlers() {}
  static void DeregisterEventHandlers() {}

  // Entry points for the platform's sign-in results; nothing in the game
  // calls them.
  static void playerAuthenticated(const std::string& user_id);
  static void playerFailedToAuthenticate(const std::string& errorMsg);

  // The achievement a game-scene start registers for the games-played count
  // after its increment (the highest band reached); null below 10.
  static const std::string* GamesPlayedAchievement(int gamesPlayed);
  // The achievement a finished Game of SKATE round earns, given the rounds
  // ever played (GameOfSkateRoundStep::roundsPlayed); null for 0.
  static const std::string* GameOfSkateAchievement(int roundsPlayed);
  // Sends the sum of the best level-select scores (logs only, see above).
  static void SynchLeaderboard();
  // The visit achievement for a key of GlobalSettings::CheckHasVisitedArea;
  // null for a key that names no location.
  static const std::string* VisitAchievement(const std::string& visitKey);
};

}  // namespace game

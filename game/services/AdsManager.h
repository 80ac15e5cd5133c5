// AdsManager: the game's only contact with the ad network. It keeps one
// interstitial and one rewarded video loading or loaded, decides whether an
// interstitial may show now (a cool-down of 30 s after start, 90 s after any
// ad, at least 10 s after the app was paused or resumed), and turns the
// network's notifications into the game's reward notification.
//
// One manager lives on an object that survives scene changes. Scenes find
// it with AdsManager::Find() (none: skip the ad) or AdsManager::Instance()
// (made on demand).
//
// While a full-screen ad is up (IsShowingAd()), scenes must ignore taps and
// the back key: the card takes them.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/HouseAdNetwork.h"

namespace game {

// A list of handlers, each held by a scene object: adding again for the
// same object replaces its handler, and a handler whose object is gone is
// dropped instead of called, so a scene that ends without unsubscribing
// leaves nothing behind on the manager that outlives it.
template <class... Args>
class AdNotification {
 public:
  using Handler = std::function<void(Args...)>;

  // An owner of none keeps its handler until Remove({}).
  void Add(engine::ObjectId owner, Handler handler) {
    for (Entry& e : entries_)
      if (e.owner == owner) {
        e.handler = std::move(handler);
        return;
      }
    entries_.push_back({owner, std::move(handler)});
  }
  // Calls `method` of the behaviour T on `owner`, found when raised, so the
  // handler stays right across engine snapshots.
  template <class T>
  void Add(engine::ObjectId owner, void (T::*method)(Args...)) {
    Add(owner, [owner, method](Args... args) {
      engine::Engine* e = engine::Engine::Current();
      T* target = e ? e->FindBehaviour<T>() : nullptr;
      if (target && target->gameObject == owner) (target->*method)(args...);
    });
  }
  void Remove(engine::ObjectId owner) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; }),
                   entries_.end());
  }
  bool Has(engine::ObjectId owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner && Live(e); });
  }
  size_t count() const { return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), Live)); }

  // Calls each live handler once; one removed by an earlier handler of the
  // same raise is not called.
  void Raise(Args... args) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !Live(e); }),
                   entries_.end());
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now) {
      auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.owner == e.owner; });
      if (it == entries_.end() || !Live(*it)) continue;
      Handler h = it->handler;
      if (h) h(args...);
    }
  }

 private:
  struct Entry {
    engine::ObjectId owner;
    Handler handler;
  };
  static bool Live(const Entry& e) {
    if (!e.owner) return true;
    engine::Engine* en = engine::Engine::Current();
    return en && en->world().Alive(e.owner);
  }
  std::vector<Entry> entries_;
};

class AdsManager : public engine::BehaviourOf<AdsManager> {
 public:
  // --- process-wide ---
  static inline float adCooldownTimer = 0;
  static constexpr float adCooldownDelay = 90;
  static constexpr float adColdStartDelay = 30;
  static constexpr float adWarmBootMinDelay = 10;
  // A rewarded video that failed to load is asked for again after this
  // long; without it the continue offer would be gone for the session.
  static constexpr float rewardedRetryDelay = 30;
  static inline engine::ObjectId _instance;  // the live manager's object
  static inline bool hasInitialised = false;
  static inline int generationCount = 1;
  static bool HasInitialised() { return hasInitialised; }

  // Makes a manager if none is live, initialises the network once and asks
  // for the first ads; every call restarts the cold-start cool-down.
  static void Initialise();
  // The live manager, made on demand; null only without an engine.
  static AdsManager* Instance();
  // The live manager, or null: callers then log and skip the ad.
  static AdsManager* Find();
  // A full-screen ad is on screen: scenes ignore taps and the back key.
  static bool IsShowingAd() { return HouseAdNetwork::IsFullScreenAdShowing(); }
  // Places a manager on an object of a scene, as the scene builder does.
  static AdsManager& AddTo(engine::Engine& engine, engine::ObjectId holder);
  // The statics back to their start values (a fresh process, tests).
  static void ResetStatics();
  // Makes engine snapshots carry the statics too.
  static void RegisterSnapshotState(engine::Engine& engine);

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  bool ShouldShowInterstitial() const;
  void ShowInterstitialWithTimeCheck();
  void ShowInterstitial();
  bool RewardedVideoAvailable() const;
  void ShowRewardedVideo();
  void CacheInterstitial();
  void CacheRewardedVideo();
  AdRequest CreateAdRequest() const;

  // The network's notifications.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const AdReward& reward);
  void CheckIfRewardedAndClosed();

  InterstitialAd interstitial;
  RewardedAd rewardedAd;
  bool isPlayingAd = false;
  bool rewardedAwarded = false;
  bool rewardedClosed = false;

  // Raised once per rewarded video that was both rewarded and closed.
  AdNotification<> onRewardedVideoAdRewardedEvent;
  AdNotification<> onRewardedVideoAdClosedEvent;
  AdNotification<bool> onRewardedVideoAvailabilityChangedEvent;
  AdNotification<const std::string&> onRewardedVideoAdShowFailedEvent;
  AdNotification<> onInterstitialAdFailEvent;
  AdNotification<> onInterstitialAdClosedEvent;

 private:
  void Awake();
  bool awoken_ = false;
  float rewardedRetryTimer_ = 0;  // > 0: counting down to a new rewarded request
};

}  // namespace game

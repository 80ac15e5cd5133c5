/*
 * Keeps one interstitial and one rewarded video requested from the ad network and decides when an
 * interstitial may appear. Initialise finds or creates the single manager, starts the network once
 * and makes the first requests; after that, Update counts down the cool-down and the rewarded
 * retry. The network answers through the Handle methods, which update the flags and timers,
 * request the next ad and raise events for the scenes. The cool-down and start-up flag are static,
 * while the ads themselves belong to the live manager. A reward is announced once the video has
 * both paid out and closed, in whichever order the two arrive.
 */
#include "game/services/AdsManager.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "engine/core/Log.h"
#include "game/state/Settings.h"

namespace game {
namespace {

using engine::Log;

// Whole amounts below 1e15 print in full, so 2500000 stays "2500000" where %g would give
// "2.5e+06"; 0.5 takes the %g branch and prints "0.5".
std::string AmountText(double amount) {
  char buf[32];
  if (amount == std::floor(amount) && std::fabs(amount) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", amount);
  else
    std::snprintf(buf, sizeof buf, "%g", amount);
  return buf;
}

// Handlers reach the live manager when they run, never a pointer kept from
// when they were subscribed.
template <class... Args>
std::function<void(Args...)> ToManager(void (AdsManager::*method)(Args...)) {
  // The closure holds just the member pointer. A notification that arrives with no engine or no
  // manager is dropped.
  return [method](Args... args) {
    if (AdsManager* m = AdsManager::Find()) (m->*method)(args...);
  };
}

}  // namespace

// --- statics ---

AdsManager* AdsManager::Find() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->FindBehaviour<AdsManager>() : nullptr;
}

AdsManager* AdsManager::Instance() {
  // The second Find is needed because Initialise gives up without an engine, and then the result
  // is still null.
  if (AdsManager* m = Find()) return m;
  Initialise();
  return Find();
}

AdsManager& AdsManager::AddTo(engine::Engine& engine, engine::ObjectId holder) {
  AdsManager& m = engine.AddBehaviour<AdsManager>(holder);
  // Awake runs here rather than waiting for Start, so the network and the first requests begin at
  // once; awoken_ makes the later call from Start do nothing.
  m.Awake();
  return m;
}

void AdsManager::Initialise() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  if (!Find()) {
    Log::Info("AdsManager: no live manager, creating one");
    // The count is read before it is raised, so the first generated object ends in _1 and the next
    // in _2.
    engine::ObjectId holder = e->world().Create("Generated AdsManager_" + std::to_string(generationCount));
    ++generationCount;
    AdsManager& m = e->AddBehaviour<AdsManager>(holder);
    _instance = holder;
    e->DontDestroyOnLoad(holder);
    // Awake calls back into Initialise. That inner call finds this manager, so it creates no
    // other, and it sets hasInitialised, so the block below is skipped when control returns here.
    m.Awake();
  }
  if (!hasInitialised) {
    // Set before any network call, so a nested or later Initialise cannot start the network or
    // request the first ads twice.
    hasInitialised = true;
    HouseAdNetwork::SetPauseAppWhileAdShown(true);
    HouseAdNetwork::Initialize(settings::kAdAppId);
    if (AdsManager* m = Find()) {
      m->CacheRewardedVideo();
      m->CacheInterstitial();
    }
  }
  adCooldownTimer = adColdStartDelay;
}

void AdsManager::ResetStatics() {
  adCooldownTimer = 0;
  _instance = {};
  hasInitialised = false;
  generationCount = 1;
}

void AdsManager::RegisterSnapshotState(engine::Engine& engine) {
  using Statics = std::tuple<float, engine::ObjectId, bool, int>;
  engine.RegisterSnapshotState(
      [] { return std::any(Statics{adCooldownTimer, _instance, hasInitialised, generationCount}); },
      [](const std::any& a) {
        // The pointer form of any_cast gives null for another type, which leaves the statics
        // untouched. The tie must list them in the same order as the tuple saved above.
        if (const Statics* s = std::any_cast<Statics>(&a))
          std::tie(adCooldownTimer, _instance, hasInitialised, generationCount) = *s;
      });
}

// --- the behaviour ---

void AdsManager::Awake() {
  // AddTo, Initialise and Start can all lead here for the same manager; only the first call does
  // the work.
  if (awoken_) return;
  awoken_ = true;
  AdsManager* live = Find();
  if (live && live != this) {
    // Only one manager may run: a second one (its scene loaded again) stands
    // down instead of requesting a second pair of ads.
    Log::Info("AdsManager: a manager is live already, the new one is removed");
    world().Destroy(gameObject);
    return;
  }
  Log::Info("v2 SHOULD NOT BE SEEING THIS MORE THAN ONCE!");
  _instance = gameObject;
  engine().DontDestroyOnLoad(gameObject);
  Initialise();
}

void AdsManager::Start() { Awake(); }

void AdsManager::Update() {
  // Ads are spaced in real seconds, whatever the game's time scale.
  const float dt = static_cast<float>(time().unscaledDeltaTime);
  // The test for a running timer makes the finished message appear once. The timer may stop
  // slightly below zero, which is why ShouldShowInterstitial compares with <= 0.
  if (adCooldownTimer > 0) {
    adCooldownTimer -= dt;
    if (adCooldownTimer <= 0) Log::Info("Ad Cooldown finished");
  }
  if (rewardedRetryTimer_ > 0) {
    rewardedRetryTimer_ -= dt;
    if (rewardedRetryTimer_ <= 0) CacheRewardedVideo();
  }
}

void AdsManager::OnApplicationPause(bool /*paused*/) {
  // Raises a short cool-down but never cuts a long one: 4 seconds left become 10, 60 stay 60.
  // While an ad is playing, the pause is ignored.
  if (!isPlayingAd) adCooldownTimer = std::max(adCooldownTimer, adWarmBootMinDelay);
}

bool AdsManager::ShouldShowInterstitial() const { return interstitial.IsLoaded() && adCooldownTimer <= 0; }

void AdsManager::ShowInterstitialWithTimeCheck() {
  if (ShouldShowInterstitial()) ShowInterstitial();
}

// Shows whatever is loaded without looking at the cool-down; ShowInterstitialWithTimeCheck is the
// entry that respects it. With no ad object it starts a request, and with one still loading it
// just waits.
void AdsManager::ShowInterstitial() {
  if (!interstitial) {
    CacheInterstitial();
    Log::Info("Interstitial is null so caching a new one");
    return;
  }
  if (!interstitial.IsLoaded()) {
    Log::Info("Interstitial is not ready yet, need to wait");
    return;
  }
  // Set before Show, so a pause reported while the ad is up already finds the flag and leaves the
  // cool-down alone.
  isPlayingAd = true;
  adCooldownTimer = adCooldownDelay;
  interstitial.Show();
}

bool AdsManager::RewardedVideoAvailable() const { return rewardedAd && rewardedAd.IsLoaded(); }

void AdsManager::ShowRewardedVideo() {
  // A video closed without a reward leaves rewardedClosed true. Cleared here, it cannot pair with
  // the next video's reward and announce it before that video has closed.
  rewardedClosed = false;
  rewardedAwarded = false;
  if (!rewardedAd) {
    Log::Info("Rewarded is null so cache not started, may as well cache one now");
    CacheRewardedVideo();
    return;
  }
  if (!rewardedAd.IsLoaded()) {
    Log::Info("Rewarded ad is not ready yet but it has been initialised so we wait");
    return;
  }
  isPlayingAd = true;
  adCooldownTimer = adCooldownDelay;
  rewardedAd.Show();
}

AdRequest AdsManager::CreateAdRequest() const {
  return AdRequestBuilder().AddTestDevice(settings::kAdTestDevice1).AddTestDevice(settings::kAdTestDevice2).Build();
}

void AdsManager::CacheInterstitial() {
  if (interstitial) interstitial.Destroy();
  interstitial = InterstitialAd(settings::kAdInterstitialUnitId);
  // The handlers are attached before LoadAd, so a quick answer is not missed.
  interstitial.OnAdLoaded(ToManager(&AdsManager::HandleInterstitialLoaded));
  interstitial.OnAdFailedToLoad(ToManager(&AdsManager::HandleInterstitialFailedToLoad));
  interstitial.OnAdOpening(ToManager(&AdsManager::HandleInterstitialOpened));
  interstitial.OnAdClosed(ToManager(&AdsManager::HandleInterstitialClosed));
  interstitial.OnAdLeavingApplication(ToManager(&AdsManager::HandleInterstitialLeftApplication));
  interstitial.LoadAd(CreateAdRequest());
}

void AdsManager::CacheRewardedVideo() {
  // Stops a pending retry, which would otherwise replace this new request when its countdown
  // ended.
  rewardedRetryTimer_ = 0;
  // The previous rewarded ad is dropped, not destroyed: the network forgets
  // it once it has nothing more to say.
  rewardedAd = RewardedAd(settings::kAdRewardedUnitId);
  rewardedAd.OnAdLoaded(ToManager(&AdsManager::HandleRewardedAdLoaded));
  rewardedAd.OnAdFailedToLoad(ToManager(&AdsManager::HandleRewardedAdFailedToLoad));
  rewardedAd.OnAdOpening(ToManager(&AdsManager::HandleRewardedAdOpening));
  rewardedAd.OnAdFailedToShow(ToManager(&AdsManager::HandleRewardedAdFailedToShow));
  rewardedAd.OnUserEarnedReward(ToManager(&AdsManager::HandleUserEarnedReward));
  rewardedAd.OnAdClosed(ToManager(&AdsManager::HandleRewardedAdClosed));
  rewardedAd.LoadAd(CreateAdRequest());
}

// --- notifications ---

void AdsManager::HandleInterstitialLoaded() { Log::Info("HandleInterstitialLoaded event received"); }

void AdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
  isPlayingAd = false;
  onInterstitialAdFailEvent.Raise();
  CacheInterstitial();
  Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdsManager::HandleInterstitialOpened() { Log::Info("HandleInterstitialOpened event received"); }

void AdsManager::HandleInterstitialClosed() {
  isPlayingAd = false;
  // Restarts the full 90 seconds, so the gap counts from the close and not from the moment the ad
  // was shown.
  adCooldownTimer = adCooldownDelay;
  CacheInterstitial();
  onInterstitialAdClosedEvent.Raise();
  Log::Info("HandleInterstitialClosed event received");
}

void AdsManager::HandleInterstitialLeftApplication() { Log::Info("HandleInterstitialLeftApplication event received"); }

void AdsManager::HandleRewardedAdLoaded() {
  Log::Info("HandleRewardedAdLoaded event received");
  onRewardedVideoAvailabilityChangedEvent.Raise(true);
}

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
  // Only arms the timer; Update makes the new request when the 30 seconds have run out.
  rewardedRetryTimer_ = rewardedRetryDelay;
}

void AdsManager::HandleRewardedAdOpening() { Log::Info("HandleRewardedAdOpening event received"); }

void AdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
  // No close follows a failed show, so the ad is no longer on screen now.
  isPlayingAd = false;
  onRewardedVideoAdShowFailedEvent.Raise(message);
  CacheRewardedVideo();
  Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdsManager::HandleRewardedAdClosed() {
  isPlayingAd = false;
  rewardedClosed = true;
  adCooldownTimer = adCooldownDelay;
  // The next video is requested before listeners hear of the close, so rewardedAd already refers
  // to the new request in their handlers.
  CacheRewardedVideo();
  onRewardedVideoAdClosedEvent.Raise();
  // If the reward came during the video, this raises it now, after the closed event. If it comes
  // later, HandleUserEarnedReward raises it.
  CheckIfRewardedAndClosed();
  Log::Info("HandleRewardedAdClosed event received");
}

void AdsManager::HandleUserEarnedReward(const AdReward& reward) {
  rewardedAwarded = true;
  Log::Info("SENDING EVENT TO REWARD THE USER HERE 101");
  CheckIfRewardedAndClosed();
  Log::Info("HandleRewardedAdRewarded event received for " + AmountText(reward.Amount) + " " + reward.Type);
}

void AdsManager::CheckIfRewardedAndClosed() {
  if (!(rewardedAwarded && rewardedClosed)) return;
  // Both flags are cleared before the event goes out, so a handler that leads back here cannot
  // have the same reward raised twice.
  rewardedAwarded = false;
  rewardedClosed = false;
  onRewardedVideoAdRewardedEvent.Raise();
}

}  // namespace game

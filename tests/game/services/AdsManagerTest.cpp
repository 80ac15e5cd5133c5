/*
 * Runs AdsManager against HouseAdNetwork and checks the waits between interstitials, loading and
 * retrying, the pairing of reward and close, and the manager's life across scene changes. Tests
 * either let engine time pass so that the network answers by itself, or call the manager's Handle
 * methods directly to fix the order of notifications. The cooldown timer and the generation count
 * are statics, which tests read and overwrite without going through an instance. Where a test
 * needs slow or unfilled requests, it changes the network's settings before it first asks for the
 * manager, because creating the manager already sends requests.
 */
#include <any>
#include <functional>

#include "AdsTestSupport.h"

using game::AdsManager;
using game::HouseAdNetwork;

TEST_F(AdsTest, ColdStartHoldsInterstitialsForThirtySeconds) {
  AdsManager& m = ReadyManager();
  engine::Log::StartCapture();
  // Getting the manager ready has already used three frames of 1/60 s, so the timer stands at
  // about 30 - 0.05 - 29.8 = 0.15 s here, and the next 0.3 s take it past zero.
  StepSeconds(29.8);
  EXPECT_FALSE(m.ShouldShowInterstitial());
  m.ShowInterstitialWithTimeCheck();
  EXPECT_FALSE(HouseAdNetwork::IsFullScreenAdShowing());
  StepSeconds(0.3);
  auto lines = engine::Log::StopCapture();
  EXPECT_TRUE(m.ShouldShowInterstitial());
  // Several frames pass after the timer runs out, so a count of one shows that the line is logged
  // at the crossing and not on every later frame.
  EXPECT_EQ(Count(lines, "Ad Cooldown finished"), 1);
  m.ShowInterstitialWithTimeCheck();
  EXPECT_TRUE(HouseAdNetwork::IsFullScreenAdShowing());
  EXPECT_TRUE(m.isPlayingAd);
  // Showing the ad already starts the full delay, before the ad is closed.
  EXPECT_FLOAT_EQ(AdsManager::adCooldownTimer, AdsManager::adCooldownDelay);
}

TEST_F(AdsTest, EveryInitialiseRestartsTheColdStart) {
  ReadyManager();
  StepSeconds(31);
  // The first cold start must have run out, or the restart below could not be told from the old
  // countdown.
  EXPECT_LE(AdsManager::adCooldownTimer, 0);
  AdsManager::Initialise();
  EXPECT_FLOAT_EQ(AdsManager::adCooldownTimer, AdsManager::adColdStartDelay);
  EXPECT_EQ(network().adCount(), 2u);  // the network is initialised once: no second pair of requests
}

// After an interstitial closes the next one waits 90 s; a pause and resume
// in that time keeps the longer remaining time.
TEST_F(AdsTest, ClosedInterstitialHoldsTheNextForNinetySeconds) {
  AdsManager& m = ReadyManager();
  // Clears the cold start so that it plays no part in the waits measured below.
  AdsManager::adCooldownTimer = 0;
  m.ShowInterstitial();
  StepSeconds(1);
  network().PressCardClose();
  ASSERT_TRUE(StepUntilCardGone());
  Steps(2);  // the close is delivered; the next interstitial is requested and filled
  EXPECT_FALSE(m.isPlayingAd);
  EXPECT_TRUE(m.interstitial.IsLoaded());
  // The tolerance is three frames of 1/60 s, which covers the two steps just taken.
  EXPECT_NEAR(AdsManager::adCooldownTimer, 90, 0.05);

  StepSeconds(20);
  engine().NotifyApplicationPause(true);
  engine().NotifyApplicationPause(false);
  // 90 - 20 leaves 70, which is above the ten-second floor of a pause or resume, so it stays.
  EXPECT_NEAR(AdsManager::adCooldownTimer, 70, 0.05);
  // 20 + 69.8 = 89.8 s is still short of 90; the 0.3 s after it pass the end.
  StepSeconds(69.8);
  EXPECT_FALSE(m.ShouldShowInterstitial());
  StepSeconds(0.3);
  EXPECT_TRUE(m.ShouldShowInterstitial());
}

// With no ad on screen the timer becomes the larger of its value and 10: 4 turns into 10, while 40
// stays. With an ad on screen 3 stays 3, so the pauses an ad itself causes leave the timer alone.
TEST_F(AdsTest, PauseOrResumeRaisesTheCooldownToTenSeconds) {
  const struct {
    float timer;
    bool adOnScreen;
    bool pause;
    float expected;
  } cases[] = {
      {0, false, true, 10},   {0, false, false, 10}, {4, false, true, 10},
      {40, false, false, 40}, {3, true, true, 3},    {3, true, false, 3},
  };
  AdsManager& m = ReadyManager();
  for (const auto& c : cases) {
    AdsManager::adCooldownTimer = c.timer;
    // Only the flag is set, no ad is shown. No frames run in this loop, so the timer can be
    // compared without allowing for a countdown.
    m.isPlayingAd = c.adOnScreen;
    engine().NotifyApplicationPause(c.pause);
    EXPECT_FLOAT_EQ(AdsManager::adCooldownTimer, c.expected) << c.timer << (c.adOnScreen ? " on screen" : "");
  }
}

// The reward reaches the game once per video, after the later of the
// network's reward and close notifications, and never without both.
TEST_F(AdsTest, RewardRaisesOnceAfterRewardAndClose) {
  const struct {
    const char* name;
    std::vector<bool> rewardSteps;  // true: reward, false: close
    std::vector<int> raisedAfter;   // raises counted after each step
  } cases[] = {
      {"reward then close", {true, false}, {0, 1}},
      {"close then reward", {false, true}, {0, 1}},
      {"close only", {false}, {0}},
      {"reward only", {true}, {0}},
      {"reward, close, then a late close", {true, false, false}, {0, 1, 1}},
  };
  AdsManager& m = ReadyManager();
  engine::ObjectId owner = engine().world().Create("continueMenu");
  for (const auto& c : cases) {
    int raised = 0;
    // The handler refers to a variable of this pass of the loop, so it has to be removed before
    // the pass ends.
    m.onRewardedVideoAdRewardedEvent.Add(owner, [&raised] { ++raised; });
    m.ShowRewardedVideo();  // clears both flags
    for (size_t i = 0; i < c.rewardSteps.size(); ++i) {
      // The handlers are called directly because the order of the two notifications is what the
      // cases vary.
      if (c.rewardSteps[i])
        m.HandleUserEarnedReward({"CONTINUE", 1});
      else
        m.HandleRewardedAdClosed();
      // In the last case the count stays at 1 after the second close: a raise uses up the pair,
      // and a close alone cannot raise again.
      EXPECT_EQ(raised, c.raisedAfter[i]) << c.name << ", step " << i;
    }
    m.onRewardedVideoAdRewardedEvent.Remove(owner);
    // The video shown above is still up, since the direct calls do not close it. It has to go, and
    // a new one has to load, before the next case can show one. The handler is already removed, so
    // the video's own notifications are not counted.
    ASSERT_TRUE(StepUntilCardGone());
    Steps(3);
  }
}

TEST_F(AdsTest, ShowingTheVideoAgainClearsBothFlags) {
  AdsManager& m = ReadyManager();
  m.ShowRewardedVideo();
  m.HandleUserEarnedReward({"CONTINUE", 1});
  EXPECT_TRUE(m.rewardedAwarded);
  m.ShowRewardedVideo();  // the first is still on screen
  // The flags are cleared on every call, even while a video is up, so half of a reward and close
  // pair does not carry over to the next video.
  EXPECT_FALSE(m.rewardedAwarded);
  EXPECT_FALSE(m.rewardedClosed);
}

TEST_F(AdsTest, ShowWithoutAnAdLoaded) {
  const struct {
    bool rewarded;
    bool dropAd;  // no ad object at all
    const char* line;
  } cases[] = {
      {false, true, "Interstitial is null so caching a new one"},
      {false, false, "Interstitial is not ready yet, need to wait"},
      {true, true, "Rewarded is null so cache not started, may as well cache one now"},
      {true, false, "Rewarded ad is not ready yet but it has been initialised so we wait"},
  };
  for (const auto& c : cases) {
    // No frames run in this test, so a request made here cannot be filled before the checks.
    HouseAdNetwork::settings.loadDelaySeconds = 5;  // requests stay unanswered
    AdsManager* m = AdsManager::Instance();
    // An emptied handle stands for an ad that was never requested. The case after each of these
    // finds the request just made, valid but not loaded, and so takes the waiting branch.
    if (c.dropAd) {
      if (c.rewarded)
        m->rewardedAd = {};
      else
        m->interstitial = {};
    }
    engine::Log::StartCapture();
    if (c.rewarded)
      m->ShowRewardedVideo();
    else
      m->ShowInterstitial();
    auto lines = engine::Log::StopCapture();
    EXPECT_EQ(Count(lines, c.line), 1) << c.line;
    EXPECT_FALSE(m->isPlayingAd) << c.line;
    EXPECT_FALSE(HouseAdNetwork::IsFullScreenAdShowing()) << c.line;
    if (c.dropAd) {  // a new request was made
      // The waiting cases skip this check because their handle was valid all along.
      EXPECT_TRUE(c.rewarded ? m->rewardedAd.valid() : m->interstitial.valid()) << c.line;
    }
  }
}

TEST_F(AdsTest, FailingInterstitialIsRequestedAgainAfterEachFailure) {
  HouseAdNetwork::settings.fillRate = 0;
  AdsManager* m = AdsManager::Instance();
  int failures = 0;
  // An empty owner ties the handler to no scene object.
  m->onInterstitialAdFailEvent.Add({}, [&failures] { ++failures; });
  engine::Log::StartCapture();
  // Three failures fit only if each new request follows its failure at once; the extra half second
  // allows for the frames in between, and a fourth answer would need another kMinFailureSeconds.
  StepSeconds(3 * HouseAdNetwork::kMinFailureSeconds + 0.5);
  auto lines = engine::Log::StopCapture();
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(Count(lines, "HandleInterstitialFailedToLoad event received with message: No fill"), 3);
  // The rewarded video is not asked for again at once.
  EXPECT_EQ(Count(lines, "HandleRewardedAdFailedToLoad event received with message: No fill"), 1);
  EXPECT_FALSE(m->RewardedVideoAvailable());
}

// A rewarded video that failed to load is asked for again later, so the
// continue offer comes back once the network fills again.
TEST_F(AdsTest, FailedRewardedVideoIsRetriedLater) {
  HouseAdNetwork::settings.fillRate = 0;
  AdsManager* m = AdsManager::Instance();
  StepSeconds(HouseAdNetwork::kMinFailureSeconds + 0.1);  // the first answer: no fill
  // Filling is switched on only after the first answer, so from here on the missing video is due
  // to the retry delay alone.
  HouseAdNetwork::settings.fillRate = 1;
  // About 0.1 s has passed since the failure, so this ends roughly 0.4 s before the retry. The
  // second after it covers the retry and the loading.
  StepSeconds(AdsManager::rewardedRetryDelay - 0.5);
  EXPECT_FALSE(m->RewardedVideoAvailable());
  StepSeconds(1);
  EXPECT_TRUE(m->RewardedVideoAvailable());
}

TEST_F(AdsTest, NotificationLogLines) {
  AdsManager& m = ReadyManager();
  const struct {
    std::function<void()> call;
    std::vector<std::string> lines;
  } cases[] = {
      {[&] { m.HandleInterstitialLoaded(); }, {"HandleInterstitialLoaded event received"}},
      {[&] { m.HandleInterstitialOpened(); }, {"HandleInterstitialOpened event received"}},
      {[&] { m.HandleInterstitialLeftApplication(); }, {"HandleInterstitialLeftApplication event received"}},
      {[&] { m.HandleInterstitialClosed(); }, {"HandleInterstitialClosed event received"}},
      {[&] { m.HandleInterstitialFailedToLoad("boom"); },
       {"HandleInterstitialFailedToLoad event received with message: boom"}},
      {[&] { m.HandleRewardedAdLoaded(); }, {"HandleRewardedAdLoaded event received"}},
      {[&] { m.HandleRewardedAdFailedToLoad("boom"); },
       {"HandleRewardedAdFailedToLoad event received with message: boom"}},
      {[&] { m.HandleRewardedAdOpening(); }, {"HandleRewardedAdOpening event received"}},
      {[&] { m.HandleRewardedAdFailedToShow("boom"); },
       {"HandleRewardedAdFailedToShow event received with message: boom"}},
      {[&] { m.HandleRewardedAdClosed(); }, {"HandleRewardedAdClosed event received"}},
      {[&] { m.HandleUserEarnedReward({"CONTINUE", 1}); },
       {"SENDING EVENT TO REWARD THE USER HERE 101", "HandleRewardedAdRewarded event received for 1 CONTINUE"}},
  };
  // Each handler is called on its own with no frames in between, so lines from the network's own
  // answers do not mix with those counted.
  for (const auto& c : cases) {
    engine::Log::StartCapture();
    c.call();
    auto lines = engine::Log::StopCapture();
    for (const std::string& l : c.lines) EXPECT_EQ(Count(lines, l), 1) << l;
  }
}

TEST_F(AdsTest, NotificationsReachTheirSubscribers) {
  AdsManager& m = ReadyManager();
  std::vector<std::string> seen;
  // The first video loaded before this subscription, so its availability is not in the list.
  m.onRewardedVideoAvailabilityChangedEvent.Add({}, [&](bool a) { seen.push_back(a ? "available" : "gone"); });
  m.onRewardedVideoAdShowFailedEvent.Add({}, [&](const std::string& e) { seen.push_back("failed: " + e); });
  m.onRewardedVideoAdClosedEvent.Add({}, [&] { seen.push_back("closed"); });
  m.onInterstitialAdClosedEvent.Add({}, [&] { seen.push_back("interstitial closed"); });
  // Set by hand, so that the failed show has a flag to clear.
  m.isPlayingAd = true;
  m.HandleRewardedAdFailedToShow("no screen");
  EXPECT_FALSE(m.isPlayingAd);  // no close follows a failed show
  m.HandleRewardedAdClosed();
  m.HandleInterstitialClosed();
  Steps(3);  // the new rewarded video loads
  // Both new requests answer; the first was dropped, not destroyed, so it still reports.
  EXPECT_EQ(seen, (std::vector<std::string>{"failed: no screen", "closed", "interstitial closed", "available",
                                            "available"}));
}

// A subscriber's handler goes with its scene object; one added again for
// the same object replaces the first.
TEST_F(AdsTest, HandlersOfGoneObjectsAreDropped) {
  AdsManager& m = ReadyManager();
  int calls = 0;
  engine::ObjectId sceneObject = engine().world().Create("gameScene");
  m.onRewardedVideoAdRewardedEvent.Add(sceneObject, [&calls] { calls += 1; });
  m.onRewardedVideoAdRewardedEvent.Add(sceneObject, [&calls] { calls += 10; });
  m.onRewardedVideoAdRewardedEvent.Raise();
  // Had both handlers been kept, one raise would have given 11.
  EXPECT_EQ(calls, 10);
  engine().LoadScene(1);
  // The scene change needs a frame to take effect; only then is the owner gone.
  engine().Step();
  EXPECT_EQ(AdsManager::Find(), &m);  // the manager survives the scene change
  m.onRewardedVideoAdRewardedEvent.Raise();
  EXPECT_EQ(calls, 10);
  // The entry of the gone object has left the list and is not merely passed over.
  EXPECT_EQ(m.onRewardedVideoAdRewardedEvent.count(), 0u);
}

TEST_F(AdsTest, ManagerMadeOnDemandOnce) {
  EXPECT_EQ(AdsManager::Find(), nullptr);
  engine::Log::StartCapture();
  AdsManager* m = AdsManager::Instance();
  auto lines = engine::Log::StopCapture();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Count(lines, "v2 SHOULD NOT BE SEEING THIS MORE THAN ONCE!"), 1);
  // The name carries the count as it was before the manager raised it: 1 in the name, 2 in
  // generationCount.
  EXPECT_EQ(engine().world().Get(m->gameObject).name, "Generated AdsManager_1");
  EXPECT_EQ(AdsManager::_instance, m->gameObject);
  EXPECT_EQ(AdsManager::generationCount, 2);
  EXPECT_TRUE(AdsManager::HasInitialised());
  EXPECT_EQ(AdsManager::Instance(), m);
  engine().LoadScene(1);
  Steps(2);
  EXPECT_EQ(AdsManager::Instance(), m);
  // The count would have risen to 3 if the scene change had led to a second manager.
  EXPECT_EQ(AdsManager::generationCount, 2);
}

// A manager placed in a scene that loads again stands down for the live one.
TEST_F(AdsTest, SecondPlacedManagerStandsDown) {
  AdsManager& first = AdsManager::AddTo(engine(), engine().world().Create("AdsManager"));
  AdsManager::AddTo(engine(), engine().world().Create("AdsManager"));
  engine().Step();
  EXPECT_EQ(AdsManager::Find(), &first);
  EXPECT_EQ(engine().world().Find("AdsManager"), first.gameObject);
  // Two is one interstitial and one rewarded video, so the second manager requested nothing.
  EXPECT_EQ(network().adCount(), 2u);
}

TEST_F(AdsTest, RequestsCarryTheTestDevices) {
  AdsManager& m = ReadyManager();
  const game::AdRequest* r = network().LastRequest(m.interstitial.id());
  ASSERT_NE(r, nullptr);
  // The whole list is compared, so the order of the devices counts too.
  EXPECT_EQ(r->testDevices,
            (std::vector<std::string>{game::settings::kAdTestDevice1, game::settings::kAdTestDevice2}));
}

TEST_F(AdsTest, SnapshotsCarryTheStatics) {
  // The statics belong to no scene object, so they are registered before the snapshot is taken.
  AdsManager::RegisterSnapshotState(engine());
  ReadyManager();
  auto snap = engine().TakeSnapshot();
  // Both values differ from those in the snapshot, so only a real restore can bring the old ones
  // back.
  AdsManager::adCooldownTimer = 3;
  AdsManager::generationCount = 9;
  engine().RestoreSnapshot(*snap);
  // Three frames of the cold start had passed when the snapshot was taken: 30 - 0.05 = 29.95.
  EXPECT_NEAR(AdsManager::adCooldownTimer, 30 - 3.0 / 60, 1e-4);
  EXPECT_EQ(AdsManager::generationCount, 2);
  // The manager is looked up again here and not reached through a reference from before the
  // restore.
  EXPECT_TRUE(AdsManager::Find()->RewardedVideoAvailable());
}

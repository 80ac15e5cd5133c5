/*
 * Exercises the ad network, its full-screen card and the ads manager by changing the static
 * HouseAdNetwork::settings, stepping the fixture's engine and comparing what was heard. An ad goes
 * through LoadAd, some steps, Show, the card, and a few more steps. Answers and close notices
 * arrive in later steps, so a check made without stepping first would see nothing. Ad events are
 * kept as strings, which lets one comparison cover their order, number and text. The last test
 * feeds the same settings from command line arguments.
 */
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/platform/Run.h"
#include "game/GameMain.h"

using game::AdForcedFailure;
using game::AdsManager;
using game::HouseAdNetwork;
using game::InterstitialAd;
using game::RewardedAd;

namespace {

// What one ad was told, in order.
struct Heard {
  std::vector<std::string> events;
  // The callbacks capture this, so a Heard must stay at its address after Listen and must outlive
  // the last notice its ad can deliver.
  void Listen(const game::HouseAd& ad) {
    ad.OnAdLoaded([this] { events.push_back("loaded"); });
    ad.OnAdFailedToLoad([this](const std::string& m) { events.push_back("failed to load: " + m); });
    ad.OnAdOpening([this] { events.push_back("opening"); });
    ad.OnAdClosed([this] { events.push_back("closed"); });
  }
  void Listen(const RewardedAd& ad) {
    // The cast selects the base overload for the four shared events; without it the call would
    // pick this same overload and recurse without end.
    Listen(static_cast<const game::HouseAd&>(ad));
    ad.OnAdFailedToShow([this](const std::string& m) { events.push_back("failed to show: " + m); });
    ad.OnUserEarnedReward([this](const game::AdReward& r) {
      // The cast to int keeps decimals out of the text: an amount of 1 becomes "reward CONTINUE
      // 1", not "1.000000".
      events.push_back("reward " + r.Type + " " + std::to_string(static_cast<int>(r.Amount)));
    });
  }
};

// Counts the pause notices the app's behaviours get.
class PauseProbe : public engine::BehaviourOf<PauseProbe> {
 public:
  std::vector<bool> pauses;
  // Each notice is kept, not just the latest state, so a repeated or missing pause shows up in the
  // comparison.
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

const game::AdRequest kRequest = game::AdRequestBuilder().AddTestDevice("00112233445566778899aabbccddeeff").Build();

}  // namespace

// Answers come after the load delay and are delivered in a later step,
// never inside the call that asked.
TEST_F(AdsTest, LoadDelayAndDelivery) {
  const struct {
    float delay;
    float fill;
    AdForcedFailure failure;
    // The answer must fall in the last tenth of a second before this time. A failure is held back
    // to at least kMinFailureSeconds even with no delay, while the five second delay is long
    // enough to decide its row alone. Forced failures keep to the same minimum.
    double answeredBy;  // seconds after the request
    const char* event;
  } cases[] = {
      {0, 1, AdForcedFailure::None, 0.05, "loaded"},
      {3, 1, AdForcedFailure::None, 3.05, "loaded"},
      {0, 0, AdForcedFailure::None, HouseAdNetwork::kMinFailureSeconds + 0.05, "failed to load: No fill"},
      {5, 0, AdForcedFailure::None, 5.05, "failed to load: No fill"},
      {1, 1, AdForcedFailure::Load, HouseAdNetwork::kMinFailureSeconds + 0.05,
       "failed to load: Internal error (forced failure)"},
  };
  for (const auto& c : cases) {
    HouseAdNetwork::settings.loadDelaySeconds = c.delay;
    HouseAdNetwork::settings.fillRate = c.fill;
    HouseAdNetwork::settings.forcedFailure = c.failure;
    Heard heard;
    InterstitialAd ad("unit");
    heard.Listen(ad);
    ad.LoadAd(kRequest);
    // No step has run yet, so an event here would mean that the callback was called from inside
    // LoadAd.
    EXPECT_TRUE(heard.events.empty()) << c.event;
    // For 3.05 this stops at 2.95, where nothing may have arrived, and the 0.1 below crosses the
    // answer. With no delay the difference is -0.05, so the early check has no time to wait for.
    StepSeconds(c.answeredBy - 0.1);
    EXPECT_TRUE(heard.events.empty()) << c.event << " came early";
    EXPECT_FALSE(ad.IsLoaded());
    StepSeconds(0.1);
    // Comparing the whole list also fails on a second answer to the same request.
    EXPECT_EQ(heard.events, std::vector<std::string>{c.event});
    EXPECT_EQ(ad.IsLoaded(), std::string(c.event) == "loaded");
    ad.Destroy();
  }
}

TEST_F(AdsTest, PartialFillFollowsTheSeed) {
  HouseAdNetwork::settings.fillRate = 0.5f;
  HouseAdNetwork::settings.loadDelaySeconds = 0;
  std::vector<InterstitialAd> ads;
  for (int i = 0; i < 40; ++i) {
    ads.emplace_back("unit");
    ads.back().LoadAd(kRequest);
  }
  // Waits out the minimum for failures, because IsLoaded is false both for a refused ad and for
  // one still waiting.
  StepSeconds(HouseAdNetwork::kMinFailureSeconds + 0.1);
  std::vector<bool> filled;
  for (const auto& ad : ads) filled.push_back(ad.IsLoaded());
  int count = static_cast<int>(std::count(filled.begin(), filled.end(), true));
  // Half of 40 requests is 20. The wide bounds only rule out a fill rate that is treated as all or
  // nothing; the exact pattern is checked against the second run below.
  EXPECT_GT(count, 5);
  EXPECT_LT(count, 35);

  // The same seed fills the same requests.
  engine::Engine again(engine::EngineConfig{}, nullptr);
  // The requests below are answered by this engine's steps, not the fixture's. The patterns can
  // match only if both engines start from the same seed and the 40 requests are made in the same
  // order.
  again.RegisterScene("s", [](engine::Engine&) {});
  again.LoadScene(0);
  again.Step();
  std::vector<InterstitialAd> more;
  for (int i = 0; i < 40; ++i) {
    more.emplace_back("unit");
    more.back().LoadAd(kRequest);
  }
  // The steps have to reach past the last answer, since an ad without one would read as not filled
  // and could match by accident.
  for (int i = 0; i < 130; ++i) again.Step();
  for (size_t i = 0; i < more.size(); ++i) EXPECT_EQ(more[i].IsLoaded(), filled[i]) << i;
}

TEST_F(AdsTest, AdsOffLoadNothing) {
  HouseAdNetwork::settings.enabled = false;
  AdsManager* m = AdsManager::Instance();
  Heard heard;
  RewardedAd ad("unit");
  heard.Listen(ad);
  ad.LoadAd(kRequest);
  StepSeconds(10);
  // Switched off means silence, not failure: in ten seconds not even a "failed to load" arrives,
  // and the manager's own ads stay unloaded too.
  EXPECT_TRUE(heard.events.empty());
  EXPECT_FALSE(m->RewardedVideoAvailable());
  EXPECT_FALSE(m->interstitial.IsLoaded());
  EXPECT_EQ(network().pendingNotifications(), 0u);
}

TEST_F(AdsTest, DestroyedAdSaysNothingMore) {
  HouseAdNetwork::settings.loadDelaySeconds = 1;
  Heard heard;
  InterstitialAd ad("unit");
  heard.Listen(ad);
  ad.LoadAd(kRequest);
  StepSeconds(0.5);
  // Halfway through the one second delay the answer is still outstanding. The two seconds that
  // follow pass the moment it was due, so silence shows that Destroy cancelled it.
  ad.Destroy();
  StepSeconds(2);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_FALSE(ad.IsLoaded());
}

// The rewarded card plays for five seconds, rewards, then closes; closed
// early it gives nothing.
TEST_F(AdsTest, RewardedCardRewardsOnlyWhenWatched) {
  const struct {
    // The 4.9 row sits just short of the five seconds, to show that nearly watched earns nothing.
    double closeAfter;  // < 0: watch to the end
    std::vector<std::string> events;
  } cases[] = {
      {-1, {"loaded", "opening", "reward CONTINUE 1", "closed"}},
      {2, {"loaded", "opening", "closed"}},
      {4.9, {"loaded", "opening", "closed"}},
  };
  for (const auto& c : cases) {
    Heard heard;
    RewardedAd ad("unit");
    heard.Listen(ad);
    ad.LoadAd(kRequest);
    // The load answer needs a later step to be delivered, and Show needs a loaded ad.
    Steps(2);
    ad.Show();
    // Stops here if no card came up, because waiting for a card to go would otherwise succeed at
    // once.
    ASSERT_TRUE(HouseAdNetwork::IsFullScreenAdShowing());
    if (c.closeAfter >= 0) {
      StepSeconds(c.closeAfter);
      network().PressCardClose();
    }
    ASSERT_TRUE(StepUntilCardGone());
    // The closed notice may still be on its way when the card has gone, so the list is compared
    // after two more steps.
    Steps(2);
    EXPECT_EQ(heard.events, c.events) << c.closeAfter;
    EXPECT_FALSE(ad.IsLoaded());  // a shown ad is spent
  }
}

TEST_F(AdsTest, RewardedCardCountsDown) {
  RewardedAd ad("unit");
  ad.LoadAd(kRequest);
  Steps(2);
  ad.Show();
  // The times count from Show, and the text rounds the remaining seconds up: at 1.5 there are 3.5
  // left, shown as 4, and at 4.5 the last half second still reads 1.
  const struct {
    double at;
    const char* text;
  } cases[] = {{0.1, "REWARD IN 5"}, {1.5, "REWARD IN 4"}, {4.5, "REWARD IN 1"}, {5.2, "REWARD EARNED!"}};
  double now = 0;
  for (const auto& c : cases) {
    // Steps only the difference from the previous row: 0.1, then 1.4, 3.0 and 0.7 seconds.
    StepSeconds(c.at - now);
    now = c.at;
    // In the last row this also shows that the card is still up just after the reward is earned.
    ASSERT_NE(network().card(), nullptr);
    EXPECT_EQ(network().card()->countdownText(engine().world()), c.text) << c.at;
  }
}

// Through the manager: the game's reward notification fires once, after
// the card closed, for a watched video only.
TEST_F(AdsTest, ContinueThroughTheManager) {
  AdsManager& m = ReadyManager();
  engine::ObjectId menu = engine().world().Create("continueMenu");
  int continues = 0;
  m.onRewardedVideoAdRewardedEvent.Add(menu, [&continues] { ++continues; });
  m.ShowRewardedVideo();
  StepSeconds(game::HouseAdCard::kRewardSeconds + 0.1);
  EXPECT_EQ(continues, 0);  // rewarded, not yet closed
  EXPECT_TRUE(m.isPlayingAd);
  ASSERT_TRUE(StepUntilCardGone());
  Steps(2);
  EXPECT_EQ(continues, 1);
  EXPECT_FALSE(m.isPlayingAd);
  // The tolerance leaves room for the timer to run down a little in the steps since the close.
  EXPECT_NEAR(AdsManager::adCooldownTimer, 90, 0.1);
  EXPECT_TRUE(m.RewardedVideoAvailable());  // the next video is already loaded

  // The second video is closed after one of its five seconds. A count still at 1 shows that the
  // first reward is not paid out again.
  m.ShowRewardedVideo();
  StepSeconds(1);
  network().PressCardClose();
  ASSERT_TRUE(StepUntilCardGone());
  Steps(2);
  EXPECT_EQ(continues, 1);
}

// The close button takes a touch going down on it (not before the card has
// been up a moment); the card stays up through the step of that touch.
TEST_F(AdsTest, CloseButtonTakesTaps) {
  const struct {
    double tapAt;
    bool onButton;
    bool backKey;
    bool closes;
  } cases[] = {
      {1.0, true, false, true},
      {0.2, true, false, false},  // too early
      {1.0, false, false, false},
      {1.0, false, true, true},  // the phone's back key
  };
  for (const auto& c : cases) {
    InterstitialAd ad("unit");
    ad.LoadAd(kRequest);
    Steps(2);
    ad.Show();
    StepSeconds(c.tapAt);
    // Used as it stands for the row that must miss the button; the button rows overwrite it with
    // the button's own position.
    engine::Vec2 point{640, 100};
    if (c.onButton) {
      ASSERT_TRUE(network().card()->CloseButtonScreenPoint(engine(), point));
    }
    if (c.backKey)
      engine().input().KeyEvent(engine::Key::Escape, true);
    else
      engine().input().FingerDown(1, point);
    engine().Step();
    EXPECT_TRUE(HouseAdNetwork::IsFullScreenAdShowing());  // still up in the step of the tap
    // Both inputs are released whichever was used, so that no held finger or key carries over into
    // the next row.
    engine().input().FingerUp(1, point);
    engine().input().KeyEvent(engine::Key::Escape, false);
    engine().Step();
    EXPECT_EQ(!HouseAdNetwork::IsFullScreenAdShowing(), c.closes) << c.tapAt << " " << c.onButton;
    // A refused tap leaves the card up, and it has to go before the next row shows its own.
    if (HouseAdNetwork::IsFullScreenAdShowing()) network().PressCardClose();
    ASSERT_TRUE(StepUntilCardGone());
  }
}

TEST_F(AdsTest, CardOutlivesASceneChangeAndPausesTheApp) {
  PauseProbe& probe = engine().AddBehaviour<PauseProbe>(engine().world().Create("probe"));
  AdsManager& m = ReadyManager();
  m.ShowInterstitial();
  engine().Step();
  EXPECT_EQ(probe.pauses, std::vector<bool>{true});
  EXPECT_TRUE(m.isPlayingAd);
  // The app pause left the timer alone, and the manager, held with the rest
  // of the app under the card, does not count it down.
  EXPECT_FLOAT_EQ(AdsManager::adCooldownTimer, 90);

  PauseProbe* probe2 = nullptr;
  engine().LoadScene(1);
  engine().Step();
  EXPECT_TRUE(HouseAdNetwork::IsFullScreenAdShowing());
  // The first probe was made in the scene that has been left, so a new one listens for the end of
  // the pause. It was created after the pause began, which is why it hears a single false.
  probe2 = &engine().AddBehaviour<PauseProbe>(engine().world().Create("probe"));
  network().PressCardClose();
  ASSERT_TRUE(StepUntilCardGone());
  EXPECT_EQ(probe2->pauses, std::vector<bool>{false});
  EXPECT_EQ(engine().world().Find("HouseAdCard"), engine::ObjectId{});
}

TEST_F(AdsTest, ForcedShowFailure) {
  AdsManager& m = ReadyManager();
  // Set after ReadyManager, so the ads are already loaded and only showing them fails.
  HouseAdNetwork::settings.forcedFailure = AdForcedFailure::Show;
  std::vector<std::string> failures;
  m.onRewardedVideoAdShowFailedEvent.Add({}, [&](const std::string& e) { failures.push_back(e); });
  m.ShowRewardedVideo();
  Steps(2);
  EXPECT_FALSE(HouseAdNetwork::IsFullScreenAdShowing());
  EXPECT_EQ(failures, std::vector<std::string>{"Internal error (forced failure)"});
  EXPECT_FALSE(m.isPlayingAd);

  // Cleared so that a value near 90 afterwards can only come from this failed show.
  AdsManager::adCooldownTimer = 0;
  m.ShowInterstitial();
  Steps(2);
  EXPECT_FALSE(HouseAdNetwork::IsFullScreenAdShowing());
  EXPECT_FALSE(m.isPlayingAd);  // the close that stands in for the missing show
  EXPECT_NEAR(AdsManager::adCooldownTimer, 90, 0.1);
}

TEST_F(AdsTest, InterstitialCardsTakeTurns) {
  AdsManager& m = ReadyManager();
  std::vector<std::string> titles;
  // One round more than there are variants brings the first title back. The fixed indexes below
  // need exactly three variants: titles[3] is the fourth card.
  for (int i = 0; i < game::HouseAdCard::kInterstitialVariants + 1; ++i) {
    m.ShowInterstitial();
    ASSERT_NE(network().card(), nullptr);
    titles.push_back(network().card()->titleText(engine().world()));
    network().PressCardClose();
    ASSERT_TRUE(StepUntilCardGone());
    // Gives the close time to be delivered and the next interstitial time to load; without a
    // loaded one the next round would find no card.
    Steps(3);
  }
  EXPECT_NE(titles[0], titles[1]);
  EXPECT_NE(titles[1], titles[2]);
  EXPECT_NE(titles[0], titles[2]);
  EXPECT_EQ(titles[3], titles[0]);
}

// A card with no skater sheet to draw from is still a working card.
TEST_F(AdsTest, CardWithOrWithoutSkaterSheet) {
  const struct {
    int skater;
    bool drawn;
  } cases[] = {{3, true}, {77, false}};
  for (const auto& c : cases) {
    game::GlobalSettings::currentSkaterNumber = c.skater;
    RewardedAd ad("unit");
    Heard heard;
    heard.Listen(ad);
    ad.LoadAd(kRequest);
    Steps(2);
    ad.Show();
    // The skater object exists only when there is a sheet for the number, while the event list
    // below must be the same for both rows.
    EXPECT_EQ(engine().world().Find("HouseAdSkater").valid(), c.drawn) << c.skater;
    ASSERT_TRUE(StepUntilCardGone());
    Steps(2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "reward CONTINUE 1", "closed"})) << c.skater;
  }
}

TEST_F(AdsTest, CommandLineSetsTheNetwork) {
  const struct {
    std::vector<const char*> args;
    bool ok;
    bool enabled;
    float fill;
    float delay;
    AdForcedFailure failure;
  } cases[] = {
      {{}, true, true, 1, 0, AdForcedFailure::None},
      {{"--ads", "off"}, true, false, 1, 0, AdForcedFailure::None},
      {{"--ad-fill", "0.25", "--ad-delay", "4"}, true, true, 0.25f, 4, AdForcedFailure::None},
      {{"--ad-fail"}, true, true, 1, 0, AdForcedFailure::Load},
      {{"--ads", "maybe"}, false, true, 1, 0, AdForcedFailure::None},
      {{"--ad-fill", "1.5"}, false, true, 1, 0, AdForcedFailure::None},
      {{"--ad-delay", "-1"}, false, true, 1, 0, AdForcedFailure::None},
      {{"--ad-fill", "half"}, false, true, 1, 0, AdForcedFailure::None},
  };
  const engine::GameDefinition game = game::MakeGameDefinition();
  for (const auto& c : cases) {
    // Parsing writes straight into the static settings, so every row starts again from the
    // defaults, with the delay set to the 0 that the rows expect.
    HouseAdNetwork::settings = game::HouseAdSettings{};
    HouseAdNetwork::settings.loadDelaySeconds = 0;
    // The first argument is the program's name, so the options under test start at index 1.
    std::vector<const char*> argv = {"vandro"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    engine::Options options;
    std::string error;
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    EXPECT_EQ(engine::ParseOptions(static_cast<int>(argv.size()), argv.data(), game.extraFlags, options, error), c.ok)
        << line << error;
    // For a refused line only the return value is checked; the settings columns of those rows are
    // not compared.
    if (!c.ok) continue;
    const game::HouseAdSettings& s = HouseAdNetwork::settings;
    EXPECT_EQ(s.enabled, c.enabled) << line;
    EXPECT_FLOAT_EQ(s.fillRate, c.fill) << line;
    EXPECT_FLOAT_EQ(s.loadDelaySeconds, c.delay) << line;
    EXPECT_EQ(s.forcedFailure, c.failure) << line;
  }
}

// The game's own ad network, behind the operations a mobile advertising SDK
// offers: interstitial and rewarded ad objects for an ad-unit id, loaded
// with a request, asked whether loaded, shown and destroyed, and their
// notifications (loaded, failed to load, opening, closed, failed to show,
// reward earned). The ads are house ads drawn by the game itself
// (HouseAdCards.h); nothing goes over a network and no link is ever opened.
//
// Notifications are never raised inside the call that caused them: they are
// queued and delivered by the network's behaviour at the start of its next
// update, the way a real SDK's callbacks arrive between frames.
//
// The network's state lives in a behaviour on a scene object that survives
// scene changes, so it belongs to one engine and joins its snapshots; the ad
// objects are handles into it. Only the settings are process-wide.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Options.h"
#include "game/services/HouseAdCards.h"

namespace game {

enum class AdForcedFailure { None, Load, Show };

// How the network answers. Starts from the release settings (game/Settings.h);
// the command line (--ads, --ad-fill, --ad-delay, --ad-fail) and tests change it.
struct HouseAdSettings {
  bool enabled = true;           // off: requests are dropped and nothing ever loads
  float fillRate = 1;            // share of requests that get an ad, 0..1
  float loadDelaySeconds = 1.5f; // request to answer
  AdForcedFailure forcedFailure = AdForcedFailure::None;

  static HouseAdSettings FromRelease();
  // "off", "load" or "show"; false for anything else.
  static bool ParseForcedFailure(const std::string& text, AdForcedFailure& out);
};

// The command-line flags that set HouseAdNetwork::settings for a run:
// --ads on|off, --ad-fill RATE, --ad-delay SECONDS, --ad-fail.
void AddHouseAdFlags(std::vector<engine::ExtraFlag>& flags);

struct AdRequest {
  std::vector<std::string> testDevices;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(const std::string& deviceId) {
    request_.testDevices.push_back(deviceId);
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

struct AdReward {
  std::string Type;
  double Amount = 0;
};

enum class AdFormat { Interstitial, Rewarded };

// The handlers of one ad. Handlers must not hold pointers to behaviours or
// scene objects' data (snapshots copy them); find what they act on instead.
struct AdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string&)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leavingApplication;             // interstitial; house ads never leave
  std::function<void(const std::string&)> failedToShow;  // rewarded
  std::function<void(const AdReward&)> earnedReward;     // rewarded
};

// A handle to one ad of the running engine's network; copyable, and harmless
// once the ad or the network is gone (not loaded, shows nothing).
class HouseAd {
 public:
  bool valid() const { return id_ != 0; }
  explicit operator bool() const { return valid(); }
  int id() const { return id_; }

  void LoadAd(const AdRequest& request) const;
  bool IsLoaded() const;
  void Show() const;
  void Destroy() const;

  void OnAdLoaded(std::function<void()> handler) const;
  void OnAdFailedToLoad(std::function<void(const std::string&)> handler) const;
  void OnAdOpening(std::function<void()> handler) const;
  void OnAdClosed(std::function<void()> handler) const;

 protected:
  HouseAd() = default;
  HouseAd(AdFormat format, const std::string& adUnitId);
  AdHandlers* Handlers() const;
  int id_ = 0;
};

class InterstitialAd : public HouseAd {
 public:
  InterstitialAd() = default;  // none
  explicit InterstitialAd(const std::string& adUnitId) : HouseAd(AdFormat::Interstitial, adUnitId) {}
  void OnAdLeavingApplication(std::function<void()> handler) const;
};

class RewardedAd : public HouseAd {
 public:
  RewardedAd() = default;  // none
  explicit RewardedAd(const std::string& adUnitId) : HouseAd(AdFormat::Rewarded, adUnitId) {}
  void OnAdFailedToShow(std::function<void(const std::string&)> handler) const;
  void OnUserEarnedReward(std::function<void(const AdReward&)> handler) const;
};

class HouseAdNetwork : public engine::BehaviourOf<HouseAdNetwork> {
 public:
  static inline HouseAdSettings settings = HouseAdSettings::FromRelease();

  // A failed answer never comes sooner than this after its request, as a
  // real network's round trip would not: an ad re-requested on every
  // failure then asks a few times a minute instead of once a frame.
  static constexpr double kMinFailureSeconds = 2;
  // What the rewarded card grants.
  static inline const char kRewardType[] = "CONTINUE";
  static constexpr double kRewardAmount = 1;

  // --- network-wide calls, on the running engine ---
  static void Initialize(const std::string& appId);
  // While a card is up the app is paused when this is set, as on a phone
  // when an ad covers the game: its behaviours are told so, its sound stops,
  // and the engine holds the scene (Engine::SetSceneHeld) until the card
  // closes, so the run under the card takes no steps and goes on from the
  // same state. The network itself runs on and steps the card.
  static void SetPauseAppWhileAdShown(bool pause);
  // A full-screen card is on screen. Scenes ignore taps and the back key
  // while this holds; it stays true through the step of the tap that closes
  // the card.
  static bool IsFullScreenAdShowing();
  // The running engine's network, made (on an object that survives scene
  // changes) when there is none; null without an engine.
  static HouseAdNetwork* Get();
  static HouseAdNetwork* Find();

  void Update() override;
  bool RunsWhileSceneHeld() const override { return true; }

  // --- for tests and the look-at tool ---
  bool initialised() const { return initialised_; }
  const std::string& appId() const { return appId_; }
  size_t pendingNotifications() const { return pending_.size(); }
  size_t adCount() const { return ads_.size(); }
  const AdRequest* LastRequest(int adId) const;
  const HouseAdCard* card() const { return card_ ? &*card_ : nullptr; }
  // Closes the card as its close button would.
  void PressCardClose();

 private:
  friend class HouseAd;
  enum class Status { Created, Loading, Loaded, Failed, Showing, Finished, Destroyed };
  enum class NoticeKind { Loaded, FailedToLoad, Opening, Closed, FailedToShow, EarnedReward };
  struct Record {
    int id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    Status status = Status::Created;
    double answerAt = 0;
    bool willFill = false;
    std::string failure;
    AdRequest request;
    AdHandlers handlers;
  };
  struct Notice {
    int adId = 0;
    NoticeKind kind = NoticeKind::Loaded;
    std::string message;
  };

  int Create(AdFormat format, const std::string& unitId);
  Record* FindRecord(int id);
  const Record* FindRecord(int id) const;
  void Load(int id, const AdRequest& request);
  void Show(int id);
  void Destroy(int id);
  void Queue(int adId, NoticeKind kind, std::string message = {});
  void Deliver();
  void AnswerDueRequests();
  void UpdateCard();
  void MakeArt();
  void TearDownCard();
  void ForgetFinishedAds();
  void PauseApp(bool paused);

  std::vector<Record> ads_;
  std::vector<Notice> pending_;
  int nextAdId_ = 1;
  bool initialised_ = false;
  std::string appId_;
  bool pauseAppWhileShown_ = false;
  bool pausedApp_ = false;
  int showingAdId_ = 0;
  bool closeNextStep_ = false;
  int interstitialsShown_ = 0;  // picks the next interstitial card
  std::optional<HouseAdCard> card_;
  HouseAdArt art_;
  int firstScene_ = -1;  // the scene the network first ran in
};

}  // namespace game

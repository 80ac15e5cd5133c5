/*
 * Runs a built-in ad network: callers hold light ad handles, while a single network behaviour
 * keeps the records, the timing and the card on screen. A handle carries only an id and passes its
 * calls to the network, which looks the record up again each time. Loading, showing and closing
 * change the record's status and queue a notice; the caller's handlers run later, from Update. An
 * ad must be loaded before it can be shown, one card is up at a time, and the app may be held
 * paused beneath it. Settings are shared by the whole network and can be changed by command-line
 * flags.
 */
#include "game/services/HouseAdNetwork.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/state/Settings.h"
#include "game/state/GlobalSettings.h"

namespace game {
namespace {

using engine::Log;

const char* FormatName(AdFormat f) { return f == AdFormat::Interstitial ? "interstitial" : "rewarded"; }

}  // namespace

// --- settings ---

HouseAdSettings HouseAdSettings::FromRelease() {
  HouseAdSettings s;
  s.enabled = settings::kAdsEnabledByDefault;
  s.fillRate = settings::kAdFillRateDefault;
  s.loadDelaySeconds = settings::kAdLoadDelayDefault;
  // The result is ignored on purpose to the reader's eye: an unknown word leaves forcedFailure as
  // the struct was created.
  ParseForcedFailure(settings::kAdForcedFailure, s.forcedFailure);
  return s;
}

// Writes out only when the word is known, so a caller's earlier value survives a false return.
bool HouseAdSettings::ParseForcedFailure(const std::string& text, AdForcedFailure& out) {
  if (text == "off") out = AdForcedFailure::None;
  else if (text == "load") out = AdForcedFailure::Load;
  else if (text == "show") out = AdForcedFailure::Show;
  else return false;
  return true;
}

namespace {

// The whole text must be a number within lo to hi, both included: with 0 to 1, "0.5" passes while
// "0.5x" and "1.2" fail. The empty check is needed because strtod stops at the terminator of an
// empty text too, and "nan" fails both comparisons. out is overwritten even on failure, so callers
// parse into a local and copy it after success.
bool ParseNumber(const std::string& v, double lo, double hi, double& out) {
  char* end = nullptr;
  out = std::strtod(v.c_str(), &end);
  return !v.empty() && *end == '\0' && out >= lo && out <= hi;
}

}  // namespace

// The handlers write the network's static settings, so they need no engine or network to exist
// yet. A refused value fills error and leaves the setting as it was.
void AddHouseAdFlags(std::vector<engine::ExtraFlag>& flags) {
  flags.push_back({"--ads", "on|off", "house ads on or off (off: no ad ever loads)",
                   [](const std::string& v, std::string& error) {
                     if (v != "on" && v != "off") {
                       error = "bad value for --ads: \"" + v + "\" is not on or off";
                       return false;
                     }
                     HouseAdNetwork::settings.enabled = v == "on";
                     return true;
                   }});
  flags.push_back({"--ad-fill", "RATE", "share of ad requests that are filled, 0 to 1",
                   [](const std::string& v, std::string& error) {
                     double rate = 0;
                     if (!ParseNumber(v, 0, 1, rate)) {
                       error = "bad value for --ad-fill: \"" + v + "\" is not a rate from 0 to 1";
                       return false;
                     }
                     HouseAdNetwork::settings.fillRate = static_cast<float>(rate);
                     return true;
                   }});
  flags.push_back({"--ad-delay", "S", "seconds from an ad request to its answer",
                   [](const std::string& v, std::string& error) {
                     double s = 0;
                     if (!ParseNumber(v, 0, 600, s)) {
                       error = "bad value for --ad-delay: \"" + v + "\" is not a number of seconds from 0 to 600";
                       return false;
                     }
                     HouseAdNetwork::settings.loadDelaySeconds = static_cast<float>(s);
                     return true;
                   }});
  flags.push_back({"--ad-fail", "", "every ad request fails",
                   [](const std::string&, std::string&) {
                     HouseAdNetwork::settings.forcedFailure = AdForcedFailure::Load;
                     return true;
                   }});
}

// --- ad handles ---

HouseAd::HouseAd(AdFormat format, const std::string& adUnitId) {
  // Creating an ad is what brings the network into being when there is none; the other handle
  // calls use Find and do nothing without it. With no current engine id_ keeps its initial value.
  if (HouseAdNetwork* n = HouseAdNetwork::Get()) id_ = n->Create(format, adUnitId);
}

// Null when the network is gone, the record has been forgotten or the ad is destroyed; the setters
// below then drop the handler silently. The pointer leads into the ads_ vector, so use it at once
// and do not keep it across a call that may create or forget ads.
AdHandlers* HouseAd::Handlers() const {
  HouseAdNetwork* n = HouseAdNetwork::Find();
  HouseAdNetwork::Record* r = n ? n->FindRecord(id_) : nullptr;
  return r && r->status != HouseAdNetwork::Status::Destroyed ? &r->handlers : nullptr;
}

void HouseAd::LoadAd(const AdRequest& request) const {
  if (HouseAdNetwork* n = HouseAdNetwork::Find()) n->Load(id_, request);
}

bool HouseAd::IsLoaded() const {
  const HouseAdNetwork* n = HouseAdNetwork::Find();
  const HouseAdNetwork::Record* r = n ? n->FindRecord(id_) : nullptr;
  return r && r->status == HouseAdNetwork::Status::Loaded;
}

void HouseAd::Show() const {
  if (HouseAdNetwork* n = HouseAdNetwork::Find()) n->Show(id_);
}

void HouseAd::Destroy() const {
  if (HouseAdNetwork* n = HouseAdNetwork::Find()) n->Destroy(id_);
}

void HouseAd::OnAdLoaded(std::function<void()> h) const {
  if (AdHandlers* a = Handlers()) a->loaded = std::move(h);
}
void HouseAd::OnAdFailedToLoad(std::function<void(const std::string&)> h) const {
  if (AdHandlers* a = Handlers()) a->failedToLoad = std::move(h);
}
void HouseAd::OnAdOpening(std::function<void()> h) const {
  if (AdHandlers* a = Handlers()) a->opening = std::move(h);
}
void HouseAd::OnAdClosed(std::function<void()> h) const {
  if (AdHandlers* a = Handlers()) a->closed = std::move(h);
}
void InterstitialAd::OnAdLeavingApplication(std::function<void()> h) const {
  if (AdHandlers* a = Handlers()) a->leavingApplication = std::move(h);
}
void RewardedAd::OnAdFailedToShow(std::function<void(const std::string&)> h) const {
  if (AdHandlers* a = Handlers()) a->failedToShow = std::move(h);
}
void RewardedAd::OnUserEarnedReward(std::function<void(const AdReward&)> h) const {
  if (AdHandlers* a = Handlers()) a->earnedReward = std::move(h);
}

// --- the network ---

HouseAdNetwork* HouseAdNetwork::Find() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->FindBehaviour<HouseAdNetwork>() : nullptr;
}

// Finds the network or creates it on an object that outlives scene loads, so loaded ads and their
// handlers carry over to the next scene. Null only when no engine is current.
HouseAdNetwork* HouseAdNetwork::Get() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  if (HouseAdNetwork* n = e->FindBehaviour<HouseAdNetwork>()) return n;
  engine::ObjectId holder = e->world().Create("HouseAdNetwork");
  e->DontDestroyOnLoad(holder);
  return &e->AddBehaviour<HouseAdNetwork>(holder);
}

void HouseAdNetwork::Initialize(const std::string& appId) {
  HouseAdNetwork* n = Get();
  if (!n) return;
  n->initialised_ = true;
  n->appId_ = appId;
  Log::Info("House ads: initialised for " + appId + (settings.enabled ? "" : " (ads are off: no ad will load)"));
}

void HouseAdNetwork::SetPauseAppWhileAdShown(bool pause) {
  if (HouseAdNetwork* n = Get()) n->pauseAppWhileShown_ = pause;
}

bool HouseAdNetwork::IsFullScreenAdShowing() {
  const HouseAdNetwork* n = Find();
  return n && n->card_.has_value();
}

// Ids count up and are not handed out again, so an old handle cannot reach a newer ad's record.
// The push_back may move every record, which ends the life of pointers from FindRecord.
int HouseAdNetwork::Create(AdFormat format, const std::string& unitId) {
  Record r;
  r.id = nextAdId_++;
  r.format = format;
  r.unitId = unitId;
  ads_.push_back(std::move(r));
  return ads_.back().id;
}

HouseAdNetwork::Record* HouseAdNetwork::FindRecord(int id) {
  for (Record& r : ads_)
    if (r.id == id) return &r;
  return nullptr;
}

const HouseAdNetwork::Record* HouseAdNetwork::FindRecord(int id) const {
  for (const Record& r : ads_)
    if (r.id == id) return &r;
  return nullptr;
}

// Gives the request of the last load that was accepted; one dropped because ads are off, or
// because the ad was already loading, is not recorded. Null once the record is forgotten.
const AdRequest* HouseAdNetwork::LastRequest(int adId) const {
  const Record* r = FindRecord(adId);
  return r ? &r->request : nullptr;
}

void HouseAdNetwork::Queue(int adId, NoticeKind kind, std::string message) {
  pending_.push_back({adId, kind, std::move(message)});
}

void HouseAdNetwork::Load(int id, const AdRequest& request) {
  Record* r = FindRecord(id);
  if (!r || r->status == Status::Destroyed) return;
  // A repeated load is ignored while an answer is pending or the ad is still usable. Failed and
  // finished ads pass, so a failure handler can retry on the same handle while its record still
  // exists.
  if (r->status == Status::Loading || r->status == Status::Loaded || r->status == Status::Showing) return;
  // Nothing is queued here: the status stays as it was and no failure handler will be called.
  if (!settings.enabled) {
    Log::Info(std::string("House ads are off: the ") + FormatName(r->format) + " request is dropped");
    return;
  }
  r->request = request;
  r->status = Status::Loading;
  // Unscaled time keeps the wait independent of the game's time scale. With a delay of 2, a
  // request made at 10 is answered in the first Update at or after 12, and its handler runs one
  // Update later.
  const double now = time().unscaledTime;
  double delay = std::max(0.0f, settings.loadDelaySeconds);
  if (settings.forcedFailure == AdForcedFailure::Load) {
    r->willFill = false;
    r->failure = "Internal error (forced failure)";
  } else {
    // A draw only when the rate leaves a choice, so a full or an empty
    // network takes nothing from the game's random sequence.
    float rate = settings.fillRate;
    // The outcome is settled now and only revealed at answerAt. At a rate of 0.25 a draw of 0.2
    // fills the request and a draw of 0.3 does not.
    r->willFill = rate >= 1 || (rate > 0 && random().Value() < rate);
    r->failure = "No fill";
  }
  // A failure takes at least kMinFailureSeconds even with no load delay, so a handler that reloads
  // on every failure cannot do so at each step.
  if (!r->willFill) delay = std::max(delay, kMinFailureSeconds);
  r->answerAt = now + delay;
}

// Opens the card at once if the ad is loaded and the screen is free. A refused rewarded ad is told
// through FailedToShow, a refused interstitial only through the log; in both cases a loaded ad
// stays loaded and can be shown later.
void HouseAdNetwork::Show(int id) {
  Record* r = FindRecord(id);
  if (!r || r->status == Status::Destroyed) return;
  const bool rewarded = r->format == AdFormat::Rewarded;
  if (r->status != Status::Loaded) {
    Log::Info(std::string("House ads: the ") + FormatName(r->format) + " ad is not loaded, nothing to show");
    if (rewarded) Queue(id, NoticeKind::FailedToShow, "Ad not ready");
    return;
  }
  if (card_) {
    Log::Info(std::string("House ads: another ad is on screen, the ") + FormatName(r->format) + " ad waits");
    if (rewarded) Queue(id, NoticeKind::FailedToShow, "Another ad is showing");
    return;
  }
  if (settings.forcedFailure == AdForcedFailure::Show) {
    r->status = Status::Finished;
    // An interstitial has no show-failure notification; it reports a close
    // at once, so nothing waits for an ad that never appeared.
    Queue(id, rewarded ? NoticeKind::FailedToShow : NoticeKind::Closed, "Internal error (forced failure)");
    return;
  }
  r->status = Status::Showing;
  showingAdId_ = id;
  // The count moves on only when an interstitial really opens, so refused shows do not skip a
  // variant.
  int variant = rewarded ? GlobalSettings::currentLocationNumber : interstitialsShown_++;
  MakeArt();  // made already, unless an ad comes within the first second
  card_ = HouseAdCard::Open(engine(), art_, rewarded ? HouseAdCardKind::Rewarded : HouseAdCardKind::Interstitial,
                            variant, GlobalSettings::currentSkaterNumber);
  // The app stops from the moment the card is up, not from the network's
  // next update: nothing after the caller in this step moves under it.
  if (pauseAppWhileShown_) PauseApp(true);
  Queue(id, NoticeKind::Opening);
}

// Also takes the card down if this ad is the one showing. The record stays as Destroyed until
// ForgetFinishedAds, and Deliver skips its queued notices, so no Closed is reported.
void HouseAdNetwork::Destroy(int id) {
  Record* r = FindRecord(id);
  if (!r) return;
  if (showingAdId_ == id) TearDownCard();
  r->status = Status::Destroyed;
}

void HouseAdNetwork::PressCardClose() {
  if (card_) closeNextStep_ = true;
}

void HouseAdNetwork::Deliver() {
  std::vector<Notice> due;
  // Taking the whole queue first lets handlers queue more notices safely; those wait for the next
  // Update. The record is looked up anew for each notice, so an ad destroyed by an earlier handler
  // of this batch stays silent.
  due.swap(pending_);
  for (const Notice& n : due) {
    const Record* r = FindRecord(n.adId);
    if (!r || r->status == Status::Destroyed) continue;  // a destroyed ad says nothing more
    // Copies: a handler may create or destroy ads, which moves the records.
    const AdHandlers h = r->handlers;
    switch (n.kind) {
      case NoticeKind::Loaded: if (h.loaded) h.loaded(); break;
      case NoticeKind::FailedToLoad: if (h.failedToLoad) h.failedToLoad(n.message); break;
      case NoticeKind::Opening: if (h.opening) h.opening(); break;
      case NoticeKind::Closed: if (h.closed) h.closed(); break;
      case NoticeKind::FailedToShow: if (h.failedToShow) h.failedToShow(n.message); break;
      case NoticeKind::EarnedReward:
        if (h.earnedReward) h.earnedReward(AdReward{kRewardType, kRewardAmount});
        break;
    }
  }
}

// Only sets statuses and queues notices. No handler runs inside the loop, so ads_ cannot change
// while it is being walked.
void HouseAdNetwork::AnswerDueRequests() {
  const double now = time().unscaledTime;
  for (Record& r : ads_) {
    if (r.status != Status::Loading || r.answerAt > now) continue;
    if (r.willFill) {
      r.status = Status::Loaded;
      Queue(r.id, NoticeKind::Loaded);
    } else {
      r.status = Status::Failed;
      Queue(r.id, NoticeKind::FailedToLoad, r.failure);
    }
  }
}

void HouseAdNetwork::PauseApp(bool paused) {
  // Repeated calls do nothing, so Show and UpdateCard can both ask for the pause, and TearDownCard
  // can always ask for the resume, with behaviours told once per change.
  if (paused == pausedApp_) return;
  pausedApp_ = paused;
  // Held first and released last, so the scene never steps while its
  // behaviours are told the app is away.
  if (paused) engine().SetSceneHeld(true);
  engine().NotifyApplicationPause(paused);
  if (!paused) engine().SetSceneHeld(false);
}

void HouseAdNetwork::TearDownCard() {
  if (!card_) return;
  card_->Destroy(world());
  card_.reset();
  showingAdId_ = 0;
  closeNextStep_ = false;
  PauseApp(false);
}

// A close takes three updates: the card asks in one, is torn down in the next, and the Closed
// handler runs in the one after. A reward is queued in the step that earns it, so its handler runs
// before Closed.
void HouseAdNetwork::UpdateCard() {
  if (!card_) return;
  // A close asked for in the last step happens now: the card stays up through
  // the step of the tap, so the scene below never sees it as its own.
  if (closeNextStep_) {
    // Kept aside because TearDownCard resets showingAdId_ to 0.
    int id = showingAdId_;
    TearDownCard();
    if (Record* r = FindRecord(id)) {
      r->status = Status::Finished;
      Queue(id, NoticeKind::Closed);
    }
    return;
  }
  if (pauseAppWhileShown_) PauseApp(true);
  HouseAdCard::Step step = card_->Update(engine());
  if (step.rewardEarned) Queue(showingAdId_, NoticeKind::EarnedReward);
  if (step.closeRequested || step.finished) closeNextStep_ = true;
}

void HouseAdNetwork::ForgetFinishedAds() {
  // Shown, failed and destroyed ads never answer again; once nothing is
  // queued for them their records go, so handles to them read as not loaded.
  ads_.erase(std::remove_if(ads_.begin(), ads_.end(),
                            [this](const Record& r) {
                              bool over = r.status == Status::Finished || r.status == Status::Failed ||
                                          r.status == Status::Destroyed;
                              bool queued = std::any_of(pending_.begin(), pending_.end(),
                                                        [&](const Notice& n) { return n.adId == r.id; });
                              return over && !queued && r.id != showingAdId_;
                            }),
             ads_.end());
}

void HouseAdNetwork::MakeArt() {
  // Without a display nothing is drawn and the check is simply repeated on the next call.
  if (!art_.made && engine().platform() && engine().platform()->hasDisplay()) art_.Make(engine());
}

void HouseAdNetwork::Update() {
  // The cards' pictures are drawn once, early, so the first ad does not
  // stall the frame it appears in: in the step after the first scene change,
  // whose frame is a long one anyway (never during the start scene's show).
  if (firstScene_ < 0) firstScene_ = engine().activeSceneIndex();
  if (engine().activeSceneIndex() != firstScene_) MakeArt();
  // Handlers run first, so a Load or Show made by one takes effect within this same step.
  // Forgetting comes last: a failed ad has then been reported, and a retry from its handler has
  // already set it back to Loading, which keeps its record.
  Deliver();
  AnswerDueRequests();
  UpdateCard();
  ForgetFinishedAds();
}

}  // namespace game

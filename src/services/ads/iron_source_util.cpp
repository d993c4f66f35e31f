/*
 * Carries ad SDK events to the main thread, where Handle reports the kinds listed in kReports and
 * tells the listener for that kind of ad. Init creates the hub and must come before the static
 * setters, which dereference _instance. For a video the hub also decides the outcome: a reward
 * settles it as paid, while a failed show, or a close that no reward follows in time, settles it
 * as failed. _rewardedStatus keeps these paths from announcing the same outcome twice.
 */
#include "services/ads/iron_source_util.h"

#include "core/data/common.h"
#include "sdk/settings.h"
#include "services/ads/quv_admob_util.h"
#include "services/main_thread.h"

namespace game {
namespace {

using engine::Value;
using Kind = sdk::AdEvent::Kind;

constexpr const char* kHubName = "IronSourceUtil";
// The codes of Common::PushISData and PushRVData.
constexpr int kInterstitialClick = 1;
constexpr int kVideoClick = 2;

// Kinds missing here, such as the two show failures, send no report. BannerLoadFailed, for
// example, becomes the event "ad_banner_loaded_fail".
const std::map<Kind, std::pair<TypeAd, ActionAd>> kReports = {
    {Kind::InterstitialReady, {TypeAd::Interstitial, ActionAd::ADS_REQ_OK}},
    {Kind::InterstitialLoadFailed, {TypeAd::Interstitial, ActionAd::ADS_REQ_FAIL}},
    {Kind::InterstitialShowSucceeded, {TypeAd::Interstitial, ActionAd::ADS_SHOW}},
    {Kind::InterstitialClicked, {TypeAd::Interstitial, ActionAd::CLICK}},
    {Kind::InterstitialOpened, {TypeAd::Interstitial, ActionAd::OK}},
    {Kind::InterstitialClosed, {TypeAd::Interstitial, ActionAd::CLOSE}},
    {Kind::VideoOpened, {TypeAd::Rewardedvideo, ActionAd::OK}},
    {Kind::VideoClosed, {TypeAd::Rewardedvideo, ActionAd::CLOSE}},
    {Kind::VideoAvailable, {TypeAd::Rewardedvideo, ActionAd::ADS_REQ_OK}},
    {Kind::VideoUnavailable, {TypeAd::Rewardedvideo, ActionAd::ADS_REQ_FAIL}},
    {Kind::VideoStarted, {TypeAd::Rewardedvideo, ActionAd::ADS_SHOW}},
    {Kind::VideoRewarded, {TypeAd::Rewardedvideo, ActionAd::PLAY_OK}},
    {Kind::VideoClicked, {TypeAd::Rewardedvideo, ActionAd::CLICK}},
    {Kind::BannerLoaded, {TypeAd::Banner, ActionAd::ADS_REQ_OK}},
    {Kind::BannerLoadFailed, {TypeAd::Banner, ActionAd::ADS_REQ_FAIL}},
    {Kind::BannerClicked, {TypeAd::Banner, ActionAd::CLICK}},
    {Kind::BannerScreenDismissed, {TypeAd::Banner, ActionAd::CLOSE}},
    {Kind::BannerScreenPresented, {TypeAd::Banner, ActionAd::OK}},
};

Value Message(const char* type) { return Value::Map{{AdMessage::Type, type}, {AdMessage::Text, ""}}; }

Value RewardMessage(const char* count) {
  Value message = Message(AdMessage::Reward);
  message.Set(AdMessage::RewardType, "reward");
  message.Set(AdMessage::RewardCount, count);
  return message;
}

/// Takes a copy, since a listener may install its successor.
void Tell(AdCallback listener, bool success, const Value& message) {
  if (listener) listener(success, message);
}

}  // namespace

bool IronSourceUtil::Init() {
  Ref<Object> host = engine::FindObject(kHubName);
  if (!host) {
    host = Object::Create(kHubName);
    host->KeepAcrossScenes();
  }
  _instance = host->GetOrAddComponent<IronSourceUtil>();
  sdk::Ads().init(sdk::Settings().adsAppKey, {sdk::AdUnit::REWARDED_VIDEO, sdk::AdUnit::INTERSTITIAL});
  sdk::Ads().validateIntegration();
  return _instance->OnInit();
}

bool IronSourceUtil::OnInit() {
  engine::LogInfo("[IronSource SDK] Version : {}", sdk::Ads().pluginVersion());
  engine::LogInfo("[IronSource SDK] AdvertiserId : {}", sdk::Ads().getAdvertiserId());
  // The event is captured by copy, because the queued task may run after the SDK's call has
  // returned.
  sdk::Ads().setListener(
      [this](const sdk::AdEvent& event) { PostToMainThread(*this, "ad event", [this, event] { Handle(event); }); });
  return true;
}

// The SDK's listener captures this, so it has to be removed before the hub is gone.
void IronSourceUtil::OnDestroy() { sdk::Ads().setListener(nullptr); }

void IronSourceUtil::setInterstitialAdLoadListener(AdCallback listener) {
  _instance->_interstitialAdLoadListener = std::move(listener);
}

void IronSourceUtil::setInterstitialAdShowListener(AdCallback listener) {
  _instance->_interstitialAdShowListener = std::move(listener);
}

void IronSourceUtil::setRewardedvideoAdLoadListener(AdCallback listener) {
  _instance->_rewardedvideoAdLoadListener = std::move(listener);
}

void IronSourceUtil::setBannerAdLoadListener(AdCallback listener) {
  _instance->_bannerAdLoadListener = std::move(listener);
}

void IronSourceUtil::setRewardedvideoAdShowListener(AdCallback listener) {
  // The switch is queued behind the events already posted, so those still meet the last listener
  // and the last status. Resetting the status at once would let a queued duplicate reward count as
  // a new one.
  PostToMainThread(*_instance, "new video", [&hub = *_instance, listener = std::move(listener)] {
    // A running wait means that the last video has closed. If it is still undecided, it fails now,
    // while its own listener is installed; after the switch that listener could no longer be told.
    if (hub._waitForLateReward.IsRunning()) engine::Guarded(hub, "last video", [&] { hub.FailVideo(); });
    hub._rewardedvideoAdShowListener = listener;
    hub._rewardedStatus = VideoStatus::Undecided;
  });
}

void IronSourceUtil::Handle(const sdk::AdEvent& event) {
  // RewardVideo needs the placement, so a reward without one is dropped before it is reported or
  // paid.
  if (event.kind == Kind::VideoRewarded && !event.placement) return;
  if (const auto report = kReports.find(event.kind); report != kReports.end()) {
    QuvAdmobUtil::ReportAdData(report->second.first, report->second.second, "IronSource", AdFailure::InternalError);
  }
  switch (event.kind) {
    case Kind::InterstitialReady:
    case Kind::InterstitialLoadFailed:
      // The load listeners stay installed after a call, so they hear later loads too, until a
      // setter replaces them.
      return Tell(_interstitialAdLoadListener, event.kind == Kind::InterstitialReady, event.error);
    case Kind::InterstitialOpened:
      return Tell(_interstitialAdShowListener, true, Message(AdMessage::Opened));
    case Kind::InterstitialClosed:
    case Kind::InterstitialShowFailed:
      // The listener is taken out before it is called: a second ending finds none, and a successor
      // that the listener installs is not cleared.
      return Tell(std::exchange(_interstitialAdShowListener, nullptr), event.kind == Kind::InterstitialClosed,
                  Message(AdMessage::Closed));
    case Kind::InterstitialClicked:
      return Common::PushISData(kInterstitialClick, "");

    case Kind::VideoAvailable:
      return Tell(_rewardedvideoAdLoadListener, true, "");
    case Kind::VideoUnavailable:
      return Tell(_rewardedvideoAdLoadListener, false, "internal error");
    case Kind::VideoOpened:
      return Tell(_rewardedvideoAdShowListener, true, Message(AdMessage::Opened));
    case Kind::VideoRewarded:
      return RewardVideo(*event.placement);
    case Kind::VideoShowFailed:
      return FailVideo();
    case Kind::VideoClosed:
      // The wait starts even when the reward came before the close; FailVideo then finds the
      // status Rewarded and tells nobody. It runs on the real clock, so a caller that holds game
      // time does not stall it.
      _waitForLateReward.Stop();
      _waitForLateReward = CallAfter(
          kLateRewardSeconds, [this] { FailVideo(); }, engine::Clock::Real);
      return Tell(_rewardedvideoAdShowListener, true, Message(AdMessage::Closed));
    case Kind::VideoClicked:
      return Common::PushRVData(kVideoClick, "");

    case Kind::BannerLoaded:
    case Kind::BannerLoadFailed:
      return Tell(_bannerAdLoadListener, event.kind == Kind::BannerLoaded, event.error);
    default:
      return;
  }
}

void IronSourceUtil::RewardVideo(const sdk::AdPlacement& placement) {
  engine::LogInfo("[IronSource Event] Rewarded ({}, {})", placement.rewardAmount, placement.rewardName);
  // Only a repeated reward stops here. One that follows Failed is still paid, so the listener can
  // hear "0.0" first and "1.0" later.
  if (std::exchange(_rewardedStatus, VideoStatus::Rewarded) == VideoStatus::Rewarded) return;
  Tell(_rewardedvideoAdShowListener, true, RewardMessage("1.0"));
}

void IronSourceUtil::FailVideo() {
  _waitForLateReward.Stop();
  if (_rewardedStatus != VideoStatus::Undecided) return;
  _rewardedStatus = VideoStatus::Failed;
  // The flag is true even for a failure, because the video unit ignores it and goes by the count,
  // which "0.0" makes a failure.
  Tell(_rewardedvideoAdShowListener, true, RewardMessage("0.0"));
}

}  // namespace game

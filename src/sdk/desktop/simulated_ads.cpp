/*
 * Plays an ad network as a small state machine: which ad is on screen, for how long, and which
 * kinds are ready. The SDK calls record themselves and post their events to the shared reply
 * queue, so the listener hears of them at a later delivery and not inside the call. Update() runs
 * the clock and closes an ad when its time is up, while the card's button may call Close() sooner.
 */
#include "sdk/desktop/simulated_ads.h"

namespace sdk {
namespace {

using Kind = AdEvent::Kind;

constexpr const char* kService = "ads";
constexpr const char* kNoFill = "no fill";
constexpr const char* kCannotShow = "the ad could not be shown";
constexpr float kSkipAfterSeconds = 1;

}  // namespace

void SimulatedAds::SetBehaviour(AdBehaviour behaviour) {
  _behaviour = behaviour;
  // A loaded interstitial is withdrawn without an event; only video availability is announced.
  if (behaviour == AdBehaviour::None) _interstitialReady = false;
  RefreshVideo();
}

void SimulatedAds::Update(float realSeconds) {
  RefreshVideo();
  if (!_showing) return;
  _secondsShown += realSeconds;
  // Under Skip an ad closes from 1 second on, normally short of the 3 that a reward takes.
  if (_secondsShown >= (_behaviour == AdBehaviour::Skip ? kSkipAfterSeconds : kAdSeconds)) Close();
}

void SimulatedAds::RefreshVideo() {
  const bool available = _started && _behaviour != AdBehaviour::None && _showing != AdUnit::REWARDED_VIDEO;
  // Only a change is announced, so calling this every frame posts no repeats.
  if (available == _videoAvailable) return;
  _videoAvailable = available;
  Post({available ? Kind::VideoAvailable : Kind::VideoUnavailable});
}

void SimulatedAds::Raise(const AdEvent& event) const {
  if (_listener) _listener(event);
}

void SimulatedAds::Post(AdEvent event) {
  _replies.Post([this, event = std::move(event)] { Raise(event); });
}

bool SimulatedAds::Open(AdUnit unit, bool loaded) {
  // One ad shows at a time, and under Fail even a loaded one does not open.
  if (!loaded || _showing || _behaviour == AdBehaviour::Fail) return false;
  _showing = unit;
  _secondsShown = 0;
  return true;
}

void SimulatedAds::Close() {
  if (!_showing) return;
  const bool video = _showing == AdUnit::REWARDED_VIDEO;
  // Closing at 2.9 seconds earns nothing, at 3 the reward is posted, between the end and the
  // close.
  if (video && _secondsShown >= kAdSeconds) {
    Post({Kind::VideoEnded});
    Post({.kind = Kind::VideoRewarded, .placement = AdPlacement{"reward", 1}});
  }
  Post({video ? Kind::VideoClosed : Kind::InterstitialClosed});
  _showing.reset();
}

void SimulatedAds::init(const std::string&, const std::vector<AdUnit>& adUnits) {
  engine::Value::List names;
  for (const AdUnit unit : adUnits) names.push_back(unit == AdUnit::INTERSTITIAL ? "INTERSTITIAL" : "REWARDED_VIDEO");
  _calls.Record(kService, "init", {kSecret, names});
  // Video becomes available at the next RefreshVideo(), not here.
  _started = true;
}

void SimulatedAds::validateIntegration() { _calls.Record(kService, "validateIntegration"); }
void SimulatedAds::onApplicationPause(bool paused) { _calls.Record(kService, "onApplicationPause", {paused}); }

void SimulatedAds::showRewardedVideo(const std::string& placement) {
  _calls.Record(kService, "showRewardedVideo", {placement});
  if (!Open(AdUnit::REWARDED_VIDEO, _videoAvailable)) return Post({Kind::VideoShowFailed, kCannotShow});
  Post({Kind::VideoOpened});
  Post({Kind::VideoStarted});
  // A video on screen does not count as available, so VideoUnavailable follows the opening events.
  RefreshVideo();
}

void SimulatedAds::loadInterstitial() {
  _calls.Record(kService, "loadInterstitial");
  _replies.Post([this] {
    // Decided at delivery, so a behaviour set after the request still counts.
    _interstitialReady = _started && _behaviour != AdBehaviour::None;
    Raise(_interstitialReady ? AdEvent{Kind::InterstitialReady} : AdEvent{Kind::InterstitialLoadFailed, kNoFill});
  });
}

void SimulatedAds::showInterstitial(const std::string& placement) {
  _calls.Record(kService, "showInterstitial", {placement});
  // Asking to show uses up the loaded ad even if Open() refuses, so another load must come first.
  const bool loaded = std::exchange(_interstitialReady, false);
  if (!Open(AdUnit::INTERSTITIAL, loaded)) return Post({Kind::InterstitialShowFailed, kCannotShow});
  Post({Kind::InterstitialOpened});
  Post({Kind::InterstitialShowSucceeded});
}

void SimulatedAds::loadBanner(BannerSize, BannerPosition position) {
  _calls.Record(kService, "loadBanner", {"SMART", position == BannerPosition::TOP ? "TOP" : "BOTTOM"});
  Post(_behaviour == AdBehaviour::None ? AdEvent{Kind::BannerLoadFailed, kNoFill} : AdEvent{Kind::BannerLoaded});
}

void SimulatedAds::displayBanner() { _calls.Record(kService, "displayBanner"); }
void SimulatedAds::hideBanner() { _calls.Record(kService, "hideBanner"); }

}  // namespace sdk

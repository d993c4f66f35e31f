/*
 * Turns load and show requests into SDK calls and narrows the hub's events to what a caller's
 * callback expects. Show checks readiness first, then hands Present a callback that is never
 * empty. The interstitial and video units install their listener on the IronSourceUtil hub before
 * asking the SDK to show, so the hub must exist by then, as it must for a load.
 */
#include "services/ads/ad_units.h"

#include "sdk/ads.h"
#include "services/ads/iron_source_util.h"

namespace game {
namespace {

using engine::Value;

// Drops the message of a successful load, so text reaches the callback only with a failure.
AdCallback LoadRelay(AdCallback callback) {
  return [callback = std::move(callback)](bool result, const Value& message) {
    if (callback) callback(result, result ? "" : message.ToText());
  };
}

}  // namespace

bool AdUnit::Show(AdCallback callback) {
  // The listeners that Present installs call the callback without a check, so an empty one is
  // replaced here.
  if (!callback) callback = [](bool, const Value&) {};
  if (!IsReady()) {
    callback(false, NotReadyMessage());
    return false;
  }
  Present(std::move(callback));
  return true;
}

bool InterstitialIronSource::Load(AdCallback callback) {
  IronSourceUtil::setInterstitialAdLoadListener(LoadRelay(std::move(callback)));
  sdk::Ads().loadInterstitial();
  return true;
}

bool InterstitialIronSource::IsReady() const { return sdk::Ads().isInterstitialReady(); }

void InterstitialIronSource::Present(AdCallback callback) {
  IronSourceUtil::setInterstitialAdShowListener([callback = std::move(callback)](bool result, const Value& message) {
    // The opening reaches this listener too and is skipped. A failed show also carries the closing
    // type, and result tells the two apart.
    if (message[AdMessage::Type] == AdMessage::Closed) callback(result, message[AdMessage::Text]);
  });
  sdk::Ads().showInterstitial(_placementName);
}

bool RewardedVideoAdIronSource::Load(AdCallback callback) {
  IronSourceUtil::setRewardedvideoAdLoadListener(LoadRelay(std::move(callback)));
  return true;
}

bool RewardedVideoAdIronSource::IsReady() const { return sdk::Ads().isRewardedVideoAvailable(); }

void RewardedVideoAdIronSource::Present(AdCallback callback) {
  IronSourceUtil::setRewardedvideoAdShowListener([callback = std::move(callback)](bool, const Value& message) {
    if (message[AdMessage::Type] != AdMessage::Reward) return;
    // The count travels as text: "1.0" parses to 1 and gives true with {"reward": 1}, while "0.0"
    // gives false with {"reward": 0}.
    const float count = engine::ParseJson(message[AdMessage::RewardCount].AsString()).value().AsFloat();
    callback(count > 0, Value::Map{{message[AdMessage::RewardType].AsString(), count}});
  });
  sdk::Ads().showRewardedVideo(_placementName);
}

bool BannerIronSource::Load(AdCallback callback) {
  IronSourceUtil::setBannerAdLoadListener(LoadRelay(std::move(callback)));
  sdk::Ads().loadBanner(sdk::BannerSize::SMART, sdk::BannerPosition::BOTTOM);
  return true;
}

bool BannerIronSource::IsReady() const { return sdk::Ads().isInterstitialReady(); }

void BannerIronSource::Present(AdCallback) { sdk::Ads().displayBanner(); }

bool BannerIronSource::Hide() {
  sdk::Ads().hideBanner();
  return true;
}

}  // namespace game

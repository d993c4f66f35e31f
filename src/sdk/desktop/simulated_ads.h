#pragma once

#include "sdk/ads.h"
#include "sdk/desktop/call_log.h"
#include "sdk/desktop/replies.h"

namespace sdk {

enum class AdBehaviour {
  Ready,  ///< ads play through and close by themselves
  None,   ///< there is no fill
  Skip,   ///< ads are closed early
  Fail,   ///< ads are there, but fail to show
};

/// An ad network that shows a three-second card in place of an ad.
class SimulatedAds : public AdMediation {
 public:
  static constexpr float kAdSeconds = 3;

  SimulatedAds(CallLog& calls, Replies& replies) : _calls(calls), _replies(replies) {}

  void SetBehaviour(AdBehaviour behaviour);
  void Update(float realSeconds);
  /// Hands an event to the game at once, on the calling thread.
  void Raise(const AdEvent& event) const;

  /// The kind of ad on screen, if any.
  std::optional<AdUnit> Showing() const { return _showing; }
  float SecondsShown() const { return _secondsShown; }
  /// Closes the ad on screen. A video that has not run to its end earns nothing.
  void Close();

  void init(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
  void validateIntegration() override;
  std::string pluginVersion() override { return kSimulated; }
  std::string getAdvertiserId() override { return kSimulated; }
  void onApplicationPause(bool paused) override;
  void setListener(std::function<void(const AdEvent&)> listener) override { _listener = std::move(listener); }
  bool isRewardedVideoAvailable() override { return _videoAvailable; }
  void showRewardedVideo(const std::string& placement) override;
  void loadInterstitial() override;
  bool isInterstitialReady() override { return _interstitialReady; }
  void showInterstitial(const std::string& placement) override;
  void loadBanner(BannerSize size, BannerPosition position) override;
  void displayBanner() override;
  void hideBanner() override;

 private:
  void Post(AdEvent event);
  bool Open(AdUnit unit, bool loaded);
  void RefreshVideo();

  CallLog& _calls;
  Replies& _replies;
  std::function<void(const AdEvent&)> _listener;
  AdBehaviour _behaviour = AdBehaviour::Ready;
  bool _started = false;
  bool _videoAvailable = false;
  bool _interstitialReady = false;
  std::optional<AdUnit> _showing;
  float _secondsShown = 0;
};

}  // namespace sdk

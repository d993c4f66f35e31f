#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class AdUnit { REWARDED_VIDEO, INTERSTITIAL };
enum class BannerSize { SMART };
enum class BannerPosition { TOP, BOTTOM };

/// What the ad network says a watched video is worth.
struct AdPlacement {
  std::string rewardName;
  int rewardAmount = 0;
};

struct AdEvent {
  enum class Kind {
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    VideoOpened,
    VideoClosed,
    VideoAvailable,
    VideoUnavailable,
    VideoStarted,
    VideoEnded,
    VideoRewarded,
    VideoShowFailed,
    VideoClicked,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerLeftApplication,
    BannerScreenDismissed,
    BannerScreenPresented,
  };

  Kind kind;
  /// Set by the failures.
  std::string error;
  /// Set by a video's reward and click.
  std::optional<AdPlacement> placement;
};

/// The ad-mediation SDK. It loads rewarded videos by itself; interstitials and banners are loaded on request.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void init(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;
  virtual void validateIntegration() = 0;
  virtual std::string pluginVersion() = 0;
  virtual std::string getAdvertiserId() = 0;
  virtual void onApplicationPause(bool paused) = 0;
  /// The listener may be called on any thread, until it is replaced.
  virtual void setListener(std::function<void(const AdEvent&)> listener) = 0;

  virtual bool isRewardedVideoAvailable() = 0;
  virtual void showRewardedVideo(const std::string& placement) = 0;

  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void showInterstitial(const std::string& placement) = 0;

  virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void displayBanner() = 0;
  virtual void hideBanner() = 0;
};

AdMediation& Ads();

}  // namespace sdk

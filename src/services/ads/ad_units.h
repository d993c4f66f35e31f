#pragma once

#include "services/ads/ad_callback.h"

namespace game {

/// One kind of ad. The callbacks may be empty.
class AdUnit {
 public:
  virtual ~AdUnit() = default;

  virtual bool Load(AdCallback callback) = 0;
  virtual bool IsReady() const = 0;
  /// When no ad is ready, this tells the callback so at once and gives false.
  bool Show(AdCallback callback);

 private:
  virtual const char* NotReadyMessage() const = 0;
  virtual void Present(AdCallback callback) = 0;
};

/// Its show callback runs once: with true when the ad closes, with false when it could not be shown.
class InterstitialAd : public AdUnit {
  const char* NotReadyMessage() const override { return "Loading InterstitialAd not completed."; }
};

/// Its show callback gets true at most once, when the reward is earned, and otherwise false once. A reward that comes
/// very late can follow that false.
class RewardedvideoAd : public AdUnit {
  const char* NotReadyMessage() const override { return "Loading RewardedvideoAd not completed."; }
};

/// Its show callback hears of nothing but a refusal.
class BannerAd : public AdUnit {
  const char* NotReadyMessage() const override { return "Loading BannerAd not completed."; }
};

// The three kinds as the ad SDK serves them.

class InterstitialIronSource : public InterstitialAd {
 public:
  bool Load(AdCallback callback) override;
  bool IsReady() const override;

 private:
  static constexpr const char* _placementName = "DefaultInterstitial";

  void Present(AdCallback callback) override;
};

class RewardedVideoAdIronSource : public RewardedvideoAd {
 public:
  /// Only listens: the SDK loads videos by itself.
  bool Load(AdCallback callback) override;
  bool IsReady() const override;

 private:
  static constexpr const char* _placementName = "DefaultRewardedVideo";

  void Present(AdCallback callback) override;
};

class BannerIronSource : public BannerAd {
 public:
  bool Load(AdCallback callback) override;
  /// The SDK cannot say whether a banner is ready, so this goes by its interstitial.
  bool IsReady() const override;
  bool Hide();

 private:
  void Present(AdCallback callback) override;
};

}  // namespace game

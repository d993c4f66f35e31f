#pragma once

#include "core/framework/singleton_manager.h"
#include "services/ads/ad_units.h"

namespace game {

enum class TypeAd { Normal, Interstitial, Reserve1, Reserve2, Reserve3, Rewardedvideo, Banner };

enum class ActionAd {
  Normal,
  OK,
  CLICK,
  PLAY_START,
  PLAY_OK,
  PLAY_FAIL,
  HIDE_BUTTON,
  CLOSE,
  REQUEST,
  LOADED,
  SHOW_FAIL,
  SHOW_BUTTON,
  ADS_REQ = 101,
  ADS_SHOW,
  ADS_REQ_OK,
  ADS_REQ_FAIL,
  ADS_LOADED,
  ADS_LOADING,
  ADS_NONEED,
};

enum class AdFailure { Unknown, NoFill, NetworkError, InternalError };

/// The one door through which the game shows ads. It never touches the time scale: a caller that holds game time lets
/// it go in its callback, which comes for every outcome. Before start-up every operation gives false and calls nobody.
class QuvAdmobUtil : public SingletonDynamicManager<QuvAdmobUtil> {
 public:
  bool RequestRewardedVideoAd() { return _rewardedvideoAd && _rewardedvideoAd->Load(nullptr); }
  bool IsRewardedVideoReady() const { return _rewardedvideoAd && _rewardedvideoAd->IsReady(); }
  /// Counts the view in the progress, even when no video turns out to be ready.
  bool ShowRewardedVideoAd(AdCallback callback);

  bool RequestInterstitialAd() { return _interstitialAd && _interstitialAd->Load(nullptr); }
  bool IsInterstitialReady() const { return _interstitialAd && _interstitialAd->IsReady(); }
  /// Stamps the time of the last ad, even when none turns out to be ready.
  bool ShowInterstitialAd(AdCallback callback);

  bool RequestBannerAd() { return _bannerAd && _bannerAd->Load(nullptr); }
  bool IsBannerReady() const { return _bannerAd && _bannerAd->IsReady(); }
  bool ShowBannerAd(AdCallback callback) { return _bannerAd && _bannerAd->Show(std::move(callback)); }
  bool HideBannerAd() { return _bannerAd && _bannerAd->Hide(); }

  /// Sends "ad_<type>_<action>" for the actions that have an event. Only a failed load says what its `failure` was.
  static void ReportAdData(TypeAd type, ActionAd action, const std::optional<std::string>& adapterName,
                           AdFailure failure);
  static void ReportIAPData(const std::string& name, const std::string& productID, float price, int amount);
  static int64_t GetTimeStampMS();

 private:
  bool OnInitialize() override;
  void OnPause(bool paused) override;

  std::optional<InterstitialIronSource> _interstitialAd;
  std::optional<RewardedVideoAdIronSource> _rewardedvideoAd;
  std::optional<BannerIronSource> _bannerAd;
};

}  // namespace game

#pragma once

#include "core/framework/quill_behaviour_sync.h"
#include "sdk/ads.h"
#include "services/ads/ad_callback.h"
#include "tools/prelude.h"

namespace game {

/// The hub between the ad SDK and the game. It brings each of the SDK's events to the main thread, reports it to
/// analytics, and tells the listener that an ad unit installed last.
class IronSourceUtil : public QuillBehaviourSync {
 public:
  /// Some networks send a video's reward just after its close, so a close without one waits this long to count as a
  /// failure. A reward that comes later still is paid all the same.
  static constexpr float kLateRewardSeconds = 0.25f;

  /// Makes the hub and starts the SDK.
  static bool Init();

  static void setInterstitialAdLoadListener(AdCallback listener);
  static void setInterstitialAdShowListener(AdCallback listener);
  static void setRewardedvideoAdLoadListener(AdCallback listener);
  /// Begins a new video. Events of the last one that are still queued go to the last listener.
  static void setRewardedvideoAdShowListener(AdCallback listener);
  static void setBannerAdLoadListener(AdCallback listener);

 private:
  enum class VideoStatus { Undecided, Failed, Rewarded };

  bool OnInit();
  void OnDestroy() override;
  void Handle(const sdk::AdEvent& event);
  void RewardVideo(const sdk::AdPlacement& placement);
  void FailVideo();

  static inline Ref<IronSourceUtil> _instance;

  AdCallback _interstitialAdLoadListener, _interstitialAdShowListener;
  AdCallback _rewardedvideoAdLoadListener, _rewardedvideoAdShowListener;
  AdCallback _bannerAdLoadListener;
  VideoStatus _rewardedStatus = VideoStatus::Undecided;
  engine::RoutineHandle _waitForLateReward;
};

}  // namespace game

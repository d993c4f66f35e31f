/*
 * Sets the time scale to 0 before asking for the ad, then lets AutoPause resume either at the ad's
 * end, ahead of onEnd, or at once on refusal.
 */
#include "ui/forms/held_video.h"

#include "core/framework/quorin_time.h"
#include "services/ads/quv_admob_util.h"
#include "ui/forms/auto_pause.h"

namespace game {

bool ShowVideoHoldingTime(std::function<void(bool success)> onEnd) {
  QuorinTime::SetTimeScale(0);
  const bool shown = QuvAdmobUtil::Singleton()->ShowRewardedVideoAd([onEnd](bool success, const engine::Value&) {
    AutoPause::ResumeUnlessHeld();
    onEnd(success);
  });
  if (!shown) AutoPause::ResumeUnlessHeld();
  return shown;
}

}  // namespace game

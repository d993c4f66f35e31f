#pragma once

#include <string>

#include "tools/singletons/quill_singleton.h"

namespace game {

/// Greets a returning player: offers the coins earned while away, and starts the new day.
class OfflineManager : public tools::QuillSingleton<OfflineManager> {
 public:
  /// Opens the offer after a long enough absence, unless the player is still new.
  static void GiveBonus();
  static bool WasAwayLongEnough();
  /// Opens the offer and restarts the absence, so that none is paid twice.
  static void ShowOffer();

  /// An offline gain by a curve that flattens with time, and its text for a whole day.
  static float CalculateGainForTime(int seconds);
  static std::string GetDayOfEarnings();

 private:
  void OnFirstFrame() override { GiveBonus(); }
  void OnPause(bool paused) override;
};

}  // namespace game

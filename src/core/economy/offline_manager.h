#pragma once

#include <deque>
#include <string>

#include "tools/singletons/quill_singleton.h"

namespace game {

/// Greets a returning player: offers the coins earned while away, and starts the new day. Each absence becomes one
/// offer, fixed when it is measured; offers wait in line and show one at a time. An offer is kept in the store until it
/// is collected, so that a quit or a kill brings it back, unchanged, at the next start.
class OfflineManager : public tools::QuillSingleton<OfflineManager> {
 public:
  /// The store keeps the offers shown or waiting to show, written at each save of the progress and only then: the
  /// save that holds the log-out time stamped for an offer holds the offer, and the one that holds its coins no longer
  /// does.
  static constexpr std::string_view kKeptKey = "OfflineEarnings";

  /// Offers the time away after a long enough absence, unless the player is still new.
  static void GiveBonus();
  static bool WasAwayLongEnough();
  /// Offers the time away since the log-out time and restarts the absence, so that none is paid twice.
  static void ShowOffer();

  /// The coins of the offer that shows now: the first in line, or else the time away, which starts the line.
  static float OfferShown();
  /// The offer that showed has been collected, or refused: it leaves the line. Call it before paying, and
  /// `ShowNext` after.
  static void Collected();
  /// Opens the popup for the first offer in line, unless it is open already.
  static void ShowNext();

  /// An offline gain by a curve that flattens with time, and its text for a whole day.
  static float CalculateGainForTime(int seconds);
  static std::string GetDayOfEarnings();

 private:
  void InternalInit() override;
  void OnFirstFrame() override;
  void OnPause(bool paused) override;

  /// Measures the time away, at most the longest that counts, and starts the next absence now.
  static float TakeAbsence();
  void ReadKept();
  void Keep() const;
  void Forget();

  /// The offers shown or still to show, oldest first.
  std::deque<float> _offers;
};

}  // namespace game

#pragma once

#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

/// A timed boost: it follows a due time of the saved progress, and is sold in units of time.
class TurboBoost {
 public:
  static constexpr int _gemPrice = 4;

  static void Describe(Schema<TurboBoost>& schema);

  /// Extends a running boost by one unit, or starts one.
  void AddUnit();
  /// The started units that are left.
  int GetCurrentUnits() const;
  /// How many units the popups sell ahead.
  int MaxUnits() const { return _maxUnits; }
  void SetTurbo(bool isDoubled);

  /// The boost is running; refreshed every frame.
  bool IsDoubled = false;

 protected:
  virtual ~TurboBoost() = default;
  virtual DateTime& DueTime() const = 0;
  void FollowClock();

 private:
  /// The badge that shows while the boost runs.
  Ref<Object> _timeLeftBg;
  int _maxUnits = 12;
  int _unitDuration = 300;
};

/// The boost that doubles the coins of kills.
class CoinTurboManager : public tools::QuillSingleton<CoinTurboManager>, public TurboBoost {
 public:
  static void Describe(Schema<CoinTurboManager>& schema);

  void OpenPanel();
  /// Each buys one unit: for gems, for a rewarded video.
  void OnGemClicked();
  void OnRvClicked();
  void OnRVCompleted(bool success);

 private:
  void OnFrame() override;
  DateTime& DueTime() const override;
  void EndVideo(bool success);
};

/// The boost that doubles the turrets' fire.
class FireTurboManager : public tools::QuillSingleton<FireTurboManager>, public TurboBoost {
 public:
  static void Describe(Schema<FireTurboManager>& schema);

  void OpenPanel();
  void StartingReward();

 private:
  void OnFrame() override { FollowClock(); }
  DateTime& DueTime() const override;
};

}  // namespace game

#pragma once

#include "engine/tweens/curve.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// Makes an icon jump in size and settle again, on game time.
class HitScaler : public Component {
 public:
  static void Describe(Schema<HitScaler>& schema);

  /// It looks the same for any force.
  void Hit(float force = 1);

 private:
  void OnLoaded() override { baseScale = GetObject().LocalScale(); }

  Vec3 baseScale{1};
  engine::Curve customCurve;
  bool useCustomCurve = false;
  float animationTime = 0.1f;
  float hitSize = 1.1f;
};

/// The counters of coins, gems and income. The coins count up or down to each new balance.
class CurrencyDisplay : public tools::QuillSingleton<CurrencyDisplay> {
 public:
  static void Describe(Schema<CurrencyDisplay>& schema);

  void SetCurrentlyDisplayedGoldAmount(float gold);
  void UpdateGoldPerSecond();
  void OnGoldChanged(float previousAmount, float newAmount);
  void OnGemsChanged(int currentGems);

 private:
  void InternalInit() override;

  Ref<engine::Text> _goldText;
  Ref<engine::Text> _gemsText;
  Ref<HitScaler> _coinHitScaler;
  Ref<engine::Text> _goldPerSecondText;
  float _gainAnimationTime = 0.4f;
  float _currentDisplayAmount = 0;
};

/// The player's level and the experience towards the next.
class ExperienceLevelDisplay : public Component {
 public:
  static void Describe(Schema<ExperienceLevelDisplay>& schema);

  void RefreshStatus();
  void OnXPChanged(int stars);
  void OnLevelUp(int /*level*/) { _starHitScaler->Hit(); }

 private:
  void OnFirstFrame() override;

  Ref<engine::Text> _currentLevelText;
  Ref<engine::Text> _starsStatusText;
  Ref<HitScaler> _starHitScaler;
  Ref<engine::Image> progressFill;
};

}  // namespace game

#pragma once

#include "engine/tweens/curve.h"
#include "tools/prelude.h"

// Things that drift over the battlefield for a while, on game time.
namespace game {

/// A number that rises from where damage was dealt, and removes itself.
class CoinTextDisplay : public Component {
 public:
  static void Describe(Schema<CoinTextDisplay>& schema);

  /// Call it on an inactive copy, then activate that. The size follows a curve, whatever `scale` is.
  void init(std::string Text, Color color, float scale, const Vec3& WorldPos, bool RandomDir, float durTime,
            float height);

 private:
  void OnEnable() override;

  engine::Curve curve;
  engine::Curve ScaleCurve;
  /// Tilts the rise, in degrees.
  int angle = 0;
  Vec3 basicPos{0};
  float _durTime = 0;
  float _height = 0;
  bool _RandomDir = false;
};

/// The air-drop gift: it wanders about until it is tapped or its time is up.
class GiftMove : public Component {
 public:
  static void Describe(Schema<GiftMove>& schema);

  void OnClick();

 private:
  void OnEnable() override;
  void OnFrame() override;
  void PickTarget();

  /// The corners of the local area that it wanders in, the upper bounds excluded.
  Vec2 areaMin{-378, -1720};
  Vec2 areaMax{478, -98};
  float tTime = 0;
  Vec3 tPos{0};
};

}  // namespace game

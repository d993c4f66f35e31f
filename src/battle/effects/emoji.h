#pragma once

#include "engine/canvas/sprite.h"
#include "engine/tweens/curve.h"
#include "tools/prelude.h"

namespace engine {
class Image;
}

namespace game {

class MergeEnemy;

/// A face and caption that pop up over an enemy for a second.
class SkillEmoji : public Component {
 public:
  static void Describe(Schema<SkillEmoji>& schema);

  void init(float scale, const Vec3& WorldPos, float height, bool isStar);

  Ref<engine::Image> face, text;
  /// It ends with this point of the battlefield.
  Ref<Object> followPos;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Show(float progress);

  engine::Curve curve, ScaleCurve;
  float _scale = 1;
  float _height = 0;
  bool _isStar = false;
};

/// Shows how an enemy took a skill.
class EmojiManager : public Component {
 public:
  enum Type { kResist, kWeak };

  static inline Ref<EmojiManager> instance;

  static void Describe(Schema<EmojiManager>& schema);

  Object& GenerateEmoji(int type, const MergeEnemy& enemy);

 private:
  void OnCreate() override { instance = this; }

  std::vector<engine::Sprite> emojis, texts;
  Ref<SkillEmoji> iconPrefeb;
};

}  // namespace game

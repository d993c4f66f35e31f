/*
 * Pops up a face and caption over an enemy and removes them again. EmojiManager copies the prefab,
 * fills it in and activates it; SkillEmoji then runs a tween that calls Show, which follows the
 * enemy's anchor on the canvas. An emoji destroys itself when the tween ends, when it is disabled
 * or when its anchor is gone.
 */
#include "battle/effects/emoji.h"

#include "battle/enemies/merge_enemy.h"
#include "battle/mesh_list.h"
#include "engine/assets/templates.h"
#include "engine/canvas/image.h"
#include "engine/tweens/tween.h"

namespace game {

void SkillEmoji::Describe(Schema<SkillEmoji>& schema) {
  schema.Field("face", &SkillEmoji::face).Field("text", &SkillEmoji::text);
  schema.Field("curve", &SkillEmoji::curve).Field("ScaleCurve", &SkillEmoji::ScaleCurve);
}

void SkillEmoji::init(float scale, const Vec3& WorldPos, float height, bool isStar) {
  _scale = scale;
  _height = height;
  _isStar = isStar;
  GetObject().SetPosition(WorldPos);
}

void SkillEmoji::OnEnable() {
  // Starts at nothing, so the emoji cannot flash up at full size before the tween first calls
  // Show.
  GetObject().SetLocalScale(0);
  engine::Tween::Start(GetObject(), 1, [this](float progress) { Show(progress); }).Then([this] {
    GetObject().Destroy();
  });
}

void SkillEmoji::OnDisable() {
  // Nothing shows an emoji a second time, so one that is hidden early must not linger in the scene.
  engine::StopTweens(GetObject());
  GetObject().Destroy();
}

void SkillEmoji::Show(float progress) {
  constexpr float kStarScale = 0.7f;
  if (!followPos) return GetObject().Destroy();
  const Vec3 basicPos = MeshList::Instance->ToCanvas(followPos->Position());
  // The anchor is projected anew each time, so the emoji keeps up with a moving enemy. With a
  // height of 70 and a curve value of 0.5 it sits 35 above the anchor.
  GetObject().SetPosition(basicPos + engine::kUp * _height * curve.Evaluate(progress));
  GetObject().SetLocalScale(ScaleCurve.Evaluate(progress) * _scale * (_isStar ? kStarScale : 1));
}

void EmojiManager::Describe(Schema<EmojiManager>& schema) {
  schema.Field("emojis", &EmojiManager::emojis).Field("texts", &EmojiManager::texts);
  schema.Field("iconPrefeb", &EmojiManager::iconPrefeb);
}

Object& EmojiManager::GenerateEmoji(int type, const MergeEnemy& enemy) {
  constexpr float kScale = 1.5f;
  constexpr float kRise = 70;
  SkillEmoji& emoji = engine::Instantiate(*iconPrefeb, GetObject());
  // The type indexes both lists, so their entries must follow the order of Type: 0 for kResist, 1
  // for kWeak.
  emoji.face->SetSprite(emojis.at(type));
  emoji.text->SetSprite(texts.at(type));
  emoji.followPos = enemy.EffectAnchor();
  emoji.init(kScale, MeshList::Instance->ToCanvas(emoji.followPos->Position()), kRise, false);
  // Activation comes after followPos is set, because Show destroys an emoji that has none.
  emoji.GetObject().SetActive(true);
  return emoji.GetObject();
}

}  // namespace game

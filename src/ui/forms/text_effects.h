#pragma once

#include "tools/prelude.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace tools {
class TextAdapter;
}

namespace game {

/// Routines that change a label evenly, on game time. A flash goes there and back.
namespace TextTweenEffects {

Routine TweenColor(Ref<tools::TextAdapter> text, Color toColor, float duration);
Routine TweenScale(Ref<tools::TextAdapter> text, Vec2 toScale, float duration);
Routine TweenFlashColor(Ref<tools::TextAdapter> text, Color toColor, float duration, int flashAmount);
Routine TweenFlashScale(Ref<tools::TextAdapter> text, Vec3 toScale, float duration, int flashAmount);

}  // namespace TextTweenEffects

/// Short tweens on game time. Each stops its object's other tweens, and does nothing without a target.
namespace GenericAnimations {

void FadeText(Ref<tools::TextAdapter> adapter, float to, float time);
void FadeUIImage(Ref<engine::Image> image, float to, float time);
void FadeSpriteRenderer(Ref<engine::SpriteRenderer> renderer, float to, float time);
void ScaleBump(Ref<Object> go, float bumpSize, float duration);

}  // namespace GenericAnimations
}  // namespace game

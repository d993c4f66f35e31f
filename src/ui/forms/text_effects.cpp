/*
 * Changes the color, alpha or scale of labels and other drawn objects over time. The routines in
 * TextTweenEffects each wait for a FastTween run to end, so a flash can chain them out and back
 * and a caller can wait for the whole of it. The functions in GenericAnimations return at once and
 * leave their tween running on the target's object.
 */
#include "ui/forms/text_effects.h"

#include "engine/canvas/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tweens/tween.h"
#include "tools/tweens/fast_tween.h"
#include "tools/ui/text_adapter.h"

namespace game {

using tools::TextAdapter;

namespace TextTweenEffects {

Routine TweenColor(Ref<TextAdapter> text, Color toColor, float duration) {
  Routine tween =
      tools::FastTween::Tween(text->color(), toColor, duration, false, [text](Color color) { text->SetColor(color); });
  co_await tween;
}

Routine TweenScale(Ref<TextAdapter> text, Vec2 toScale, float duration) {
  const auto apply = [text](Vec2 scale) { text->GetObject().SetLocalScale({scale, 0}); };
  Routine tween = tools::FastTween::Tween(Vec2(text->GetObject().LocalScale()), toScale, duration, false, apply);
  co_await tween;
}

Routine TweenFlashColor(Ref<TextAdapter> text, Color toColor, float duration, int flashAmount) {
  // Read once, before the first flash, so that each way back ends at the same color and errors do
  // not add up. A duration of 0.5 with 3 flashes takes about 3 seconds; a count of 0 leaves the
  // label alone.
  const Color rest = text->color();
  for (int i = 0; i < flashAmount; ++i) {
    co_await TweenColor(text, toColor, duration);
    co_await TweenColor(text, rest, duration);
  }
}

Routine TweenFlashScale(Ref<TextAdapter> text, Vec3 toScale, float duration, int flashAmount) {
  const Vec2 rest = text->GetObject().LocalScale();
  for (int i = 0; i < flashAmount; ++i) {
    // Only x and y take part, because the z of toScale is dropped here.
    co_await TweenScale(text, toScale, duration);
    co_await TweenScale(text, rest, duration);
  }
}

}  // namespace TextTweenEffects

namespace GenericAnimations {
namespace {

// Both ends share the red, green and blue of the starting color, so only the alpha moves. An
// earlier fade has to stop first, or two tweens would paint the same target.
void Fade(Component& target, Color from, float to, float time, const std::function<void(Color)>& paint) {
  engine::StopTweens(target.GetObject());
  engine::TweenValue(target.GetObject(), from, from.WithAlpha(to), time, paint)
      .With(engine::Ease::easeInOutSine)
      .While(target);
}

}  // namespace

void FadeText(Ref<TextAdapter> adapter, float to, float time) {
  if (adapter) Fade(*adapter, adapter->color(), to, time, [adapter](Color color) { adapter->SetColor(color); });
}

void FadeUIImage(Ref<engine::Image> image, float to, float time) {
  if (image) Fade(*image, image->GetColor(), to, time, [image](Color color) { image->SetColor(color); });
}

void FadeSpriteRenderer(Ref<engine::SpriteRenderer> renderer, float to, float time) {
  if (renderer) Fade(*renderer, renderer->color, to, time, [renderer](Color color) { renderer->color = color; });
}

void ScaleBump(Ref<Object> go, float bumpSize, float duration) {
  if (!go) return;
  engine::StopTweens(*go);
  // Jumps to the bump size at once; the tween only leads back. It ends at a scale of 1, whatever
  // the object had before.
  go->SetLocalScale(bumpSize);
  engine::TweenScale(*go, Vec3(1), duration).With(engine::Ease::easeOutBack);
}

}  // namespace GenericAnimations
}  // namespace game

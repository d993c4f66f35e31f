/*
 * Plays small effects: a sweep, a delayed hiding, a sprite swap, a swelling and two repeating
 * clips. Templates set most of them off through the handlers named in `Describe`, while the clips
 * are kept going from `OnFrame`.
 */
#include "ui/forms/flourishes.h"

#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/tweens/tween.h"

namespace game {
namespace {

constexpr float kGlossSeconds = 0.3f;
constexpr float kHoverScale = 1.1f;

// Leaves a playing clip alone, so calling it on each frame repeats the clip without cutting it
// short.
void KeepPlaying(engine::ClipPlayer& player, std::string_view clip) {
  if (!player.IsPlaying()) player.Play(clip);
}

}  // namespace

void UIGlosser::Describe(Schema<UIGlosser>& schema) { schema.Handler("Gloss", &UIGlosser::Gloss); }

void UIGlosser::Gloss() {
  const auto moveTo = [&object = GetObject()](float x) {
    object.SetLocalPosition({x, object.LocalPosition().y, object.LocalPosition().z});
  };
  // An earlier sweep leaves the object at `-baseX`, so it goes back first. With `baseX` at -120 it
  // sweeps from -120 to 120.
  moveTo(baseX);
  engine::TweenValue(GetObject(), baseX, -baseX, kGlossSeconds, moveTo).With(engine::Ease::easeInOutCubic);
}

void delayHide::Describe(Schema<delayHide>& schema) {
  schema.Base<mAnimEventTrigger>().Field("go", &delayHide::go).Field("delay", &delayHide::delay);
}

Routine delayHide::HideLater() {
  co_await engine::Seconds(delay);
  go->SetActive(false);
}

void BoxAnime::Describe(Schema<BoxAnime>& schema) {
  schema.Field("boxImage", &BoxAnime::boxImage).Field("box", &BoxAnime::box);
  schema.Handler("ChangeImage", &BoxAnime::ChangeImage);
}

// Undoes an earlier `ChangeImage`.
void BoxAnime::OnEnable() { box->SetSprite(boxImage[0]); }

void BoxAnime::ChangeImage() { box->SetSprite(boxImage[1]); }

void LightSlider::Describe(Schema<LightSlider>& schema) {
  schema.Handler("MouseCover", &LightSlider::MouseCover).Handler("MouseDiscover", &LightSlider::MouseDiscover);
}

void LightSlider::PlayLightSlider() { KeepPlaying(*GetComponent<engine::ClipPlayer>(), "CompletRVButtonLight"); }

// The scale is set outright, so repeated calls do not add up.
void LightSlider::MouseCover() { GetObject().SetLocalScale(kHoverScale); }

void LightSlideAnimation::SetPlay() { KeepPlaying(*GetComponent<engine::ClipPlayer>(), "LightSliderAnimation"); }

}  // namespace game

/*
 * Adapts objects to the platform and ties a button to a link. The system is tested only for
 * Android, so any other one gets the iOS text and no animator trigger. The text and the button
 * binding are set up once, on the first frame, while the trigger is fired at each enable.
 */
#include "ui/forms/small_widgets.h"

#include "engine/animation/animator.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "sdk/device.h"

namespace game {
namespace {

constexpr std::string_view kAndroidTrigger = "Android";

bool OnAndroid() { return sdk::Device().Info().system == sdk::OperatingSystem::Android; }

}  // namespace

void MultiplatformText::Describe(Schema<MultiplatformText>& schema) {
  schema.Field("_iosText", &MultiplatformText::_iosText).Field("_androidText", &MultiplatformText::_androidText);
}

void MultiplatformText::OnFirstFrame() { GetComponent<engine::Text>()->SetText(OnAndroid() ? _androidText : _iosText); }

void MultiplatformUIState::Describe(Schema<MultiplatformUIState>& schema) {
  schema.LooksUp([](const MultiplatformUIState& self, const engine::Value& members) {
    // An object without an animator is passed over here, but OnEnable on Android uses the animator
    // without such a test.
    if (const auto animator = self.GetComponent<engine::Animator>())
      engine::Animator::ExpectParameter(*animator, kAndroidTrigger, members);
  });
}

void MultiplatformUIState::OnEnable() {
  if (OnAndroid()) GetComponent<engine::Animator>()->SetTrigger(kAndroidTrigger);
}

void LinkButton::Describe(Schema<LinkButton>& schema) {
  schema.Field("_link", &LinkButton::_link).Handler("OnClick", &LinkButton::OnClick);
}

// The handler is found by name, so this string has to stay the same as the one registered in
// Describe.
void LinkButton::OnFirstFrame() { GetComponent<engine::Button>()->Bind(*this, "OnClick"); }

void LinkButton::OnClick() { sdk::Device().OpenUrl(_link); }

void intValue::Describe(Schema<intValue>& schema) {
  schema.Field("value", &intValue::value)
      .Field("TextTrans", &intValue::TextTrans)
      .Field("tips", &intValue::tips)
      .Field("battle", &intValue::battle)
      .Field("level", &intValue::level);
}

}  // namespace game

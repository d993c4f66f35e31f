#include "core/utility/message_box.h"

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "tools/tweens/fast_tween.h"

namespace game {

void MessageBox::Describe(Schema<MessageBox>& schema) {
  schema.Field("_text", &MessageBox::_text).Field("_background", &MessageBox::_background);
  schema.Handler("Show", &MessageBox::Show);
}

bool MessageBox::OnInitialize() {
  if (const auto child = GetObject().Find("Text"); child && !_text) _text = child->GetComponent<engine::Text>();
  if (const auto child = GetObject().Find("Bkg"); child && !_background)
    _background = child->GetComponent<engine::Image>();
  if (_text) _textBackgroundColor = _text->GetColor();
  if (_background) _backgroundColor = _background->GetColor();
  GetObject().SetActive(false);
  return true;
}

void MessageBox::Show(std::string text) {
  GetObject().SetActive(_text && _background);
  if (!GetObject().IsActiveSelf()) return;
  _text->SetText(std::move(text));
  StopAllRoutines();
  StartRoutine(Fade());
}

Routine MessageBox::Fade() {
  Routine fade = tools::FastTween::Tween(1.0f, 0.0f, SHOW_TIME_MAX, false, [this](float share) {
    _text->SetAlpha(_textBackgroundColor.a * share);
    _background->SetAlpha(_backgroundColor.a * share);
  });
  co_await fade;
  GetObject().SetActive(false);
}

}  // namespace game

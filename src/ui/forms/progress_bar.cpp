/*
 * Shows a share as a width or an image's fill; given a total, it prefers the stretcher if there is
 * one.
 */
#include "ui/forms/progress_bar.h"

#include "engine/canvas/image.h"

namespace game {

void ProgressBarStretch::SetFill(float val) {
  engine::RectTransform& rect = engine::RectTransform::Of(GetObject());
  // Kept from the first call, since later widths are already scaled: 200 at 0.5 is 100, and
  // measuring again would make the next 0.5 only 50.
  if (!_baseSize) _baseSize = rect.Width();
  rect.SetWidth(*_baseSize * val);
}

void ProgressBarStretch::OnFirstFrame() {
  // A screen may have filled it already, as it opened.
  if (!_baseSize) SetFill(0);
}

void ProgressBar::Describe(Schema<ProgressBar>& schema) {
  schema.Field("_fill", &ProgressBar::_fill).Field("_progressStretcher", &ProgressBar::_progressStretcher);
}

void ProgressBar::SetProgress(float value) {
  constexpr Color kGrey{0.5f, 0.5f, 0.5f};
  // The own colour returns before the value is looked at, so a second negative value in a row
  // saves that colour and not the grey.
  if (_ownColor) _fill->SetColor(*std::exchange(_ownColor, {}));
  _fill->SetFillAmount(value < 0 ? 1 : value);
  if (value < 0) {
    _ownColor = _fill->GetColor();
    _fill->SetColor(kGrey);
  }
}

void ProgressBar::SetProgress(float value, float total) {
  const float share = total == 0 ? 0 : value / total;
  _progressStretcher ? SetStretch(share) : SetProgress(share);
}

}  // namespace game

#pragma once

#include "tools/prelude.h"

namespace engine {
class Image;
}

namespace game {

/// A bar that shows its value by its width; its full width is the one it has at first.
class ProgressBarStretch : public Component {
 public:
  /// Not held to 0..1.
  void SetFill(float val);

 private:
  void OnFirstFrame() override;

  std::optional<float> _baseSize;
};

/// A bar that shows its value by filling an image, or through a stretcher.
class ProgressBar : public Component {
 public:
  static void Describe(Schema<ProgressBar>& schema);

  /// A negative value shows a full grey bar.
  void SetProgress(float value);
  /// Empty when the total is 0.
  void SetProgress(float value, float total);
  void SetStretch(float value) { _progressStretcher->SetFill(value); }

 private:
  Ref<engine::Image> _fill;
  Ref<ProgressBarStretch> _progressStretcher;
  /// Kept while the bar is grey.
  std::optional<Color> _ownColor;
};

}  // namespace game

#pragma once

#include "engine/canvas/sprite.h"
#include "sdk/device.h"
#include "tools/prelude.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace tools {
class TextAdapter;
}

namespace game {

/// Opens the device's share sheet from the button on its object. It names a prize, but paying it is up to a listener.
class ShareButton : public Component {
 public:
  static void Describe(Schema<ShareButton>& schema);
  void OnButtonClick();

  static inline Event<> DidShare;

 private:
  void OnFirstFrame() override;
  void OnDisable() override;
  Routine Share(sdk::ShareRequest request);

  Ref<engine::Button> _button;
  Ref<engine::Image> _iconImage;
  engine::Sprite _iOSBtnSprite, _androidBtnSprite;
  int _currencyPrize = 100;
  std::string _shareTitle;
  Ref<tools::TextAdapter> _priceText;
  /// The text that is shared.
  std::string _prefedText;
};

}  // namespace game

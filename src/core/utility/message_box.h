#pragma once

#include "core/framework/singleton_manager.h"
#include "tools/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// A plain line of text in a box that fades away. The game's own toasts go through `Common::MessageTip`.
class MessageBox : public SingletonManager<MessageBox> {
 public:
  static constexpr float SHOW_TIME_MAX = 2;

  static void Describe(Schema<MessageBox>& schema);

  void Show(std::string text);

 private:
  bool OnInitialize() override;
  Routine Fade();

  /// The children "Text" and "Bkg" unless content names others.
  Ref<engine::Text> _text;
  Ref<engine::Image> _background;
  Color _textBackgroundColor;
  Color _backgroundColor;
};

}  // namespace game

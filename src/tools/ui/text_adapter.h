#pragma once

#include "tools/prelude.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace tools {

/// One front for the label on its object, rich or plain. Every use throws an `Error` when there is none.
class TextAdapter : public Component {
 public:
  /// Finds the label, preferring a rich one.
  engine::Text& TryInit();

  const std::string& text();
  void SetText(std::string text);
  Color color();
  void SetColor(Color color);
  engine::RectTransform& rectTransform();

  Ref<engine::Text> BaseText;

 private:
  void OnCreate() override { TryInit(); }
};

}  // namespace tools

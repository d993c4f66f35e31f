/*
 * Forwards each accessor through `TryInit`, which finds the label on first use and keeps it in
 * `BaseText`, so they work before `OnCreate` too.
 */
#include "tools/ui/text_adapter.h"

#include "engine/canvas/text.h"

namespace tools {

engine::Text& TextAdapter::TryInit() {
  // A label that is already set is kept, and no search is made.
  if (!BaseText) BaseText = GetComponent<engine::RichText>();
  if (!BaseText) BaseText = GetComponent<engine::Text>();
  if (!BaseText) throw engine::Error("TextAdapter on '{}' with no text component.", GetObject().Name());
  return *BaseText;
}

const std::string& TextAdapter::text() { return TryInit().GetText(); }

void TextAdapter::SetText(std::string text) { TryInit().SetText(std::move(text)); }

Color TextAdapter::color() { return TryInit().GetColor(); }

void TextAdapter::SetColor(Color color) { TryInit().SetColor(color); }

engine::RectTransform& TextAdapter::rectTransform() { return TryInit().GetRect(); }

}  // namespace tools

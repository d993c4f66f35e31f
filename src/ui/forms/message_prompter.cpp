/*
 * Shows one shared toast in the foreground and finds a height for it. The Toast functions fetch
 * the instance and drop the message if there is none. A message type is first turned into its
 * text; then showMessage sets colour and words, starts the entrance, looks for a free row and
 * books the hide. That delayed call uses real time, so the toast leaves even while game time
 * stands still.
 */
#include "ui/forms/message_prompter.h"

#include "core/data/common.h"
#include "engine/canvas/canvas_queries.h"
#include "engine/canvas/image.h"
#include "engine/canvas/painter.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "sdk/settings.h"
#include "ui/forms/appearance.h"
#include "ui/forms/foreground.h"
#include "ui/forms/form_base.h"

namespace game {

void MessagePrompter::Describe(Schema<MessagePrompter>& schema) {
  using Self = MessagePrompter;
  schema.Field("_messageText", &Self::_messageText)
      .Field("NoCoinsMessage", &Self::NoCoinsMessage)
      .Field("NoGemsMessage", &Self::NoGemsMessage)
      .Field("NoSlotMessage", &Self::NoSlotMessage)
      .Field("PurchaseFailedMessage", &Self::PurchaseFailedMessage)
      .Field("PurchaseCompletedMessage", &Self::PurchaseCompletedMessage)
      .Field("NoVideosMessage", &Self::NoVideosMessage)
      .Field("NoEnemyMessage", &Self::NoEnemyMessage)
      .Field("InCDMessage", &Self::InCDMessage)
      .Field("_panelAppearer", &Self::_panelAppearer)
      .Field("_bodyToColor", &Self::_bodyToColor)
      .Field("_goodColor", &Self::_goodColor)
      .Field("_badColor", &Self::_badColor)
      .Field("_rowDrops", &Self::_rowDrops);
}

Ref<MessagePrompter> MessagePrompter::Instance() {
  // If either layer is absent, the empty Ref is returned and a later call tries again.
  if (!_instance && UIPrefabGround::Instance && UIForefgroundLayer::instance) {
    _instance = CreateOnForeground<MessagePrompter>(LAYER);
  }
  return _instance;
}

void MessagePrompter::ShowMessage(MessageType messageType, float duration) {
  // PurchaseCompleted alone counts as good news; the other types get the bad colour.
  showMessage(TextOf(messageType), messageType == MessageType::PurchaseCompleted, duration);
}

void MessagePrompter::showMessage(const std::string& text, bool goodtip, float duration) {
  // Drops the hide booked for the previous message. Otherwise, with a duration of 2 seconds, a
  // message that follows at 1.5 would vanish at 2 instead of 3.5.
  CancelDelayedCalls();
  _bodyToColor->SetColor(goodtip ? _goodColor : _badColor);
  _messageText->SetText(text);
  _panelAppearer->ResetAndShow(true, true);
  FindFreeRow();
  CallAfter(
      duration, [this] { _panelAppearer->Show(false, true); }, engine::Clock::Real);
}

void MessagePrompter::FindFreeRow() {
  engine::RectTransform& place = engine::RectTransform::Of(GetObject());
  // Over the battlefield its own row is kept clear of the banners; only an open screen's words can be in the way.
  const Ref<Object> screens = FormBase::GetLayer("Forms");
  // Collected once, before the toast is moved about. Without a "Forms" layer the list stays empty,
  // so the first row counts as free.
  std::vector<engine::Rect> words;
  for (const engine::VisibleText& text : engine::VisibleTexts()) {
    if (screens && text.text->GetObject().IsInside(*screens)) words.push_back(text.area);
  }
  const auto isFree = [&] {
    const engine::Rect row = _panelAppearer->ShownScreenRect();
    return std::ranges::none_of(words, [&](const engine::Rect& area) { return engine::Overlap(row, area); });
  };
  for (const float drop : _rowDrops) {
    // The row is tried by really moving the toast, because isFree measures where the panel would
    // show from here. With drops of 0 and 120 and words in the way of the first, the toast ends at
    // -120.
    place.SetAnchoredY(-drop);
    if (isFree()) return;
  }
  // The failed search has left the toast on the last row, so it goes back to the first. An empty
  // list gives 0.
  place.SetAnchoredY(_rowDrops.empty() ? 0 : -_rowDrops.front());
}

void MessagePrompter::OnFrame() {
  if (sdk::Settings().developerKeys && engine::Input::KeyPressed("M")) Toast(MessageType::NoSlots);
}

std::string MessagePrompter::TextOf(MessageType type) const {
  // The order must match MessageType, whose number is the index: NoCoins is 0 and InCd is 7. A
  // value outside the list gives an empty text.
  const std::string* byType[] = {&NoCoinsMessage,           &NoGemsMessage,   &NoSlotMessage,  &PurchaseFailedMessage,
                                 &PurchaseCompletedMessage, &NoVideosMessage, &NoEnemyMessage, &InCDMessage};
  return size_t(type) < std::size(byType) ? *byType[size_t(type)] : "";
}

void Toast(MessageType type) {
  if (const Ref<MessagePrompter> toast = MessagePrompter::Instance()) toast->ShowMessage(type, Common::kToastSeconds);
}

void Toast(const std::string& text, bool good) {
  if (const Ref<MessagePrompter> toast = MessagePrompter::Instance())
    toast->showMessage(text, good, Common::kToastSeconds);
}

}  // namespace game

#include "ui/forms/message_prompter.h"

#include "core/data/common.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "sdk/settings.h"
#include "ui/forms/appearance.h"
#include "ui/forms/foreground.h"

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
      .Field("_badColor", &Self::_badColor);
}

Ref<MessagePrompter> MessagePrompter::Instance() {
  if (!_instance && UIPrefabGround::Instance && UIForefgroundLayer::instance) {
    _instance = CreateOnForeground<MessagePrompter>(LAYER);
  }
  return _instance;
}

void MessagePrompter::ShowMessage(MessageType messageType, float duration) {
  showMessage(TextOf(messageType), messageType == MessageType::PurchaseCompleted, duration);
}

void MessagePrompter::showMessage(const std::string& text, bool goodtip, float duration) {
  CancelDelayedCalls();
  _bodyToColor->SetColor(goodtip ? _goodColor : _badColor);
  _messageText->SetText(text);
  _panelAppearer->ResetAndShow(true, true);
  CallAfter(
      duration, [this] { _panelAppearer->Show(false, true); }, engine::Clock::Real);
}

void MessagePrompter::OnFrame() {
  if (sdk::Settings().developerKeys && engine::Input::KeyPressed("M")) Toast(MessageType::NoSlots);
}

std::string MessagePrompter::TextOf(MessageType type) const {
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

#include "services/platform/share_button.h"

#include <fmt/format.h>

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "sdk/settings.h"
#include "tools/ui/text_adapter.h"

namespace game {

void ShareButton::Describe(Schema<ShareButton>& schema) {
  schema.Field("_iconImage", &ShareButton::_iconImage)
      .Field("_iOSBtnSprite", &ShareButton::_iOSBtnSprite)
      .Field("_androidBtnSprite", &ShareButton::_androidBtnSprite)
      .Field("_currencyPrize", &ShareButton::_currencyPrize)
      .Field("_shareTitle", &ShareButton::_shareTitle)
      .Field("_priceText", &ShareButton::_priceText)
      .Field("_prefedText", &ShareButton::_prefedText);
  schema.Handler("OnButtonClick", &ShareButton::OnButtonClick);
}

void ShareButton::OnFirstFrame() {
  _button = GetComponent<engine::Button>();
  _button->Bind(*this, "OnButtonClick");
  const bool android = sdk::Device().Info().system == sdk::OperatingSystem::Android;
  _iconImage->SetSprite(android ? _androidBtnSprite : _iOSBtnSprite);
  _priceText->SetText(fmt::format("+ {}", fmt::group_digits(_currencyPrize)));
}

void ShareButton::OnDisable() {
  // Being hidden ends the routine that would have done this.
  if (_button) _button->SetInteractable(true);
}

void ShareButton::OnButtonClick() {
  _button->SetInteractable(false);
  StartRoutine(Share({sdk::Settings().productName, _shareTitle, _prefedText}));
}

Routine ShareButton::Share(sdk::ShareRequest request) {
  constexpr float kDelaySeconds = 0.4f;
  co_await engine::RealSeconds(kDelaySeconds);
  sdk::Device().Share(request);
  engine::LogInfo("Sharing");
  _button->SetInteractable(true);
  DidShare.Raise();
}

}  // namespace game

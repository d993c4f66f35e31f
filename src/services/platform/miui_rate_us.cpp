#include "services/platform/miui_rate_us.h"

#include "sdk/device.h"
#include "sdk/settings.h"

namespace game {

bool MiuiRateUS::OnInitialize() {
  _moduleObject = sdk::Device().RatingPlugin(sdk::Settings().ratingAppKey);
  return true;
}

void MiuiRateUS::showDialog(const std::string& title, const std::string& context) {
  if (_moduleObject) _moduleObject->showDialog(title, context);
}

}  // namespace game

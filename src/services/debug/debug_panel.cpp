/*
 * Builds the debug panel and the log console's panel on demand and connects them. Each `Instance`
 * keeps a static reference and makes its panel when that reference is empty. The panel's `LogOpen`
 * lives under `UIDebug`, while the objects it controls live under `LogCanvas`, so they are joined
 * in code here.
 */
#include "services/debug/debug_panel.h"

#include "engine/assets/templates.h"
#include "engine/canvas/button.h"
#include "services/billing/cash_shop_manager.h"
#include "services/debug/log_console.h"
#include "services/platform/miui_rate_us.h"
#include "ui/forms/foreground.h"

namespace game {

void UIDebug::Describe(Schema<UIDebug>& schema) {
  schema.Handler("show", &UIDebug::show)
      .Handler("hide", &UIDebug::hide)
      .Handler("onClickRateUS", &UIDebug::onClickRateUS)
      .Handler("onClickBuyGems", &UIDebug::onClickBuyGems);
}

UIDebug& UIDebug::Instance() {
  static Ref<UIDebug> _instance;
  if (_instance) return *_instance;
  _instance = CreateOnForeground<UIDebug>(LAYER);

  LogOpen& opener = *_instance->GetComponentInChildren<LogOpen>(engine::Search::IncludeInactive);
  Object& console = LogCanvas::Instance().GetObject();
  opener.panel = console;
  opener.text = console.GetComponentInChildren<LogTextShow>(engine::Search::IncludeInactive);
  // The close button sits in the console but calls the opener by handler name, so the name must
  // match the one registered in `LogOpen::Describe`.
  console.FindDescendant("Close")->GetComponent<engine::Button>()->Bind(opener, "closePanel");
  return *_instance;
}

void UIDebug::onClickRateUS() { MiuiRateUS::SingletonAndCreate(true, false)->showDialog(); }
void UIDebug::onClickBuyGems(int id) { CashShopManager::Singleton()->BuyProductById(id); }

LogCanvas& LogCanvas::Instance() {
  static Ref<LogCanvas> _instance;
  if (!_instance) {
    _instance = engine::Instantiate(*UIPrefabGround::Instance->getPrefab<LogCanvas>());
    _instance->GetObject().KeepAcrossScenes();
  }
  return *_instance;
}

}  // namespace game

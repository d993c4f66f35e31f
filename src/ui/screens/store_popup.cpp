#include "ui/screens/store_popup.h"

#include "core/boot/application_manager.h"
#include "core/data/cloud_data.h"
#include "core/data/common.h"
#include "core/economy/popup_manager.h"
#include "ui/forms/message_prompter.h"
#include "ui/screens/shop_form.h"

namespace game {
namespace {

struct Entrance {
  /// Its name in analytics.
  const char* place;
  /// From the middle of the gem page: its packs are at the top, its chests in between and its gems at the bottom.
  float scroll;
};

constexpr std::array<Entrance, 4> kEntrances = {
    {{"商城tap", -1076}, {"钻石弹窗", 1076}, {"failed solution页", 226}, {"促销浮层", 1076}}};

bool IsKnown(int way) { return way >= 0 && way < std::ssize(kEntrances); }

}  // namespace

void StorePopup::Describe(Schema<StorePopup>& schema) {
  schema.Field("type", &StorePopup::type)
      .Handler("openViaNormal", &StorePopup::openViaNormal)
      .Handler("openViaGem", &StorePopup::openViaGem)
      .Handler("OpenViaButton", &StorePopup::OpenViaButton);
}

StorePopup::TapType StorePopup::FirstPage() { return Common::CM_UseBuilder ? TapType::GEM : TapType::MECHA; }

void StorePopup::openViaNormal(int way) {
  type = FirstPage();
  OpenViaButton(way);
  if (IsKnown(way)) ApplicationManager::GameEvent("game_shop_show", kEntrances[way].place);
}

void StorePopup::openViaGem(int /*way*/) {
  type = TapType::GEM;
  OpenViaButton(kShopButton);
}

void StorePopup::OpenViaButton(int way) {
  if (!PopupManager::checkShop()) {
    return Toast(fmt::format("WILL OPEN IN LEVEL {}", CloudData::Current().shopOpenTime + 1), false);
  }
  const Ref<FormShop> shop = FormBase::ShowForm("FormShop")->GetComponent<FormShop>();
  // It may have been open already, under the popup that sends the player here.
  shop->GetObject().SetAsLastSibling();
  if (IsKnown(way)) shop->SetNeedmove(kEntrances[way].scroll);
}

void GemShopPopup::Describe(Schema<GemShopPopup>& schema) {
  schema.Handler("OpenByPlusButton", &GemShopPopup::OpenByPlusButton)
      .Handler("Open", &GemShopPopup::Open)
      .Handler("Close", &GemShopPopup::Close);
}

}  // namespace game

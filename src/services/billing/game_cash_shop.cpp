/*
 * Holds the table of products sold for real money and turns a confirmed purchase into progress. A
 * click goes through buyGem, which reports it and asks the shop to start buying; the grant happens
 * later, when BuyedProductOK is called with the confirmed item. That function reports the sale,
 * raises the purchase counters, applies the goods and saves, and the counters also decide which
 * first-purchase events and extras apply.
 */
#include "services/billing/game_cash_shop.h"

#include "core/boot/application_manager.h"
#include "core/boot/game_main.h"
#include "core/data/common.h"
#include "core/progress/merge_progress.h"
#include "services/ads/quv_admob_util.h"
#include "services/billing/cash_shop_manager.h"
#include "ui/screens/shop_form.h"

namespace game::GameCashShop {
namespace {

using enum IABCashShopItemStoreType;

constexpr int kHour = 3600;
constexpr int kCannonShellItem = 8;

/// Gem packs that are no longer sold; a click on one is still reported.
const std::map<int, const char*> kRetiredGemPacks = {{1, "gem50"}, {5, "gem800"}, {6, "gem1000"}};

// The analytics name follows the base gems only: 100 gems give "gem100", and the pack with a
// first-purchase extra is still "gem50".
CashShopItem GemPack(int id, const char* name, const char* storeId, float cash, CashShopGoods goods) {
  return {{id, storeId, Consumable, cash, name, ""},
          CashShopItemType::Normal,
          false,
          fmt::format("gem{}", goods.gems),
          goods};
}

CashShopItem Package(int id, const char* name, const char* storeId, float cash, IABCashShopItemStoreType storeType,
                     const char* typeText, CashShopGoods goods) {
  return {{id, storeId, storeType, cash, name, std::nullopt}, CashShopItemType::Normal, true, typeText, goods};
}

/// Counts a purchase, and reports it under `firstEvent` when it is the first that this counter has seen.
void Count(int& purchases, const char* firstEvent, const CashShopItem& item) {
  // Each counter has its own first time. A player whose first purchase is a package triggers the
  // overall and the package event; a gem pack bought later triggers only the gem event.
  if (purchases == 0) ApplicationManager::CustomEventEx("fb", firstEvent, item.StoreID, item.Cash);
  // Saturates, since a counter that wrapped round to 0 would report a first purchase again.
  purchases = tools::SaturatingAdd(purchases, 1);
}

void Grant(const CashShopGoods& goods, bool firstPurchase) {
  MergeProgress& progress = MergeProgress::Instance();
  if (goods.noAds) progress.isnoads = 1;
  // The extra counts only for a product that has gems of its own. Product 8 gives 50 + 50 = 100
  // gems as the first purchase ever, and 50 after that.
  if (goods.gems > 0) progress.ChangeGems(goods.gems + (firstPurchase ? goods.firstPurchaseGems : 0));
  // The three boost calls run for every product, with 0 seconds where it has no such boost. The
  // beginner's package passes 7200, 7200 and 3600.
  Common::AddBuffTime(Common::kFireBoost, goods.fireSeconds);
  Common::AddBuffTime(Common::kCoinBoost, goods.coinSeconds);
  Common::AddBuffTime(Common::kAutoMerge, goods.autoMergeSeconds);
  if (goods.cannonShells > 0) progress.AddItem(kCannonShellItem, goods.cannonShells);
  // Each purchase appends an entry and replaces none: buying the grand package twice adds 1.2
  // twice.
  if (goods.offlineMultiplier) progress.offlineParam.push_back(*goods.offlineMultiplier);
}

}  // namespace

// Built on the first call and never changed, so pointers to its items, such as those the shop's
// lookups return, stay valid until the program ends.
const std::vector<CashShopItem>& GetItemList() {
  // The Chinese texts are the packages' names on the analytics side: beginner, discount, grand and no ads.
  static const std::vector<CashShopItem> _itemList = {
      GemPack(2, "Gems 100", "id_cashshopitem_gem_100", 5.99f, {.gems = 100}),
      GemPack(3, "Gems 300", "id_cashshopitem_gem_300", 9.99f, {.gems = 300}),
      GemPack(4, "Gems 500", "id_cashshopitem_gem_500", 16.99f, {.gems = 500}),
      GemPack(7, "Gems 20", "id_cashshopitem_gem_20", 1.99f, {.gems = 20}),
      GemPack(8, "Gems 50", "id_cashshopitem_gem_50", 3.99f, {.gems = 50, .firstPurchaseGems = 50}),
      GemPack(9, "Gems 80", "id_cashshopitem_gem_80", 4.99f, {.gems = 80}),
      Package(kBeginnerPackage, "Beginner's Package", "id_cashshopitem_beginner", 3.99f, NonConsumable, "新手礼包",
              {.gems = 220,
               .fireSeconds = 2 * kHour,
               .coinSeconds = 2 * kHour,
               .autoMergeSeconds = kHour,
               .offlineMultiplier = 1.2f,
               .noAds = true}),
      Package(11, "Discount Package", "id_cashshopitem_discount", 9.99f, Consumable, "特惠礼包",
              {.gems = 300,
               .fireSeconds = kHour,
               .coinSeconds = kHour,
               .autoMergeSeconds = kHour,
               .offlineMultiplier = 1.1f}),
      Package(12, "Grand Package", "id_cashshopitem_grand", 16.99f, Consumable, "超级大礼包",
              {.gems = 500,
               .fireSeconds = 3 * kHour,
               .coinSeconds = 3 * kHour,
               .autoMergeSeconds = 2 * kHour,
               .cannonShells = 10,
               .offlineMultiplier = 1.2f}),
      Package(13, "NoAds Package", "id_cashshopitem_noads", 1.99f, NonConsumable, "去广告礼包", {.noAds = true}),
  };
  return _itemList;
}

void buyGem(const std::string& datanamed, int id) {
  // With the screen name "shop" and id 8 this reports "shop_8_buy_click", even for an id that is
  // not on sale.
  ApplicationManager::GameEvent(fmt::format("{}_{}_buy_click", datanamed, id), "none");
  CashShopManager& shop = *CashShopManager::Singleton();
  // The result is not looked at: the click events below go out even when the store refuses the
  // purchase.
  shop.BuyProductById(id);
  if (const CashShopItem* item = shop.GetProductById(id)) {
    ApplicationManager::GameEvent(item->isPackage ? "game_pack_buy_click" : "game_gem_buy_click", item->typeText);
  } else if (kRetiredGemPacks.contains(id)) {
    // A retired id is not in the item list, so the call above started no purchase and only the
    // click is recorded.
    ApplicationManager::GameEvent("game_gem_buy_click", kRetiredGemPacks.at(id));
  }
}

void BuyedProductOK(const CashShopItem& item) {
  MergeProgress& progress = MergeProgress::Instance();
  // Must be read before Count raises ispaid, or the first-purchase gems would never be granted.
  const bool firstPurchase = progress.ispaid == 0;
  if (progress.userLevel == 0) progress.userLevel = 1;
  QuvAdmobUtil::ReportIAPData("game_iap_success", item.StoreID, item.Cash, 1);
  Count(progress.ispaid, "mobile_purchase_1st", item);

  if (item.ID == kBeginnerPackage) progress.gotnewerpack = 1;
  Grant(item.goods, firstPurchase);

  if (item.isPackage) {
    // Packages and gem packs are counted apart, on top of the count of all purchases above.
    Count(progress.isbuygift, "mobile_purchase_pack_1st", item);
    ApplicationManager::GameEvent("game_pack_buy_ok", item.typeText);
  } else {
    Count(progress.isbuydiamond, "mobile_purchase_gem_1st", item);
    ApplicationManager::GameEvent("game_gem_buy_ok", item.typeText);
  }
  // Saves once, after the counters, flags and goods have all changed, so that they are stored
  // together and before any screen is touched.
  MergeProgress::Save();
  const Ref<FormShop> shop = GameMain::formShop();
  // The shop screen may not exist when the confirmation arrives; the grant does not depend on it.
  if (shop && item.ID == kBeginnerPackage) shop->refreshWithTapType(StorePopup::TapType::GEM);
}

}  // namespace game::GameCashShop

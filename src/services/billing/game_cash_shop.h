#pragma once

#include <vector>

#include "services/billing/iab_cash_shop.h"

namespace game {

enum class CashShopItemType { Invalided = -1, Normal, NoAds, Max };

/// What a product gives. Boosts are in seconds.
struct CashShopGoods {
  int gems = 0;
  /// On top of `gems`, when this is the player's first purchase ever.
  int firstPurchaseGems = 0;
  int fireSeconds = 0;
  int coinSeconds = 0;
  int autoMergeSeconds = 0;
  int cannonShells = 0;
  std::optional<float> offlineMultiplier;
  bool noAds = false;
};

struct CashShopItem : IABICashShopItem {
  CashShopItemType Type = CashShopItemType::Normal;
  /// A package of several goods, as against a pack of gems.
  bool isPackage = false;
  /// What analytics events call it.
  std::string typeText;
  CashShopGoods goods;
};

/// What is on sale for real money, and what a purchase does to the progress.
namespace GameCashShop {

inline constexpr int kBeginnerPackage = 10;

const std::vector<CashShopItem>& GetItemList();
/// What a product button does: reports the click under the screen's analytics name, and starts the purchase.
void buyGem(const std::string& datanamed, int id);
/// Grants a confirmed purchase, reports it and saves.
void BuyedProductOK(const CashShopItem& item);

}  // namespace GameCashShop
}  // namespace game

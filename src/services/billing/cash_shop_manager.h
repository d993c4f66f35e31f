#pragma once

#include "core/framework/singleton_manager.h"
#include "services/billing/game_cash_shop.h"

namespace game {

class IABManager;

/// Hands the products to the store, starts purchases, and has the confirmed ones granted.
class CashShopManager : public SingletonManager<CashShopManager>, public IABICashShopListener {
 public:
  const CashShopItem* GetProductById(int id) const override;
  const CashShopItem* GetProductByStoreId(const std::string& id) const override;

  /// These are false for an unknown product, or when the store refuses or is not ready.
  bool BuyProductById(int id) override { return BuyProduct(GetProductById(id)); }
  bool BuyProductByStoreId(const std::string& id) override { return BuyProduct(GetProductByStoreId(id)); }
  bool BuyProduct(const IABICashShopItem* item) override;
  bool RestoreBuyedProduct();

 private:
  bool OnInitialize() override;
  engine::Routine startInitializeIAP();
  void PurchaseOK(const std::string& id, const IABICashShopItem* item) override;

  engine::Ref<IABManager> _manager;
};

}  // namespace game

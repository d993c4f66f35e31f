#pragma once

#include <optional>
#include <string>

// "IAB" is in-app billing. These are the two things that the store bridge knows of the cash shop.
namespace game {

enum class IABCashShopItemStoreType { Consumable, NonConsumable, Max };

/// Something on sale for real money.
struct IABICashShopItem {
  int ID = 0;
  std::string StoreID;
  IABCashShopItemStoreType StoreType = IABCashShopItemStoreType::Consumable;
  /// In US dollars.
  float Cash = 0;
  std::string Name;
  std::optional<std::string> Desc;
};

/// The shop that sells the items and hears from the store, always on the main thread. An unknown item is none.
class IABICashShopListener {
 public:
  virtual ~IABICashShopListener() = default;

  virtual void InitializeIAPOK() {}
  virtual void InitializeIAPFail() {}
  virtual void RestoreProduct(bool /*result*/) {}
  virtual bool BuyProductById(int id) = 0;
  virtual bool BuyProductByStoreId(const std::string& id) = 0;
  virtual bool BuyProduct(const IABICashShopItem* item) = 0;
  virtual const IABICashShopItem* GetProductById(int id) const = 0;
  virtual const IABICashShopItem* GetProductByStoreId(const std::string& id) const = 0;
  virtual void PurchaseOK(const std::string& id, const IABICashShopItem* item) = 0;
  virtual void PurchaseFailed(const std::string& /*id*/, const IABICashShopItem*, const std::string& /*error*/) {}
};

}  // namespace game

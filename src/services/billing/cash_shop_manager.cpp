/*
 * Connects the product list to the store. At start it registers itself as the listener, waits
 * until the store bridge exists and then hands over the products. Purchases go out through
 * BuyProduct, and confirmed ones come back through PurchaseOK to be granted.
 */
#include "services/billing/cash_shop_manager.h"

#include "services/billing/iab_manager.h"

namespace game {
namespace {

template <class Key>
const CashShopItem* FindItem(Key IABICashShopItem::*field, const Key& key) {
  const std::vector<CashShopItem>& items = GameCashShop::GetItemList();
  const auto item = std::ranges::find(items, key, field);
  return item == items.end() ? nullptr : &*item;
}

}  // namespace

bool CashShopManager::OnInitialize() {
  engine::LogInfo("[Plover Cairn] CashShopManager Initialize ...");
  IABManager::SetCashShopListener(this);
  // Kept like this shop, or a scene reload would leave it without a store.
  _manager = IABManager::SingletonAndCreate(true, true);
  StartRoutine(startInitializeIAP());
  return true;
}

engine::Routine CashShopManager::startInitializeIAP() {
  while (!_manager->IsPreInitialized()) co_await engine::NextFrame();
  // These pointers outlive the routine, because GetItemList returns a static vector.
  std::vector<const IABICashShopItem*> items;
  for (const CashShopItem& item : GameCashShop::GetItemList()) items.push_back(&item);
  _manager->InitializeProducts(items);
}

const CashShopItem* CashShopManager::GetProductById(int id) const { return FindItem(&CashShopItem::ID, id); }

const CashShopItem* CashShopManager::GetProductByStoreId(const std::string& id) const {
  return FindItem(&CashShopItem::StoreID, id);
}

bool CashShopManager::BuyProduct(const IABICashShopItem* item) {
  // A lookup that finds nothing passes null, so this test covers purchases by either kind of id.
  return item && _manager && _manager->BuyProduct(*item);
}

bool CashShopManager::RestoreBuyedProduct() { return _manager && _manager->RestoreProduct(); }

void CashShopManager::PurchaseOK(const std::string& id, const IABICashShopItem*) {
  // Looked up again by store id because granting needs the goods, which the base type of the
  // passed item lacks.
  if (const CashShopItem* item = GetProductByStoreId(id)) GameCashShop::BuyedProductOK(*item);
}

}  // namespace game

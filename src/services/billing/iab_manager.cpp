/*
 * Stands between the cash shop and the store plugin. Before anything can be bought, the bridge is
 * created, the products are handed over, and OnInitializeIAP reports success. Answers from the
 * plugin's threads go through Post, which moves them to the main thread, where the On... methods
 * update the state and tell the shop. A count of undelivered answers lets a pause or quit deliver
 * them at once.
 */
#include "services/billing/iab_manager.h"

#include "services/analytics/analytics_names.h"
#include "services/main_thread.h"

namespace game {

using engine::LogInfo;

bool IABManager::OnPreInitialize() {
  // The bridge is built in place with a reference to this manager, and it stays in the optional
  // even when Initialize fails.
  if (!m_IABPurchase.emplace(*this).Initialize()) return false;
  LogInfo("[IABManager] <Initialize> finished.");
  return true;
}

std::optional<std::string> IABManager::LastError() const {
  return m_LastError.empty() ? std::nullopt : std::optional(m_LastError);
}

bool IABManager::InitializeProducts(const std::vector<const IABICashShopItem*>& items) {
  if (!m_IABPurchase) return false;
  LogInfo("[IABManager] <InitializeProducts> starting ...");
  // Cleared first, so a second call replaces the products and does not list them twice. Pointers
  // from GetProduct do not survive this.
  m_IABProductList.clear();
  for (const IABICashShopItem* item : items) {
    // Without a store id the store could not name the product, so it is left out and cannot be
    // bought.
    if (item->StoreID.empty()) continue;
    const bool consumable = item->StoreType == IABCashShopItemStoreType::Consumable;
    m_IABProductList.emplace_back(consumable ? IABProductType::CONSUME : IABProductType::NONCONSUME, item->StoreID,
                                  item->Cash, kPriceCurrency, item->Name, item->Desc);
  }
  return m_IABPurchase->InitializeProducts(m_IABProductList);
}

const IABProduct* IABManager::GetProduct(const std::string& id) const {
  const auto product = std::ranges::find(m_IABProductList, id, &IABProduct::Id);
  return product == m_IABProductList.end() ? nullptr : &*product;
}

bool IABManager::BuyProduct(const IABICashShopItem& item) {
  // Only a successful OnInitializeIAP sets this; OnInitializeOk alone does not open purchases.
  if (!m_IsInitialized) {
    LogInfo("[IABManager] BuyProductID FAIL. Not initialized.");
    return false;
  }
  m_BuyProductFlag = IABBuyProductFlag::Buying;
  const IABProduct* product = GetProduct(item.StoreID);
  if (!product) {
    LogInfo("[IABManager] BuyProduct: (FAIL) Not found product.");
    return false;
  }
  LogInfo("[IABManager] Buy product id: '{0}', purchasing ...", product->Id());
  return m_IABPurchase->PurchaseProduct(*product);
}

bool IABManager::RestoreProduct() {
  if (m_IsInitialized) m_BuyProductFlag = IABBuyProductFlag::Restore;
  return m_IsInitialized;
}

void IABManager::Post(std::function<void()> answer) {
  // Counted before it is queued, so DeliverPending can never see zero while an answer is on its
  // way into the queue.
  ++_pendingAnswers;
  PostToMainThread(*this, "store answer", [this, answer = std::move(answer)] {
    // Lowered before the answer runs. If the answer itself led to DeliverPending, the loop there
    // would otherwise wait for the very answer that is running.
    --_pendingAnswers;
    answer();
  });
}

// Loops on the count and not on the queue: an answer that another thread has counted but not yet
// queued is waited for as well.
void IABManager::DeliverPending() {
  while (_pendingAnswers > 0) SyncHandlers().CallHandlerList();
}

void IABManager::OnInitializeOk() {
  m_LastError.clear();
  m_BuyProductFlag = IABBuyProductFlag::Init;
  LogInfo("[IABManager] <OnInitialized>  ok.");
}

void IABManager::OnInitializeFail(const std::string& error) {
  m_LastError = error;
  m_BuyProductFlag = IABBuyProductFlag::Error;
  LogInfo("[IABManager] <OnInitializeFailed> Error:{}", error);
}

void IABManager::OnInitializeIAP(bool result, const std::string& error) {
  if (!result) {
    LogInfo("[IABManager] <Initialize IAP> error :{}", error);
    return m_CashShopListener->InitializeIAPFail();
  }
  // Set before the shop is told, so that it can already buy from within InitializeIAPOK.
  m_IsInitialized = true;
  m_CashShopListener->InitializeIAPOK();
  LogInfo("[IABManager] <Initialize IAP> finished.");
}

void IABManager::OnPurchaseOK(const std::string& id) {
  LogInfo("[IABManager] <OnPurchaseOK> Product: '{0}', {1}", id, engine::EnumName(m_BuyProductFlag));
  m_BuyProductFlag = IABBuyProductFlag::BuyedOk;
  // For an id the shop does not know, only the flag changes and nothing is granted.
  if (const IABICashShopItem* item = m_CashShopListener->GetProductByStoreId(id)) {
    m_CashShopListener->PurchaseOK(id, item);
  }
}

void IABManager::OnPurchaseFailed(const std::string& id, const std::string& error) {
  LogInfo("[IABManager] <OnPurchaseFailed> Product: '{0}', PurchaseFailureReason: {1}, {2}", id, error,
          engine::EnumName(m_BuyProductFlag));
  m_BuyProductFlag = IABBuyProductFlag::BuyedFail;
  m_LastError = error;
  // Unlike a success, a failure reaches the shop even for an unknown id, with a null item.
  m_CashShopListener->PurchaseFailed(id, m_CashShopListener->GetProductByStoreId(id), error);
}

}  // namespace game

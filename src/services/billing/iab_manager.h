#pragma once

#include "core/framework/singleton_manager.h"
#include "services/billing/iab_cash_shop.h"
#include "services/billing/iab_purchase.h"

namespace game {

enum class IABBuyProductFlag { Error, Unknow, Init, Restore, Buying, BuyedOk, BuyedFail };

/// The store as the cash shop sees it. It refuses purchases until the store has taken the products, and passes each
/// result back to the shop.
class IABManager : public SingletonManager<IABManager> {
 public:
  static void SetCashShopListener(engine::Ref<IABICashShopListener> listener) { m_CashShopListener = listener; }

  /// True once the bridge exists, even if it could not start.
  bool IsPreInitialized() const { return m_IABPurchase.has_value(); }
  bool IsInitialized() const { return m_IsInitialized; }
  std::optional<std::string> LastError() const;

  bool InitializeProducts(const std::vector<const IABICashShopItem*>& items);
  const IABProduct* GetProduct(const std::string& id) const;
  /// True when the purchase is under way; its result comes later.
  bool BuyProduct(const IABICashShopItem& item);
  /// Asks the store nothing.
  bool RestoreProduct();

 private:
  friend class IABPurchase;

  bool OnPreInitialize() override;
  // The player has paid for what is still queued, and there may be no further frame.
  void OnPause(bool) override { DeliverPending(); }
  void OnQuit() override { DeliverPending(); }

  /// For the plugin's threads.
  void Post(std::function<void()> answer);
  void DeliverPending();

  void OnInitializeOk();
  void OnInitializeFail(const std::string& error);
  void OnInitializeIAP(bool result, const std::string& error);
  void OnPurchaseOK(const std::string& id);
  void OnPurchaseFailed(const std::string& id, const std::string& error);

  static inline engine::Ref<IABICashShopListener> m_CashShopListener;

  std::string m_LastError;
  bool m_IsInitialized = false;
  IABBuyProductFlag m_BuyProductFlag = IABBuyProductFlag::Unknow;
  std::vector<IABProduct> m_IABProductList;
  std::atomic<int> _pendingAnswers = 0;
  std::optional<IABPurchase> m_IABPurchase;
};

}  // namespace game

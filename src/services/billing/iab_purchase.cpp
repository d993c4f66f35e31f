/*
 * Carries calls from the game to the billing plugin and the plugin's answers back to the manager.
 * `Initialize` has to find the plugin first, because the product and purchase calls return false
 * while the reference is empty. The answers about set-up and purchases are posted through the
 * manager with copies of their values, so the strings are still valid when the posted work runs
 * later.
 */
#include "services/billing/iab_purchase.h"

#include "services/billing/iab_manager.h"

namespace game {

IABPurchase::~IABPurchase() {
  if (_iabManagerObject) _iabManagerObject->RemoveListener(*this);
}

bool IABPurchase::Initialize() {
  _iabManagerObject = sdk::Billing();
  if (!_iabManagerObject) return false;
  if (!_publicKey.empty()) _iabManagerObject->setIabKey(_publicKey);
  _iabManagerObject->setDebugLoggingEnable(false);
  // The listener goes in before the plugin starts, so that an answer given during its `Initialize`
  // is not missed. If the listener is refused, the plugin is not started.
  if (!_iabManagerObject->AddListener(*this) || !_iabManagerObject->Initialize()) return false;
  engine::LogInfo("[IABPurchase] <Initialize> finished.");
  return true;
}

bool IABPurchase::InitializeProducts(const std::vector<IABProduct>& products) {
  return _iabManagerObject && _iabManagerObject->InitializeProducts(ProductsJson(products));
}

bool IABPurchase::PurchaseProduct(const IABProduct& product) {
  return _iabManagerObject && _iabManagerObject->Purchase(product.Id());
}

bool IABPurchase::OnInitialize() {
  _iabManager.Post([this] { _iabManager.OnInitializeOk(); });
  return true;
}

bool IABPurchase::OnInitializeFail(const std::string& error) {
  _iabManager.Post([this, error] { _iabManager.OnInitializeFail(error); });
  return true;
}

bool IABPurchase::OnInitializeIAP(bool result, const std::string& error) {
  _iabManager.Post([this, result, error] { _iabManager.OnInitializeIAP(result, error); });
  return result;
}

bool IABPurchase::OnPurchaseCompleted(const std::string& id, const std::string&, bool result,
                                      const std::string& error) {
  _iabManager.Post([=, this] { result ? _iabManager.OnPurchaseOK(id) : _iabManager.OnPurchaseFailed(id, error); });
  return true;
}

}  // namespace game

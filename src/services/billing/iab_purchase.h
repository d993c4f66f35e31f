#pragma once

#include "sdk/billing.h"
#include "services/billing/iab_product.h"

namespace game {

class IABManager;

using IABListener = sdk::VQIABListener;

/// The bridge to the billing plugin: it makes the calls, and hands each answer to the manager on the main thread.
class IABPurchase : public IABListener {
 public:
  explicit IABPurchase(IABManager& manager) : _iabManager(manager) {}
  ~IABPurchase() override;

  /// Takes effect in `Initialize`.
  void SetPublicKey(std::string key) { _publicKey = std::move(key); }
  bool Initialize();
  bool InitializeProducts(const std::vector<IABProduct>& products);
  /// False when the plugin is missing or refuses.
  bool PurchaseProduct(const IABProduct& product);

 private:
  bool OnInitialize() override;
  bool OnInitializeFail(const std::string& error) override;
  bool OnInitializeIAP(bool result, const std::string& error) override;
  bool OnPrePurchase(const std::string&, const std::string&) override { return true; }
  bool OnPurchaseCompleted(const std::string& id, const std::string& json, bool result,
                           const std::string& error) override;

  std::string _publicKey;
  /// When the game ends, the plugin may be the first to go.
  engine::Ref<sdk::VQIABManager> _iabManagerObject;
  IABManager& _iabManager;
};

}  // namespace game

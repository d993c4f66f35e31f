#pragma once

#include <optional>
#include <vector>

#include "sdk/billing.h"
#include "sdk/desktop/call_log.h"
#include "sdk/desktop/replies.h"

namespace sdk {

enum class StoreBehaviour {
  Ask,  ///< a card waits for the player's choice
  Buy,
  Cancel,
  Fail,
};

/// A store that takes no money. It remembers which once-only products it has sold.
class SimulatedStore : public VQIABManager {
 public:
  struct Product {
    std::string id;
    std::string title;
    std::string price;
    std::string currency;
    bool consumable = true;
  };

  SimulatedStore(CallLog& calls, Replies& replies) : _calls(calls), _replies(replies) {}

  void SetBehaviour(StoreBehaviour behaviour) { _behaviour = behaviour; }
  /// For tests that play the plugin's part themselves.
  VQIABListener* Listener() const { return _listener; }

  /// The product that waits for the player's choice, if any.
  const std::optional<Product>& Offered() const { return _offered; }
  void Answer(bool buy);

  void setIabKey(const std::string& key) override;
  void setDebugLoggingEnable(bool enable) override;
  bool AddListener(VQIABListener& listener) override;
  void RemoveListener(VQIABListener& listener) override;
  bool Initialize() override;
  bool InitializeProducts(const std::string& json) override;
  bool Purchase(const std::string& id) override;

 private:
  void Tell(std::function<void(VQIABListener&)> message);
  void Sell(const Product& product);
  void Refuse(const std::string& id, const std::string& error);

  CallLog& _calls;
  Replies& _replies;
  VQIABListener* _listener = nullptr;
  StoreBehaviour _behaviour = StoreBehaviour::Ask;
  std::vector<Product> _products;
  std::optional<Product> _offered;
};

}  // namespace sdk

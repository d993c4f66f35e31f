/*
 * Plays a shop from product list to receipt. InitializeProducts() fills the list that Purchase()
 * searches; a purchase is either refused or becomes the one pending offer, which Answer() settles
 * through Sell() or Refuse(). Results go through Tell() and the shared reply queue, so a call
 * returns before its outcome is heard. Ownership of once-only products is kept in the preferences,
 * under a key for each product.
 */
#include "sdk/desktop/simulated_store.h"

#include <algorithm>

#include "engine/store/key_value_store.h"

namespace sdk {
namespace {

constexpr const char* kService = "billing";
constexpr const char* kAlreadyOwned = "already owned";

std::string OwnedKey(const std::string& id) { return "simulated_store_owns_" + id; }
std::string Receipt(const std::string& id) { return engine::ToJson(engine::Value::Map{{"product_id", id}}); }

}  // namespace

void SimulatedStore::setIabKey(const std::string&) { _calls.Record(kService, "setIabKey", {kSecret}); }
void SimulatedStore::setDebugLoggingEnable(bool enable) { _calls.Record(kService, "setDebugLoggingEnable", {enable}); }

bool SimulatedStore::AddListener(VQIABListener& listener) {
  _calls.Record(kService, "AddListener");
  // There is one listener at a time, and a second replaces the first.
  _listener = &listener;
  return true;
}

void SimulatedStore::RemoveListener(VQIABListener& listener) {
  // A listener that has been replaced cannot remove its successor.
  if (_listener == &listener) _listener = nullptr;
}

bool SimulatedStore::Initialize() {
  _calls.Record(kService, "Initialize");
  Tell([](VQIABListener& listener) { listener.OnInitialize(); });
  return true;
}

bool SimulatedStore::InitializeProducts(const std::string& json) {
  _calls.Record(kService, "InitializeProducts", {json});
  const auto table = engine::ParseJson(json);
  // The old list goes even if the new one turns out to be bad.
  _products.clear();
  const bool accepted = table && (*table)["products"].IsList();
  if (accepted) {
    for (const engine::Value& entry : table->At("products").AsList()) {
      const engine::Value& data = entry["data"];
      // Only type 0 makes a product consumable; one of any other type is sold once.
      _products.push_back({data["product_id"].ToText(), data["title"].ToText(), data["price"].ToText(),
                           data["price_currency_code"].ToText(), entry["type"].ToText() == "0"});
    }
  }
  Tell([accepted](VQIABListener& listener) { listener.OnInitializeIAP(accepted, accepted ? "" : "bad products"); });
  return accepted;
}

bool SimulatedStore::Purchase(const std::string& id) {
  _calls.Record(kService, "Purchase", {id});
  const auto product = std::ranges::find(_products, id, &Product::id);
  // The first reason that holds is given: an owned product asked for during another purchase is
  // refused for that purchase, not for being owned.
  const char* refusal = product == _products.end()             ? "unknown product"
                        : _offered                             ? "another purchase is under way"
                        : engine::Prefs().HasKey(OwnedKey(id)) ? kAlreadyOwned
                                                               : nullptr;
  if (refusal) {
    Refuse(id, refusal);
    return false;
  }
  Tell([id](VQIABListener& listener) { listener.OnPrePurchase(id, Receipt(id)); });
  if (_behaviour == StoreBehaviour::Fail) {
    Refuse(id, "the store is unavailable");
    // Unlike the refusals above, this purchase had begun: the listener hears OnPrePurchase and
    // then the failure.
    return true;
  }
  // A copy, so the offer outlives a new product list.
  _offered = *product;
  if (_behaviour != StoreBehaviour::Ask) Answer(_behaviour == StoreBehaviour::Buy);
  return true;
}

void SimulatedStore::Answer(bool buy) {
  // Taking the offer out first makes a second answer do nothing.
  const auto product = std::exchange(_offered, std::nullopt);
  if (!product) return;
  buy ? Sell(*product) : Refuse(product->id, "cancelled");
}

void SimulatedStore::Sell(const Product& product) {
  Tell([product](VQIABListener& listener) {
    // Read before the flag is written, or the first sale would pass for a repeat.
    const bool owned = engine::Prefs().HasKey(OwnedKey(product.id));
    // Ownership reaches the disk in the same save as the goods, so a crash cannot leave one without the other.
    if (!product.consumable) engine::Prefs().SetInt(OwnedKey(product.id), 1);
    listener.OnPurchaseCompleted(product.id, Receipt(product.id), !owned, owned ? kAlreadyOwned : "");
  });
}

void SimulatedStore::Refuse(const std::string& id, const std::string& error) {
  Tell([id, error](VQIABListener& listener) { listener.OnPurchaseCompleted(id, "", false, error); });
}

void SimulatedStore::Tell(std::function<void(VQIABListener&)> message) {
  _replies.Post([this, message = std::move(message)] {
    // The listener is looked up at delivery. With none there the message is dropped, and a sale
    // then marks no ownership.
    if (_listener) message(*_listener);
  });
}

}  // namespace sdk

#pragma once

#include <string>

#include "engine/base/ref.h"

namespace sdk {

/// How the billing plugin reports back, on a thread of its choosing; `com.vqutil.VQIABListener` on Android.
class VQIABListener {
 public:
  virtual ~VQIABListener() = default;
  virtual bool OnInitialize() = 0;
  virtual bool OnInitializeFail(const std::string& error) = 0;
  /// The store has, or has not, accepted the products.
  virtual bool OnInitializeIAP(bool result, const std::string& error) = 0;
  virtual bool OnPrePurchase(const std::string& id, const std::string& json) = 0;
  virtual bool OnPurchaseCompleted(const std::string& id, const std::string& json, bool result,
                                   const std::string& error) = 0;
};

/// The studio's store-billing plugin; `com.vqutil.VQIABManager` on Android. False means that a call was refused.
class VQIABManager : public engine::Tracked {
 public:
  virtual void setIabKey(const std::string& key) = 0;
  virtual void setDebugLoggingEnable(bool enable) = 0;
  virtual bool AddListener(VQIABListener& listener) = 0;
  virtual void RemoveListener(VQIABListener& listener) = 0;
  virtual bool Initialize() = 0;
  virtual bool InitializeProducts(const std::string& json) = 0;
  virtual bool Purchase(const std::string& id) = 0;
};

/// None where the plugin is missing.
VQIABManager* Billing();

}  // namespace sdk

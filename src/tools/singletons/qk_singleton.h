/*
 * Holds one shared reference per class `T`, set by whichever comes first: the object's creation or
 * a call of `Instance`, which searches while the reference is empty. Both go through
 * `SetSingleton`, so `Init` may run before the object's own `OnCreate`. While the reference is
 * held, a second call on the same object does nothing.
 */
#pragma once

#include "engine/scene/scenes.h"
#include "tools/behaviour/brisk_behaviour.h"
#include "tools/logging/logger.h"

namespace tools {

/// A singleton on `BriskBehaviour`. Only one that lives across scenes does away with its duplicates.
template <class T>
class QKSingleton : public BriskBehaviour {
 public:
  static void Describe(engine::Schema<QKSingleton>& schema) {
    schema.Field("LiveAcrossScenes", &QKSingleton::LiveAcrossScenes);
  }

  /// Looks among the active objects only.
  static engine::Ref<T> Instance() {
    if (!_instance) {
      if (const engine::Ref<QKSingleton> found = engine::FindComponent<T>()) found->SetSingleton();
    }
    return _instance;
  }

  bool LiveAcrossScenes = false;

 protected:
  virtual void Init() {}

 private:
  void OnCreate() override { SetSingleton(); }
  void OnDestroy() override {
    if (!LiveAcrossScenes) _instance = nullptr;
  }

  void SetSingleton() {
    if (!_instance) {
      // Set before `Init`, so that an `Init` that calls `Instance` gets this object instead of
      // starting another search.
      _instance = static_cast<T*>(this);
      Init();
      if (LiveAcrossScenes) GetObject().KeepAcrossScenes();
    } else if (LiveAcrossScenes && _instance.Get() != this) {
      BriskLog::Log("Found duplicate of " + engine::TypeName<T>(), LogLevelType::Warn);
      GetObject().Destroy();
    }
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace tools

#pragma once

#include "engine/scene/scenes.h"

namespace tools {

/// Base of a manager that exists once in the scene and is reached through `T::instance()`.
///
/// Whichever comes first, its creation or a call of `instance`, sets it up, so managers may use each other in any
/// order. A subclass with a `Describe` of its own adds `schema.Base<QuillSingleton>()` if content sets the flag.
template <class T>
class QuillSingleton : public engine::Component {
 public:
  static void Describe(engine::Schema<QuillSingleton>& schema) {
    schema.Field("_dontDestroyOnLoad", &QuillSingleton::_dontDestroyOnLoad);
  }

  /// Finds it even on an inactive object; empty when the scene has none.
  static engine::Ref<T> instance() {
    if (!_instance) {
      _instance = engine::FindComponent<T>(engine::Search::IncludeInactive);
      if (_instance) static_cast<QuillSingleton&>(*_instance).Init();
    }
    return _instance;
  }

 protected:
  virtual void InternalInit() {}
  /// Runs only if `InternalInit` did.
  virtual void InternalOnDestroy() {}

  void OnCreate() override {
    if (!_instance) _instance = static_cast<T*>(this);
    if (IsTheInstance()) return Init();
    engine::LogError("Another instance of {0} already exist! Destroying self...", Class().name);
    DestroyComponent();
  }

  void OnDestroy() final {
    if (std::exchange(_isInitialized, false)) InternalOnDestroy();
    if (IsTheInstance()) _instance = nullptr;
  }

 private:
  bool IsTheInstance() const { return _instance.Get() == this; }

  void Init() {
    if (std::exchange(_isInitialized, true)) return;
    if (_dontDestroyOnLoad) GetObject().KeepAcrossScenes();
    InternalInit();
  }

  static inline engine::Ref<T> _instance;
  bool _isInitialized = false;
  bool _dontDestroyOnLoad = false;
};

}  // namespace tools

#pragma once

#include "core/framework/quill_behaviour_sync.h"
#include "engine/assets/templates.h"

namespace game {

/// The host object of that name, made if need be. With `keep` its name ends in "[KEEP]" and it survives scene loads.
engine::Object& FindAndCreateManager(const std::string& name, bool keep);

/// What the two kinds of application-wide service share: the first `T` to start up becomes the instance.
template <class T>
class SingletonBase : public QuillBehaviourSync {
 public:
  /// Never creates one; empty before it exists and after it is destroyed.
  static engine::Ref<T> Singleton() { return ms_instance; }

  void ProcessPreInitialize() override {
    if (!ms_instance) ms_instance = static_cast<T*>(this);
    QuillBehaviourSync::ProcessPreInitialize();
  }

 protected:
  static engine::Object& Host(bool keep) { return FindAndCreateManager("SingletonManager", keep); }

  static engine::Ref<T> Adopt(T& component) {
    ms_instance = component;
    static_cast<QuillBehaviourSync&>(component).Initialize();
    return ms_instance;
  }

 private:
  static inline engine::Ref<T> ms_instance;
};

/// A service that is found in the scene, or else made on an empty object.
template <class T>
class SingletonManager : public SingletonBase<T> {
 public:
  /// `relocate` moves one that was found under the host object; `keep` makes it survive scene loads.
  static engine::Ref<T> SingletonAndCreate(bool relocate, bool keep) {
    if (const engine::Ref<T> existing = SingletonManager::Singleton()) return existing;
    engine::Object& host = SingletonManager::Host(keep);
    const engine::Ref<T> found = engine::FindComponent<T>();
    if (!found)
      return SingletonManager::Adopt(engine::Object::Create(engine::TypeName<T>(), host).template AddComponent<T>());
    if (relocate || keep) found->GetObject().SetParent(host);
    return SingletonManager::Adopt(*found);
  }
};

/// A service that is made from the template named after its class.
template <class T>
class SingletonDynamicManager : public SingletonBase<T> {
 public:
  static engine::Ref<T> SingletonAndCreate(bool relocate, bool keep) {
    if (const engine::Ref<T> existing = SingletonDynamicManager::Singleton()) return existing;
    const engine::Ref<T> source = engine::LoadTemplate<T>(engine::TypeName<T>());
    if (!source) {
      engine::LogError("[SingletonDynamicManager] Error : the template of {} was not found", engine::TypeName<T>());
      return {};
    }
    const engine::Ref<engine::Object> parent = relocate || keep ? &SingletonDynamicManager::Host(keep) : nullptr;
    return SingletonDynamicManager::Adopt(engine::Instantiate(*source, parent));
  }
};

/// Base of the service that starts all the others.
template <class T>
using ApplicationT = SingletonManager<T>;

}  // namespace game

#pragma once

#include <vector>

#include "engine/assets/templates.h"
#include "tools/prelude.h"

namespace game {

/// The templates of the popups that are made on first use.
class UIPrefabGround : public Component {
 public:
  static void Describe(Schema<UIPrefabGround>& schema) { schema.Field("prefabs", &UIPrefabGround::prefabs); }

  /// The first template whose root has a `T`.
  template <class T>
  Ref<T> getPrefab() const {
    for (const Ref<Object>& prefab : prefabs) {
      if (const Ref<T> found = prefab ? prefab->GetComponent<T>() : Ref<T>()) return found;
    }
    return {};
  }

  static inline Ref<UIPrefabGround> Instance;

 private:
  // Known before any component is created, since one may toast from its own creation.
  void OnLoaded() override {
    if (!GetObject().IsTemplate()) Instance = this;
  }

  std::vector<Ref<Object>> prefabs;
};

/// The layers over the forms, lowest first.
class UIForefgroundLayer : public Component {
 public:
  static void Describe(Schema<UIForefgroundLayer>& schema) { schema.Field("layers", &UIForefgroundLayer::layers); }

  static inline Ref<UIForefgroundLayer> instance;
  std::vector<Ref<Object>> layers;

 private:
  void OnLoaded() override {
    if (!GetObject().IsTemplate()) instance = this;
  }
};

/// Marks the object that holds those layers.
class UIForegound : public Component {};

/// Copies the listed template that has a `T` onto a foreground layer; throws when the scene lacks either.
template <class T>
T& CreateOnForeground(int layer) {
  return engine::Instantiate(*UIPrefabGround::Instance->getPrefab<T>(), UIForefgroundLayer::instance->layers.at(layer));
}

}  // namespace game

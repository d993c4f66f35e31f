#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The engine's inside view of all objects: it holds the trees and runs the life cycle. Game code uses `Object`,
/// `Component` and scenes.h instead.
class World {
 public:
  /// The hidden parents of templates, of objects kept across loads, and of each loaded scene.
  static Object& TemplateHolder();
  static Object& KeptHolder();
  static Object& ActiveSceneHolder();
  static Object& NewSceneHolder();
  static void SetActiveSceneHolder(Object& holder);
  /// Tears the holder's objects down at once, and removes it.
  static void RemoveSceneHolder(Object& holder);
  /// The scenes' holders, then that of the kept objects.
  static std::vector<Object*> LiveHolders();

  /// Runs the callbacks that a new tree or component is due.
  static void Introduce(Object& root);
  static void Introduce(Component& component);
  /// Only `OnLoaded`, for trees that never come to life.
  static void NotifyLoaded(Object& root);
  static void NotifyParentChanged(Object& object, Keep keep);
  /// Brings the tree in line with its active switches.
  static void RefreshActivity(Object& root);
  static void RefreshRunning(Component& component);

  static void DestroyLater(Object& object, float delay);
  static void DestroyLater(Component& component);

  /// Components of scene objects whose class `matches` takes, oldest first.
  static std::vector<Ref<Component>> FindComponents(bool (*matches)(const Component&), Search search);

  // The steps of a frame.
  static void RunFirstFrames();
  static void RunFrames();
  static void RunLateFrames();
  static void DestroyDoomed();

  static void BroadcastPause(bool paused);
  static void BroadcastQuit();
  static void DestroyEverything();

 private:
  using Components = std::vector<Ref<Component>>;

  static std::unique_ptr<Object> NewHolder(bool active);
  static void UpdateActiveFlags(Object& object, Components& affected);
  static void Create(Component& component);
  static void Subscribe(Component& component);
  static void RunList(Components& list, Component::Subscription Component::*subscription, void (Component::*callback)(),
                      const char* what);
  static void TearDown(Object& root);
  static void Retire(Component& component);
};

}  // namespace engine

#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace engine {

enum class LoadMode { Single, Additive };

/// Loads and unloads the scenes of content/scenes, each known by its place in the build list. Loads and unloads
/// happen at the end of the frame, in the order asked.
class Scenes {
 public:
  static void SetBuildList(std::vector<std::string> names);
  static int Count();
  static const std::string& Name(int index);

  /// `Single` first unloads every scene, which spares only the objects kept across scenes. Throws on a bad index.
  static void Load(int index, LoadMode mode = LoadMode::Single);
  static void Unload(int index);
  /// Throws an `Error` with the first fault that would keep the scene from loading, having built its objects aside
  /// without bringing them to life; nothing of it stays.
  static void CheckLoads(int index);
  /// Carries out the pending loads and unloads now. Call it only between frames.
  static void ApplyPending();

  static bool IsLoaded(int index);
  /// In the order loaded.
  static std::vector<int> Loaded();
  /// The scene that new top-level objects join; -1 while none is loaded.
  static int Active();
  static void SetActive(int index);

  /// The top-level objects of all scenes, then the kept ones.
  static std::vector<Ref<Object>> Roots();
  static int ObjectCount();

  /// Raised after the scene's objects were created and enabled.
  static inline Event<int, LoadMode> SceneLoaded;
  static inline Event<int> SceneUnloaded;
  /// With the previous and the new index.
  static inline Event<int, int> ActiveSceneChanged;
};

/// The first active object of that name, or with a path such as "Canvas/Forms" that descendant of it.
Ref<Object> FindObject(std::string_view path);
std::vector<Ref<Object>> FindObjectsWithTag(std::string_view tag);
std::vector<Ref<Component>> FindComponents(bool (*matches)(const Component&), Search search);

/// Every `T` in the scenes, oldest first.
template <class T>
std::vector<Ref<T>> FindComponents(Search search = Search::ActiveOnly) {
  const auto matches = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
  std::vector<Ref<T>> found;
  for (const Ref<Component>& component : FindComponents(matches, search)) found.push_back(component.As<T>());
  return found;
}

template <class T>
Ref<T> FindComponent(Search search = Search::ActiveOnly) {
  const std::vector<Ref<T>> found = FindComponents<T>(search);
  return found.empty() ? Ref<T>() : found.front();
}

}  // namespace engine

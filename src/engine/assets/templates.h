#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The template at that path under content/templates, such as "UI/FormShop"; empty when there is none. It is a tree of
/// objects that never comes to life: read it, or copy it with `Instantiate`.
Ref<Object> LoadTemplate(std::string_view path);
/// Every template under a folder, sorted by path.
std::vector<Ref<Object>> LoadTemplates(std::string_view folder);

/// A component of the template's root. A data asset is just that: a template with one component that is only read.
template <class T>
Ref<T> LoadTemplate(std::string_view path) {
  const Ref<Object> root = LoadTemplate(path);
  return root ? root->GetComponent<T>() : Ref<T>();
}

template <class T>
std::vector<Ref<T>> LoadTemplates(std::string_view folder) {
  std::vector<Ref<T>> found;
  for (const Ref<Object>& root : LoadTemplates(folder)) {
    if (const Ref<T> component = root->GetComponent<T>()) found.push_back(component);
  }
  return found;
}

/// Copies a template or a scene object, with its name and local placement, under `parent` or into the active scene.
/// If the copy is active, its components are created and enabled before this returns.
Object& Instantiate(const Object& source, Ref<Object> parent = {});
/// The same, at a place in the world.
Object& Instantiate(const Object& source, const Vec3& position, const Quat& rotation, Ref<Object> parent = {});

/// Copies a component's whole object, and returns the copy's `T`.
template <std::derived_from<Component> T, class... Placement>
T& Instantiate(const T& source, Placement&&... placement) {
  return *Instantiate(source.GetObject(), placement...).template GetComponent<T>();
}

}  // namespace engine

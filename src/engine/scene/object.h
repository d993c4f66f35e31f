#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/schema/schema.h"

namespace engine {

class Component;

/// Whether a search also looks at inactive objects.
enum class Search { ActiveOnly, IncludeInactive };

/// What re-parenting leaves unchanged.
enum class Keep { WorldPlacement, LocalPlacement };

/// A named, placed thing in a scene or a template. It owns its children and its components; everyone else holds a
/// `Ref` to it.
class Object final : public Tracked {
 public:
  /// A new, empty object under `parent`, or at the top of the active scene.
  static Object& Create(std::string name, Ref<Object> parent = {});
  Object(const Object&) = delete;
  ~Object() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  /// The names from the top down, joined by '/'.
  std::string Path() const;
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  /// Its own switch; `IsActive` also asks its ancestors'.
  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActive() const { return _active; }
  void SetActive(bool active);
  /// Part of a template: readable, never active.
  bool IsTemplate() const;

  /// Removes the object and all under it at the end of the frame; until then it is fully usable.
  void Destroy();
  /// The same, after that much game time.
  void Destroy(float delay);
  /// `Destroy` was called on this very object.
  bool IsDoomed() const { return _doomed; }
  /// Makes its top-level ancestor survive scene loads.
  void KeepAcrossScenes();

  // Hierarchy

  /// Empty at the top level.
  Ref<Object> Parent() const { return _parent && _parent->_parent ? _parent : nullptr; }
  /// Makes it the last child of `parent`; with none, a top-level object of its scene.
  void SetParent(Ref<Object> parent, Keep keep = Keep::WorldPlacement);
  Object& Root();
  /// Also true of itself.
  bool IsInside(const Object& ancestor) const;
  int ChildCount() const { return static_cast<int>(_children.size()); }
  /// Throws when there is no such child.
  Object& Child(int index) const;
  /// A snapshot, so the loop may add or move children.
  std::vector<Ref<Object>> Children() const;
  /// Follows child names such as "Panel/Title"; empty when one is missing.
  Ref<Object> Find(std::string_view path) const;
  /// The shallowest descendant of that name.
  Ref<Object> FindDescendant(std::string_view name) const;
  int SiblingIndex() const;
  /// An index beyond either end means that end.
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(_parent->ChildCount()); }

  /// Calls `visit(Object&)` on itself and its descendants, parents first. `visit` must not change the hierarchy.
  template <class Visit>
  void ForEachInTree(Visit&& visit, Search search = Search::IncludeInactive) {
    visit(*this);
    for (const auto& child : _children) {
      if (child->_activeSelf || search == Search::IncludeInactive) child->ForEachInTree(visit, search);
    }
  }

  // Placement

  const Vec3& LocalPosition() const { return _position; }
  const Quat& LocalRotation() const { return _rotation; }
  const Vec3& LocalScale() const { return _scale; }
  Vec3 LocalEuler() const { return ToEuler(_rotation); }
  void SetLocalPosition(const Vec3& position);
  void SetLocalRotation(const Quat& rotation);
  void SetLocalScale(const Vec3& scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
  void SetLocalEuler(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

  const Mat4& WorldMatrix() const {
    if (_worldStale) UpdateWorld();
    return _world;
  }
  Vec3 Position() const { return WorldMatrix()[3]; }
  Quat Rotation() const;
  /// The product of the scales down to this object.
  Vec3 WorldScale() const;
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void SetPosition(const Vec3& position);
  void SetRotation(const Quat& rotation);
  /// Does nothing for a zero direction.
  void SetForward(const Vec3& direction);
  void LookAt(const Vec3& point) { SetForward(point - Position()); }
  /// Turns about its own axes.
  void Rotate(const Vec3& degrees) { SetLocalRotation(glm::normalize(_rotation * FromEuler(degrees))); }
  Vec3 LocalToWorld(const Vec3& point) const { return WorldMatrix() * Vec4(point, 1); }
  Vec3 WorldToLocal(const Vec3& point) const;

  // Components. `T` may be a base class or an interface.

  /// On an active object the new component is created and enabled before this returns.
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(ClassOf<T>()));
  }
  Component& AddComponent(const ClassInfo& type);
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  T& GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? *found : AddComponent<T>();
  }
  /// On itself or the nearest ancestor that has one, active or not.
  template <class T>
  Ref<T> GetComponentInParent() const;
  /// On itself or a descendant, depth first. `ActiveOnly` skips the branches that are switched off.
  template <class T>
  Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly);

 private:
  friend class World;
  friend class ObjectBuilder;

  explicit Object(std::string name);
  /// These two run no callbacks.
  Object& NewChild(std::string name);
  Component& Attach(const ClassInfo& type);
  std::unique_ptr<Object> Detach();
  void MarkMoved();
  void UpdateWorld() const;

  // Every tree hangs under a hidden holder, which is the only kind of object without a `_parent`.
  Object* _parent = nullptr;
  std::vector<std::unique_ptr<Object>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _active = false;
  bool _doomed = false;
  bool _dying = false;
  mutable bool _worldStale = true;
  int _layer = 0;
  Vec3 _position{0};
  Quat _rotation = kNoRotation;
  Vec3 _scale{1};
  mutable Mat4 _world{1};
  std::string _name;
  std::string _tag;
};

// A template in `C` as well, so that `Component` need not be complete until the call.
template <class T, class C>
Ref<T> AsComponent(C& component) {
  return {dynamic_cast<T*>(&component), component.GetLifetime()};
}

template <class T>
Ref<T> Object::GetComponent() const {
  for (const auto& component : _components) {
    if (const Ref<T> found = AsComponent<T>(*component)) return found;
  }
  return {};
}

template <class T>
std::vector<Ref<T>> Object::GetComponents() const {
  std::vector<Ref<T>> all;
  for (const auto& component : _components) {
    if (const Ref<T> found = AsComponent<T>(*component)) all.push_back(found);
  }
  return all;
}

template <class T>
Ref<T> Object::GetComponentInParent() const {
  const Ref<T> found = GetComponent<T>();
  return found || !_parent ? found : _parent->GetComponentInParent<T>();
}

template <class T>
Ref<T> Object::GetComponentInChildren(Search search) const {
  if (const Ref<T> found = GetComponent<T>()) return found;
  for (const auto& child : _children) {
    if (!child->_activeSelf && search == Search::ActiveOnly) continue;
    if (const Ref<T> found = child->GetComponentInChildren<T>(search)) return found;
  }
  return {};
}

template <class T>
std::vector<Ref<T>> Object::GetComponentsInChildren(Search search) {
  std::vector<Ref<T>> all;
  ForEachInTree(
      [&](const Object& object) {
        for (const Ref<T>& found : object.GetComponents<T>()) all.push_back(found);
      },
      search);
  return all;
}

}  // namespace engine

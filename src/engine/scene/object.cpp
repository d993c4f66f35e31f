/*
 * Keeps the tree of objects: who owns whom, where each one lies and how it is found. A parent owns
 * its children by `unique_ptr` and each child points back with a raw `_parent`, so a move takes
 * the object out with Detach and puts it into a list again at once. A change of local placement
 * marks the subtree stale, and world matrices are worked out again when next read. Activity,
 * callbacks and destruction are left to World.
 */
#include "engine/scene/object.h"

#include <deque>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Divides axis by axis; an axis squashed to nothing cannot be undone and keeps its value.
Vec3 Unscale(Vec3 value, const Vec3& scale) {
  for (int axis = 0; axis < 3; ++axis) {
    if (scale[axis] != 0) value[axis] /= scale[axis];
  }
  return value;
}

}  // namespace

Object::Object(std::string name) : _name(std::move(name)) {}

// Defined here, where Component is complete; the header only declares it, and deleting
// `_components` needs the whole type.
Object::~Object() = default;

Object& Object::Create(std::string name, Ref<Object> parent) {
  Object& object = (parent ? *parent : World::ActiveSceneHolder()).NewChild(std::move(name));
  World::RefreshActivity(object);
  return object;
}

std::string Object::Path() const { return Parent() ? _parent->Path() + "/" + _name : _name; }

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  World::RefreshActivity(*this);
}

bool Object::IsTemplate() const { return IsInside(World::TemplateHolder()); }

void Object::Destroy() {
  if (IsTemplate()) throw Error("cannot destroy the template {}; destroy a copy of it", Path());
  if (!std::exchange(_doomed, true)) World::DestroyLater(*this, 0);
}

void Object::Destroy(float delay) { delay > 0 ? World::DestroyLater(*this, delay) : Destroy(); }

void Object::KeepAcrossScenes() { Root().SetParent(World::KeptHolder()); }

void Object::SetParent(Ref<Object> parent, Keep keep) {
  // With no parent given, this is the holder above its present root, so the object stays in its
  // scene.
  Object& holder = parent ? *parent : *Root()._parent;
  if (&holder == _parent) return;
  if (holder.IsInside(*this)) throw Error("cannot put {} inside itself", Path());

  // Read before the move; afterwards these would be measured through the new parent.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = WorldScale();
  holder._children.push_back(Detach());
  _parent = &holder;
  MarkMoved();
  if (keep == Keep::WorldPlacement) {
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 2 under a holder of scale 4 becomes a local scale of 0.5.
    SetLocalScale(Unscale(scale, holder.WorldScale()));
  }
  World::NotifyParentChanged(*this, keep);
  World::RefreshActivity(*this);
}

Object& Object::Root() { return Parent() ? _parent->Root() : *this; }

// Follows `_parent` and not Parent(), so it reaches the hidden holders; IsTemplate relies on that.
bool Object::IsInside(const Object& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsInside(ancestor));
}

Object& Object::Child(int index) const {
  if (index < 0 || index >= ChildCount()) throw Error("{} has no child number {}", Path(), index);
  return *_children[index];
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> children;
  children.reserve(_children.size());
  for (const auto& child : _children) children.emplace_back(child.get());
  return children;
}

Ref<Object> Object::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : _children) {
    if (child->_name != path.substr(0, slash)) continue;
    // Commits to the first child of that name: with two children `Panel`, only the second of which
    // has a `Title`, `Panel/Title` finds nothing.
    return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
  }
  return {};
}

Ref<Object> Object::FindDescendant(std::string_view name) const {
  for (std::deque<const Object*> open{this}; !open.empty(); open.pop_front()) {
    for (const auto& child : open.front()->_children) {
      if (child->_name == name) return child.get();
      open.push_back(child.get());
    }
  }
  return {};
}

int Object::SiblingIndex() const {
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  std::unique_ptr<Object> self = Detach();
  auto& siblings = _parent->_children;
  // The object is already out of the list here: of three children two are left, so the index 3
  // from SetAsLastSibling is clamped to 2, the end.
  siblings.insert(siblings.begin() + std::clamp(index, 0, _parent->ChildCount()), std::move(self));
}

void Object::SetLocalPosition(const Vec3& position) {
  _position = position;
  MarkMoved();
}

void Object::SetLocalRotation(const Quat& rotation) {
  _rotation = rotation;
  MarkMoved();
}

void Object::SetLocalScale(const Vec3& scale) {
  _scale = scale;
  MarkMoved();
}

Quat Object::Rotation() const { return _parent ? _parent->Rotation() * _rotation : _rotation; }

Vec3 Object::WorldScale() const { return _parent ? _parent->WorldScale() * _scale : _scale; }

void Object::SetPosition(const Vec3& position) { SetLocalPosition(_parent->WorldToLocal(position)); }

void Object::SetRotation(const Quat& rotation) {
  SetLocalRotation(glm::normalize(glm::conjugate(_parent->Rotation()) * rotation));
}

void Object::SetForward(const Vec3& direction) {
  if (Normalized(direction) != Vec3(0)) SetRotation(LookRotation(direction));
}

Vec3 Object::WorldToLocal(const Vec3& point) const {
  if (!_parent) return point;
  // Undoes the placement in reverse order: for a top-level object at x = 10 with scale 2 and no
  // rotation, 14 becomes (14 - 10) / 2 = 2.
  return Unscale(glm::conjugate(_rotation) * (_parent->WorldToLocal(point) - _position), _scale);
}

Component& Object::AddComponent(const ClassInfo& type) {
  Component& component = Attach(type);
  World::Introduce(component);
  return component;
}

Object& Object::NewChild(std::string name) {
  Object& child = *_children.emplace_back(new Object(std::move(name)));
  child._parent = this;
  return child;
}

Component& Object::Attach(const ClassInfo& type) {
  if (!type.create) throw Error("{} is not a component that can be made", type.name);
  // `_object` is still null while the constructor runs, so a component cannot ask for its object
  // there.
  Component& component = *_components.emplace_back(type.create());
  component._object = this;
  component._class = &type;
  return component;
}

// Leaves `_parent` as it was, which SetSiblingIndex uses; dropping the result would destroy the
// object.
std::unique_ptr<Object> Object::Detach() {
  const auto place = _parent->_children.begin() + SiblingIndex();
  std::unique_ptr<Object> self = std::move(*place);
  _parent->_children.erase(place);
  return self;
}

void Object::MarkMoved() {
  // Everything under a stale object is stale already.
  if (std::exchange(_worldStale, true)) return;
  for (const auto& child : _children) child->MarkMoved();
}

void Object::UpdateWorld() const {
  const Mat4 local = ComposeMatrix(_position, _rotation, _scale);
  // Asking the parent brings its matrix up to date first, so nothing fresh lies under a stale
  // object, as MarkMoved assumes.
  _world = _parent ? _parent->WorldMatrix() * local : local;
  _worldStale = false;
}

}  // namespace engine

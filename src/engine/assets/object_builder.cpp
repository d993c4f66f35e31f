/*
 * Builds trees in two passes: Add makes the objects and attaches the components, noting each
 * component with its unread values, and ReadFields fills those in once every possible target
 * exists. Faults of both passes gather in one string, thrown at the end of ReadFields. Clone works
 * apart from this: it copies a tree while pairing each original with its copy, then uses the pairs
 * to redirect references.
 */
#include "engine/assets/object_builder.h"

#include "engine/canvas/rect_transform.h"

namespace engine {
namespace {

/// The fields that measure something, which cannot be less than nothing.
constexpr std::string_view kSizeFields[] = {"size", "minSize", "cellSize", "radius"};

/// A size below zero draws nothing, or draws it inside out. A rectangle's size on an axis that its anchors stretch is
/// added to the parent's, and may be.
void ExpectNoSizeBelowZero(const Component& component, std::string_view field, const Value& value) {
  if (std::ranges::find(kSizeFields, field) == std::end(kSizeFields)) return;
  const auto* rect = dynamic_cast<const RectTransform*>(&component);
  // A single number is treated as a list of one, so "radius" and "size" share the loop.
  const Value::List& axes = value.IsList() ? value.AsList() : Value::List{value};
  for (size_t axis = 0; axis < axes.size(); ++axis) {
    // With x anchors 0 and 1, a width of -20 means 20 less than the parent's and passes; with
    // equal anchors it fails.
    const bool stretched = rect && axis < 2 && rect->GetAnchors().min[axis] != rect->GetAnchors().max[axis];
    if (axes[axis].IsNumber() && axes[axis].AsDouble() < 0 && !stretched) {
      (value.IsList() ? axes[axis] : value).Fail(fmt::format("'{}' cannot be below zero", field));
    }
  }
}

template <class Action>
void CollectFault(std::string& faults, Action action) {
  // Only an Error is caught and noted, one to a line; other exceptions go through and end the
  // build.
  try {
    action();
  } catch (const Error& error) {
    faults += fmt::format("{}{}", faults.empty() ? "" : "\n", error.what());
  }
}

}  // namespace

Object& ObjectBuilder::Add(const Value& node, Object& parent) {
  Object& object = parent.NewChild("");
  // Each key is tried on its own, so one bad key does not keep the rest from being checked.
  for (const auto& member : node.AsMap()) CollectFault(_faults, [&] { Apply(object, member.first, member.second); });
  return object;
}

void ObjectBuilder::Apply(Object& object, const std::string& key, const Value& value) {
  if (key == "position" || key == "rotation" || key == "scale") Range{}.Expect(value, key);
  if (key == "name") {
    FromValue(value, object._name);
  } else if (key == "tag") {
    FromValue(value, object._tag);
  } else if (key == "layer") {
    object._layer = LayerNamed(value.AsString());
  } else if (key == "active") {
    FromValue(value, object._activeSelf);
  } else if (key == "position") {
    FromValue(value, object._position);
  } else if (key == "rotation") {
    FromValue(value, object._rotation);
  } else if (key == "scale") {
    FromValue(value, object._scale);
  } else if (key == "children") {
    // Children go through Add again, so their components join the same unread list and their
    // faults the same text.
    for (const Value& child : value.AsList()) Add(child, object);
  } else {
    // "Tween#2" is a second Tween on the same object.
    const ClassInfo* type = FindClass(key.substr(0, key.find('#')));
    // Without a '#', find gives npos and the whole key is the class name.
    if (!type || !type->create) value.Fail(fmt::format("'{}' is no key of an object and no registered component", key));
    // Only a pointer to the values is kept, which is why the node has to outlive ReadFields.
    _unread.emplace_back(&object.Attach(*type), &value);
  }
}

void ObjectBuilder::ReadFields() {
  for (const auto& [component, fields] : _unread) {
    // Paths in the fields are looked up from the component's own object.
    const ReadContext context{.scope = component->_object, .strict = true};
    for (const auto& field : fields->AsMap()) {
      CollectFault(_faults, [&] {
        if (field.first == "enabled") return FromValue(field.second, component->_enabled);
        // The cast to void* gives the address of the whole derived object, whatever its place as a
        // Component within it.
        component->_class->Set(dynamic_cast<void*>(component), field.first, field.second, context);
      });
    }
  }
  // Once all are read, since the anchors may come after the size, and what a name is looked up in after the name.
  for (const auto& [component, fields] : _unread) {
    for (const auto& field : fields->AsMap()) {
      CollectFault(_faults, [&] { ExpectNoSizeBelowZero(*component, field.first, field.second); });
    }
    CollectFault(_faults, [&] { component->_class->CheckNames(dynamic_cast<const void*>(component), *fields); });
  }
  if (!_faults.empty()) throw Error("{}", _faults);
}

Object& ObjectBuilder::Clone(const Object& source, Object& parent) {
  // Built aside first, since `parent` may lie inside `source`.
  Object workbench("");
  Twins twins;
  Object& copy = CopyTree(source, workbench, twins);
  // Ownership moves from the workbench to the new parent, and the back pointer has to be set along
  // with it.
  parent._children.push_back(copy.Detach());
  copy._parent = &parent;

  // Sorted by original address, so that each reference can be found by binary search.
  std::ranges::sort(twins);
  const Remap remap = [&twins](const Tracked* target) {
    const auto found = std::ranges::lower_bound(twins, target, {}, &Twins::value_type::first);
    // A target outside the copied tree has no twin and gives null.
    return found != twins.end() && found->first == target ? found->second : nullptr;
  };
  // Relinking waits for the whole copy, since a reference may lead to an object that is copied
  // later.
  copy.ForEachInTree([&](const Object& object) {
    for (const auto& component : object._components) {
      component->_class->Relink(dynamic_cast<void*>(component.get()), remap);
    }
  });
  return copy;
}

Object& ObjectBuilder::CopyTree(const Object& source, Object& parent, Twins& twins) {
  Object& copy = parent.NewChild(source._name);
  copy._tag = source._tag;
  copy._layer = source._layer;
  copy._activeSelf = source._activeSelf;
  copy._position = source._position;
  copy._rotation = source._rotation;
  copy._scale = source._scale;
  twins.emplace_back(&source, &copy);
  for (const auto& component : source._components) {
    Component& twin = copy.Attach(*component->_class);
    twin._enabled = component->_enabled;
    twin._class->Copy(dynamic_cast<const void*>(component.get()), dynamic_cast<void*>(&twin));
    twins.emplace_back(component.get(), &twin);
  }
  for (const auto& child : source._children) CopyTree(*child, copy, twins);
  return copy;
}

}  // namespace engine

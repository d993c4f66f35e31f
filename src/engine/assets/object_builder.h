#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Makes object trees, from baked documents or as copies, without running any callback.
class ObjectBuilder {
 public:
  /// Makes the node's objects and components under `parent`. The node must outlive `ReadFields`.
  Object& Add(const Value& node, Object& parent);
  /// Fills in the fields, now that everything they may refer to exists. Throws one `Error` listing every fault.
  void ReadFields();

  /// Copies the tree and its schema fields; references into the tree lead into the copy.
  static Object& Clone(const Object& source, Object& parent);

 private:
  using Twins = std::vector<std::pair<const Tracked*, Tracked*>>;

  void Apply(Object& object, const std::string& key, const Value& value);
  static Object& CopyTree(const Object& source, Object& parent, Twins& twins);

  std::vector<std::pair<Component*, const Value*>> _unread;
  std::string _faults;
};

}  // namespace engine

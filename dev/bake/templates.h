#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace bake {

/// Turns a template as authored (with `extends`, `model`, parameters and patches; see docs/content.md) into the plain
/// tree of objects that the engine loads.
class TemplateExpander {
 public:
  /// `contentFolder` holds templates/ and theme.yaml. Models are read baked, from the engine's content root.
  explicit TemplateExpander(std::string contentFolder);

  /// Adds a template that others may extend, as if it were a file.
  void AddSource(const std::string& path, engine::Value source);
  const engine::Value& Source(const std::string& path, const engine::Value& origin = {});
  engine::Value Expand(const engine::Value& source, const engine::Value& arguments = {});

 private:
  engine::Value ExpandNode(const engine::Value& node);
  engine::Value Inherited(const engine::Value& node);
  void Apply(engine::Value& target, const engine::Value& node);
  void AddChild(engine::Value& target, const engine::Value& child);
  void Patch(engine::Value& target, const std::string& path, const engine::Value& patch);

  std::string _folder;
  engine::Value _theme;
  std::map<std::string, engine::Value> _sources;
  std::vector<std::string> _extending;
};

}  // namespace bake

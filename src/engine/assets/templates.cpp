/*
 * Loads templates once each and copies them into the world. A loaded tree is kept by path under
 * the template holder, and later calls return that same tree. Both forms of Instantiate clone
 * first, report the new parent, and bring the copy to life last, through World::Introduce.
 */
#include "engine/assets/templates.h"

#include "engine/assets/documents.h"
#include "engine/assets/object_builder.h"
#include "engine/base/static.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

Static<std::map<std::string, Ref<Object>, std::less<>>> loaded;

Object& CloneUnder(const Object& source, Ref<Object> parent) {
  Object& copy = ObjectBuilder::Clone(source, parent ? *parent : World::ActiveSceneHolder());
  World::NotifyParentChanged(copy, Keep::LocalPlacement);
  return copy;
}

}  // namespace

Ref<Object> LoadTemplate(std::string_view path) {
  // A document provided after this path was loaded has no effect on the tree kept here.
  if (const auto found = loaded->find(path); found != loaded->end()) return found->second;
  const auto document = LoadDocument(fmt::format("templates/{}", path));
  // A miss is not remembered, so a document provided later can still be found.
  if (!document) return {};

  ObjectBuilder builder;
  Object& root = builder.Add(*document, World::TemplateHolder());
  // Listed before its fields are read, so that templates may refer to each other.
  loaded->emplace(path, root);
  builder.ReadFields();
  World::NotifyLoaded(root);
  return root;
}

std::vector<Ref<Object>> LoadTemplates(std::string_view folder) {
  std::vector<Ref<Object>> roots;
  for (const std::string& name : ListDocuments(fmt::format("templates/{}", folder))) {
    roots.push_back(LoadTemplate(fmt::format("{}/{}", folder, name)));
  }
  return roots;
}

Object& Instantiate(const Object& source, Ref<Object> parent) {
  Object& copy = CloneUnder(source, parent);
  World::Introduce(copy);
  return copy;
}

Object& Instantiate(const Object& source, const Vec3& position, const Quat& rotation, Ref<Object> parent) {
  Object& copy = CloneUnder(source, parent);
  // The place is set before Introduce, so components that come to life there already find it.
  copy.SetPosition(position);
  copy.SetRotation(rotation);
  World::Introduce(copy);
  return copy;
}

}  // namespace engine

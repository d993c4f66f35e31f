/*
 * Turns what content writes as a reference into a live object or component. ResolveReference takes
 * null, a lent value or a path. A path is walked by ResolvePath, whose first name is searched
 * outwards by FindNearest, and the object it reaches or its first fitting component is the answer.
 * Lent values skip the paths: they carry an index into a list shared by the file.
 */
#include "engine/assets/references.h"

#include "engine/assets/templates.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

constexpr std::string_view kTemplatePrefix = "res:";

constexpr std::string_view kLentKey = "lent";

std::vector<Ref<Tracked>> lent;

using Matcher = std::function<bool(const Object&)>;

/// Searches `level` and then its descendants, one depth at a time.
Object* FindShallowest(std::vector<Ref<Object>> level, const Matcher& matches, std::string_view wanted,
                       const Value& origin) {
  while (!level.empty()) {
    Object* found = nullptr;
    std::vector<Ref<Object>> below;
    // The whole level is looked at even after a match, so a second match at the same depth is
    // reported instead of the first one winning.
    for (const Ref<Object>& object : level) {
      if (matches(*object)) {
        if (found) origin.Fail(fmt::format("the {} could be {} or {}", wanted, found->Path(), object->Path()));
        found = object.Get();
      }
      for (int i = 0; i < object->ChildCount(); ++i) below.emplace_back(object->Child(i));
    }
    if (found) return found;
    level = std::move(below);
  }
  return nullptr;
}

}  // namespace

Object& FindNearest(Object& scope, const Matcher& matches, std::string_view wanted, const Value& origin) {
  for (Ref<Object> around = scope; around; around = around->Parent()) {
    if (Object* found = FindShallowest(around->Children(), matches, wanted, origin)) return *found;
    // An enclosing object is itself tried only after everything below it.
    if (matches(*around)) return *around;
  }
  // A search that starts in a template stays inside that template; one from a scene object goes on
  // to the scene roots.
  if (!scope.IsTemplate()) {
    if (Object* found = FindShallowest(Scenes::Roots(), matches, wanted, origin)) return *found;
  }
  origin.Fail(fmt::format("there is no {} near {}", wanted, scope.Path()));
}

Object& ResolvePath(std::string_view path, Object* scope, const Value& origin) {
  if (path.starts_with(kTemplatePrefix)) {
    const Ref<Object> found = LoadTemplate(path.substr(kTemplatePrefix.size()));
    if (!found) origin.Fail(fmt::format("there is no template '{}' (a fragment cannot be loaded)", path));
    return *found;
  }
  if (!scope) origin.Fail(fmt::format("'{}' cannot be looked up from here; name a template with res:", path));

  Ref<Object> object = scope;
  // For "../Bar" the names start at 0 and 3, and the next start, 7, is past the size of 6 and ends
  // the loop.
  for (size_t start = 0; start <= path.size();) {
    const std::string_view name = path.substr(start, path.find('/', start) - start);
    if (name == "..") {
      object = object->Parent();
    } else if (name != ".") {
      const auto named = [name](const Object& candidate) { return candidate.Name() == name; };
      // Only the first name is searched outwards; later ones must lie below the object reached so
      // far.
      object = start == 0 ? FindNearest(*scope, named, fmt::format("object '{}'", name), origin)
                          : object->FindDescendant(name);
    }
    // This also catches a ".." that climbs above a root.
    if (!object) origin.Fail(fmt::format("the path '{}' breaks off at '{}'", path, name));
    start += name.size() + 1;
  }
  return *object;
}

LentReferences::LentReferences() : _first(lent.size()) {}

// Drops everything lent since this one began, so lenders must end in the reverse order of their
// start, as nested locals do.
LentReferences::~LentReferences() { lent.resize(_first); }

Value LentReferences::Lend(Ref<Tracked> target) {
  lent.push_back(target);
  // The index is that of the entry just added: the fourth target lent becomes {"lent": 3}.
  return Value::Map{{std::string(kLentKey), lent.size() - 1}};
}

Tracked* ResolveReference(const Value& path, const ReadContext& context, bool (*accepts)(Tracked*),
                          const std::type_info& pointerType) {
  if (path.IsNull()) return nullptr;
  if (const Value* index = path.Find(kLentKey)) {
    // An index past the end of the list throws here, as for a value used after its lender has
    // ended. A target that is null is returned without the type check.
    Tracked* target = lent.at(index->AsInt()).Get();
    if (target && !accepts(target))
      throw Error("expected a {}, found a {}", TypeName(pointerType), TypeName(typeid(*target)));
    return target;
  }
  Object& object = ResolvePath(FromValue<std::string>(path), context.scope, path);
  // The object itself comes before its components, and among those the first that fits wins.
  if (accepts(&object)) return &object;
  for (const auto& component : object.Components()) {
    if (accepts(component.get())) return component.get();
  }
  path.Fail(fmt::format("{} has no {}", object.Path(), TypeName(pointerType)));
}

}  // namespace engine

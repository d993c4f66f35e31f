/*
 * Answers run-time questions about described classes by walking their chain of bases. The ancestry
 * test falls back on a real instance, the search for derived types filters a list with that test,
 * and the field listing moves a sample object along the same chain.
 */
#include "tools/patterns/reflection.h"

#include "tools/patterns/argument_validator.h"

namespace tools {
namespace QKReflectionUtils {

Type GetInheritingType(Type child, Type parent) {
  ArgumentValidator::AssertNotNull(child, "child");
  ArgumentValidator::AssertNotNull(parent, "parent");
  for (Type type = child; type; type = type->base) {
    if (type == parent) return parent;
  }
  // A schema names only the bases that have something to describe; an instance knows them all.
  return child->create && parent->isInstance && parent->isInstance(*child->create()) ? parent : nullptr;
}

// The list is a copy, so the caller's stays whole. `baseType` itself is kept if listed.
std::vector<Type> FindDerivedTypes(std::vector<Type> assembly, Type baseType) {
  std::erase_if(assembly, [baseType](Type type) { return !IsDerivingFrom(type, baseType); });
  return assembly;
}

}  // namespace QKReflectionUtils

std::vector<std::string> TypeExtensions::GetAllFields(const engine::ClassInfo* type, void* sample,
                                                      const engine::ClassInfo* typeToStop,
                                                      bool getFirstLevelNestedClassesFields) {
  std::vector<std::string> names;
  // The flag governs only the first class; for its bases the nested names are listed regardless.
  for (bool nested = getFirstLevelNestedClassesFields; type && type != typeToStop; type = type->base, nested = true) {
    for (const engine::FieldInfo& field : type->fields) names.push_back(field.name);
    for (const engine::FieldInfo& field : type->fields) {
      const engine::Value value = field.type->write(field.In(sample));
      if (!nested || !value.IsMap()) continue;
      for (const auto& member : value.AsMap()) names.push_back(field.name + "." + member.first);
    }
    // The sample must become the base's part of the object before `type` moves on, since the
    // base's fields are read from it.
    if (type->base) sample = type->toBase(sample);
  }
  return names;
}

}  // namespace tools

#pragma once

#include "engine/scene/component.h"
#include "tools/components.h"

namespace tools {

/// How types are related. An abstract class counts as an interface, and a parent may be a class template, which stands
/// for all its instances.
namespace QKReflectionUtils {

template <template <class...> class Generic, class... Arguments>
Generic<Arguments...>* AsInstanceOf(Generic<Arguments...>*);
template <template <class...> class Generic>
void* AsInstanceOf(...);

/// The instance of `Parent` that `Child` is or inherits; void when there is none.
template <class Child, template <class...> class Parent>
using InheritedInstance = std::remove_pointer_t<decltype(AsInstanceOf<Parent>(static_cast<Child*>(nullptr)))>;

template <class Child, class Parent>
constexpr bool IsDeriving() {
  return std::is_same_v<Child, Parent> || std::is_base_of_v<Parent, Child>;
}
template <class Child, template <class...> class Parent>
constexpr bool IsDeriving() {
  return !std::is_void_v<InheritedInstance<Child, Parent>>;
}

template <class Child, class ParentInterface>
constexpr bool IsImplementing() {
  return std::is_abstract_v<ParentInterface> && !std::is_same_v<Child, ParentInterface> &&
         std::is_base_of_v<ParentInterface, Child>;
}
template <class Child, template <class...> class ParentInterface>
constexpr bool IsImplementing() {
  return IsImplementing<Child, InheritedInstance<Child, ParentInterface>>();
}

template <class T>
constexpr bool IsDefaultConstructable() {
  return std::is_class_v<T> && std::is_default_constructible_v<T>;
}

// The same questions about classes known only at run time; these throw on null.

using Type = const engine::ClassInfo*;

/// `parent` when `child` is that or inherits it; otherwise null.
Type GetInheritingType(Type child, Type parent);
inline bool IsInheriting(Type child, Type parent) { return GetInheritingType(child, parent) != nullptr; }
inline bool IsDerivingFrom(Type source, Type fromType) { return IsInheriting(source, fromType); }

/// `T` may be an interface.
template <class T>
bool IsDerivingFrom(Type source) {
  return IsDerivingFrom(source, &engine::ClassOf<T>()) ||
         (source->create && dynamic_cast<const T*>(source->create().get()));
}

/// Those of `assembly`, such as `engine::RegisteredClasses()`, that derive from the type.
std::vector<Type> FindDerivedTypes(std::vector<Type> assembly, Type baseType);
inline std::vector<Type> FindDerivedTypes(Type baseType) { return FindDerivedTypes(ToolsComponents(), baseType); }

template <class T>
std::vector<Type> FindDerivedTypes(std::vector<Type> assembly = ToolsComponents()) {
  std::erase_if(assembly, [](Type type) { return !IsDerivingFrom<T>(type); });
  return assembly;
}

}  // namespace QKReflectionUtils

namespace TypeExtensions {

template <class T>
constexpr bool IsNumericType(bool includeEnums = false) {
  if constexpr (std::is_enum_v<T>) {
    return includeEnums && IsNumericType<std::underlying_type_t<T>>();
  } else {
    return std::is_arithmetic_v<T> && !engine::OneOf<T, bool, char, wchar_t, char8_t, char16_t, char32_t>;
  }
}

/// The names of the described fields of `sample`, which is of exactly that type: its class's own, then those inside the
/// records among them (as "outer.inner"), then the same for each base before `typeToStop`.
std::vector<std::string> GetAllFields(const engine::ClassInfo* type, void* sample, const engine::ClassInfo* typeToStop,
                                      bool getFirstLevelNestedClassesFields);

template <class T>
std::vector<std::string> GetAllFields(const engine::ClassInfo* typeToStop = nullptr,
                                      bool getFirstLevelNestedClassesFields = true) {
  T sample{};
  return GetAllFields(&engine::ClassOf<T>(), &sample, typeToStop, getFirstLevelNestedClassesFields);
}

}  // namespace TypeExtensions
}  // namespace tools

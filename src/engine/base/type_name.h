#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace engine {

/// The name of a class (or of a pointer's class) without its namespaces.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return TypeName(typeid(T*));
}

namespace detail {

inline constexpr int kNamedEnumerators = 72;

// The compiler spells this function's name with "Value = ns::Enum::name]", or with "(ns::Enum)7]" for a gap.
template <auto Value>
constexpr const char* Spelling() {
  return __PRETTY_FUNCTION__;
}

std::string_view EnumeratorFromSpelling(std::string_view spelling);

template <class E, int... Values>
std::array<std::string_view, sizeof...(Values)> EnumeratorNames(std::integer_sequence<int, Values...>) {
  return {EnumeratorFromSpelling(Spelling<static_cast<E>(Values)>())...};
}

template <class E>
const auto& EnumeratorNames() {
  static const auto names = EnumeratorNames<E>(std::make_integer_sequence<int, kNamedEnumerators>());
  return names;
}

}  // namespace detail

/// The name of an `enum class` enumerator of value 0..71; empty for any other value.
template <class E>
std::string_view EnumName(E value) {
  const auto index = static_cast<size_t>(value);
  return index < detail::kNamedEnumerators ? detail::EnumeratorNames<E>()[index] : std::string_view();
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  for (int i = 0; i < detail::kNamedEnumerators && !name.empty(); ++i) {
    if (detail::EnumeratorNames<E>()[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace engine

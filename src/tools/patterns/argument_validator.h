/*
 * Checks a value and passes it through, so that a guard can wrap an argument where it is used.
 * Each guard works out its condition and leaves the throwing to `Require`.
 */
#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string_view>

/// Guards for arguments. Each hands the value back, or throws a `std::invalid_argument` that names the parameter.
namespace tools::ArgumentValidator {

template <class T>
T Require(bool holds, T value, std::string_view parameterName, std::string_view problem) {
  if (!holds) throw std::invalid_argument(fmt::format("{} {}", parameterName, problem));
  return value;
}

template <class Pointer>
Pointer AssertNotNull(Pointer value, std::string_view parameterName) {
  return Require(static_cast<bool>(value), value, parameterName, "is null");
}

/// For a text or a container.
template <class Sized>
Sized AssertNotNullOrEmpty(Sized value, std::string_view parameterName) {
  // The value travels by copy, so a container is copied while a view still points at the caller's
  // text.
  return Require(!value.empty(), value, parameterName, "is empty");
}

// Only `T` has to be named. Null is reported as such before the cast, so a null result of the cast
// can only mean the wrong type.
template <class T, class Base>
T* AssertNotNullAndOfType(Base* value, std::string_view parameterName) {
  T* const typed = dynamic_cast<T*>(AssertNotNull(value, parameterName));
  return Require(typed != nullptr, typed, parameterName, "is of the wrong type");
}

// The bound takes no part in deduction, so a float may be checked against a plain 0. A value equal
// to the bound throws.
template <class Number>
Number AssertGreaterThan(Number value, std::type_identity_t<Number> bound, std::string_view parameterName) {
  return Require(value > bound, value, parameterName, "is too small");
}

template <class Number>
Number AssertLessThan(Number value, std::type_identity_t<Number> bound, std::string_view parameterName) {
  return Require(value < bound, value, parameterName, "is too large");
}

template <class T>
T AssertNotDefault(T value, std::string_view parameterName) {
  return Require(value != T{}, value, parameterName, "was not set");
}

}  // namespace tools::ArgumentValidator

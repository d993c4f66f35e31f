#pragma once

#include <map>
#include <memory>
#include <variant>

#include "tools/prelude.h"

/// Data binding: views show the named values of view models, through expressions, with no code of their own.
namespace game::TessaMVVM {

/// What a view model holds and an expression gives. Copies share a list or a dictionary. A `double` is a number
/// written in an expression; arithmetic gives a `float`.
class BoundValue {
 public:
  using List = std::vector<BoundValue>;
  using Dictionary = std::map<std::string, BoundValue>;
  using ListHandle = std::shared_ptr<List>;
  using DictionaryHandle = std::shared_ptr<Dictionary>;
  /// An object or a component.
  using Reference = Ref<engine::Tracked>;

  BoundValue() = default;
  template <engine::OneOf<bool, int, float, double, std::string, Color, Reference, ListHandle, DictionaryHandle> T>
  BoundValue(T value) : _data(std::move(value)) {}
  BoundValue(const char* text) : _data(std::string(text)) {}
  BoundValue(List items) : _data(std::make_shared<List>(std::move(items))) {}
  BoundValue(Dictionary entries) : _data(std::make_shared<Dictionary>(std::move(entries))) {}

  bool IsNothing() const { return Is<std::monostate>(); }
  bool IsNumber() const { return Is<int>() || Is<float>() || Is<double>(); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(_data);
  }
  template <class T>
  const T* If() const {
    return std::get_if<T>(&_data);
  }
  /// None for nothing; a value of another type is an error.
  template <class T>
  std::optional<T> As() const {
    if (!Is<T>() && !IsNothing()) FailAs(engine::TypeName<T>());
    return IsNothing() ? std::nullopt : std::optional(*If<T>());
  }

  // Conversions, which throw an `engine::Error` when there is no sensible result. Nothing gives 0, false or "".
  float ToNumber() const;
  /// Halves go to the even neighbour.
  int ToInteger() const;
  bool ToTruth() const;
  std::string ToText() const;
  /// This text, read as the same kind of value as `example`.
  BoundValue ConvertedLike(const BoundValue& example) const;

  /// Both are nothing, or they are the very same list, dictionary or object.
  bool IsSameReference(const BoundValue& other) const;
  /// Converts `other` to this value's kind, and compares; none when this is no truth value, number or text.
  std::optional<bool> EqualsByValue(const BoundValue& other) const;
  std::string_view KindName() const;

 private:
  [[noreturn]] void FailAs(std::string_view wanted) const;

  std::variant<std::monostate, bool, int, float, double, std::string, Color, Reference, ListHandle, DictionaryHandle>
      _data;
};

}  // namespace game::TessaMVVM

#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/base/log.h"

namespace tools {

/// A value that is worked out when first read. The factory runs once, even if it gives none.
template <class T>
class BriskLazy {
 public:
  BriskLazy() = default;
  explicit BriskLazy(std::function<std::optional<T>()> lazyFactoryMethod)
      : _lazyFactoryMethod(std::move(lazyFactoryMethod)) {
    if (!_lazyFactoryMethod) throw engine::Error("Lazy factory method can't be null!");
  }

  const std::optional<T>& Value() {
    if (_lazyFactoryMethod) _value = _lazyFactoryMethod();
    _lazyFactoryMethod = nullptr;
    return _value;
  }
  bool HasValue() const { return _value.has_value(); }

 private:
  std::function<std::optional<T>()> _lazyFactoryMethod;
  std::optional<T> _value;
};

}  // namespace tools

#pragma once

#include <stdexcept>
#include <vector>

#include "engine/base/random.h"

namespace game {

/// Draws from a set without repeating a value until it is reset.
template <typename T>
class ExcludeRep {
 public:
  explicit ExcludeRep(std::vector<T> values) : _valuesDefault(std::move(values)) { Reset(); }

  void Reset() { _values = _valuesDefault; }

  T GetRandom() {
    if (_values.empty()) throw std::logic_error("Every value has been drawn; call Reset first");
    const auto drawn = _values.begin() + engine::Random().Range(0, static_cast<int>(_values.size()));
    T value = std::move(*drawn);
    _values.erase(drawn);
    return value;
  }

 private:
  std::vector<T> _valuesDefault;
  std::vector<T> _values;
};

}  // namespace game

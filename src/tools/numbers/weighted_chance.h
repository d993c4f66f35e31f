#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"

namespace tools {

/// One result of a weighted draw, with its weight.
template <typename T>
class WeightedChance {
 public:
  WeightedChance(float chance, T result) : _chance(chance), _result(std::move(result)) {
    if (chance <= 0) {
      throw std::invalid_argument(
          fmt::format("Weighted chance has to be initialized with positive number! (Got {0})", chance));
    }
  }

  float Chance() const { return _chance; }
  const T& Result() const { return _result; }
  /// Negative when this entry is the likelier one.
  int CompareTo(const WeightedChance& other) const { return (other._chance > _chance) - (other._chance < _chance); }

 private:
  float _chance;
  T _result;
};

/// Draws one of several results with a probability proportional to its weight.
template <typename T>
class WeightedChanceGenerator {
 public:
  WeightedChanceGenerator() = default;
  explicit WeightedChanceGenerator(int chanceAmount) { _weightedChances.reserve(chanceAmount); }
  explicit WeightedChanceGenerator(const std::vector<WeightedChance<T>>& chances) {
    for (const auto& chance : chances) AddChance(chance);
  }

  void AddChance(const WeightedChance<T>& chance) {
    if (!std::isfinite(chance.Chance())) {
      throw std::invalid_argument("Received invalid chance item to add to weighted chance generator.");
    }
    const auto lessLikely = [&](const auto& entry) { return chance.CompareTo(entry) < 0; };
    _weightedChances.insert(std::ranges::find_if(_weightedChances, lessLikely), chance);
    SumChances();
  }

  /// Removes the likeliest entry with that result.
  void RemoveChance(const T& result) {
    const auto found = std::ranges::find(_weightedChances, result, &WeightedChance<T>::Result);
    if (found == _weightedChances.end()) {
      engine::LogWarning("Attempted to remove weighted chance {0}, but couldn't find it in existing weighted chances.",
                         result);
      return;
    }
    _weightedChances.erase(found);
    SumChances();
  }

  int CountChances() const { return static_cast<int>(_weightedChances.size()); }

  /// A positive `minimumResult` cuts that much weight off the likely end of the range.
  T GenerateWeightedResult(float minimumResult = 0) const {
    if (_weightedChances.empty()) {
      engine::LogError("Invalid weighted random result. {0} chances", CountChances());
      throw std::logic_error("Invalid weighted random result.");
    }
    const float minimum = std::clamp(minimumResult, 0.0f, _totalChance);
    const float threshold = minimum + engine::Random().Unit() * (_totalChance - minimum);
    float sum = 0;
    for (const auto& entry : _weightedChances) {
      sum += entry.Chance();
      if (threshold <= sum) return entry.Result();
    }
    // Only rounding can carry the threshold past the total.
    return _weightedChances.back().Result();
  }

 private:
  // Summed afresh, since taking a large weight off a running total would lose the small ones.
  void SumChances() {
    _totalChance = 0;
    for (const auto& entry : _weightedChances) _totalChance += entry.Chance();
  }

  std::vector<WeightedChance<T>> _weightedChances;
  float _totalChance = 0;
};

}  // namespace tools

#pragma once

#include <algorithm>
#include <any>
#include <optional>
#include <ranges>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/static.h"

namespace tools {

/// Conveniences for any range that can be walked more than once.
namespace CollectionExtensions {

template <class Range>
using Element = std::ranges::range_value_t<Range>;

bool IsNullOrEmpty(std::ranges::range auto&& col) { return std::ranges::begin(col) == std::ranges::end(col); }
template <std::ranges::range Range>
bool IsNullOrEmpty(Range* col) {
  return !col || IsNullOrEmpty(*col);
}

int GetLength(std::ranges::range auto&& col) { return static_cast<int>(std::ranges::distance(col)); }

template <class Range>
Element<Range> GetFirstOrDefault(Range&& col) {
  return IsNullOrEmpty(col) ? Element<Range>{} : *std::ranges::begin(col);
}

template <class Range>
Element<Range> GetElementAt(Range&& source, int index) {
  const auto found = std::ranges::next(std::ranges::begin(source), std::max(index, 0), std::ranges::end(source));
  if (index < 0 || found == std::ranges::end(source)) throw std::out_of_range("index");
  return *found;
}

template <class Map>
std::optional<typename Map::mapped_type> GetValueOrNull(const Map& dic, const typename Map::key_type& key) {
  const auto found = dic.find(key);
  if (found == dic.end()) return std::nullopt;
  return found->second;
}

template <class Map>
typename Map::mapped_type GetValueOrDefault(const Map& dic, const typename Map::key_type& key) {
  return GetValueOrNull(dic, key).value_or(typename Map::mapped_type{});
}

template <class Collection>
void AddRange(Collection& collection, std::ranges::range auto&& source) {
  for (auto&& element : source) collection.insert(collection.end(), element);
}

template <class Range>
std::vector<Element<Range>> CreateList(Range&& source) {
  std::vector<Element<Range>> list;
  for (auto&& element : source) list.push_back(element);
  return list;
}

/// A dictionary gives its pairs.
auto CreateArray(std::ranges::range auto&& source) { return CreateList(source); }

/// The element that many times, without storing them.
template <class T>
auto CreateSequence(T element, int count) {
  if (count < 0) throw std::out_of_range("count");
  return std::views::iota(0, count) | std::views::transform([element](int) { return element; });
}

template <class Range>
std::vector<Element<Range>> TakeLast(Range&& source, int n) {
  if (n < 0) throw std::out_of_range("n must be 0 or greater");
  return CreateList(source | std::views::drop(std::max(0, GetLength(source) - n)));
}

/// Shuffles have a stream of their own, seeded from the game's at the first of them.
inline engine::RandomStream& Random() {
  static engine::Static<std::optional<engine::RandomStream>> stream;
  return *stream ? **stream : stream->emplace(engine::Random().Bits());
}

template <class Range>
std::vector<Element<Range>> RandomShuffle(Range&& source) {
  std::vector<Element<Range>> list = CreateList(source);
  // Not std::shuffle, whose draws differ from one standard library to the next.
  for (int i = GetLength(list) - 1; i > 0; --i)
    std::iter_swap(list.begin() + i, list.begin() + Random().Range(0, i + 1));
  return list;
}

/// The action takes the element, or its position and the element.
template <class Action>
void ForEach(std::ranges::range auto&& source, Action action) {
  [[maybe_unused]] int index = 0;
  for (auto&& element : source) {
    if constexpr (std::invocable<Action&, decltype(element)>) {
      action(element);
    } else {
      action(index++, element);
    }
  }
}

/// -1 when it is not there.
int GetIndexOf(std::ranges::range auto&& col, const auto& item) {
  const auto found = std::ranges::find(col, item);
  return found == std::ranges::end(col) ? -1 : static_cast<int>(std::ranges::distance(std::ranges::begin(col), found));
}

bool Contains(std::ranges::range auto&& col, const auto& item) { return GetIndexOf(col, item) >= 0; }

int GetMaxValue(std::ranges::range auto&& source) {
  if (IsNullOrEmpty(source)) throw engine::Error("No Elements in {0}", "source");
  return std::ranges::max(source);
}

float GetAverage(std::ranges::range auto&& source) {
  if (IsNullOrEmpty(source)) throw engine::Error("No elements in {0}", "source");
  double sum = 0;
  for (const float value : source) sum += value;
  return static_cast<float>(sum) / static_cast<float>(std::ranges::distance(source));
}

}  // namespace CollectionExtensions

namespace DictionaryExtentions {

/// Widens the floats of a dictionary of `std::any`.
template <class Map>
void FloatsToDoubles(Map& dictionary) {
  for (auto& [key, value] : dictionary) {
    if (const float* number = std::any_cast<float>(&value)) value = static_cast<double>(*number);
  }
}

}  // namespace DictionaryExtentions
}  // namespace tools

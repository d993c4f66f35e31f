/*
 * Reads or takes out one element of a list, by position or by chance. The removals share PopAt,
 * which does the bounds check and the erasing.
 */
#pragma once

#include <iterator>
#include <vector>

#include "engine/base/random.h"

/// Where there is no such element these give the element type's default value, and change nothing.
namespace tools::ListExtensions {

template <class T>
T GetFirst(const std::vector<T>& list) {
  return list.empty() ? T{} : list.front();
}

template <class T>
T GetLast(const std::vector<T>& list) {
  return list.empty() ? T{} : list.back();
}

/// For an array too.
template <class List>
std::iter_value_t<decltype(std::begin(std::declval<const List&>()))> GetRandom(const List& list) {
  if (std::empty(list)) return {};
  return list[engine::Random().Range(0, static_cast<int>(std::size(list)))];
}

template <class T>
T PopAt(std::vector<T>& list, int index) {
  // On an empty list PopFirst arrives with 0 and PopLast with -1, so this one check turns away
  // both.
  if (index < 0 || index >= std::ssize(list)) return {};
  T element = std::move(list[index]);
  // The later elements move down by one, so the order is kept and indices past this one change.
  list.erase(list.begin() + index);
  return element;
}

template <class T>
T PopFirst(std::vector<T>& list) {
  return PopAt(list, 0);
}

template <class T>
T PopLast(std::vector<T>& list) {
  return PopAt(list, static_cast<int>(list.size()) - 1);
}

template <class T>
T PopRandom(std::vector<T>& list) {
  return list.empty() ? T{} : PopAt(list, engine::Random().Range(0, static_cast<int>(list.size())));
}

}  // namespace tools::ListExtensions

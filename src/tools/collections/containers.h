#pragma once

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/base/type_name.h"

namespace tools {

/// A ring of slots with a write position. It is walked in slot order, over the slots written so far.
template <class T>
class CircularArray {
 public:
  explicit CircularArray(int numItems) {
    if (numItems <= 0) throw std::out_of_range("numItems can't be negative or 0.");
    _items.resize(numItems);
  }

  /// The slot at the write position.
  decltype(auto) Value() { return _items[_currentIndex]; }
  decltype(auto) CurrentValue() { return (*this)[_currentIndex]; }
  /// By its absolute position, written or not.
  decltype(auto) operator[](int index) { return _items[Checked(index)]; }
  decltype(auto) operator[](int index) const { return _items[Checked(index)]; }

  void Next() {
    _currentIndex = (_currentIndex + 1) % Length();
    if (_currentIndex == 0) _isLoaded = true;
  }
  /// Starts over, leaving the values in their slots.
  void Clear() {
    _currentIndex = 0;
    _isLoaded = false;
  }
  void SetAll(const T& val) {
    _items.assign(_items.size(), val);
    _currentIndex = 0;
    _isLoaded = true;
  }

  int CurrentIndex() const { return _currentIndex; }
  /// Every slot has been written.
  bool IsLoaded() const { return _isLoaded; }
  int Count() const { return _isLoaded ? Length() : _currentIndex; }
  int Length() const { return static_cast<int>(_items.size()); }

  auto begin() const { return _items.begin(); }
  auto end() const { return _items.begin() + Count(); }

 private:
  int Checked(int index) const {
    if (index < 0) throw std::out_of_range("Indexer cannot be less than 0.");
    if (index >= Length()) {
      throw std::out_of_range("Indexer cannot be greater than or equal to the number of items in the collection.");
    }
    return index;
  }

  std::vector<T> _items;
  int _currentIndex = 0;
  bool _isLoaded = false;
};

/// One slot for each value of an enumeration that counts up from 0, as far as `engine::EnumName` knows them.
template <class Key, class Value>
class EnumDictionary {
 public:
  EnumDictionary() {
    while (!engine::EnumName(static_cast<Key>(_values.size())).empty()) _values.emplace_back();
  }

  decltype(auto) operator[](int index) { return _values.at(index); }
  decltype(auto) operator[](Key key) { return _values.at(static_cast<size_t>(key)); }
  int Length() const { return static_cast<int>(_values.size()); }

 private:
  std::vector<Value> _values;
};

/// Readers see the last step's values while writers fill in the next step's.
template <class T>
class PrimitiveDoubleBuffer {
 public:
  explicit PrimitiveDoubleBuffer(size_t bufferSize) : _readBuffer(bufferSize), _writeBuffer(bufferSize) {}

  T operator[](size_t index) const { return _readBuffer.at(index); }
  void Set(size_t index, T value) { _writeBuffer.at(index) = value; }
  T GetWriteValue(size_t index) const { return _writeBuffer.at(index); }
  void SwapBuffers() { _readBuffer.swap(_writeBuffer); }

 private:
  std::vector<T> _readBuffer;
  std::vector<T> _writeBuffer;
};

}  // namespace tools

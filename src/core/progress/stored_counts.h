#pragma once

#include <vector>

#include "engine/schema/codec.h"
#include "tools/numbers/float_util.h"

namespace game {

/// A fixed row of numbers in the saved progress. A document may hold too few: the missing ones read as their defaults.
class StoredCounts {
 public:
  explicit StoredCounts(std::vector<int> defaults) : stored(defaults), _defaults(std::move(defaults)) {}
  StoredCounts(int size, int value) : StoredCounts(std::vector<int>(size, value)) {}

  /// An index outside the row reads as 0.
  int operator[](int index) const {
    if (index < 0) return 0;
    if (index < std::ssize(stored)) return stored[index];
    return index < std::ssize(_defaults) ? _defaults[index] : 0;
  }

  /// An index outside the row is ignored.
  void Set(int index, int value) {
    if (index < 0 || index >= std::ssize(_defaults)) return;
    while (stored.size() < _defaults.size()) stored.push_back(_defaults[stored.size()]);
    stored[index] = value;
  }

  void Add(int index, int delta) { Set(index, tools::SaturatingAdd((*this)[index], delta)); }

  /// The entries as the document has them.
  std::vector<int> stored;

 private:
  std::vector<int> _defaults;
};

}  // namespace game

template <>
struct engine::Codec<game::StoredCounts> {
  static void Read(const Value& from, game::StoredCounts& to, const ReadContext& context) {
    FromValue(from, to.stored, context);
  }
  static Value Write(const game::StoredCounts& from) { return ToValue(from.stored); }
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::Common {

/// A table cell split into its fields ("split data"). An empty cell reads as "-1|-1".
class slipdata {
 public:
  slipdata(std::string_view str, char key);

  /// The first field.
  const std::string& type() const { return _fields.front(); }
  int count() const { return static_cast<int>(_fields.size()); }
  /// A missing field is "0", with a warning.
  std::string value(int id) const;
  /// The field as a number; throws `std::invalid_argument` when it is none.
  float Number(int id) const;
  int Integer(int id) const;

 private:
  std::vector<std::string> _fields;
};

struct WeightSort {
  int id = 0;
  int weight = 0;
};

/// Orders ids by a weight.
struct SortIT {
  void add(int id, int weight) { members.push_back({id, weight}); }
  /// Ascending when `upon`, else descending.
  void sort(bool upon);

  std::vector<WeightSort> members;
};

}  // namespace game::Common

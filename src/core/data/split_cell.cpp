/*
 * Splits a table cell into fields that are read by index as text or numbers, and sorts ids by
 * weight.
 */
#include "core/data/split_cell.h"

#include <algorithm>

#include "core/data/csv_reader.h"
#include "engine/base/log.h"
#include "tools/format/string_util.h"

namespace game::Common {

slipdata::slipdata(std::string_view str, char key)
    : _fields(tools::StringUtil::Split(str.empty() ? "-1|-1" : str, key)) {}

std::string slipdata::value(int id) const {
  if (id >= 0 && id < count()) return _fields[id];
  engine::LogWarning("[WARRNING] COMMON SLIPDATA GET VALUE WRONG!");
  return "0";
}

float slipdata::Number(int id) const { return CSVHelper::GetFloat(value(id)); }

int slipdata::Integer(int id) const { return CSVHelper::GetInt(value(id)); }

void SortIT::sort(bool upon) {
  // A stable sort keeps ids of equal weight in the order they were added.
  std::ranges::stable_sort(
      members, [upon](int a, int b) { return upon ? a < b : a > b; }, &WeightSort::weight);
}

}  // namespace game::Common
